// Both ways with an independent MS-NRBF implementation (the standard BinaryFormatter under
// Mono): what the game writes reads there with the same values, and what it writes loads here.
#include "SaveTestSupport.h"

#include "SaveTool.h"
#include "core/save/SaveController.h"
#include "core/save/SimpleIntSave.h"
#include "core/save/SimpleStringSave.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace savetest {
namespace {

namespace fs = std::filesystem;
using curbside::SaveController;
using nlohmann::json;

#if defined(SAVE_PEER_EXE) && defined(MONO_EXE)

// Runs the peer through the shell and hands back its exit status, or -1 when no pipe could be
// opened. The peer's error stream is merged into output, so a failed run carries its own message
// into the test's report.
int RunPeer(const std::string& args, std::string& output) {
    const std::string command = std::string(MONO_EXE) + " " + SAVE_PEER_EXE + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    output.clear();
    // Appends by the count read, so zero bytes in the output survive. The pipe is read to its end
    // before pclose waits for the process; a peer with much to print would otherwise be cut off.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    return WEXITSTATUS(::pclose(pipe));
}

// Parses with exceptions off: output that is not JSON gives a discarded value, which ExpectAgree
// then reports as not being an object.
json PeerRead(const fs::path& file) {
    std::string out;
    EXPECT_EQ(RunPeer("read " + file.string(), out), 0) << out;
    return json::parse(out, nullptr, false);
}

// The same view of the file from our own reader, under the same keys as the peer's, so the two can
// be compared key by key.
json OurRead(const fs::path& file) {
    std::string text, error;
    EXPECT_TRUE(curbside::SaveTool::Dump(ReadFile(file), text, error)) << error;
    return json::parse(text, nullptr, false);
}

// The two readers must agree on every value (times compared as the singles they are).
void ExpectAgree(const json& peer, const json& ours) {
    // A failed ASSERT leaves only this helper; the calling test goes on. Indexing a const json
    // needs the key to exist, so both readers have to write each key named below.
    ASSERT_TRUE(peer.is_object()) << peer;
    ASSERT_TRUE(ours.is_object()) << ours;
    // The two programs may print one single with different digits, such as 0.1 and 0.100000001;
    // converting both to float brings them back to the same value.
    for (const char* key : {"gameTime", "lastFlushTime", "time"})
        EXPECT_EQ(peer[key].get<float>(), ours[key].get<float>()) << key;
    for (const char* key : {"lastExitTimeTicks", "lastExitTimeKind", "sameContainers", "containers"})
        EXPECT_EQ(peer[key], ours[key]) << key;
}

using SaveInteropTest = SaveTest;

// Two runs make one file: the first leaves a record behind, and the second loads it, adds two of
// its own and saves again. The file must then hold all three.
TEST_F(SaveInteropTest, AGameSaveReadsInThePeerWithTheSameValues) {
    // An earlier run left a record that this run does not ask for.
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<curbside::SimpleStringSave>("Skin Store Type: Bus")->value =
        "caf\xc3\xa9 \xf0\x9f\x9a\x8c";
    SaveController::Save(true);
    Restart();
    clock->Advance(90);
    SaveController::Initialise(false, false, 5.0f);
    SaveController::GetSaveObject<ProgressSave>("level")->zLevel = 31;
    SaveController::GetSaveObject<curbside::SimpleIntSave>("Lives")->value = 4;
    SaveController::UpdateTime(7.5f);
    SaveController::Save(true);
    // The write may still be under way when Save returns, and the peer is a separate process that
    // sees only what is on the disk.
    SaveController::WaitForPendingWrites();

    const json peer = PeerRead(SavePath());
    ExpectAgree(peer, OurRead(SavePath()));
    EXPECT_EQ(peer["sameContainers"], true);
    EXPECT_EQ(peer["arrayLength"], 3);
    // 2.5 is the 7.5 given to UpdateTime less the 5.0 given to Initialise.
    EXPECT_FLOAT_EQ(peer["gameTime"].get<float>(), 2.5f);
    // Holds to the tick because the test drives the clock and does not advance it after the save.
    EXPECT_EQ(peer["lastExitTimeTicks"], engine::DateTime::Now().ticks);
    EXPECT_EQ(peer["lastExitTimeKind"], 2);
    // The record carried over comes first, then the new ones in the order they were asked for.
    // Only the carried one is not restored, since this run never requested it. Its -1 is a filler:
    // the loop skips that hash, and the line before the loop checks it against GetHash.
    const json expected = json::parse(R"([
        {"hash": -1, "json": "{\"value\":\"café 🚌\"}", "restored": false},
        {"hash": 1594891052, "json": "{\"zLevel\":31,\"name\":\"fresh\",\"stars\":[3,2],\"aRatio\":0.5}", "restored": true},
        {"hash": -649854631, "json": "{\"value\":4}", "restored": true}])");
    ASSERT_EQ(peer["containers"].size(), 3u);
    EXPECT_EQ(peer["containers"][0]["hash"], SaveController::GetHash("Skin Store Type: Bus"));
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            EXPECT_EQ(peer["containers"][i]["hash"], expected[i]["hash"]);
        }
        // Compared as strings, so member order and spacing count as well as the values.
        EXPECT_EQ(peer["containers"][i]["json"], expected[i]["json"]) << i;
        EXPECT_EQ(peer["containers"][i]["restored"], expected[i]["restored"]) << i;
    }
}

