/*
 * Feeds level texts to the reader and checks two things: what the level keeps, and which issues
 * are reported, with their place and reason. One table holds faults that concern the whole file,
 * where the level is either unplayable or merely draws a warning. A second table puts one fault at
 * a time into a small winnable board and expects the rest to survive. Both go through Read and
 * then Reports, which looks for the expected issue. The single tests at the end cover the grid
 * form, defaults, several faults in one file and extreme nesting.
 */
#include "board/LevelFileReader.h"

#include "board/LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace curbside {
namespace {

using Type = LevelElement::Type;

// Returns the issues and hands back the reader's verdict through playable. The name lvl.json is
// fixed here, and Reports and the SourceName check rely on it.
std::vector<LevelIssue> Read(const std::string& text, LevelData& level, bool& playable) {
    std::vector<LevelIssue> issues;
    playable = LevelFileReader::ReadText(text, "lvl.json", level, issues);
    return issues;
}

// Used as failure text, so that a failing case lists every issue the reader did give.
std::string Describe(const std::vector<LevelIssue>& issues) {
    std::string text;
    for (const LevelIssue& i : issues) text += i.ToString() + "\n";
    return text;
}

// True when at least one issue fits. Severity, file and place must match exactly, while the reason
// need only contain the given words, so a case can quote just the telling part of a message. Other
// issues beside it do not matter here.
bool Reports(const std::vector<LevelIssue>& issues, bool error, const std::string& where, const std::string& reason) {
    return std::any_of(issues.begin(), issues.end(), [&](const LevelIssue& issue) {
        return issue.IsError() == error && issue.file == "lvl.json" && issue.where == where &&
               issue.reason.find(reason) != std::string::npos;
    });
}

// Warnings are not counted, so a test can fix the number of errors without listing the warnings
// around them.
int Errors(const std::vector<LevelIssue>& issues) {
    return static_cast<int>(
        std::count_if(issues.begin(), issues.end(), [](const LevelIssue& i) { return i.IsError(); }));
}

// Files the game cannot play at all, and files with only warnings.
struct FileCase {
    // Also becomes the last part of the test's name, so it must be unique in its table and made of
    // letters and digits.
    const char* name;
    std::string json;
    bool playable;
    // The severity expected of the issue: true for an error, false for a warning.
    bool error;
    std::string where;
    std::string reason;
};

// GoogleTest finds this by its name and the parameter's namespace, and prints the case name
// instead of the raw contents of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileReaderFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LevelFileReaderFile, IsReportedWithFilePlaceAndReason) {
    const FileCase& c = GetParam();
    LevelData level;
    // Starts as the opposite of the expected verdict, so the check below can pass only on what the
    // reader returned.
    bool playable = !c.playable;
    std::vector<LevelIssue> issues = Read(c.json, level, playable);
    EXPECT_EQ(playable, c.playable) << Describe(issues);
    EXPECT_EQ(level.IsPlayable(), c.playable);
    EXPECT_EQ(level.SourceName(), "lvl.json");
    // An unplayable file must not leave a half-filled level behind: no cells are kept, and the
    // randomizer may not pick it. The source name is still set, as checked above for both
    // outcomes.
    if (!c.playable) {
        EXPECT_TRUE(level.ElementsData().empty());
        EXPECT_FALSE(level.UseInRandomizer());
    }
    EXPECT_TRUE(Reports(issues, c.error, c.where, c.reason))
        << "expected " << c.where << ": " << c.reason << "\nfound:\n"
        << Describe(issues);
}

// A bare field without braces, to be joined into a case's JSON object. One red bus has three
// seats.
const std::string BUS_RED = R"("busSpawnQueue": ["Block_Red"])";

// Repeats one and the same wall, so the list is too long by its number of entries alone, though
// every cell lies on the 1 x 1 board. The comma goes before each entry but the first.
std::string ManyCells(std::size_t count) {
    std::string cells;
    for (std::size_t i = 0; i < count; ++i)
        cells += std::string(i ? ", " : "") + R"({"elementType": "Wall", "elementPosition": {"x": 0, "y": 0}})";
    return R"({"width": 1, "height": 1, "elementsData": [)" + cells + "]}";
}

