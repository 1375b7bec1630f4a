/*
 * Writes small level folders to disk, loads them through their database file and compares the
 * resulting list and the reported issues. The central rule is that each entry of the levels list
 * keeps its index: an entry that cannot be played becomes a placeholder, so later levels do not
 * move. Loading fails only when no playable level is left, while single bad cells, names or kinds
 * are reported and worked around. The helpers at the top search the issues by severity and text,
 * and the last test runs the same loader over the game's own content.
 */
#include "board/LevelDatabaseLoader.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace curbside {
namespace {

// Three red passengers fill the three seats of the one red bus, so this level raises no seat
// warning of its own.
const char* GOOD_LEVEL = R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})";

std::string Describe(const std::vector<LevelIssue>& issues) {
    std::string text;
    for (const LevelIssue& i : issues) text += i.ToString() + "\n";
    return text;
}

// Only errors count here; Warns covers the rest. The file is compared by its ending, so a folder
// path in front of the name does not matter.
bool Mentions(const std::vector<LevelIssue>& issues, const std::string& file, const std::string& reason) {
    return std::any_of(issues.begin(), issues.end(), [&](const LevelIssue& i) {
        return i.IsError() && i.file.ends_with(file) && i.ToString().find(reason) != std::string::npos;
    });
}

bool Warns(const std::vector<LevelIssue>& issues, const std::string& text) {
    return std::any_of(issues.begin(), issues.end(), [&](const LevelIssue& i) {
        return !i.IsError() && i.ToString().find(text) != std::string::npos;
    });
}

struct Listed {
    std::string sourceName;
    bool playable;
};

// The size check keeps the loop inside the list. ASSERT_EQ leaves only this helper when it fails;
// the calling test carries on.
void ExpectLevels(const LevelDatabase& database, const std::vector<Listed>& expected) {
    ASSERT_EQ(database.Levels().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(database.Levels()[i].SourceName(), expected[i].sourceName) << i;
        EXPECT_EQ(database.Levels()[i].IsPlayable(), expected[i].playable) << i;
    }
}

TEST(LevelDatabaseLoader, EveryListedFileKeepsItsPlace) {
    test::TempFolder folder;
    // Each entry goes wrong in its own way: b.json has one bad cell, broken.json lacks its closing
    // brace, missing.json is never written, and the fifth entry is a number. Only the first of
    // these stays playable.
    folder.Write("a.json", GOOD_LEVEL);
    folder.Write("b.json", R"({"width": 3, "height": 1, "grid": ["R?R"]})");
    folder.Write("broken.json", R"({"width": 3, "height": 1, "grid": ["RRR"])");
    folder.Write("c.json", R"({"width": 2, "height": 1, "grid": ["RR"], "coinsReward": 55})");
    auto db =
        folder.Write("database.json", R"({"levels": ["a.json", "b.json", "missing.json", "broken.json", 7, "c.json"],
        "levelElements": [{"elementType": "Wall"}, {"elementType": "Block_Red", "prefab": "RedPassenger"}, {"elementType": "Blok"}]})");
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelDatabaseLoader::Load(db, database, issues)) << Describe(issues);
    ExpectLevels(database, {{"a.json", true},
                            {"b.json", true},
                            {"missing.json", false},
                            {"broken.json", false},
                            {"levels[4]", false},
                            {"c.json", true}});
    // The reward of 55 identifies c.json at index 5. Had the three unplayable entries been
    // dropped, it would have moved to index 2.
    EXPECT_EQ(database.GetLevel(5).CoinsReward(), 55);
    EXPECT_EQ(database.GetRandomLevelIndex(5, 0, false), 5);
    // The bad cell is left out; its neighbours stay.
    ASSERT_EQ(database.Levels()[1].ElementsData().size(), 2u);
    // The grid "R?R" keeps columns 0 and 2, so the second stored element has x = 2: the gap does
    // not shift the cells after it.
    EXPECT_EQ(database.Levels()[1].ElementsData()[1].Position(), ElementPosition(2, 0));
    EXPECT_TRUE(Mentions(issues, "b.json", "grid row 0, column 1: unknown grid character '?'")) << Describe(issues);
    EXPECT_TRUE(Mentions(issues, "missing.json", "cannot read")) << Describe(issues);
    EXPECT_TRUE(Mentions(issues, "broken.json", "not valid JSON")) << Describe(issues);
    for (const char* where : {"levels[2]: \"missing.json\" cannot be played; an unplayable placeholder keeps its place",
                              "levels[3]: \"broken.json\" cannot be played", "levels[4]: expected a file name"})
        EXPECT_TRUE(Mentions(issues, "database.json", where)) << where << "\n" << Describe(issues);
    EXPECT_TRUE(Mentions(issues, "database.json", "levelElements[2].elementType: unknown kind")) << Describe(issues);
    // The misspelt third entry is dropped, which leaves two. Wall gives no prefab, so its name
    // falls back to the kind's name.
    ASSERT_EQ(database.LevelElements().size(), 2u);
    EXPECT_EQ(database.LevelElements()[0].PrefabName(), "Wall");
    EXPECT_EQ(database.LevelElements()[1].PrefabName(), "RedPassenger");
}