// With no record requested, the file must still be complete, with an array of length zero.
TEST_F(SaveInteropTest, AnEmptyGameSaveReadsInThePeer) {
    SaveController::Initialise(false, true, -1);
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    const json peer = PeerRead(SavePath());
    ExpectAgree(peer, OurRead(SavePath()));
    EXPECT_EQ(peer["arrayLength"], 0);
}

// The variant is the word passed to the peer's write command; containers is how many our reader
// must then report.
struct PeerFile {
    const char* variant;
    std::size_t containers;
};

class PeerFileTest : public SaveTest, public ::testing::WithParamInterface<PeerFile> {};

TEST_P(PeerFileTest, LoadsInTheGameWithTheValuesThePeerReads) {
    std::string out;
    ASSERT_EQ(RunPeer(std::string("write ") + GetParam().variant + " " + SavePath().string(), out), 0) << out;
    const json peer = PeerRead(SavePath());
    const json ours = OurRead(SavePath());
    ExpectAgree(peer, ours);
    EXPECT_EQ(ours["containers"].size(), GetParam().containers);
    EXPECT_FLOAT_EQ(ours["gameTime"].get<float>(), 12.25f);
    EXPECT_EQ(ours["lastExitTimeKind"], 2);

    // The game now loads the file the peer wrote. No complaint in the log, no file put aside and
    // the stored 12.25 together show that it was really read and not replaced by a new save.
    SaveController::Initialise(false, false, -1);
    EXPECT_FALSE(log->Contains("could not be read"));
    EXPECT_FALSE(fs::exists(folder / "save.corrupt"));
    EXPECT_FLOAT_EQ(SaveController::GameTime(), 12.25f);
}

INSTANTIATE_TEST_SUITE_P(Variants, PeerFileTest,
                         ::testing::Values(PeerFile{"basic", 3}, PeerFile{"wide", 300}, PeerFile{"unicode", 1},
                                           PeerFile{"empty", 0}, PeerFile{"nulls", 0}),
                         [](const auto& info) { return std::string(info.param.variant); });

TEST_F(SaveInteropTest, APeerFileWithSharedStringsNullsAndSpareCapacityGivesTheGameItsRecords) {
    std::string out;
    ASSERT_EQ(RunPeer("write basic " + SavePath().string(), out), 0) << out;
    SaveController::Initialise(false, false, -1);
    // "level" and the empty name share one string object in the file; "Lives" has a null text.
    EXPECT_EQ(SaveController::GetSaveObject<curbside::SimpleIntSave>("level")->value, 42);
    EXPECT_EQ(SaveController::GetSaveObject<curbside::SimpleIntSave>("")->value, 42);
    // Cleared so that the message looked for below can only come from the request for "Lives".
    log->Clear();
    EXPECT_EQ(SaveController::GetSaveObject<curbside::SimpleIntSave>("Lives")->value, 0);
    EXPECT_TRUE(log->Contains("the stored text is null"));
    SaveController::GetSaveObject<curbside::SimpleIntSave>("level")->value = 43;
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    const json peer = PeerRead(SavePath());
    // Only "level" was changed, from 42 to 43. The null text is written back as the text of the
    // fresh record that took its place.
    EXPECT_EQ(peer["containers"][0]["json"], "{\"value\":43}");
    EXPECT_EQ(peer["containers"][1]["json"], "{\"value\":0}");
}

#else

// Without both tools configured, this one test stands in for the suite and fails, so their absence
// cannot pass unnoticed.
TEST(SaveInterop, ThePeerIsAvailable) {
    FAIL() << "mono and mcs are needed for the interop tests: run scripts/setup-deps";
}

#endif

}  // namespace
}  // namespace savetest
