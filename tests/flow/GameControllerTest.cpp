/*
 * Drives the level lifecycle through the static calls of GameController and LevelController and
 * checks the state they leave: whether play is active, whether the level is marked for a replay,
 * and the display and real level numbers. The fixture writes two small levels, a test may then
 * preset the save, and Launch builds the scene and steps one frame. Levels, game data and progress
 * therefore have to be in place before Launch. The state lives in static controllers, so the tests
 * read it back through the same classes they act on.
 */
#include "flow/GameController.h"

#include "FlowTestWorld.h"
#include "board/LevelController.h"
#include "board/MapUtils.h"
#include "core/audio/AudioController.h"
#include "core/audio/AudioSettings.h"
#include "core/init/TweenInitModule.h"
#include "core/save/SaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "flow/GameScene.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

// The cars stand at (0,0), (2,0) and (1,1), written as x then y, with y counting grid strings from
// the first. The level names no coinsReward.
const std::string FIRST_LEVEL =
    R"({"width": 3, "height": 2, "grid": ["R.R", ".R."], "busSpawnQueue": ["Block_Red"], "useInRandomizer": false})";
// The reward of 33 is the mark by which tests tell that this level's data is the one loaded.
const std::string SECOND_LEVEL =
    R"({"width": 4, "height": 1, "grid": ["GGG."], "busSpawnQueue": ["Block_Green"], "coinsReward": 33})";

class GameFlow : public ::testing::Test {
protected:
    void SetUp() override { world.WriteLevels({FIRST_LEVEL, SECOND_LEVEL}); }

    // The save as a previous session left it.
    void PresetProgress(int display, int real, bool replaying) {
        // The save is brought up here, ahead of the scene, so that the level record exists and can
        // be edited in place before Launch reads it.
        SaveController::Initialise(false, false);
        auto* save = SaveController::GetSaveObject<LevelSave>("level");
        ASSERT_NE(save, nullptr);
        save->DisplayLevelNumber = display;
        save->RealLevelNumber = real;
        save->ReplayingLevelAgain = replaying;
    }
    void Launch() {
        std::string error;
        ASSERT_TRUE(BuildGameScene({}, error)) << error;
        // The tests look at the controllers after this one frame, not straight after the build.
        world.Runtime().StepFrames(1);
    }
    static bool Replaying() { return GameController::Progress()->ReplayingLevelAgain; }

    test::FlowTestWorld world;
};

TEST_F(GameFlow, FirstLaunchLoadsTheFirstLevelAndStartsAtOnce) {
    Launch();
    EXPECT_TRUE(LevelController::IsStageLoaded());
    EXPECT_EQ(LevelController::RealLevelNumber(), 0);
    EXPECT_TRUE(GameController::IsGameActive());
    // Both front cars are free, and so is (1,1), because the cell before it, (1,0), is empty.
    EXPECT_EQ(LevelController::AvailableElements(), (std::vector<ElementPosition>{{0, 0}, {2, 0}, {1, 1}}));
    // The car at (1,1) drives straight up column 1. The path holds just its end point, at y = -1,
    // one row outside the grid; the free cell (1,0) it passes is not listed.
    EXPECT_EQ(MapUtils::CalculateCellPath(1, 1, LevelController::LevelMap()), (std::vector<ElementPosition>{{1, -1}}));
}

// Level numbers count from 0, so 1 and 1 mean the second level. Unlike a first launch, this one
// leaves the game inactive until StartGame is called.
TEST_F(GameFlow, LaterLaunchLoadsTheSavedLevelAndWaitsForPlay) {
    PresetProgress(1, 1, false);
    Launch();
    EXPECT_EQ(LevelController::RealLevelNumber(), 1);
    EXPECT_EQ(LevelController::CurrentReward(), 33);
    EXPECT_FALSE(GameController::IsGameActive());
}

// Display number 5 has no level of its own among the two written, so the real number says which
// board to build. With the replay mark set, it has to stay at the saved 1 while the display number
// stays 5.
TEST_F(GameFlow, PastTheAuthoredLevelsAReplayRepeatsTheLastPlayed) {
    PresetProgress(5, 1, true);
    Launch();
    EXPECT_EQ(LevelController::RealLevelNumber(), 1);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 5);
}

// SlotsFilled goes through LevelController, the way a full dock reports itself, while Lose calls
// GameController directly. Both have to end in the same state.
enum class Act { Start, Lose, SlotsFilled, Win, Next, Replay, Refresh };

struct FlowCase {
    const char* name;
    std::vector<Act> acts;  // after a first launch, which starts level 0
    // The state expected after the last act, as are the two numbers below, which count from 0.
    bool active, replaying;
    int display, real;
};

// GoogleTest finds this by argument type and prints the name in a failure in place of the raw
// bytes.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class GameFlowStates : public GameFlow, public ::testing::WithParamInterface<FlowCase> {};

