/*
 * Feeds pointer and touch events into the static Input queues and checks what the following frames
 * show. Queued events take effect in the next Runtime::Step, except that some wait for a later
 * frame so that no press or release is swallowed. The two table tests step once per group of
 * events and turn the state after each step into one line of text, so an expected list reads as a
 * timeline. The other tests cover priority, limits and the reset that comes with a new Runtime.
 */
#include "Recorder.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
std::string Point(glm::vec2 p) {
    return fmt::format("({},{})", static_cast<int>(p.x), static_cast<int>(p.y));
}

// Gives an empty string when there is no press, so the tap part simply drops out of the described
// line. The leading space lets both Describe functions append it as it is.
std::string PrimaryDown() {
    glm::vec2 at(-1);
    return Input::GetPrimaryPointerDown(at) ? " tap" + Point(at) : "";
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the named phases; the switch has no default.
    return "?";
}

// This frame's pointer as one line: "down up held tap(x,y) at(x,y)".
std::string DescribePointer() {
    // The order of the words is fixed and says nothing about the order of events: a release
    // followed by a new press also reads "down up held".
    std::string s;
    if (Input::GetMouseButtonDown()) s += "down ";
    if (Input::GetMouseButtonUp()) s += "up ";
    if (Input::GetMouseButton()) s += "held ";
    return s + "at" + Point(Input::mousePosition()) + PrimaryDown();
}

// This frame's touches as one line: "0 Began(x,y) 1 Stationary(x,y) tap(x,y)".
std::string DescribeTouches() {
    std::string s;
    // Goes by index, which is a position in this frame's list and not the finger's id; the id is
    // printed from the touch itself.
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        s += fmt::format("{}{} {}{}", s.empty() ? "" : " ", t.fingerId, PhaseName(t.phase), Point(t.position));
    }
    return s + PrimaryDown();
}

const glm::vec2 A(10, 20), B(30, 40), C(50, 60);
}  // namespace

// Events are applied in order until one would hide an earlier press, and that one waits with what
// follows it. For two taps queued at once, the first frame takes the press at A. The second takes
// its release and the press at B, giving "down up held", and the third takes the last release. A
// release may share a frame with the press after it, but not with the press before it.
TEST(Input, PointerEventsReachTheFrameAfterTheyAreQueuedAndNoPressIsLost) {
    enum class Kind { Down, Up, Move, Tap };
    struct Event {
        Kind kind;
        glm::vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Event>> frames;  // queued before each frame
        std::vector<std::string> expected;       // the pointer during each frame
    };
    const Case cases[] = {
        {"a press, a hold and a release",
         {{{Kind::Down, A}}, {}, {{Kind::Up, B}}, {}},
         {"down held at(10,20) tap(10,20)", "held at(10,20)", "up at(30,40)", "at(30,40)"}},
        {"a press and its release queued for one frame",
         {{{Kind::Down, A}, {Kind::Up, A}}, {}, {}},
         {"down held at(10,20) tap(10,20)", "up at(10,20)", "at(10,20)"}},
        {"a tap", {{{Kind::Tap, B}}, {}, {}}, {"down held at(30,40) tap(30,40)", "up at(30,40)", "at(30,40)"}},
        {"two taps queued for one frame",
         {{{Kind::Tap, A}, {Kind::Tap, B}}, {}, {}, {}},
         {"down held at(10,20) tap(10,20)", "down up held at(30,40) tap(30,40)", "up at(30,40)", "at(30,40)"}},
        {"a move after the press keeps the press point as the tap",
         {{{Kind::Down, A}, {Kind::Move, B}}},
         {"down held at(30,40) tap(10,20)"}},
        {"a release and a new press in one frame",
         {{{Kind::Down, A}}, {{Kind::Up, A}, {Kind::Down, B}}, {}},
         {"down held at(10,20) tap(10,20)", "down up held at(30,40) tap(30,40)", "held at(30,40)"}},
        {"a second press waits and keeps the moves behind it",
         {{{Kind::Down, A}, {Kind::Down, B}, {Kind::Move, C}}, {}},
         {"down held at(10,20) tap(10,20)", "down held at(50,60) tap(30,40)"}},
        {"moves alone", {{{Kind::Move, A}, {Kind::Move, C}}, {}}, {"at(50,60)", "at(50,60)"}},
    };
    for (const Case& k : cases) {
        // A new runtime for each case clears the buttons, the position and the queue left by the
        // case before.
        Runtime rt;
        std::vector<std::string> seen;
        for (const auto& frame : k.frames) {
            for (const Event& e : frame) {
                if (e.kind == Kind::Tap)
                    Input::QueueTap(e.at);
                else if (e.kind == Kind::Down)
                    Input::QueuePointer(Input::PointerEvent::Down, e.at);
                else if (e.kind == Kind::Up)
                    Input::QueuePointer(Input::PointerEvent::Up, e.at);
                else
                    Input::QueuePointer(Input::PointerEvent::Move, e.at);
            }
            // One step per group, even an empty one: the empty groups show whether a held-back
            // event arrives and whether "down" and "up" last a single frame.
            rt.Step(1.0 / 60);
            seen.push_back(DescribePointer());
        }
        EXPECT_EQ(seen, k.expected) << k.name;
    }
}

