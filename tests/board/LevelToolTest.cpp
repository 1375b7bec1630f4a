/*
 * Runs the level tool's command line in process and checks its exit code and printed text. Most
 * tests write small level files into a temporary folder, hand their paths to one helper that
 * captures both output streams, and compare what comes back; one runs over the shipped content
 * folder instead. Across the tests the exit code is 0 for success, 1 for a level or file the tool
 * refuses and 2 for a malformed command line. Cells are written (x:y), with x and y counted from 0
 * and row 0 next to the exit.
 */
#include "LevelTool.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace curbside {
namespace {

// The streams are kept apart because check reports a level's faults on out, while show reports
// them on err.
struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = leveltool::LevelTool::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(LevelToolPaths, PrintsEveryWalkThenTheBlockedPassengers) {
    test::TempFolder folder;
    auto corner = folder.Write("corner.json", R"({"width": 3, "height": 3,
        "elementsData": [{"elementType": "Block_Red", "elementPosition": {"x": 2, "y": 2}},
                         {"elementType": "Wall", "elementPosition": {"x": 1, "y": 1}},
                         {"elementType": "Wall", "elementPosition": {"x": 2, "y": 1}}]})");
    // The walls at (1:1) and (2:1) close the way up from (2:2), so the walk goes left along row 2
    // and then up column 0. It ends at y -1, outside the board, and the expected text doesn't list
    // (0:0), which it crosses on the way.
    ToolRun run = RunTool({"paths", corner.string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "(2:2) -> (1:2) (0:2) (0:1) (0:-1)\n");

    auto mixed = folder.Write("mixed.json", R"({"width": 3, "height": 3, "grid": ["R.G", "B##", "YP."]})");
    // Only row 0 can leave: (0:1) stands behind (0:0), (0:2) behind (0:1), and (1:2) has a wall
    // above it and no way round through (2:2). Blocked passengers are a normal result here, so the
    // code stays 0.
    run = RunTool({"paths", mixed.string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              "(0:0) -> (0:-1)\n"
              "(2:0) -> (2:-1)\n"
              "(0:1) blocked\n"
              "(0:2) blocked\n"
              "(1:2) blocked\n");
}

TEST(LevelToolCheck, NamesFileRowAndColumnAndFails) {
    test::TempFolder folder;
    auto good =
        folder.Write("good.json", R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})");
    auto bad = folder.Write("bad.json",
                            R"({"width": 3, "height": 2, "grid": ["RRR", "..*"], "busSpawnQueue": ["Block_Red"]})");
    // One bad file fails the whole run, yet the good one still gets its own ok line. The '*' is
    // the third character of the second row, hence row 1, column 2.
    ToolRun run = RunTool({"check", good.string(), bad.string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find(good.string() + ": ok\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(bad.string() + ": grid row 1, column 2: unknown grid character '*'"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find(bad.string() + ": ok"), std::string::npos);
    EXPECT_EQ(RunTool({"check", good.string()}).code, 0);
}

// The game plays these with the bad element left out, or keeps a placeholder in their place;
// the tool still fails them, so that a designer sees and mends them.
TEST(LevelToolCheck, FailsWhatTheGameWouldOnlyGetPast) {
    test::TempFolder folder;
    // The database case lists this file first, so that its only fault is levels[1], the file that
    // is never written.
    folder.Write("good.json", R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})");
    const struct {
        const char* file;
        std::string text;  // empty: not written
        std::string reason;
    } cases[] = {
        {"offboard.json",
         R"({"width": 3, "height": 1, "busSpawnQueue": ["Block_Red"], "elementsData": [
             {"elementType": "Block_Red", "elementPosition": {"x": 0, "y": 0}}, {"elementType": "Block_Red", "elementPosition": {"x": 1, "y": 0}},
             {"elementType": "Block_Red", "elementPosition": {"x": 2, "y": 0}}, {"elementType": "Wall", "elementPosition": {"x": 5, "y": 0}}]})",
         ": elementsData[3]: cell (5:0) is off the 3 x 1 board; left out"},
        {"spawner.json", R"({"width": 3, "height": 2, "grid": ["RRR", ".S."], "busSpawnQueue": ["Block_Red"]})",
         ": spawner (1:1): no spawnerData for this spawner; it stands as a blocking cell and releases nothing"},
        {"missing.json", "", ": cannot read"},
        {"broken.json", R"({"width": 3,)", ": byte 13: not valid JSON"},
        {"database.json", R"({"levels": ["good.json", "missing.json"]})",
         ": levels[1]: \"missing.json\" cannot be played; an unplayable placeholder keeps its place"},
    };
    // Each file is checked alone, so no ": ok" may appear anywhere in the output. broken.json
    // holds 12 bytes, and its error is reported at byte 13, just past the end.
    for (const auto& c : cases) {
        std::string file = (folder.Path() / c.file).string();
        if (!c.text.empty()) folder.Write(c.file, c.text);
        ToolRun run = RunTool({"check", file});
        EXPECT_EQ(run.code, 1) << c.file << "\n" << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.file << "\n" << run.out;
        EXPECT_EQ(run.out.find(": ok"), std::string::npos) << c.file << "\n" << run.out;
    }
    // The files written by the loop are still in the folder: show and paths must refuse them too,
    // not only check.
    ToolRun show = RunTool({"show", (folder.Path() / "offboard.json").string()});
    EXPECT_EQ(show.code, 1);
    EXPECT_NE(show.err.find("off the 3 x 1 board"), std::string::npos) << show.err;
    EXPECT_EQ(RunTool({"paths", (folder.Path() / "spawner.json").string()}).code, 1);
    EXPECT_EQ(RunTool({"check", (folder.Path() / "good.json").string()}).code, 0);
}

TEST(LevelToolCheck, AcceptsTheShippedLevelsAndTheirDatabase) {
    std::filesystem::path levels = std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "levels";
    std::vector<std::string> args = {"check"};
    for (const auto& entry : std::filesystem::directory_iterator(levels))
        if (entry.path().extension() == ".json") args.push_back(entry.path().string());
    // The first argument is the command itself, so this demands at least nine level files; a
    // nearly empty folder can't pass unnoticed.
    ASSERT_GT(args.size(), 9u);
    ToolRun run = RunTool(args);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("database.json: ok"), std::string::npos);
}

