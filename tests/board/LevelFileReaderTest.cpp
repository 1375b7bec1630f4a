#include "board/LevelFileReader.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using Type = LevelElement::Type;

std::vector<LevelIssue> Read(const std::string& text, LevelData& level, bool& playable) {
    std::vector<LevelIssue> issues;
    playable = LevelFileReader::ReadText(text, "lvl.json", level, issues);
    return issues;
}

std::string Describe(const std::vector<LevelIssue>& issues) {
    std::string text;
    for (const LevelIssue& i : issues) text += i.ToString() + "\n";
    return text;
}

struct BadFileCase {
    const char* name;
    std::string json;
    bool error;  // false: only a warning, the level stays playable
    std::string where;
    std::string reason;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileReaderBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(LevelFileReaderBadFile, IsReportedWithFilePlaceAndReason) {
    const BadFileCase& c = GetParam();
    LevelData level;
    bool playable = true;
    std::vector<LevelIssue> issues = Read(c.json, level, playable);
    EXPECT_EQ(playable, !c.error) << Describe(issues);
    bool found = false;
    for (const LevelIssue& issue : issues)
        found = found || (issue.IsError() == c.error && issue.file == "lvl.json" && issue.where == c.where &&
                          issue.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << c.where << ": " << c.reason << "\nfound:\n" << Describe(issues);
}

const std::string BUS_RED = R"("busSpawnQueue": ["Block_Red"])";

INSTANTIATE_TEST_SUITE_P(
    Files, LevelFileReaderBadFile,
    ::testing::Values(
        BadFileCase{"NotJson", "{\"width\": 3,", true, "byte 13", "not valid JSON: parse error at line 1, column 13"},
        BadFileCase{"NumberTooLarge", R"({"width": 2e99999, "height": 1})", true, "",
                    "not valid JSON: number overflow"},
        BadFileCase{"NotAnObject", "[1, 2]", true, "", "one JSON object"},
        BadFileCase{"MissingWidth", R"({"height": 1, "grid": ["R"], )" + BUS_RED + "}", true, "width", "missing field"},
        BadFileCase{"HugeBoard", R"({"width": 500, "height": 1, "grid": ["R"]})", true, "width", "outside 1 .. 32"},
        BadFileCase{
            "UnknownKindName",
            R"({"width": 2, "height": 1, "elementsData": [{"elementType": "Block_Orange", "elementPosition": {"x": 0, "y": 0}}]})",
            true, "elementsData[0].elementType", "unknown kind \"Block_Orange\""},
        BadFileCase{
            "UnknownKindNumber",
            R"({"width": 2, "height": 1, "elementsData": [{"elementType": 42, "elementPosition": {"x": 0, "y": 0}}]})",
            true, "elementsData[0].elementType", "unknown kind 42"},
        BadFileCase{"UnknownBusColour", R"({"width": 1, "height": 1, "grid": ["R"], "busSpawnQueue": ["Red"]})", true,
                    "busSpawnQueue[0]", "unknown kind"},
        BadFileCase{"WallBus", R"({"width": 1, "height": 1, "grid": ["R"], "busSpawnQueue": ["Wall"]})", true,
                    "busSpawnQueue[0]", "not a passenger colour"},
        BadFileCase{
            "CellOffTheBoard",
            R"({"width": 3, "height": 2, "elementsData": [{"elementType": "Block_Red", "elementPosition": {"x": 7, "y": 2}}], )" +
                BUS_RED + "}",
            true, "elementsData[0]", "cell (7:2) is off the 3 x 2 board"},
        BadFileCase{"GridTooFewRows", R"({"width": 2, "height": 3, "grid": ["R.", ".."]})", true, "grid",
                    "2 rows, but height is 3"},
        BadFileCase{"GridRowTooShort", R"({"width": 3, "height": 2, "grid": ["R..", ".."]})", true, "grid row 1",
                    "2 characters, but width is 3"},
        BadFileCase{"GridUnknownCharacter", R"({"width": 3, "height": 2, "grid": ["R..", ".X."]})", true,
                    "grid row 1, column 1", "unknown grid character 'X'"},
        BadFileCase{"GridAndElementsBoth", R"({"width": 1, "height": 1, "grid": ["R"], "elementsData": []})", true,
                    "grid", "not both"},
        BadFileCase{"SpawnerWithoutData", R"({"width": 2, "height": 2, "grid": ["..", ".S"]})", true, "spawner (1:1)",
                    "no spawnerData"},
        BadFileCase{
            "SpawnerFacingOffTheBoard",
            R"({"width": 2, "height": 2, "grid": ["..", ".S"], "spawnerData": [{"elementPosition": {"x": 1, "y": 1}, "direction": "Back", "spawnQueue": ["Block_Red", "Block_Red", "Block_Red"]}], )" +
                BUS_RED + "}",
            true, "spawner (1:1)", "front cell (1:2) (Back) is off the board"},
        BadFileCase{
            "SpawnerBadDirection",
            R"({"width": 2, "height": 2, "grid": ["..", ".S"], "spawnerData": [{"elementPosition": {"x": 1, "y": 1}, "direction": 4}]})",
            true, "spawnerData[0].direction", "unknown direction 4"},
        BadFileCase{
            "TutorialStepOffTheBoard",
            R"({"width": 1, "height": 1, "grid": ["R"], "tutorialSteps": [{"elementPosition": {"x": 0, "y": -1}}]})",
            true, "tutorialSteps[0]", "off the 1 x 1 board"},
        BadFileCase{"WrongFieldType", R"({"width": "3", "height": 1, "grid": ["R.."]})", true, "width",
                    "expected a whole number"},
        BadFileCase{"PassengersWithoutSeats", R"({"width": 4, "height": 1, "grid": ["RRRR"], )" + BUS_RED + "}", false,
                    "busSpawnQueue", "level cannot be won: 4 Block_Red passengers for 1 Block_Red buses (3 seats)"},
        BadFileCase{"BusWithoutPassengers",
                    R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})",
                    false, "busSpawnQueue", "0 Block_Blue passengers for 1 Block_Blue buses"},
        BadFileCase{"MisspeltField", R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQeue": []})", false,
                    "busSpawnQeue", "unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileReaderGrid, BecomesCellsRowByRowFromRowZero) {
    LevelData level;
    bool playable = false;
    auto issues = Read(R"({"width": 3, "height": 3, "grid": ["R.#", "..g", "S.U"],
        "spawnerData": [{"elementPosition": {"x": 0, "y": 2}, "direction": "Forward", "spawnQueue": ["Block_Purple", "Block_Purple"]}],
        "busSpawnQueue": ["Block_Red"]})",
                       level, playable);
    ASSERT_TRUE(playable) << Describe(issues);
    const std::vector<ElementData> expected = {{Type::Block_Red, {0, 0}, SpecialEffectType::None},
                                               {Type::Wall, {2, 0}, SpecialEffectType::None},
                                               {Type::Block_Green, {2, 1}, SpecialEffectType::Hidden},
                                               {Type::Spawner, {0, 2}, SpecialEffectType::None},
                                               {Type::Block_Purple, {2, 2}, SpecialEffectType::None}};
    ASSERT_EQ(level.ElementsData().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(level.ElementsData()[i].ElementType(), expected[i].ElementType()) << i;
        EXPECT_EQ(level.ElementsData()[i].Position(), expected[i].Position()) << i;
        EXPECT_EQ(level.ElementsData()[i].EffectType(), expected[i].EffectType()) << i;
    }
    EXPECT_EQ(level.GetCratesAmount(), 1);
    // Red: 1 on the board, 3 seats; green: 1, no bus; purple: 1 + 2 from the spawner, no bus.
    EXPECT_EQ(std::count_if(issues.begin(), issues.end(), [](const LevelIssue& i) { return !i.IsError(); }), 3);
}

