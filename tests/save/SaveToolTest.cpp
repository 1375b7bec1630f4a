/*
 * Runs the save tool inside the test process and checks its exit code and its two output streams.
 * The dump tests encode a save or take broken bytes, write them to a file in a temporary folder
 * and pass its path as an argument. Exit code 0 stands for success, 1 for a file that cannot be
 * dumped and 2 for a bad command line.
 */
#include "SaveTestSupport.h"

#include "SaveTool.h"
#include "core/save/SaveFileCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace savetest {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = curbside::SaveTool::Run(args, out, err);
    return {code, out.str(), err.str()};
}

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("tool"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(SaveToolTest, HashPrintsTheNameHash) {
    EXPECT_EQ(RunTool({"hash", "level"}).out, "1594891052\n");
    EXPECT_EQ(RunTool({"hash", ""}).out, "371857150\n");
}

TEST_F(SaveToolTest, DumpPrintsTheContainersInListOrder) {
    curbside::GlobalSave save;
    save.saveObjects = {std::make_shared<curbside::SavedDataContainer>(7, std::string("{\"a\":1}"), true),
                        std::make_shared<curbside::SavedDataContainer>(-8, std::nullopt, false)};
    // The list holds the same two containers in reverse, so the expected output, -8 before 7,
    // shows that the dump follows this list and not saveObjects. Though only the order differs,
    // sameContainers is expected to be false.
    save.saveObjectsList = {save.saveObjects[1], save.saveObjects[0]};
    save.gameTime = 1.5f;
    save.lastExitTime = {123456789, engine::DateTimeKind::Local};
    WriteFile(folder / "save", curbside::SaveFileCodec::Encode(save));
    ToolRun run = RunTool({"dump", (folder / "save").string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              R"({"gameTime":1.5,"lastFlushTime":0.0,"time":0.0,"lastExitTimeTicks":123456789,"lastExitTimeKind":2,)"
              R"("sameContainers":false,"containers":[{"hash":-8,"json":null,"restored":false},)"
              R"({"hash":7,"json":"{\"a\":1}","restored":true}]})"
              "\n");
}

TEST_F(SaveToolTest, FilesThatDoNotDecodeExitWithOneAndTheReason) {
    curbside::GlobalSave save;
    save.saveObjects = {std::make_shared<curbside::SavedDataContainer>(7, std::string("{}"), true)};
    save.saveObjectsList = save.saveObjects;
    const std::string good = curbside::SaveFileCodec::Encode(save);
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() / 2), "ends early"},
        {"\x13\x37 random bytes \xfe\xff", "no serialization header"},
        {"", "ends early"},
    };
    // An empty file counts as cut short, like the half file, while the other bytes fail on the
    // missing header.
    for (const auto& [bytes, reason] : cases) {
        WriteFile(folder / "bad", bytes);
        ToolRun run = RunTool({"dump", (folder / "bad").string()});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
    ToolRun missing = RunTool({"dump", (folder / "none").string()});
    // A file that does not exist shares exit code 1, but the wording of its message is left open.
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.empty());
}

TEST_F(SaveToolTest, ABadCommandLinePrintsUsage) {
    // In turn: no command, a command without its argument, an unknown command, and one argument
    // too many.
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"dump"}, {"frob", "x"}, {"hash", "a", "b"}}) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
}  // namespace savetest
