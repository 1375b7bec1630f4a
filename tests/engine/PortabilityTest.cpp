// What the browser build runs in place of parts its standard library lacks, checked here against
// the desktop's standard library, and the file helpers' write notice its storage copies on.
#include "TempDir.h"

#include "engine/Files.h"
#include "engine/ParseNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>

namespace {

// strtod takes more than from_chars does (leading space or '+', hex); the page's reading must
// accept exactly the texts the desktop accepts, with the same value.
TEST(ParseNumberFallback, AcceptsAndRefusesTheSameTextsAsFromChars) {
    const char* texts[] = {"0",   "1.5", "-2",   "1e3",          "2.5E-2", ".5",  "5.",   "+1",
                           " 1",  "1 ",  "0x10", "1.5x",         "",       "-",   "e5",   "1e",
                           "inf", "nan", "1,5",  "3.4028235e38", "1p3",    "--1", "7e+2", "00.25"};
    for (const char* text : texts) {
        double expected = 0.0, got = 0.0;
        const std::string_view view(text);
        auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), expected);
        const bool desktop = error == std::errc() && end == view.data() + view.size();
        const bool page = engine::ParseDoubleWithStrtod(view, got);
        EXPECT_EQ(page, desktop) << '"' << text << '"';
        if (page && desktop) {
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
            else
                EXPECT_EQ(got, expected) << '"' << text << '"';
        }
    }
}

struct WrittenCounter {
    static inline int count = 0;
    static void Count() { ++count; }
};

// The page copies its save folder to the browser's storage when told that a file was written:
// every successful write and keep-aside tells, a failed one does not.
TEST(FilesWrittenListener, IsToldOfEachWriteAndKeepAsideButNotOfAFailure) {
    enginetest::TempDir dir;
    WrittenCounter::count = 0;
    engine::Files::SetWrittenListener(&WrittenCounter::Count);
    std::string error;
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.path / "save", "one", error)) << error;
    EXPECT_EQ(WrittenCounter::count, 1);
    std::filesystem::path kept;
    ASSERT_TRUE(engine::Files::KeepAside(dir.path / "save", ".corrupt", kept, error)) << error;
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(WrittenCounter::count, 2);
    // Nothing at the path: nothing kept, nothing to copy.
    ASSERT_TRUE(engine::Files::KeepAside(dir.path / "missing", ".corrupt", kept, error)) << error;
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(WrittenCounter::count, 2);
    EXPECT_FALSE(engine::Files::WriteAtomic(dir.path / "no-such-folder" / "save", "two", error));
    EXPECT_EQ(WrittenCounter::count, 2);
    engine::Files::SetWrittenListener(nullptr);
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.path / "save", "three", error)) << error;
    EXPECT_EQ(WrittenCounter::count, 2);
}

}  // namespace
