// The desktop loop in a hidden window of the offscreen video driver: frames step the game by
// measured time and end on a quit from the window.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/platform/SdlApp.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::platform::SdlApp;

// Keeps one entry per Update, so the length of deltas is the number of frames the loop has
// stepped.
class FrameRecorder final : public engine::Behaviour {
public:
    std::vector<float> deltas;
    void Update() override { deltas.push_back(engine::Time::unscaledDeltaTime()); }
};

class SdlAppTest : public ::testing::Test {
protected:
    // The driver is set before the window opens, and setenv's final 0 keeps one the environment
    // already names. A failed Open ends here, and GoogleTest then skips the test's body.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlApp::Options options;
        options.width = 360;
        options.height = 640;
        std::string error;
        ASSERT_TRUE(app.Open(options, error)) << error;
        recorder = engine::GameObject::Create("Frames")->AddComponent<FrameRecorder>();
    }

    // Declared before app and so destroyed after it: the runtime outlives the window and what the
    // app holds.
    engine::Runtime runtime;
    SdlApp app;
    // Belongs to its GameObject; the fixture only looks at it and must not delete it.
    FrameRecorder* recorder = nullptr;
};

TEST_F(SdlAppTest, OpeningSizesTheScreenToTheDrawable) {
    // No frame has run yet, so the screen's size has to come from Open itself.
    EXPECT_EQ(engine::Screen::width(), app.Window().Width());
    EXPECT_EQ(engine::Screen::height(), app.Window().Height());
    EXPECT_EQ(app.Window().Width(), 360);
    EXPECT_EQ(app.Window().Height(), 640);
    EXPECT_TRUE(app.Ui().IsInitialised());
}

// The first picture is shown before the world's renderer is made (its shaders and meshes cost
// more than the picture); the frames after it have it.
TEST_F(SdlAppTest, TheWorldsRendererIsMadeOnceTheFirstPictureIsShown) {
    EXPECT_FALSE(app.Renderer().IsInitialised());
    // One frame at most, and the empty function means that the caller sets no condition of its own
    // for going on.
    app.Run(runtime, 1, {});
    EXPECT_TRUE(app.Renderer().IsInitialised());
    EXPECT_FALSE(app.Failed());
}

TEST_F(SdlAppTest, FramesStepTheGameByMeasuredTimeWithinTheCap) {
    app.Run(runtime, 4, {});
    ASSERT_EQ(recorder->deltas.size(), 4u);
    for (float delta : recorder->deltas) {
        // Holds for the first frame too, which has no earlier frame to be measured from.
        EXPECT_GT(delta, 0.0f);
        EXPECT_LE(delta, SdlApp::MAX_FRAME_SECONDS);
    }
}

// Each case asks for up to 100 frames and expects none: a quit that is already pending, or a
// caller that says no, has to be noticed before the first Update.
TEST_F(SdlAppTest, TheLoopEndsOnAQuitFromTheWindowTheGameOrTheCaller) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<bool()> keepRunning;
    };
    // A close event counts by its window's id, so the made-up event has to carry the id of this
    // app's window.
    const Uint32 id = SDL_GetWindowID(app.Window().Handle());
    const Case cases[] = {
        {
            "the window closed",
            [id] {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = id;
                e.window.event = SDL_WINDOWEVENT_CLOSE;
                SDL_PushEvent(&e);
            },
            {},
        },
        {
            "a quit event",
            [] {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            },
            {},
        },
        {"the caller", [] {}, [] { return false; }},
        {"the game", [this] { runtime.RequestQuit(); }, {}},  // last: the request stays
    };
    for (const Case& c : cases) {
        recorder->deltas.clear();
        // Clears the quit the case before has left; otherwise the next case would end at once
        // because of it and prove nothing.
        app.Events().Reset();
        c.before();
        app.Run(runtime, 100, c.keepRunning);
        EXPECT_TRUE(recorder->deltas.empty()) << c.name << ": no frame after the quit";
    }
}

}  // namespace
