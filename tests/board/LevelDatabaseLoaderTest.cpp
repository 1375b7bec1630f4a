#include "board/LevelDatabaseLoader.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

const char* GOOD_LEVEL = R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})";

std::string Describe(const std::vector<LevelIssue>& issues) {
    std::string text;
    for (const LevelIssue& i : issues) text += i.ToString() + "\n";
    return text;
}

bool Mentions(const std::vector<LevelIssue>& issues, const std::string& file, const std::string& reason) {
    return std::any_of(issues.begin(), issues.end(), [&](const LevelIssue& i) {
        return i.IsError() && i.file.ends_with(file) && i.ToString().find(reason) != std::string::npos;
    });
}

TEST(LevelDatabaseLoader, LeavesBadLevelsOutAndKeepsTheOrder) {
    test::TempFolder folder;
    folder.Write("a.json", GOOD_LEVEL);
    folder.Write("b.json", R"({"width": 3, "height": 1, "grid": ["R?R"]})");
    folder.Write("c.json", R"({"width": 2, "height": 1, "grid": ["RR"], "coinsReward": 55})");
    auto db = folder.Write("database.json", R"({"levels": ["a.json", "b.json", "missing.json", "c.json"],
        "levelElements": [{"elementType": "Wall"}, {"elementType": "Block_Red", "prefab": "RedPassenger"}, {"elementType": "Blok"}]})");
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelDatabaseLoader::Load(db, database, issues)) << Describe(issues);
    ASSERT_EQ(database.Levels().size(), 2u);
    EXPECT_EQ(database.Levels()[1].CoinsReward(), 55);
    EXPECT_TRUE(Mentions(issues, "b.json", "grid row 0, column 1: unknown grid character '?'")) << Describe(issues);
    EXPECT_TRUE(Mentions(issues, "missing.json", "cannot read")) << Describe(issues);
    EXPECT_TRUE(Mentions(issues, "database.json", "levelElements[2].elementType: unknown kind")) << Describe(issues);
    ASSERT_EQ(database.LevelElements().size(), 2u);
    EXPECT_EQ(database.LevelElements()[0].PrefabName(), "Wall");
    EXPECT_EQ(database.LevelElements()[1].PrefabName(), "RedPassenger");
}

TEST(LevelDatabaseLoader, NoPlayableLevelIsAFailure) {
    const char* databases[] = {R"({"levels": []})", R"({"levels": ["bad.json"]})", R"({"levelElements": []})",
                               R"({"levels": "a.json"})", "not json"};
    for (const char* text : databases) {
        test::TempFolder folder;
        folder.Write("bad.json", R"({"width": 0, "height": 1})");
        auto db = folder.Write("database.json", text);
        LevelDatabase database;
        std::vector<LevelIssue> issues;
        EXPECT_FALSE(LevelDatabaseLoader::Load(db, database, issues)) << text;
        EXPECT_TRUE(database.IsEmpty());
        EXPECT_TRUE(LevelIssue::HasError(issues)) << text;
    }
}

TEST(LevelDatabaseLoader, ReadsOnlyPlainFileNamesOfItsFolder) {
    test::TempFolder folder;
    folder.Write("outside.json", GOOD_LEVEL);
    folder.Write("levels/sub/inner.json", GOOD_LEVEL);
    folder.Write("levels/.hidden.json", GOOD_LEVEL);
    folder.Write("levels/ok.json", GOOD_LEVEL);
    auto db = folder.Write("levels/database.json", R"({"levels": ["../outside.json", "sub/inner.json", ".hidden.json",
        "/etc/passwd", "ok.txt", "ok.json"]})");
    LevelDatabase database;
    std::vector<LevelIssue> issues;
    ASSERT_TRUE(LevelDatabaseLoader::Load(db, database, issues));
    EXPECT_EQ(database.Levels().size(), 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Mentions(issues, "database.json", "levels[" + std::to_string(i) + "]")) << Describe(issues);
}

TEST(LevelDatabaseLoader, SafeNameRule) {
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
    EXPECT_GE(database.Levels().size(), 8u);
    EXPECT_EQ(database.LevelElements().size(), 9u);
}

}  // namespace
}  // namespace curbside