void Perform(Act act) {
    switch (act) {
        case Act::Start:
            GameController::StartGame();
            break;
        case Act::Lose:
            GameController::LoseGame();
            break;
        case Act::SlotsFilled:
            LevelController::OnSlotsFilled();
            break;
        case Act::Win:
            GameController::WinGame();
            break;
        case Act::Next:
            GameController::LoadNextLevel();
            break;
        case Act::Replay:
            GameController::ReplayLevel();
            break;
        case Act::Refresh:
            GameController::RefreshLevelDev();
            break;
    }
}

TEST_P(GameFlowStates, FollowTheLevelLifecycle) {
    const FlowCase& c = GetParam();
    Launch();
    // No frame is stepped between the acts, so each one meets the state exactly as the call before
    // it left it.
    for (Act act : c.acts) Perform(act);
    EXPECT_EQ(GameController::IsGameActive(), c.active);
    EXPECT_EQ(Replaying(), c.replaying);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), c.display);
    EXPECT_EQ(LevelController::RealLevelNumber(), c.real);
    EXPECT_TRUE(LevelController::IsStageLoaded());
}

// Numbers are display, then real. A win alone gives 1, 0, because the advance is stored before the
// next board loads, and Next then makes it 1, 1. In the last case the second win moves the display
// number to 2, for which no level is written, so the real number ends at 1 and the loss and replay
// keep 2, 1. A dev reload leaves play active, yet the level is marked for a replay.
INSTANTIATE_TEST_SUITE_P(
    Sequences, GameFlowStates,
    ::testing::Values(
        FlowCase{"LossReportedTwice", {Act::Lose, Act::Lose}, false, true, 0, 0},
        FlowCase{"FullDockLoses", {Act::SlotsFilled}, false, true, 0, 0},
        FlowCase{"WinAfterLossIgnored", {Act::Lose, Act::Win}, false, true, 0, 0},
        // The win stores its advance at once; the next level loads on the way on.
        FlowCase{"LossAfterWinIgnored", {Act::Win, Act::SlotsFilled}, false, false, 1, 0},
        FlowCase{"NextIgnoredWhileActive", {Act::Next}, true, false, 0, 0},
        FlowCase{"WinThenNextAdvances", {Act::Win, Act::Next}, false, false, 1, 1},
        FlowCase{"LossThenReplayRepeats", {Act::Lose, Act::Replay}, false, true, 0, 0},
        FlowCase{"QuitFromPlayReplays", {Act::Replay}, false, true, 0, 0},
        FlowCase{"ReplayThenWinClears", {Act::Lose, Act::Replay, Act::Start, Act::Win, Act::Next}, false, false, 1, 1},
        FlowCase{"LossOnTheNextLevel", {Act::Win, Act::Next, Act::Start, Act::Lose}, false, true, 1, 1},
        FlowCase{"DevReloadKeepsPlayState", {Act::Refresh}, true, true, 0, 0},
        FlowCase{"PastTheLastLevelReplaysTheLast",
                 {Act::Win, Act::Next, Act::Start, Act::Lose, Act::Replay, Act::Start, Act::Win, Act::Next, Act::Start,
                  Act::Lose, Act::Replay},
                 false,
                 true,
                 2,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlow, QuittingTheAppMarksTheLevelForReplayAndTheSaveForAWrite) {
    PresetProgress(1, 1, false);
    Launch();
    GameController::StartGame();
    // Starting the level may leave the save waiting for a write. It is flushed and the write
    // awaited here, so that a request seen after Quit can come from the quit alone.
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    ASSERT_FALSE(SaveController::IsSaveRequired());
    world.Runtime().Quit();
    EXPECT_TRUE(Replaying());
    EXPECT_TRUE(SaveController::IsSaveRequired());
}

// The won level is behind the player: its advance is stored, and a quit does not undo it.
TEST_F(GameFlow, QuittingAfterAWinKeepsTheAdvance) {
    Launch();
    GameController::WinGame();
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 1);
    EXPECT_TRUE(SaveController::IsSaveRequired());
    world.Runtime().Quit();
    EXPECT_FALSE(Replaying());
    // The win has already moved the display number from 0 to 1. Loading the next level has to
    // bring the real number up to it without adding another step.
    GameController::LoadNextLevel();
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 1) << "advanced once for one win";
    EXPECT_EQ(LevelController::RealLevelNumber(), 1);
}

TEST_F(GameFlow, LevelChangedIsRaisedAfterTheBoardIsBuilt) {
    Launch();
    struct Seen {
        bool loaded;
        int display, reward;
    };
    // The values are copied inside the listener. Read after LoadNextLevel returned, they would
    // look right even if the event had come before the board was built.
    std::vector<Seen> seen;
    int id = GameController::AddLevelChangedListener([&seen] {
        seen.push_back({LevelController::IsStageLoaded(), LevelController::DisplayLevelNumber(),
                        LevelController::CurrentReward()});
    });
    GameController::WinGame();
    GameController::LoadNextLevel();
    // One event for the win and the load together: the win by itself raises none.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].loaded);
    EXPECT_EQ(seen[0].display, 1);
    EXPECT_EQ(seen[0].reward, 33);
    GameController::RemoveLevelChangedListener(id);
    GameController::ReplayLevel();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GameFlow, LoadLevelCallsItsCompletionBeforeTheEvent) {
    Launch();
    std::vector<std::string> order;
    GameController::AddLevelChangedListener([&order] { order.push_back("event"); });
    // The pushed word depends on the board being loaded at that moment, so the single comparison
    // below checks the order, the number of calls and the loaded board.
    GameController::LoadLevel([&order] { order.push_back(LevelController::IsStageLoaded() ? "complete" : "early"); });
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "event"}));
}