// The holding back works per finger here. If finger 0 begins and ends and finger 1 begins in one
// group, both begin in the first frame and only the end of finger 0 moves to the second. An ended
// or canceled touch is listed for one frame and then disappears.
TEST(Input, TouchesChangeOncePerFingerAndFrameAndEndedOnesLastOneFrame) {
    struct Event {
        int finger;
        TouchPhase phase;
        glm::vec2 at;
    };
    using P = TouchPhase;
    struct Case {
        const char* name;
        std::vector<std::vector<Event>> frames;
        std::vector<std::string> expected;
    };
    // Two results differ from the mouse button. An end and a new begin of one finger take two
    // frames, Ended and then Began, where the button shows both at once. A move in the frame of
    // the begin also moves the tap, to (30,40), while the button keeps its press point.
    const Case cases[] = {
        {"a tap queued for one frame",
         {{{0, P::Began, A}, {0, P::Ended, A}}, {}, {}},
         {"0 Began(10,20) tap(10,20)", "0 Ended(10,20)", ""}},
        {"a drag",
         {{{0, P::Began, A}}, {{0, P::Moved, B}}, {}, {{0, P::Ended, C}}, {}},
         {"0 Began(10,20) tap(10,20)", "0 Moved(30,40)", "0 Stationary(30,40)", "0 Ended(50,60)", ""}},
        {"a move in the frame of the begin is still the begin",
         {{{0, P::Began, A}, {0, P::Moved, B}}},
         {"0 Began(30,40) tap(30,40)"}},
        {"a second finger is no tap",
         {{{0, P::Began, A}}, {{1, P::Began, B}}, {{0, P::Ended, A}}, {}, {{1, P::Ended, B}}, {}},
         {"0 Began(10,20) tap(10,20)", "0 Stationary(10,20) 1 Began(30,40)", "0 Ended(10,20) 1 Stationary(30,40)",
          "1 Stationary(30,40)", "1 Ended(30,40)", ""}},
        {"an end and a new begin of one finger in one frame",
         {{{0, P::Began, A}}, {{0, P::Ended, A}, {0, P::Began, B}}, {}},
         {"0 Began(10,20) tap(10,20)", "0 Ended(10,20)", "0 Began(30,40) tap(30,40)"}},
        {"a finger held back does not hold back another",
         {{{0, P::Began, A}, {0, P::Ended, A}, {1, P::Began, B}}, {}},
         {"0 Began(10,20) 1 Began(30,40) tap(10,20)", "0 Ended(10,20) 1 Stationary(30,40)"}},
        {"a cancel",
         {{{0, P::Began, A}}, {{0, P::Canceled, B}}, {}},
         {"0 Began(10,20) tap(10,20)", "0 Canceled(30,40)", ""}},
        {"a begin whose end never came starts over",
         {{{0, P::Began, A}}, {{0, P::Began, B}}},
         {"0 Began(10,20) tap(10,20)", "0 Began(30,40) tap(30,40)"}},
        {"a stationary report keeps the phase",
         {{{0, P::Began, A}}, {{0, P::Stationary, B}}},
         {"0 Began(10,20) tap(10,20)", "0 Stationary(30,40)"}},
        {"events of a finger that is not down are dropped", {{{4, P::Moved, A}, {4, P::Ended, A}}, {}}, {"", ""}},
    };
    for (const Case& k : cases) {
        Runtime rt;
        std::vector<std::string> seen;
        for (const auto& frame : k.frames) {
            for (const Event& e : frame) Input::QueueTouch(e.finger, e.phase, e.at);
            rt.Step(1.0 / 60);
            seen.push_back(DescribeTouches());
        }
        EXPECT_EQ(seen, k.expected) << k.name;
    }
}

