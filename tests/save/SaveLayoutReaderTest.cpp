// The layout reader must read our own files exactly as the general reader does, and decline
// (never misread) anything else: every file it accepts, the general reader accepts too, with the
// same containers, the same sharing and the same times.
#include "core/save/NrbfReader.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SaveGraphBinder.h"
#include "core/save/SaveLayoutReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace curbside;

std::shared_ptr<SavedDataContainer> Box(std::int32_t hash, std::optional<std::string> json, bool restored) {
    return std::make_shared<SavedDataContainer>(hash, std::move(json), restored);
}

// Covers the shapes a container can take. For i = 0, 1, 2 the hashes are -50, 7869 and 15788, and
// the texts are empty, null and 18 letters long, so empty and null must be told apart. The texts
// need not be JSON, as neither reader looks inside them.
GlobalSave Sample(int count) {
    GlobalSave save;
    for (int i = 0; i < count; ++i)
        save.saveObjects.push_back(Box(i * 7919 - 50,
                                       i % 3 == 1 ? std::nullopt : std::optional<std::string>(std::string(i * 9, 'j')),
                                       i % 2 == 0));
    // Copies the pointers, not the containers: array and list name the same objects, and that
    // sharing has to survive the file.
    save.saveObjectsList = save.saveObjects;
    save.gameTime = 12.5f;
    save.lastFlushTime = -0.25f;
    save.SetTime(3.0e7f);
    save.lastExitTime = engine::DateTime::FromCivil(2031, 7, 9, 23, 59, 58, engine::DateTimeKind::Local);
    return save;
}

// A list that is not the array: one shared, one of its own, one named twice; a null in the array.
GlobalSave Diverging() {
    GlobalSave save = Sample(3);
    save.saveObjectsList = {save.saveObjects[2], Box(99, "{}", true), save.saveObjects[2], save.saveObjects[0]};
    // Added after the list was built, so the null stands in the array alone.
    save.saveObjects.push_back(nullptr);
    return save;
}

// The reference reading: bytes to graph, graph to save. Gives nullptr when the graph cannot be
// read; the error text is dropped.
std::unique_ptr<GlobalSave> General(std::string_view bytes) {
    NrbfGraph graph;
    std::string error;
    if (!NrbfReader::Read(bytes, graph, error)) return nullptr;
    return SaveGraphBinder(graph, error).Bind();
}

// Array entries first, then list entries, so that one index runs over both. The pointers are
// borrowed and last only as long as the save does.
std::vector<const SavedDataContainer*> All(const GlobalSave& s) {
    std::vector<const SavedDataContainer*> all;
    for (const auto* list : {&s.saveObjects, &s.saveObjectsList})
        for (const auto& c : *list) all.push_back(c.get());
    return all;
}

// Field by field, floats by their bits (a changed byte can make a NaN), and which entries share
// one container.
::testing::AssertionResult Same(const GlobalSave& a, const GlobalSave& b) {
    // With ==, a NaN would differ from itself and -0.0 would equal 0.0; comparing bits avoids
    // both.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    if (bits(a.gameTime) != bits(b.gameTime) || bits(a.lastFlushTime) != bits(b.lastFlushTime) ||
        bits(a.Time()) != bits(b.Time()) || a.lastExitTime.ticks != b.lastExitTime.ticks ||
        a.lastExitTime.kind != b.lastExitTime.kind)
        return ::testing::AssertionFailure() << "times differ";
    // Each size is checked by itself: 2 + 3 and 3 + 2 entries would give equally long joined
    // lists. Equal sizes also keep y[i] in range below.
    if (a.saveObjects.size() != b.saveObjects.size() || a.saveObjectsList.size() != b.saveObjectsList.size())
        return ::testing::AssertionFailure() << "sizes differ";
    const auto x = All(a), y = All(b);
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Entries are dereferenced unchecked, so neither save may hold a null; callers remove them
        // first.
        if (x[i]->hash != y[i]->hash || x[i]->json != y[i]->json || x[i]->Restored() != y[i]->Restored())
            return ::testing::AssertionFailure() << "container " << i << " differs";
        // Addresses differ between two saves, so what is compared is which pairs coincide. In
        // Diverging, once the null is gone, entries 2, 3 and 5 are one container, and so are 0 and
        // 6.
        for (std::size_t j = 0; j < i; ++j)
            if ((x[i] == x[j]) != (y[i] == y[j]))
                return ::testing::AssertionFailure() << "entries " << j << " and " << i << " share differently";
    }
    return ::testing::AssertionSuccess();
}