// The texts fail by different routes: an empty list, entries that are all unplayable, no levels
// field, a levels field of the wrong type, and text that is not JSON. The file bad.json is refused
// because its width is 0.
TEST(LevelDatabaseLoader, NoPlayableLevelIsAFailure) {
    const char* databases[] = {
        R"({"levels": []})",        R"({"levels": ["bad.json"]})", R"({"levels": ["bad.json", "missing.json", 3]})",
        R"({"levelElements": []})", R"({"levels": "a.json"})",     "not json"};
    for (const char* text : databases) {
        // A new folder, database and issue list for each text keep one round from hiding a failure
        // of the next.
        test::TempFolder folder;
        folder.Write("bad.json", R"({"width": 0, "height": 1})");
        auto db = folder.Write("database.json", text);
        LevelDatabase database;
        std::vector<LevelIssue> issues;
        EXPECT_FALSE(LevelDatabaseLoader::Load(db, database, issues)) << text;
        EXPECT_FALSE(database.HasPlayableLevel()) << text;
        EXPECT_TRUE(LevelIssue::HasError(issues)) << text;
    }
}

TEST(LevelDatabaseLoader, ReadsOnlyPlainFileNamesOfItsFolder) {
    test::TempFolder folder;
    // The three refused files written here exist and hold a good level, so it must be the name
    // that keeps them out and not a failed read.
    folder.Write("outside.json", GOOD_LEVEL);
    folder.Write("levels/sub/inner.json", GOOD_LEVEL);
    folder.Write("levels/.hidden.json", GOOD_LEVEL);
    folder.Write("levels/ok.json", GOOD_LEVEL);
    // In the raw string \n stays as two characters, and the JSON parser turns it into a real line
    // break inside the name.
    auto db = folder.Write("levels/database.json", R"({"levels": ["../outside.json", "sub/inner.json", ".hidden.json",
        "/etc/passwd", "ok.txt", "line\nbreak.json", ")" +
                                                       std::string(300, 'x') + R"(.json", "ok.json"]})");
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelDatabaseLoader::Load(db, database, issues));
    // A refused name is still kept as the source name, but made fit to print: the line break
    // becomes '?', and the name of 305 characters is cut to 128 followed by three dots.
    ExpectLevels(database, {{"../outside.json", false},
                            {"sub/inner.json", false},
                            {".hidden.json", false},
                            {"/etc/passwd", false},
                            {"ok.txt", false},
                            {"line?break.json", false},
                            {std::string(128, 'x') + "...", false},
                            {"ok.json", true}});
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Mentions(issues, "database.json", "levels[" + std::to_string(i) + "]")) << Describe(issues);
}

TEST(LevelDatabaseLoader, KindsWithoutATemplateAreReportedAndTheLevelStillLoads) {
    test::TempFolder folder;
    // The spawner at (1:1) faces the empty cell (2:1), and three red and three blue passengers
    // fill the two buses. The level thus has no issue of its own, and the two missing kinds are
    // the only ones reported.
    folder.Write("a.json",
                 R"({"width": 3, "height": 2, "grid": ["RRR", "#S."], "busSpawnQueue": ["Block_Red", "Block_Blue"],
        "spawnerData": [{"elementPosition": {"x": 1, "y": 1}, "direction": "Right", "spawnQueue": ["Block_Blue", "Block_Blue", "Block_Blue"]}]})");
    auto db = folder.Write(
        "database.json",
        R"({"levels": ["a.json"], "levelElements": [{"elementType": "Wall"}, {"elementType": "Block_Red"}]})");
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelDatabaseLoader::Load(db, database, issues)) << Describe(issues);
    EXPECT_FALSE(LevelIssue::HasError(issues)) << Describe(issues);
    EXPECT_EQ(issues.size(), 2u) << Describe(issues);
    // Block_Blue stands on no cell; only the spawn queue and the bus queue name it, so the check
    // has to look beyond the grid.
    for (const char* kind : {"Spawner", "Block_Blue"})
        EXPECT_TRUE(Warns(
            issues, std::string("levels[0]: warning: a.json uses ") + kind + ", which has no entry in levelElements"))
            << kind << "\n"
            << Describe(issues);
    // Three passengers, the wall and the spawner make five; the '.' cell adds no element. The
    // kinds without an entry are kept in the level.
    EXPECT_EQ(database.Levels()[0].ElementsData().size(), 5u);
}

TEST(LevelDatabaseLoader, SafeNameRule) {
    // A name needs something before ".json", must end in it, and may not start with a dot or
    // contain a slash, a backslash or a space. Dots inside the name are allowed.
    const std::pair<const char*, bool> cases[] = {{"level_01.json", true}, {"Level-2.json", true},
                                                  {"a.b.json", true},      {".json", false},
                                                  {"../x.json", false},    {"x/y.json", false},
                                                  {"x\\y.json", false},    {".x.json", false},
                                                  {"x.json.bak", false},   {"", false},
                                                  {"x .json", false}};
    for (const auto& [name, safe] : cases) EXPECT_EQ(LevelDatabaseLoader::IsSafeLevelFileName(name), safe) << name;
}

TEST(ShippedContent, EveryLevelLoadsWithoutAnyIssue) {
    std::filesystem::path db = std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "levels" / "database.json";
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelDatabaseLoader::Load(db, database, issues));
    EXPECT_TRUE(issues.empty()) << Describe(issues);
    // Levels may be added without touching this test, but the number of level elements is exact
    // and has to be changed here together with the content.
    EXPECT_GE(database.Levels().size(), 8u);
    EXPECT_EQ(database.LevelElements().size(), 9u);
}

}  // namespace
}  // namespace curbside