TEST_F(GameFlow, MissingLevelControllerIsReportedAndStartUpGoesOn) {
    // The capture has to exist before the frame in which the missing component is reported.
    engine::LogCapture log;
    engine::GameObject* holder = engine::GameObject::Create("Scripts Holder");
    holder->AddComponent<GameController>();
    world.Runtime().StepFrames(1);
    EXPECT_TRUE(log.Contains("Scripts Holder doesn't have LevelController script added to it"));
    EXPECT_FALSE(LevelController::IsStageLoaded());
    EXPECT_FALSE(GameController::IsGameActive());
}

TEST_F(GameFlow, NoPlayableLevelBuildsNothing) {
    // This replaces the two levels of SetUp. Its only row has 1 character for a width of 2, so the
    // level is refused and none is left to play.
    world.WriteLevels({R"({"width": 2, "height": 1, "grid": ["R"]})"});
    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(BuildGameScene({}, error));
    EXPECT_NE(error.find("no playable level"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("grid row 0: 1 characters, but width is 2"));
    // The build has to fail before it creates the holder, so that no half-built scene stays
    // behind.
    EXPECT_EQ(engine::GameObject::Find("Scripts Holder"), nullptr);
}

TEST_F(GameFlow, ShippedContentStartsTheFirstLevel) {
    // From here the game reads the shipped content in place of the folder the fixture wrote.
    engine::ContentFolder::Set(CURBSIDE_TEST_CONTENT_DIR);
    engine::LogCapture log(engine::LogLevel::Warning);
    // The services the game brings up before its scene, as the game itself does.
    TweenInitModule::Load().CreateComponent(engine::GameObject::Create("Initialiser"));
    Launch();
    world.Runtime().StepFrames(60);
    // The one warning a shipped build gives: its purchases run without a billing service.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.message.find("[IAP Manager]: Dummy mode is activated."), std::string::npos) << entry.message;
    EXPECT_LE(log.Entries().size(), 1u);
    EXPECT_TRUE(GameController::IsGameActive());
    EXPECT_EQ(LevelController::LoadedStageData()->TutorialSteps().size(), 3u);
    EXPECT_FALSE(LevelController::AvailableElements().empty());
}

TEST_F(GameFlow, GameDataSelectsTheMode) {
    // The mode is off only for a readable file with a boolean false. A string, a cut-off file, a
    // number too large for a double and a missing key all leave it on, as does a missing file
    // below.
    const std::pair<const char*, bool> cases[] = {
        {R"({"activateVehicles": false})", false},  {R"({"activateVehicles": true})", true},
        {R"({"activateVehicles": "no"})", true},    {"{", true},
        {R"({"activateVehicles": 1e99999})", true}, {"{}", true}};
    for (const auto& [text, vehicles] : cases) {
        world.WriteContent("game.json", text);
        EXPECT_EQ(GameData::Load(engine::ContentFolder::Path() / "game.json").ActivateVehicles(), vehicles) << text;
    }
    EXPECT_TRUE(GameData::Load(engine::ContentFolder::Path() / "missing.json").ActivateVehicles());
    world.WriteContent("game.json", R"({"activateVehicles": false})");
    Launch();
    EXPECT_FALSE(GameController::Data().ActivateVehicles());
}

TEST_F(GameFlow, EachEndOfALevelPlaysItsSoundOnce) {
    engine::GameObject* speaker = engine::GameObject::Create("speaker");
    AudioController::Initialise(
        AudioSettings::LoadFromFile(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "audio.json"), speaker);
    // Counts the speaker's sources that are playing this clip right now, so a sound started twice
    // would show as 2.
    auto playing = [&](const engine::AudioClipPtr& clip) {
        int n = 0;
        for (auto* source : speaker->GetComponents<engine::AudioSource>())
            if (source->isPlaying() && source->clip() == clip) ++n;
        return n;
    };
    const Sounds& sounds = AudioController::sounds();
    // Both clips have to be loaded, or the counts below would prove nothing.
    ASSERT_TRUE(sounds.failSound && sounds.completeSound);
    Launch();  // the first level starts at once
    GameController::LoseGame();
    GameController::LoseGame();  // a second report of the same loss
    GameController::WinGame();   // and a win after it
    EXPECT_EQ(playing(sounds.failSound), 1);
    EXPECT_EQ(playing(sounds.completeSound), 0);

    // A replay leaves the game inactive, so StartGame has to come before the win for the win to
    // count.
    GameController::ReplayLevel();
    GameController::StartGame();
    GameController::WinGame();
    EXPECT_EQ(playing(sounds.completeSound), 1);
}

}  // namespace
}  // namespace curbside