TEST(LevelFileReaderFields, NamesOrNumbersAndDefaults) {
    LevelData level;
    bool playable = false;
    auto issues = Read(R"({"width": 2, "height": 2, "note": "n", "elementsData": [
          {"elementType": 13, "elementPosition": {"x": 1, "y": 0}, "specialEffectType": "Hidden", "temp": 7},
          {"elementType": "Spawner", "elementPosition": {"x": 1, "y": 1}}],
        "spawnerData": [{"elementPosition": {"x": 1, "y": 1}, "direction": 3, "spawnQueue": [13, "Block_Blue"]}],
        "busSpawnQueue": [13]})",
                       level, playable);
    ASSERT_TRUE(playable) << Describe(issues);
    EXPECT_TRUE(issues.empty()) << Describe(issues);
    EXPECT_EQ(level.ElementsData()[0].ElementType(), Type::Block_Blue);
    EXPECT_EQ(level.ElementsData()[0].EffectType(), SpecialEffectType::Hidden);
    EXPECT_EQ(level.ElementsData()[0].temp, 7);
    EXPECT_EQ(level.SpawnersData()[0].SpawnDirection(), Direction::Left);
    EXPECT_EQ(level.SpawnersData()[0].FrontCell(), ElementPosition(0, 1));
    EXPECT_EQ(level.CoinsReward(), 20);
    EXPECT_TRUE(level.UseInRandomizer());
    EXPECT_EQ(level.note, "n");
}

TEST(LevelFileReaderFields, EveryProblemOfAFileIsReportedInOnePass) {
    LevelData level;
    bool playable = true;
    auto issues =
        Read(R"({"width": 3, "height": 2, "grid": ["RQ.", "..Z"], "busSpawnQueue": ["Nope"]})", level, playable);
    EXPECT_FALSE(playable);
    EXPECT_EQ(std::count_if(issues.begin(), issues.end(), [](const LevelIssue& i) { return i.IsError(); }), 3)
        << Describe(issues);
}

TEST(LevelFileReaderFields, DeeplyNestedValuesAreRefusedWithoutRecursing) {
    const std::size_t depth = 100000;
    std::string text = R"({"width": )" + std::string(depth, '[') + std::string(depth, ']') + R"(, "height": 1})";
    LevelData level;
    bool playable = true;
    auto issues = Read(text, level, playable);
    EXPECT_FALSE(playable);
    ASSERT_FALSE(issues.empty());
    EXPECT_EQ(issues[0].ToString(), "lvl.json: width: expected a whole number, found an array");
}

}  // namespace
}  // namespace curbside