// The cases up to GridAndElementsBoth are errors that make the file unplayable; the last three are
// warnings on levels that still play. NotJson ends after 12 characters, so the parser reports byte
// 13. Grid rows count from 0, so the short second row is "grid row 1". PassengersWithoutSeats has
// four red passengers for the three seats of one bus, which leaves one over.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelFileReaderFile,
    ::testing::Values(
        FileCase{"NotJson", "{\"width\": 3,", false, true, "byte 13",
                 "not valid JSON: parse error at line 1, column 13"},
        FileCase{"NumberTooLarge", R"({"width": 2e99999, "height": 1})", false, true, "",
                 "not valid JSON: number overflow"},
        FileCase{"NotAnObject", "[1, 2]", false, true, "", "one JSON object"},
        FileCase{"MissingWidth", R"({"height": 1, "grid": ["R"], )" + BUS_RED + "}", false, true, "width",
                 "missing field"},
        FileCase{"HugeBoard", R"({"width": 500, "height": 1, "grid": ["R"]})", false, true, "width", "outside 1 .. 32"},
        FileCase{"ZeroHeight", R"({"width": 1, "height": 0, "grid": []})", false, true, "height", "outside 1 .. 32"},
        FileCase{"WrongFieldType", R"({"width": "3", "height": 1, "grid": ["R.."]})", false, true, "width",
                 "expected a whole number"},
        FileCase{"NoCells", R"({"width": 1, "height": 1})", false, true, "elementsData", "missing field (or a grid)"},
        FileCase{"CellsNotAList", R"({"width": 1, "height": 1, "elementsData": {}})", false, true, "elementsData",
                 "expected an array"},
        FileCase{"TooManyCells", ManyCells(LevelValidator::MAX_CELLS + 1), false, true, "elementsData",
                 "more than 1024 entries"},
        FileCase{"GridNotAList", R"({"width": 1, "height": 1, "grid": "R"})", false, true, "grid",
                 "expected an array of strings"},
        FileCase{"GridTooFewRows", R"({"width": 2, "height": 3, "grid": ["R.", ".."]})", false, true, "grid",
                 "2 rows, but height is 3"},
        FileCase{"GridTooManyRows", R"({"width": 1, "height": 1, "grid": ["R", "R"]})", false, true, "grid",
                 "2 rows, but height is 1"},
        FileCase{"GridRowTooShort", R"({"width": 3, "height": 2, "grid": ["R..", ".."]})", false, true, "grid row 1",
                 "2 characters, but width is 3"},
        FileCase{"GridRowTooLong", R"({"width": 1, "height": 1, "grid": ["RR"]})", false, true, "grid row 0",
                 "2 characters, but width is 1"},
        FileCase{"GridAndElementsBoth", R"({"width": 1, "height": 1, "grid": ["R"], "elementsData": []})", false, true,
                 "grid", "not both"},
        FileCase{"PassengersWithoutSeats", R"({"width": 4, "height": 1, "grid": ["RRRR"], )" + BUS_RED + "}", true,
                 false, "busSpawnQueue", "level cannot be won: 4 Block_Red passengers for 1 Block_Red buses (3 seats)"},
        FileCase{"BusWithoutPassengers",
                 R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})", true,
                 false, "busSpawnQueue", "0 Block_Blue passengers for 1 Block_Blue buses"},
        FileCase{"MisspeltField", R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQeue": []})", true, false,
                 "busSpawnQeue", "unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level with one bad element: the game plays it with that element left out.
struct BadElementCase {
    const char* name;
    std::string json;
    std::string where;
    std::string reason;
    // Compared in order, so the cells must be listed as they stand in the file.
    std::vector<ElementData> cells;  // what the level keeps
    // The number of spawnerData records kept, not of Spawner cells: a spawner can keep its cell
    // while its record is dropped.
    std::size_t spawners = 0, tutorialSteps = 0;
    // The default is the bus that Board puts in when a case does not give its own.
    std::vector<Type> buses = {Type::Block_Red};
    int errors = 1;  // every issue is an error, but for a warning case (errors 0)
};

void PrintTo(const BadElementCase& c, std::ostream* os) {
    *os << c.name;
}

// A 3 x 2 board that can be won (three red passengers, a wall, one red bus) and one thing
// that is wrong.
std::string Board(const std::string& moreCells, const std::string& moreFields = "",
                  const std::string& buses = R"(["Block_Red"])") {
    // Both extra texts are pasted in as they are, so each must open with its own comma. The board
    // fills elementsData[0] to [3], and so an added cell is reported as elementsData[4]. Three red
    // passengers fill the one red bus exactly, so the board itself draws no seat warning that
    // would blur the result.
    return R"({"width": 3, "height": 2, "busSpawnQueue": )" + buses + R"(, "elementsData": [
        {"elementType": "Block_Red", "elementPosition": {"x": 0, "y": 0}},
        {"elementType": "Block_Red", "elementPosition": {"x": 1, "y": 0}},
        {"elementType": "Block_Red", "elementPosition": {"x": 2, "y": 0}},
        {"elementType": "Wall", "elementPosition": {"x": 0, "y": 1}})" +
           moreCells + "]" + moreFields + "}";
}

