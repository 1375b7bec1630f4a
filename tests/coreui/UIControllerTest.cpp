/*
 * Checks how the UI controller registers pages, shows and hides them, and passes on page and popup
 * events. Opening and closing take two steps: ShowPage or HidePage starts the change, and the
 * page's later report through OnPageOpened or OnPageClosed raises the event and, for closing,
 * turns the canvas off. The counting pages make no report of their own, so the tests send it and
 * can look at the state in between. The second fixture starts without a root, for cases where
 * pages, fields or screen size must be settled before the controller is initialised.
 */
#include "UiTestWorld.h"

#include "core/ui/IPopupWindow.h"
#include "engine/Camera.h"

#include <glm/geometric.hpp>

#include <string>
#include <typeindex>
#include <vector>

namespace coreuitest {
namespace {

using curbside::UIController;
using curbside::UIPage;

class UIControllerTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        MakeRoot();
        // Both pages have to exist before InitialiseController, which registers and initialises
        // them.
        a = AddPage<PageA>("Page A");
        b = AddPage<PageB>("Page B");
        InitialiseController();
        UIController::OnPageOpenedEvent().Subscribe([this](UIPage* page, std::type_index) { opened.push_back(page); });
        UIController::OnPageClosedEvent().Subscribe([this](UIPage* page, std::type_index) { closed.push_back(page); });
    }
    // Runs both steps of opening, the request and the page's report. pageClass must be the class
    // page was registered under, or the request and the report would concern different pages.
    void Open(CountingPage* page, std::type_index pageClass) {
        UIController::ShowPage(pageClass);
        UIController::OnPageOpened(page);
    }

    PageA* a = nullptr;
    PageB* b = nullptr;
    // Pages in the order their events arrived, so tests can check the order as well as the count.
    std::vector<UIPage*> opened, closed;
};

TEST_F(UIControllerTest, PagesAreRegisteredByClassInitialisedAndStartHidden) {
    EXPECT_EQ(UIController::GetPage<PageA>(), a);
    EXPECT_EQ(UIController::GetPage<PageB>(), b);
    ASSERT_EQ(UIController::Pages().size(), 2u);
    // The casts give the list a single element type, without which the loop could not deduce one
    // from PageA* and PageB*.
    for (CountingPage* page : {static_cast<CountingPage*>(a), static_cast<CountingPage*>(b)}) {
        EXPECT_EQ(page->initialised, 1);
        EXPECT_FALSE(page->IsPageDisplayed());
        EXPECT_FALSE(page->canvas()->enabled());
    }
}

TEST_F(UIControllerTest, ShowingStartsTheAnimationAndTurnsCanvasAndInputOnOnce) {
    UIController::ShowPage<PageA>();
    // A repeated request for a displayed page must not restart its animation, so shown stays at 1.
    UIController::ShowPage<PageA>();
    EXPECT_EQ(a->shown, 1);
    EXPECT_TRUE(a->IsPageDisplayed());
    EXPECT_TRUE(a->canvas()->enabled());
    EXPECT_TRUE(a->graphicRaycaster()->enabled());
    EXPECT_TRUE(opened.empty()) << "the event waits for the page's report";
    UIController::OnPageOpened(a);
    EXPECT_EQ(opened, std::vector<UIPage*>{a});
}

// The callback still has to run, or a caller waiting for the page to go away would wait forever.
// The page itself is not asked to hide, and no closed event is raised because nothing closed.
TEST_F(UIControllerTest, HidingAHiddenPageCallsBackAtOnceWithoutAnEvent) {
    int calls = 0;
    UIController::HidePage<PageB>([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->hidden, 0);
    EXPECT_TRUE(closed.empty());
}

TEST_F(UIControllerTest, HidingKeepsTheCanvasUntilThePageReports) {
    Open(a, typeid(PageA));
    int calls = 0;
    UIController::HidePage<PageA>([&] { ++calls; });
    EXPECT_EQ(a->hidden, 1);
    EXPECT_TRUE(a->canvas()->enabled());
    EXPECT_FALSE(a->graphicRaycaster()->enabled()) << "no presses while it animates away";
    EXPECT_TRUE(a->IsPageDisplayed());
    // The page stays displayed until it reports closed, so a show request in the middle of hiding
    // is ignored and does not turn it back.
    UIController::ShowPage<PageA>();
    EXPECT_EQ(a->shown, 1) << "a page hiding still counts as displayed";
    UIController::OnPageClosed(a);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a->IsPageDisplayed());
    EXPECT_FALSE(a->canvas()->enabled());
    EXPECT_EQ(closed, std::vector<UIPage*>{a});
}

