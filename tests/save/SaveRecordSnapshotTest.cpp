// A live record's text is written again only when its fields changed: whatever changes, each
// flush must leave the text the record's current fields give, and records whose text is not
// made of their listed fields alone must be written every time.
#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFields.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SavedDataContainer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace savetest {
namespace {

using curbside::SavedDataContainer;
using curbside::SaveRecordType;

// One field for each kind of value the comparison must handle, containers within containers
// included. Only fields named in the macro are written, so a new field has to be added there too.
struct Wide : curbside::ISaveObject {
    int count = 0;
    std::int64_t big = 0;
    bool on = false;
    float f = 0.0f;
    double d = 0.0;
    std::string name = "n";
    std::vector<int> list{1, 2};
    std::vector<std::vector<std::string>> nested{{"a"}};
    std::array<double, 2> pair{0.5, 1.5};
    std::map<std::string, int> byName{{"k", 1}};
    std::map<int, std::vector<bool>> flags{{1, {true, false}}};
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(Wide, count, big, on, f, d, name, list, nested, pair, byName, flags)
};

// A field that is itself a record: its text is not made of values the snapshot compares.
struct Inner {
    // Not a save object itself, only a type with listed fields, used as a member of Outer.
    int value = 0;
    CURBSIDE_SAVE_FIELDS(Inner, value)
};
struct Outer : curbside::ISaveObject {
    Inner inner;
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(Outer, inner)
};

// Inherits the listed fields of its base but writes one more of its own.
struct Base : curbside::ISaveObject {
    int a = 0;
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(Base, a)
};
// The field list inherited from Base knows only a, while the text also holds b. Comparing by that
// list would miss a change to b, so this type must not be compared at all.
struct Derived : Base {
    int b = 0;
    template <typename Json>
    friend void to_json(Json& j, const Derived& d) {
        j = Json{{"a", d.a}, {"b", d.b}};
    }
};

// Copies state kept elsewhere into its field when flushed, as records do.
int elsewhere = 0;
// The field is filled only when Flush runs. The variable it copies is shared by the tests here, so
// each test that sets it puts it back to 0.
struct Mirror : curbside::ISaveObject {
    int copied = 0;
    void Flush() override { copied = elsewhere; }
    CURBSIDE_SAVE_FIELDS(Mirror, copied)
};

// Writes the text in full, past the container and its comparison, which makes it the yardstick for
// what a flush should leave. T must be the record's real type. Flush is not called, so the fields
// are taken as they stand.
template <typename T>
std::string TextOf(const curbside::ISaveObject& record) {
    std::string text;
    SaveRecordType::Of<T>().toJson(record, text);
    return text;
}

// A container that owns a new record of type T. The hash is arbitrary, since nothing is looked up
// by name.
template <typename T>
SavedDataContainer Live() {
    return SavedDataContainer(1, std::make_unique<T>(), SaveRecordType::Of<T>());
}

TEST(SaveRecordSnapshot, OnlyRecordsWrittenFromTheirListedFieldsAloneAreCompared) {
    // A null unchanged marks a type that is written at each flush; a function there means that its
    // fields can be compared.
    EXPECT_NE(SaveRecordType::Of<Wide>().unchanged, nullptr);
    EXPECT_NE(SaveRecordType::Of<Mirror>().unchanged, nullptr);
    EXPECT_EQ(SaveRecordType::Of<Outer>().unchanged, nullptr);
    EXPECT_EQ(SaveRecordType::Of<Derived>().unchanged, nullptr);
    EXPECT_NE(SaveRecordType::Of<ProgressSave>().unchanged, nullptr);
}

struct Change {
    const char* label;
    std::function<void(Wide&)> apply;
};

// The order matters, as changes build up: the double becomes NaN in one entry and leaves it in the
// next. Minus zero equals zero under == but is written differently, so a plain comparison would
// keep the old text. The changes in place leave sizes as they were, so comparing sizes would not
// do either.
const Change CHANGES[] = {
    {"an int", [](Wide& w) { ++w.count; }},
    {"a long", [](Wide& w) { w.big = std::numeric_limits<std::int64_t>::min(); }},
    {"a bool", [](Wide& w) { w.on = !w.on; }},
    {"zero to minus zero", [](Wide& w) { w.f = -0.0f; }},
    {"a double to NaN", [](Wide& w) { w.d = std::numeric_limits<double>::quiet_NaN(); }},
    {"a NaN to a number", [](Wide& w) { w.d = 2.5; }},
    {"a character in place", [](Wide& w) { w.name[0] = 'x'; }},
    {"a string grown", [](Wide& w) { w.name += std::string(100, 'y'); }},
    {"an element in place", [](Wide& w) { w.list[1] = 7; }},
    {"an element added", [](Wide& w) { w.list.push_back(0); }},
    {"a nested string", [](Wide& w) { w.nested[0][0].assign(1, 'b'); }},
    {"an array element", [](Wide& w) { w.pair[1] = -1.5; }},
    {"a map value", [](Wide& w) { w.byName["k"] = 2; }},
    {"a map key added", [](Wide& w) { w.byName["j"] = 2; }},
    {"a bit in place", [](Wide& w) { w.flags[1][1] = true; }},
    {"invalid UTF-8", [](Wide& w) { w.name = "\xff\xfe"; }},
};

// Each change on top of the ones before; a flush with no change in between as well.
TEST(SaveRecordSnapshot, EveryFlushLeavesTheTextOfTheCurrentFields) {
    SavedDataContainer container = Live<Wide>();
    auto& record = *static_cast<Wide*>(container.SaveObject());
    // Gives the container a first text and something to compare with; each later flush can then
    // wrongly decide that nothing changed.
    container.FlushObject();
    for (const Change& change : CHANGES) {
        SCOPED_TRACE(change.label);
        change.apply(record);
        container.FlushObject();
        ASSERT_TRUE(container.json);
        EXPECT_EQ(*container.json, TextOf<Wide>(record));
        // Nothing changed since the last flush, so the text must stay the same whether or not it
        // is written again. For the NaN this matters most, because NaN is unequal even to itself.
        container.FlushObject();
        EXPECT_EQ(*container.json, TextOf<Wide>(record));
    }
}

TEST(SaveRecordSnapshot, ATextSetByHandIsWrittenOverAtTheNextFlush) {
    SavedDataContainer container = Live<Wide>();
    const Wide& record = *static_cast<Wide*>(container.SaveObject());
    container.FlushObject();
    const std::string expected = TextOf<Wide>(record);
    // The fields are untouched here, so comparing them alone would leave "{}" or the null in
    // place. A flush also has to notice that the text is no longer the one it wrote.
    for (std::optional<std::string> set : {std::optional<std::string>("{}"), std::optional<std::string>()}) {
        container.json = set;
        container.FlushObject();
        ASSERT_TRUE(container.json);
        EXPECT_EQ(*container.json, expected);
    }
}

TEST(SaveRecordSnapshot, StateCopiedInByFlushIsSeen) {
    SavedDataContainer container = Live<Mirror>();
    container.FlushObject();
    // The first flush left copied at 0. Were the fields compared before the record's own Flush
    // ran, they would still look unchanged and the 42 would be lost.
    elsewhere = 42;
    container.FlushObject();
    EXPECT_EQ(*container.json, R"({"copied":42})");
    elsewhere = 0;
}

TEST(SaveRecordSnapshot, RecordsThatAreNotComparedAreWrittenEveryTime) {
    SavedDataContainer outer = Live<Outer>();
    outer.FlushObject();
    // Changes a value one level down, inside the nested record.
    static_cast<Outer*>(outer.SaveObject())->inner.value = 3;
    outer.FlushObject();
    EXPECT_EQ(*outer.json, R"({"inner":{"value":3}})");

    SavedDataContainer derived = Live<Derived>();
    derived.FlushObject();
    static_cast<Derived*>(derived.SaveObject())->b = 4;
    derived.FlushObject();
    EXPECT_EQ(*derived.json, TextOf<Derived>(*derived.SaveObject()));
    // Looks for the member directly, since the check above would also pass if both texts left out
    // b.
    EXPECT_NE(derived.json->find("\"b\":4"), std::string::npos);
}

// A container bound again, to another record type, compares nothing of the record before.
TEST(SaveRecordSnapshot, RestoringAsAnotherTypeStartsAfresh) {
    SavedDataContainer container = Live<Wide>();
    container.FlushObject();
    // Stands for a text read from a file; Restore builds the new record from it and the Wide
    // record is given up.
    container.json = R"({"copied":5})";
    container.Restore(SaveRecordType::Of<Mirror>());
    // Flush copies this variable into the field, so it must match the restored 5 or the record
    // would change at once.
    elsewhere = 5;
    container.FlushObject();
    EXPECT_EQ(*container.json, R"({"copied":5})");
    // A real change after the rebinding must be seen too: the comparison has to work on the new
    // record's fields.
    elsewhere = 6;
    container.FlushObject();
    EXPECT_EQ(*container.json, R"({"copied":6})");
    elsewhere = 0;
}

using SnapshotSaveTest = SaveTest;

// The same rule through the whole path, from the controller to the bytes on the disk.
TEST_F(SnapshotSaveTest, AChangeMadeInPlaceAfterASaveIsInTheNextFile) {
    using curbside::SaveController;
    SaveController::Initialise(false, false, -1);
    auto* progress = SaveController::GetSaveObject<ProgressSave>("level");
    ASSERT_NE(progress, nullptr);
    SaveController::Save(true);
    // "fresh" becomes "Fresh" and the first star goes from 3 to 9: same lengths, same buffers,
    // only the contents differ. The record's pointer stays usable after a save.
    progress->name[0] = 'F';
    progress->stars[0] = 9;
    SaveController::Save(true);
    // Two saves were asked for in a row; after the wait the file must hold the second.
    SaveController::WaitForPendingWrites();
    std::string error;
    auto save = curbside::SaveFileCodec::Decode(ReadFile(SavePath()), error);
    ASSERT_TRUE(save) << error;
    ASSERT_EQ(save->saveObjects.size(), 1u);
    EXPECT_EQ(*save->saveObjects[0]->json, TextOf<ProgressSave>(*progress));
    EXPECT_NE(save->saveObjects[0]->json->find("\"Fresh\""), std::string::npos);
}

}  // namespace
}  // namespace savetest