// What the text made by Board reads as, cell by cell in the same order. A change to one needs the
// same change to the other.
const std::vector<ElementData> BOARD = {{Type::Block_Red, {0, 0}, SpecialEffectType::None},
                                        {Type::Block_Red, {1, 0}, SpecialEffectType::None},
                                        {Type::Block_Red, {2, 0}, SpecialEffectType::None},
                                        {Type::Wall, {0, 1}, SpecialEffectType::None}};

// For the cases where the added cell stays. It goes last because the reader keeps the order of the
// file.
std::vector<ElementData> BoardAnd(ElementData cell) {
    std::vector<ElementData> cells = BOARD;
    cells.push_back(cell);
    return cells;
}

// Stands at (1:1), one of the two free cells of the lower row. Facing Right, its front cell (2:1)
// is on the board; facing Back, it would be (1:2), below the last row.
const std::string SPAWNER = R"(, {"elementType": "Spawner", "elementPosition": {"x": 1, "y": 1}})";
// The direction and queue are raw JSON, so a name must bring its own quotes while a number such as
// 4 goes in bare. The row is fixed at 1; passing x = 2 gives a record for a cell where no spawner
// stands.
std::string SpawnerData(const std::string& direction, const std::string& queue, int x = 1) {
    return R"(, "spawnerData": [{"elementPosition": {"x": )" + std::to_string(x) + R"(, "y": 1}, "direction": )" +
           direction + R"(, "spawnQueue": )" + queue + "}]";
}
// The cell that SPAWNER reads as. It is expected even when the spawner's record is unusable,
// because the spawner still blocks its place.
const ElementData SPAWNER_CELL{Type::Spawner, {1, 1}, SpecialEffectType::None};

class LevelFileReaderBadElement : public ::testing::TestWithParam<BadElementCase> {};