TEST(LevelToolShow, DrawsTheBoardInTheLegend) {
    test::TempFolder folder;
    auto file = folder.Write(
        "l.json", R"({"width": 3, "height": 2, "grid": ["Rg#", "..S"], "busSpawnQueue": ["Block_Red", "Block_Green"],
        "spawnerData": [{"elementPosition": {"x": 2, "y": 1}, "direction": "Left", "spawnQueue": ["Block_Green", "Block_Green"]}]})");
    ToolRun run = RunTool({"show", file.string()});
    EXPECT_EQ(run.code, 0);
    // Each row is followed by two spaces and its y, and the exit is drawn above row 0.
    EXPECT_NE(run.out.find("exit\nRg#  0\n..S  1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bus queue: Block_Red Block_Green\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("spawner (2:1) Left: Block_Green Block_Green\n"), std::string::npos) << run.out;
}

TEST(LevelToolCommandLine, BadUsageExitsTwo) {
    // The first list spells out its type because the bare braces after it give the compiler
    // nothing to deduce one from. The cases are no command, a command without a file, two files
    // for show, and an unknown command.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"paths"}, {"check"}, {"show", "a", "b"}, {"draw", "a"}})
        EXPECT_EQ(RunTool(args).code, 2);
    // The command line is well formed here and only the file can't be read, so the code is 1 and
    // not 2.
    EXPECT_EQ(RunTool({"paths", "/nonexistent/level.json"}).code, 1);
}

}  // namespace
}  // namespace curbside