// All pages share one callback slot. The third HidePage overwrites both callbacks for A, so A's
// report runs "B" and empties the slot, and B's own report then finds nothing to run. The closed
// events do not depend on the slot and arrive for both pages.
TEST_F(UIControllerTest, TheClosedCallbackSlotHoldsOnlyTheLatestCaller) {
    Open(a, typeid(PageA));
    Open(b, typeid(PageB));
    std::vector<std::string> calls;
    UIController::HidePage<PageA>([&] { calls.push_back("A"); });
    UIController::HidePage<PageA>([&] { calls.push_back("A again"); });
    EXPECT_EQ(a->hidden, 2) << "a second hide restarts the animation";
    UIController::HidePage<PageB>([&] { calls.push_back("B"); });
    UIController::OnPageClosed(a);
    EXPECT_EQ(calls, std::vector<std::string>{"B"}) << "A's report fires the latest callback";
    UIController::OnPageClosed(b);
    EXPECT_EQ(calls, std::vector<std::string>{"B"}) << "the slot was emptied";
    EXPECT_EQ(closed, (std::vector<UIPage*>{a, b}));
}

TEST_F(UIControllerTest, PageEventsFireOncePerOpenAndClose) {
    for (int round = 0; round < 3; ++round) {
        Open(a, typeid(PageA));
        UIController::HidePage<PageA>();
        UIController::OnPageClosed(a);
    }
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(closed.size(), 3u);
    EXPECT_EQ(a->shown, 3);
}

TEST_F(UIControllerTest, ResetPagesUnloadsOnlyDisplayedPages) {
    Open(a, typeid(PageA));
    // Needs no report from the page: the canvas is off and the page counts as hidden as soon as
    // this returns. PageB was never shown, so it is not unloaded.
    UIController::ResetPages();
    EXPECT_EQ(a->unloaded, 1);
    EXPECT_EQ(b->unloaded, 0);
    EXPECT_FALSE(a->IsPageDisplayed());
    EXPECT_FALSE(a->canvas()->enabled());
}

TEST_F(UIControllerTest, WithoutAGamePageTheInputSwitchDoesNothingAndTheAbsencesAreLoggedOnce) {
    EXPECT_EQ(UIController::GamePage(), nullptr);
    Open(a, typeid(PageA));
    UIController::SetGameUIInputState(false);
    EXPECT_TRUE(a->graphicRaycaster()->enabled()) << "no other page stands in for the game page";
    // The controller was already initialised in SetUp. Running it again must not repeat the lines
    // about the absent game page and coin cloud.
    controller->Initialise();
    controller->InitialisePages();
    EXPECT_EQ(log.Count("no in-game page yet"), 1);
    EXPECT_EQ(log.Count("no coin cloud yet"), 1);
    EXPECT_EQ(log.Count("no stand-in pages"), 2);
}