TEST_P(LevelFileReaderBadElement, IsLeftOutAndTheRestOfTheLevelPlays) {
    const BadElementCase& c = GetParam();
    LevelData level;
    bool playable = false;
    std::vector<LevelIssue> issues = Read(c.json, level, playable);
    // Stops here if the level was refused, since the checks on what it kept would then only add
    // noise.
    ASSERT_TRUE(playable) << Describe(issues);
    EXPECT_TRUE(level.IsPlayable());
    EXPECT_EQ(Errors(issues), c.errors) << Describe(issues);
    // Exactly one issue is due even in the warning case, where errors is 0, hence the max with 1.
    // With the total fixed, a fault that sets off a second, unexpected message fails the case. For
    // example, a blue passenger off the board must not also be counted as one without a bus.
    EXPECT_EQ(issues.size(), static_cast<std::size_t>(std::max(c.errors, 1))) << Describe(issues);
    EXPECT_TRUE(Reports(issues, c.errors > 0, c.where, c.reason))
        << "expected " << c.where << ": " << c.reason << "\nfound:\n"
        << Describe(issues);
    // The loop below indexes both lists by the same number, so unequal sizes must end the test
    // first.
    ASSERT_EQ(level.ElementsData().size(), c.cells.size()) << Describe(issues);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        EXPECT_EQ(level.ElementsData()[i].ElementType(), c.cells[i].ElementType()) << i;
        EXPECT_EQ(level.ElementsData()[i].Position(), c.cells[i].Position()) << i;
        EXPECT_EQ(level.ElementsData()[i].EffectType(), c.cells[i].EffectType()) << i;
    }
    EXPECT_EQ(level.SpawnersData().size(), c.spawners);
    EXPECT_EQ(level.TutorialSteps().size(), c.tutorialSteps);
    EXPECT_EQ(level.BusSpawnQueue(), c.buses);
}