TEST(Input, ThePressOfTheButtonWinsOverATouchInTheSameFrame) {
    Runtime rt;
    // Queued ahead of the button press, so the button cannot win merely by coming first.
    Input::QueueTouch(0, TouchPhase::Began, A);
    Input::QueuePointer(Input::PointerEvent::Down, B);
    rt.Step(1.0 / 60);
    glm::vec2 at(0);
    ASSERT_TRUE(Input::GetPrimaryPointerDown(at));
    EXPECT_EQ(at, B);
}

TEST(Input, ABehaviourSeesTheTapInTheUpdateOfTheNextFrame) {
    enginetest::Journal journal;
    Runtime rt;
    auto* r = GameObject::Create("tapper")->AddComponent<enginetest::Recorder>(&journal, "tapper");
    std::vector<std::string> taps;
    // Samples the press from inside Update, where game code would read it, and so checks that
    // input is applied before the behaviours run.
    r->onUpdate = [&] { taps.push_back(PrimaryDown()); };
    rt.Step(1.0 / 60);
    Input::QueueTap(A);
    // Begins in the same frame as the tap but must not appear in the list, as the button's press
    // takes priority.
    Input::QueueTouch(3, TouchPhase::Began, C);
    // The first of these frames sees the tap and the other two see nothing: the tap's release and
    // the held touch are not new presses.
    rt.StepFrames(3);
    EXPECT_EQ(taps, (std::vector<std::string>{"", " tap(10,20)", "", ""}));
}

TEST(Input, ATouchOutOfRangeIsLoggedAndNeutral) {
    Runtime rt;
    Input::QueueTouch(7, TouchPhase::Began, A);
    rt.Step(1.0 / 60);
    LogCapture log;
    // With one touch down only index 0 is valid, so 1 is just past the end. Each bad index gives
    // one message and a touch with finger id -1, which callers can tell from a real one.
    for (int index : {-1, 1, 99}) {
        Touch t = Input::GetTouch(index);
        EXPECT_EQ(t.fingerId, -1);
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
    }
    EXPECT_EQ(log.Count("[Input]: Touch"), 3);
    // Finger 7 sits at index 0, as ids and indices are independent.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

TEST(Input, FingersBeyondTheLimitAndEventsBeyondTheQueueAreDropped) {
    Runtime rt;
    // Three fingers more than there is room for. Those that came first keep their places, so the
    // last touch listed has the id MAX_TOUCHES - 1.
    for (int finger = 0; finger < Input::MAX_TOUCHES + 3; ++finger)
        Input::QueueTouch(finger, TouchPhase::Began, glm::vec2(finger, 0));
    rt.Step(1.0 / 60);
    EXPECT_EQ(Input::touchCount(), Input::MAX_TOUCHES);
    EXPECT_EQ(Input::GetTouch(Input::MAX_TOUCHES - 1).fingerId, Input::MAX_TOUCHES - 1);

    LogCapture log;
    // The step above has used up the touches, so the queue starts out empty, takes MAX_QUEUED
    // moves and drops the last five with a message each.
    for (std::size_t i = 0; i < Input::MAX_QUEUED + 5; ++i)
        Input::QueuePointer(Input::PointerEvent::Move, glm::vec2(static_cast<float>(i), 0));
    EXPECT_EQ(log.Count("[Input]: The input queue is full"), 5);
    rt.Step(1.0 / 60);
    // Moves do not hold each other back, so one step works through the full queue and ends at the
    // last one accepted; the dropped moves had larger x values.
    EXPECT_EQ(Input::mousePosition().x, static_cast<float>(Input::MAX_QUEUED - 1));
}

TEST(Input, ANewRuntimeStartsWithNothingPressedOrQueued) {
    {
        Runtime rt;
        Input::QueuePointer(Input::PointerEvent::Down, A);
        Input::QueueTouch(0, TouchPhase::Began, A);
        rt.Step(1.0 / 60);
        // Queued after the step, so the runtime ends with a button and a finger down and with more
        // events still waiting. Both kinds of leftover have to go.
        Input::QueueTap(B);
        Input::QueueTouch(1, TouchPhase::Began, B);
    }
    Runtime rt;
    // Without a step, events left in the queue would stay unnoticed; this one would apply them.
    rt.Step(1.0 / 60);
    EXPECT_EQ(DescribePointer(), "at(0,0)");
    EXPECT_EQ(DescribeTouches(), "");
}
