/*
 * Checks the JSON text that stands for a single save record, in both directions. The parameterised
 * test puts a chosen text into a save file, loads that file through SaveController and expects
 * either the stored values or a fresh record with a line in the log. The file has to be in place
 * before Initialise is called. The remaining tests need no file: they call toJson and fromJson of
 * the record type directly, to pin down the exact text and to see that extreme values come back
 * unchanged.
 */
#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleBoolSave.h"
#include "core/save/SimpleFloatSave.h"
#include "core/save/SimpleIntSave.h"
#include "core/save/SimpleLongSave.h"
#include "core/save/SimpleStringSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace savetest {
namespace {

using curbside::SaveController;
namespace fs = std::filesystem;

// Writes a save whose "level" container holds the given text, as another tool could have.
void StoreText(const fs::path& folder, const std::optional<std::string>& text) {
    curbside::GlobalSave save;
    save.saveObjects.push_back(std::make_shared<curbside::SavedDataContainer>(SaveController::GetHash("level"), text));
    // A second, sound record, there to show that a bad text in the first does not cost the file
    // its others.
    save.saveObjects.push_back(std::make_shared<curbside::SavedDataContainer>(SaveController::GetHash("other"),
                                                                              std::string(R"({"on":false})")));
    save.saveObjectsList = save.saveObjects;
    WriteFile(folder / "save", curbside::SaveFileCodec::Encode(save));
}

// What is stored under "level", the four values the record must then have, and whether the
// fallback must be logged. A fresh record has zLevel 1, name "fresh", stars {3, 2} and aRatio 0.5.
struct TextCase {
    const char* label;
    std::optional<std::string> stored;
    int zLevel;
    const char* name;
    std::vector<int> stars;
    double aRatio;
    bool logged;
};

class StoredTextTest : public SaveTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StoredTextTest, ReadsBackOrFallsBackToAFreshRecord) {
    const TextCase& c = GetParam();
    StoreText(folder, c.stored);
    SaveController::Initialise(false, false, -1);
    auto* record = SaveController::GetSaveObject<ProgressSave>("level");
    // Even a text that cannot be read yields a record, so the game never has to handle a missing
    // one.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->zLevel, c.zLevel);
    EXPECT_EQ(record->name, c.name);
    EXPECT_EQ(record->stars, c.stars);
    EXPECT_DOUBLE_EQ(record->aRatio, c.aRatio);
    // Checked both ways: a record that was read properly must not log the fallback either.
    EXPECT_EQ(log->Contains("a fresh record is used"), c.logged);
    // The other records of the file still load.
    EXPECT_FALSE(SaveController::GetSaveObject<OtherSave>("other")->on);
}

// Falling back is all or nothing. In the wrong-type case the name "kept?" is readable, yet it is
// expected to be "fresh", so no half-filled record reaches the game. A missing member is no error
// and keeps its initial value. The 10000 nested brackets must be turned down without exhausting
// the stack.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextTest,
    ::testing::Values(
        TextCase{"complete", R"({"zLevel":8,"name":"x","stars":[1],"aRatio":2.5})", 8, "x", {1}, 2.5, false},
        TextCase{"missing members keep the constructor's values", R"({"name":"only"})", 1, "only", {3, 2}, 0.5, false},
        TextCase{"unknown members are ignored",
                 R"({"zLevel":4,"future":{"a":[1,2]},"more":null})",
                 4,
                 "fresh",
                 {3, 2},
                 0.5,
                 false},
        TextCase{"member order does not matter", R"({"aRatio":1.0,"zLevel":6})", 6, "fresh", {3, 2}, 1.0, false},
        TextCase{"not JSON", R"({"zLevel":8,)", 1, "fresh", {3, 2}, 0.5, true},
        TextCase{"a member of the wrong type", R"({"zLevel":"eight","name":"kept?"})", 1, "fresh", {3, 2}, 0.5, true},
        TextCase{"not an object", "[1,2,3]", 1, "fresh", {3, 2}, 0.5, true},
        TextCase{"null text", std::nullopt, 1, "fresh", {3, 2}, 0.5, true},
        TextCase{"empty text", "", 1, "fresh", {3, 2}, 0.5, true},
        TextCase{"nested too deep", std::string(10000, '[') + std::string(10000, ']'), 1, "fresh", {3, 2}, 0.5, true},
        TextCase{"invalid UTF-8", "{\"name\":\"\xff\xfe\"}", 1, "fresh", {3, 2}, 0.5, true}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

template <typename Record>
std::string TextOf(const Record& r) {
    std::string out;
    curbside::SaveRecordType::Of<Record>().toJson(r, out);
    return out;
}

TEST(SaveRecordText, IsCompactAndKeepsDeclarationOrder) {
    ProgressSave p;
    p.zLevel = 12;
    p.name = "a \"quoted\"\nname";
    // In the raw string \n is a backslash and a letter: the line break has to be written as an
    // escape, not as itself.
    EXPECT_EQ(TextOf(p), R"({"zLevel":12,"name":"a \"quoted\"\nname","stars":[3,2],"aRatio":0.5})");
    curbside::SimpleIntSave i;
    i.value = 5;
    EXPECT_EQ(TextOf(i), R"({"value":5})");
}

TEST(SaveRecordText, SimpleRecordsRoundTripTheirExtremes) {
    // The return type is a plain value, so the result is copied out before the record that back
    // owns is destroyed. The cast is valid because fromJson came from the same Record type.
    auto roundTrip = [](const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        std::string text = TextOf(record);
        auto back = curbside::SaveRecordType::Of<Record>().fromJson(text, 0);
        return static_cast<Record&>(*back).value;
    };
    for (std::int32_t v : {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        curbside::SimpleIntSave r;
        r.value = v;
        EXPECT_EQ(roundTrip(r), v);
    }
    for (std::int64_t v :
         {std::int64_t{0}, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        curbside::SimpleLongSave r;
        r.value = v;
        EXPECT_EQ(roundTrip(r), v);
    }
    // Compared exactly, not nearly: the text must carry enough digits to give the same single
    // again. The range ends are the lowest finite value and the smallest normal one. 16777217 does
    // not fit a single and is already 16777216 before it is written.
    for (float v : {0.1f, -3.4028235e38f, 1.17549435e-38f, 16777217.0f}) {
        curbside::SimpleFloatSave r;
        r.value = v;
        EXPECT_EQ(roundTrip(r), v);
    }
    for (bool v : {false, true}) {
        curbside::SimpleBoolSave r;
        r.value = v;
        EXPECT_EQ(roundTrip(r), v);
    }
    // Covers an empty text, characters of two and four bytes, and a control character, a quote and
    // a backslash, which JSON has to escape.
    for (std::string v : {std::string(), std::string("caf\xc3\xa9 \xf0\x9f\x98\x80"), std::string("\x01\"\\")}) {
        curbside::SimpleStringSave r;
        r.value = v;
        EXPECT_EQ(roundTrip(r), v);
    }
}

TEST(SaveRecordText, InvalidUtf8InALiveRecordIsReplacedNotThrown) {
    curbside::SimpleStringSave r;
    // The byte 0xFF occurs nowhere in valid UTF-8. It becomes U+FFFD, the three bytes EF BF BD, so
    // the saved text can be read again; left as it was, the next load would drop the whole record
    // for a fresh one.
    r.value = "ok\xff";
    EXPECT_EQ(TextOf(r), "{\"value\":\"ok\xef\xbf\xbd\"}");
}

}  // namespace
}  // namespace savetest