// A cell with no usable kind or place is dropped, so the result is BOARD; a bad effect costs only
// the effect. A bad entry in a spawn queue is dropped but its record stays, hence 1 spawner.
// SpawnerDataBadDirection spells out every default to reach the last field: it expects 2 errors,
// one for the direction and one for the spawner left without data. In CellGivenTwice the earlier
// wall goes and its equal twin stays, so the cells still match BOARD.
INSTANTIATE_TEST_SUITE_P(
    Elements, LevelFileReaderBadElement,
    ::testing::Values(
        BadElementCase{"PassengerOffTheBoard",
                       Board(R"(, {"elementType": "Block_Blue", "elementPosition": {"x": 7, "y": 2}})"),
                       "elementsData[4]", "cell (7:2) is off the 3 x 2 board; left out", BOARD},
        BadElementCase{"PassengerLeftOfTheBoard",
                       Board(R"(, {"elementType": "Block_Blue", "elementPosition": {"x": -1, "y": 0}})"),
                       "elementsData[4]", "cell (-1:0) is off the 3 x 2 board; left out", BOARD},
        BadElementCase{"UnknownKindName",
                       Board(R"(, {"elementType": "Block_Orange", "elementPosition": {"x": 1, "y": 1}})"),
                       "elementsData[4].elementType", "unknown kind \"Block_Orange\"", BOARD},
        BadElementCase{"UnknownKindNumber", Board(R"(, {"elementType": 42, "elementPosition": {"x": 1, "y": 1}})"),
                       "elementsData[4].elementType", "unknown kind 42", BOARD},
        BadElementCase{"CellWithoutPosition", Board(R"(, {"elementType": "Wall"})"), "elementsData[4].elementPosition",
                       "missing field", BOARD},
        BadElementCase{"CellNotAnObject", Board(", 5"), "elementsData[4]", "expected an object", BOARD},
        BadElementCase{
            "UnknownEffectKeepsTheCell",
            Board(R"(, {"elementType": "Wall", "elementPosition": {"x": 1, "y": 1}, "specialEffectType": "Glow"})"),
            "elementsData[4].specialEffectType", "unknown special effect \"Glow\"",
            BoardAnd({Type::Wall, {1, 1}, SpecialEffectType::None})},
        // A spawner that can release nothing still blocks its cell, as the board was made.
        BadElementCase{"SpawnerWithoutData", Board(SPAWNER), "spawner (1:1)",
                       "no spawnerData for this spawner; it stands as a blocking cell and releases nothing",
                       BoardAnd(SPAWNER_CELL)},
        BadElementCase{
            "SpawnerFacingOffTheBoard",
            Board(SPAWNER, SpawnerData(R"("Back")", R"(["Block_Blue", "Block_Blue", "Block_Blue"])")), "spawner (1:1)",
            "its front cell (1:2) (Back) is off the board; it stands as a blocking cell and releases nothing",
            BoardAnd(SPAWNER_CELL)},
        BadElementCase{"SpawnerDataWithoutSpawner", Board("", SpawnerData(R"("Right")", "[]", 2)), "spawnerData[0]",
                       "no Spawner stands at (2:1); left out", BOARD},
        // The record cannot be used, and so the spawner it was for has no data.
        BadElementCase{"SpawnerDataBadDirection",
                       Board(SPAWNER, SpawnerData("4", "[]")),
                       "spawnerData[0].direction",
                       "unknown direction 4",
                       BoardAnd(SPAWNER_CELL),
                       0,
                       0,
                       {Type::Block_Red},
                       2},
        BadElementCase{"SpawnQueueUnknownKind", Board(SPAWNER, SpawnerData(R"("Right")", R"(["Block_Orange"])")),
                       "spawnerData[0].spawnQueue[0]", "unknown kind \"Block_Orange\"", BoardAnd(SPAWNER_CELL), 1},
        BadElementCase{"SpawnQueueWall", Board(SPAWNER, SpawnerData(R"("Right")", R"(["Wall"])")),
                       "spawnerData[0].spawnQueue[0]", "Wall is not a passenger colour; left out",
                       BoardAnd(SPAWNER_CELL), 1},
        BadElementCase{
            "TutorialStepOffTheBoard",
            Board(
                "",
                R"(, "tutorialSteps": [{"elementPosition": {"x": 0, "y": 0}}, {"elementPosition": {"x": 0, "y": -1}}])"),
            "tutorialSteps[1]", "cell (0:-1) is off the 3 x 2 board; left out", BOARD, 0, 1},
        BadElementCase{"TutorialStepWithoutPosition", Board("", R"(, "tutorialSteps": [{}])"),
                       "tutorialSteps[0].elementPosition", "missing field", BOARD},
        BadElementCase{"UnknownBusColour", Board("", "", R"(["Block_Red", "Red"])"), "busSpawnQueue[1]",
                       "unknown kind \"Red\"", BOARD},
        BadElementCase{"WallBus", Board("", "", R"(["Wall", "Block_Red"])"), "busSpawnQueue[0]",
                       "Wall is not a passenger colour; left out", BOARD},
        BadElementCase{"RewardNotANumber", Board("", R"(, "coinsReward": "many")"), "coinsReward",
                       "expected a whole number", BOARD},
        BadElementCase{"GridUnknownCharacter",
                       R"({"width": 3, "height": 2, "grid": ["RRR", "#X."], "busSpawnQueue": ["Block_Red"]})",
                       "grid row 1, column 1", "unknown grid character 'X'", BOARD},
        BadElementCase{"GridRowNotAString",
                       R"({"width": 3, "height": 2, "grid": ["RRR", 5], "busSpawnQueue": ["Block_Red"]})",
                       "grid row 1",
                       "expected a string",
                       {BOARD.begin(), BOARD.begin() + 3}},
        // A warning: the board shows the later cell, and an object under it would be a stray.
        BadElementCase{"CellGivenTwice",
                       Board(R"(, {"elementType": "Wall", "elementPosition": {"x": 0, "y": 1}})"),
                       "elementsData[3]",
                       "given again by elementsData[4], which is used; this one is left out",
                       BOARD,
                       0,
                       0,
                       {Type::Block_Red},
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns give x and rows give y, so the g, third in the second row, lands on (2:1). A dot makes
// no cell, and a lower-case letter is a passenger of that colour with the Hidden effect. Nine
// characters thus become five cells, in reading order.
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
    // Guards the indexing in the loop below.
    ASSERT_EQ(level.ElementsData().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(level.ElementsData()[i].ElementType(), expected[i].ElementType()) << i;
        EXPECT_EQ(level.ElementsData()[i].Position(), expected[i].Position()) << i;
        EXPECT_EQ(level.ElementsData()[i].EffectType(), expected[i].EffectType()) << i;
    }
    // The green passenger is the only hidden one, and it counts as the one crate.
    EXPECT_EQ(level.GetCratesAmount(), 1);
    // Red: 1 on the board, 3 seats; green: 1, no bus; purple: 1 + 2 from the spawner, no bus.
    EXPECT_EQ(std::count_if(issues.begin(), issues.end(), [](const LevelIssue& i) { return !i.IsError(); }), 3);
}

// Kinds and directions may be written as names or numbers, even mixed in one queue: 13 reads as
// Block_Blue and direction 3 as Left.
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
    // One blue passenger on the board and two in the spawner fill the three seats of the blue bus,
    // so not even a seat warning is due. The fields note and temp must be known to the reader too,
    // or each would be reported.
    EXPECT_TRUE(issues.empty()) << Describe(issues);
    EXPECT_EQ(level.ElementsData()[0].ElementType(), Type::Block_Blue);
    EXPECT_EQ(level.ElementsData()[0].EffectType(), SpecialEffectType::Hidden);
    EXPECT_EQ(level.ElementsData()[0].temp, 7);
    EXPECT_EQ(level.SpawnersData()[0].SpawnDirection(), Direction::Left);
    // Left of (1:1) is (0:1), which is on the board, so the spawner can release and draws no
    // issue.
    EXPECT_EQ(level.SpawnersData()[0].FrontCell(), ElementPosition(0, 1));
    // The file gives neither a reward nor a randomizer flag, so this and the next line check the
    // defaults.
    EXPECT_EQ(level.CoinsReward(), 20);
    EXPECT_TRUE(level.UseInRandomizer());
    EXPECT_EQ(level.note, "n");
}

// The reader must go on after a fault, so that a level's maker sees all of them at once.
TEST(LevelFileReaderFields, EveryProblemOfAFileIsReportedInOnePass) {
    LevelData level;
    bool playable = false;
    auto issues =
        Read(R"({"width": 3, "height": 2, "grid": ["RQ.", "..Z"], "busSpawnQueue": ["Nope"]})", level, playable);
    EXPECT_TRUE(playable);
    // The three are the Q, the Z and the bus named Nope. Only the R at (0:0) is left as a cell,
    // and that is enough for the level to play.
    EXPECT_EQ(Errors(issues), 3) << Describe(issues);
    ASSERT_EQ(level.ElementsData().size(), 1u);
    EXPECT_EQ(level.ElementsData()[0].Position(), ElementPosition(0, 0));

    // An unusable board does not stop the report either.
    issues = Read(R"({"width": 3, "height": 2, "grid": ["RQ", "..Z"], "busSpawnQueue": ["Nope"]})", level, playable);
    // The first row now has two characters for a width of 3, which by itself makes the file
    // unplayable, yet faults elsewhere are still reported.
    EXPECT_FALSE(playable);
    EXPECT_EQ(Errors(issues), 3) << Describe(issues);
}

TEST(LevelFileReaderFields, DeeplyNestedValuesAreRefusedWithoutRecursing) {
    // Deep enough that code calling itself once per level could run out of stack.
    const std::size_t depth = 100000;
    // Opens and closes the same number of arrays, so the text is valid JSON and must be refused
    // for the type of width, not for its syntax.
    std::string text = R"({"width": )" + std::string(depth, '[') + std::string(depth, ']') + R"(, "height": 1})";
    LevelData level;
    bool playable = true;
    auto issues = Read(text, level, playable);
    EXPECT_FALSE(playable);
    // The next line reads the first issue, so an empty list has to stop the test here.
    ASSERT_FALSE(issues.empty());
    // Checks the whole printed form: file, place, then reason, parted by colons. The value is
    // named only as an array, without its contents.
    EXPECT_EQ(issues[0].ToString(), "lvl.json: width: expected a whole number, found an array");
}

}  // namespace
}  // namespace curbside