TEST_F(UIControllerTest, AnUnregisteredClassIsLoggedAndTreatedAsHidden) {
    EXPECT_EQ(UIController::GetPage<PageNeverAdded>(), nullptr);
    int calls = 0;
    UIController::ShowPage<PageNeverAdded>();
    UIController::HidePage<PageNeverAdded>([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // At least one line for each of the three calls above: the lookup, the show and the hide.
    EXPECT_GE(log.Count("isn't registered"), 3);
}

TEST_F(UIControllerTest, PopupWindowStateIsPassedOn) {
    struct Popup final : curbside::IPopupWindow {
        bool IsOpened() const override { return true; }
    } popup;
    std::vector<bool> states;
    UIController::OnPoupWindowStateChanged().Subscribe([&](curbside::IPopupWindow* w, bool open) {
        // The event carries the interface pointer, so the popup is cast to the same type before
        // the comparison.
        EXPECT_EQ(w, static_cast<curbside::IPopupWindow*>(&popup));
        states.push_back(open);
    });
    UIController::OnPopupWindowOpened(&popup);
    UIController::OnPopupWindowClosed(&popup);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// Adds nothing to the base, so each test can arrange its root, pages and fields before
// initialising.
class UIControllerSetUpTest : public UiTestWorld {};

// The first page added for a class keeps the registration. The second is logged and left out, so
// the count stays at 1.
TEST_F(UIControllerSetUpTest, ASecondPageOfAClassIsLeftOut) {
    MakeRoot();
    PageA* first = AddPage<PageA>("First");
    AddPage<PageA>("Second");
    InitialiseController();
    EXPECT_EQ(UIController::GetPage<PageA>(), first);
    EXPECT_EQ(UIController::Pages().size(), 1u);
    EXPECT_TRUE(log.Contains("a second page of class"));
}

TEST_F(UIControllerSetUpTest, TheGamePageAndTheCoinCloudJoinThroughTheAuthoredFields) {
    MakeRoot();
    AddPage<PageA>("Page A");
    PageB* game = AddPage<PageB>("Game");
    std::vector<std::string> calls;
    // The fields must be set before InitialiseController, which picks the game page by this class
    // and runs the first of the two coin cloud functions.
    controller->gamePageClass = typeid(PageB);
    controller->currencyCloud = {[&] { calls.push_back("initialise"); }, [&] { calls.push_back("clear"); }};
    InitialiseController();
    EXPECT_EQ(UIController::GamePage(), game);
    EXPECT_FALSE(log.Contains("no stand-in pages"));
    EXPECT_EQ(calls, std::vector<std::string>{"initialise"});
    UIController::ShowPage<PageB>();
    UIController::SetGameUIInputState(false);
    EXPECT_FALSE(game->graphicRaycaster()->enabled());
    UIController::SetGameUIInputState(true);
    EXPECT_TRUE(game->graphicRaycaster()->enabled());
    engine::Destroy(root);
    // The destruction is given a frame to take effect before the checks. By then the second coin
    // cloud function has run and the static lookups give null, not pointers to destroyed objects.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"initialise", "clear"}));
    EXPECT_EQ(UIController::Instance(), nullptr);
    EXPECT_EQ(UIController::GetPage<PageB>(), nullptr);
}

TEST_F(UIControllerSetUpTest, TheTabletRuleChoosesWhichSideTheScalerMatches) {
    struct Case {
        int width, height;
        bool tablet;
        float match;
    };
    // The rule follows the shape, not the pixel count: 1080x1920 and 540x960 both have a width to
    // height ratio of 0.5625 and are not tablets, while 1200x1920 (0.625) and 1536x2048 (0.75)
    // are.
    for (const Case& c : {Case{1080, 1920, false, 0.0f}, Case{1200, 1920, true, 1.0f}, Case{540, 960, false, 0.0f},
                          Case{1536, 2048, true, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // The root is made once, after the first size is set. Later sizes reuse it, so Initialise
        // must replace the earlier result.
        if (!root) MakeRoot();
        controller->Initialise();
        EXPECT_EQ(UIController::IsTablet(), c.tablet);
        EXPECT_EQ(UIController::CanvasScaler()->matchWidthOrHeight, c.match);
        EXPECT_EQ(UIController::MainCanvas(), root->GetComponent<engine::ui::Canvas>());
    }
}

TEST_F(UIControllerSetUpTest, AResizedScreenGetsTheTabletRuleAgain) {
    engine::Screen::SetSize(1080, 1920);
    MakeRoot();
    controller->Initialise();
    ASSERT_FALSE(UIController::IsTablet());
    // Initialise is not called again: one frame must be enough to notice the new size. At 1920 /
    // 1080, about 1.78, the window is far wider than the tablet shapes and counts as one.
    engine::Screen::SetSize(1920, 1080);  // the window dragged wide
    Frames(1);
    EXPECT_TRUE(UIController::IsTablet());
    EXPECT_EQ(UIController::CanvasScaler()->matchWidthOrHeight, 1.0f);
    engine::Screen::SetSize(540, 960);  // and back to a phone's shape
    Frames(1);
    EXPECT_FALSE(UIController::IsTablet());
    EXPECT_EQ(UIController::CanvasScaler()->matchWidthOrHeight, 0.0f);
}

TEST_F(UIControllerSetUpTest, AWorldPointBehindTheCameraIsPulledOntoThePlaneInFrontOfIt) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // Created before the controller is initialised, and left at its starting place, which the
    // depths used below are measured from.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    MakeRoot();
    InitialiseController();
    engine::GameObject* target = engine::GameObject::Create("Target");

    target->transform()->SetPosition({1.0f, 2.0f, 10.0f});
    glm::vec3 ahead = UIController::FixUIElementToWorld(target->transform(), {0.0f, 0.5f, 0.0f});
    // The offset is added in world space before projecting: (1, 2, 10) plus (0, 0.5, 0) gives (1,
    // 2.5, 10). The result's z is then flattened to 0.
    glm::vec3 expected = camera->WorldToScreenPoint({1.0f, 2.5f, 10.0f});
    EXPECT_NEAR(ahead.x, expected.x, 1e-3f);
    EXPECT_NEAR(ahead.y, expected.y, 1e-3f);
    EXPECT_EQ(ahead.z, 0.0f);

    target->transform()->SetPosition({1.0f, 2.0f, -5.0f});
    glm::vec3 behind = UIController::FixUIElementToWorld(target->transform(), glm::vec3(0.0f));
    // A point behind the camera would project to a misleading place on the screen. The target at z
    // -5 is therefore moved to one unit in front, keeping its x and y, and must land where (1, 2,
    // 1) does.
    glm::vec3 pulled = camera->WorldToScreenPoint({1.0f, 2.0f, 1.0f});
    EXPECT_NEAR(behind.x, pulled.x, 1e-3f);
    EXPECT_NEAR(behind.y, pulled.y, 1e-3f);
}

}  // namespace
}  // namespace coreuitest
