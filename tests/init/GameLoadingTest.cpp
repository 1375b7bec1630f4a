// The loader of the game scene: the loading tasks in turn, the scene, the two-second minimum,
// manual mode and its warning, and what the loading screen shows.

#include "core/init/GameLoading.h"
#include "core/init/LoadingGraphics.h"
#include "core/init/LoadingTask.h"
#include "core/init/TweenInitModule.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using curbside::GameLoading;

// StepUntilFinished turns seconds into frames with a factor of 60, so this step and that factor
// must change together.
constexpr double FRAME = 1.0 / 60.0;

// Finishes when the test says so.
class ManualTask : public curbside::LoadingTask {
protected:
    // Only counts the call and does not complete the task, so loading stays blocked until a test
    // calls CompleteTask.
    void OnActivate() override { ++activations; }

public:
    int activations = 0;
};

// Gives each test a fresh runtime, a log capture, a tween host and a registered scene. The scene
// builder and the listeners write times and messages into the fields, and the tests compare those
// after stepping the runtime by hand. A time of -1 means that the event has not happened yet.
class GameLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first test calls SetUp again on the same fixture object, so the member initialisers
        // alone would leave the previous case's records in place.
        builtAt = finishedAt = -1;
        messages.clear();
        runtime = std::make_unique<engine::Runtime>();
        log = std::make_unique<engine::LogCapture>();
        engine::GameObject* host = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(host);
        curbside::TweenInitModule().CreateComponent(host);
        engine::SceneManager::RegisterScene("Next", [this] {
            builtAt = engine::Time::unscaledTime();
            engine::GameObject::Create("Scene Object");
        });
        GameLoading::SetSceneToLoad("Next");
        GameLoading::AddFinishedListener([this] { finishedAt = engine::Time::unscaledTime(); });
        // A message repeated in a row is stored once, so the list shows changes of text and not
        // the number of notifications.
        GameLoading::AddLoadingListener([this](float, const std::string& message) {
            if (messages.empty() || messages.back() != message) messages.push_back(message);
        });
    }
    void TearDown() override {
        // Releases in the reverse order of SetUp, so the log capture goes while the runtime still
        // exists.
        log.reset();
        runtime.reset();
    }
    // Steps until the loader has finished, at most that many seconds.
    bool StepUntilFinished(double seconds) {
        // Returns false when the frames run out first, which the manual mode test relies on. For
        // example, 0.2 seconds gives 12 frames.
        return runtime->StepUntil([] { return GameLoading::IsFinished(); }, static_cast<int>(seconds * 60), FRAME);
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
    double builtAt = -1;
    double finishedAt = -1;
    std::vector<std::string> messages;
};