struct SampleCase {
    const char* label;
    std::function<GlobalSave()> make;
};

const SampleCase SAMPLES[] = {
    {"empty", [] { return GlobalSave{}; }},
    {"one", [] { return Sample(1); }},
    {"fifty", [] { return Sample(50); }},
    {"a list that is not the array", Diverging},
    {"a long text",
     [] {
         // 20000 bytes need a three-byte length prefix in this format, where the texts of the
         // other samples get by with one or two.
         GlobalSave save = Sample(2);
         save.saveObjects[1]->json = std::string(20000, 'x');
         return save;
     }},
};

class LayoutReaderTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(LayoutReaderTest, ReadsOurFilesAsTheGeneralReaderDoes) {
    const GlobalSave save = GetParam().make();
    const std::string bytes = SaveFileCodec::Encode(save);
    auto fast = SaveLayoutReader::Read(bytes);
    auto general = General(bytes);
    ASSERT_TRUE(fast);
    ASSERT_TRUE(general);
    EXPECT_TRUE(Same(*fast, *general));
    // Comparing with the source as well catches a mistake that both readers share. The copy shares
    // its containers with save, but erasing from its array leaves save's own array alone.
    GlobalSave expected = save;
    std::erase(expected.saveObjects, nullptr);  // nulls among the containers are dropped
    EXPECT_TRUE(Same(*fast, expected));
}

INSTANTIATE_TEST_SUITE_P(Saves, LayoutReaderTest, ::testing::ValuesIn(SAMPLES), [](const auto& info) {
    // Test names may not contain spaces, so other characters become underscores; labels must still
    // differ after that.
    std::string name;
    for (char ch : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Every cut and every changed byte of a small file: what the layout reader accepts, the general
// reader accepts too, and reads the same.
void ExpectNoMisreading(const std::string& bytes) {
    std::vector<std::string> variants;
    // Starts with the empty file and stops one byte short of the whole one.
    for (std::size_t n = 0; n < bytes.size(); ++n) variants.push_back(bytes.substr(0, n));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (auto change :
             {0x00, 0xFF, static_cast<unsigned char>(bytes[i]) ^ 0x01, static_cast<unsigned char>(bytes[i]) ^ 0x80}) {
            std::string v = bytes;
            v[i] = static_cast<char>(change);
            // A change can give back the byte already there, as 0x00 does on a zero byte; that
            // would be the intact file, so it is left out.
            if (v != bytes) variants.push_back(std::move(v));
        }
    variants.push_back(bytes + '\x0b');
    for (const std::string& v : variants) {
        auto fast = SaveLayoutReader::Read(v);
        // Declining is always allowed here. That intact files are accepted is checked by
        // LayoutReaderTest.
        if (!fast) continue;
        auto general = General(v);
        ASSERT_TRUE(general) << "accepted a file the general reader rejects, " << v.size() << " bytes";
        ASSERT_TRUE(Same(*fast, *general)) << v.size() << " bytes";
    }
}

// Each variant is a full copy and there are up to four for each byte, so work and memory grow with
// the square of the file size. Keep these samples small.
TEST(LayoutReader, NeverAcceptsWhatTheGeneralReaderReadsOtherwise) {
    for (const GlobalSave& save : {GlobalSave{}, Sample(2), Diverging()})
        ExpectNoMisreading(SaveFileCodec::Encode(save));
}

TEST(LayoutReader, DeclinesAFileOfAnotherWriterThatTheGeneralReaderTakes) {
    std::string bytes = SaveFileCodec::Encode(Sample(2));
    const std::string name = SaveFileCodec::GLOBAL_SAVE_CLASS;
    // A name of equal length keeps the stored length prefix right, so the file stays well formed
    // and differs in the class name alone.
    bytes.replace(bytes.find(name), name.size(), std::string(name.size(), 'Z'));
    EXPECT_FALSE(SaveLayoutReader::Read(bytes));
    auto general = General(bytes);
    ASSERT_TRUE(general);
    EXPECT_TRUE(Same(*general, Sample(2)));
    std::string error;
    // Decode has to give the records even where the layout reader declines the file.
    auto decoded = SaveFileCodec::Decode(bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_TRUE(Same(*decoded, Sample(2)));
}

}  // namespace