TEST_F(GameLoadingTest, AFastSceneStillKeepsTheScreenForTheMinimumFromWhenTheRoutineBegan) {
    struct Case {
        const char* what;
        double taskSeconds;  // a loading task that takes this long; 0: none
        double finishAfter;  // seconds from the start, at least
    };
    const Case cases[] = {
        {"no task: the scene is there at once", 0, GameLoading::MINIMUM_LOADING_TIME},
        {"a task of one second counts inside the minimum", 1.0, GameLoading::MINIMUM_LOADING_TIME},
        {"a task longer than the minimum is waited for, and no more", 3.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each case first tears that state down and
        // builds its own. The last case is left for the framework to tear down.
        TearDown();
        SetUp();
        auto task = std::make_shared<ManualTask>();
        if (c.taskSeconds > 0) GameLoading::AddTask(task);
        runtime->StepFrames(1, FRAME);
        const double start = engine::Time::unscaledTime();
        bool called = false;
        ASSERT_TRUE(GameLoading::LoadGameScene([&called] { called = true; }));
        if (c.taskSeconds > 0) {
            // The cap of 1000 frames is about 16.7 seconds, well above the longest task of 3
            // seconds, which takes about 180 frames.
            runtime->StepUntil([&] { return engine::Time::unscaledTime() - start >= c.taskSeconds; }, 1000, FRAME);
            EXPECT_EQ(task->activations, 1);
            EXPECT_LT(builtAt, 0) << "the scene waits for the tasks";
            task->CompleteTask();
        }
        ASSERT_TRUE(StepUntilFinished(10));
        EXPECT_TRUE(called);
        EXPECT_GE(builtAt, start);
        EXPECT_LT(builtAt, finishedAt) << "the scene itself is there before the screen goes";
        // The small tolerance absorbs rounding in the summed frame times. The upper bound shows
        // that task time and minimum overlap: with a two-second minimum, the one-second task must
        // end between 2.0 and 2.2 seconds, while adding the two would give 3.
        EXPECT_GE(finishedAt - start, c.finishAfter - 1e-6);
        EXPECT_LT(finishedAt - start, c.finishAfter + 0.2);
    }
}

TEST_F(GameLoadingTest, ManualModeHoldsUntilMarkedAndWarnsOnceAfterTenSeconds) {
    GameLoading::EnableManualControlMode();
    ASSERT_TRUE(GameLoading::LoadGameScene(nullptr));
    // The warning's ten seconds start once the minimum has passed.
    EXPECT_FALSE(StepUntilFinished(GameLoading::MINIMUM_LOADING_TIME + 9.5));
    EXPECT_FALSE(log->Contains("forget to call MarkAsReadyToHide"));
    // The previous wait ended 9.5 seconds after the minimum and this one reaches 10.5, so the
    // warning has to fall between them, with half a second to spare on both sides.
    EXPECT_FALSE(StepUntilFinished(1.0));
    EXPECT_EQ(log->Count("forget to call MarkAsReadyToHide"), 1);
    GameLoading::MarkAsReadyToHide();
    EXPECT_TRUE(StepUntilFinished(0.2));
    // Twelve more seconds outlast the ten-second delay, so a repeated warning would show up in the
    // count.
    runtime->StepFrames(12 * 60, FRAME);
    EXPECT_EQ(log->Count("forget to call MarkAsReadyToHide"), 1);
}

TEST_F(GameLoadingTest, MarkedEarlyInManualModeFinishesAtTheMinimumWithoutAWarning) {
    GameLoading::EnableManualControlMode();
    ASSERT_TRUE(GameLoading::LoadGameScene(nullptr));
    const double start = engine::Time::unscaledTime();
    runtime->StepFrames(3, FRAME);
    // Three frames are 0.05 seconds, far short of the minimum, so the mark has to be remembered
    // until then and must not shorten the wait.
    GameLoading::MarkAsReadyToHide();
    ASSERT_TRUE(StepUntilFinished(5));
    EXPECT_GE(finishedAt - start, GameLoading::MINIMUM_LOADING_TIME - 1e-6);
    runtime->StepFrames(12 * 60, FRAME);
    EXPECT_FALSE(log->Contains("forget to call MarkAsReadyToHide"));
}

TEST_F(GameLoadingTest, TheMessagesEndWithDoneBeforeTheFinishedEvent) {
    GameLoading::SetLoadingMessage("Loading..");
    ASSERT_TRUE(GameLoading::LoadGameScene(nullptr));
    ASSERT_TRUE(StepUntilFinished(5));
    // Compares the whole list, so an extra message between the two, or a missing one, fails as
    // well.
    EXPECT_EQ(messages, (std::vector<std::string>{"Loading..", "Done"}));
}

TEST_F(GameLoadingTest, WithoutATweenHostNothingStartsAndTheReasonIsLogged) {
    engine::Destroy(engine::GameObject::Find("Initialiser"));
    runtime->StepFrames(1, FRAME);
    // The refusal comes back as a false return value, with the reason in the log.
    EXPECT_FALSE(GameLoading::LoadGameScene(nullptr));
    EXPECT_TRUE(log->Contains("no tween engine runs"));
}

TEST_F(GameLoadingTest, TheLoadingScreenDrivesItsBusThenFadesOutAndGoes) {
    curbside::LoadingGraphics* screen =
        curbside::LoadingGraphics::Create(engine::GameObject::Find("Initialiser")->transform());
    screen->Initialise();
    EXPECT_EQ(screen->loadingText->text(), "Loading..");
    GameLoading::SetLoadingMessage("Loading..");
    ASSERT_TRUE(GameLoading::LoadGameScene(nullptr));
    runtime->StepFrames(60, FRAME);  // half the minimum
    // The tolerance of 0.05 is a tenth of a second on a two-second run, or six frames.
    EXPECT_NEAR(screen->BusProgress(), 0.5f, 0.05f);
    ASSERT_TRUE(StepUntilFinished(5));
    EXPECT_TRUE(screen->IsFading());
    EXPECT_EQ(screen->loadingText->text(), "Done");
    const double fadeStart = engine::Time::unscaledTime();
    // Finishing only starts the fade; the screen counts as gone once Instance returns null, for
    // which 120 frames allow two seconds.
    ASSERT_TRUE(runtime->StepUntil([] { return curbside::LoadingGraphics::Instance() == nullptr; }, 120, FRAME));
    EXPECT_NEAR(engine::Time::unscaledTime() - fadeStart, curbside::LoadingGraphics::FADE_SECONDS, 2.5 * FRAME);
}

}  // namespace
