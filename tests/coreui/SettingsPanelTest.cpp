/*
 * Drives the settings column in two ways: through the layout the game ships, built by UIRoot, and
 * through a small panel put together by hand, for cases the shipped layout does not contain.
 * Clicks, direct calls and real taps start an action; Frames and Seconds then let the animations
 * run before the visible buttons, icons, stored preferences and log lines are read. The panel has
 * to be built before it is opened, and a press on the gear counts only once the column has stopped
 * moving.
 */
#include "UiTestWorld.h"

#include "core/audio/AudioController.h"
#include "core/ui/SettingsColourMarksToggleButton.h"
#include "core/ui/SettingsFadeAnimation.h"
#include "core/ui/SettingsLinkButton.h"
#include "core/ui/SettingsNoAdsButton.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/SettingsPositionAnimation.h"
#include "core/ui/SettingsRestoreButton.h"
#include "core/ui/SettingsScaleAnimation.h"
#include "core/ui/SettingsSoundToggleButton.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UiLayout.h"
#include "engine/Links.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace coreuitest {
namespace {

using curbside::PrefsSettings;
using curbside::SettingsPanel;

// In the panel's own order, because the tests use an index into the panel's buttons as an index
// into these names. NoAds and Restore belong to the panel but do not appear in the column.
constexpr const char* COLUMN[] = {"Sound", "Vibration", "ColourMarks", "NoAds", "Restore", "Privacy"};
constexpr const char* PRIVACY_ADDRESS = "https://privacy.test/policy";

// Builds the shipped UI for each test and keeps the panel and its "Main" node, under which the
// buttons and the gear are looked up by name.
class ShippedSettingsTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        Build(PRIVACY_ADDRESS);
    }
    // Apart from SetUp so that a test can build the UI again with another address. It returns
    // nothing because ASSERT needs a void function; the results go into the members.
    void Build(const std::string& privacyAddress) {
        // Set before the UI is built, because the address decides whether the Privacy button takes
        // part in the column.
        curbside::UIRoot::SetPrivacyPolicyUrl(privacyAddress);
        controller = curbside::UIRoot::Build();
        root = controller->gameObject();
        InitialiseController();
        panel = SettingsPanel::Instance();
        ASSERT_NE(panel, nullptr);
        main = curbside::UiLayout::Find(panel->gameObject(), "Main");
        ASSERT_NE(main, nullptr);
    }
    engine::GameObject* Node(const char* name) { return curbside::UiLayout::Find(main, name); }
    // Presses the button component directly, without input or hit testing; the test with real taps
    // covers that way in.
    void Click(const char* name) {
        auto* button = Node(name)->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
    // Lists by each button's own active flag, in the order of COLUMN. It says which buttons are
    // out, not where they stand.
    std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (const char* name : COLUMN)
            if (Node(name)->activeSelf()) shown.push_back(name);
        return shown;
    }
    // Gives an empty text when there is no icon or no sprite, so a comparison fails with a
    // readable message instead of a crash.
    std::string IconOf(const char* name) {
        auto* icon = curbside::UiLayout::FindComponent<engine::ui::Image>(Node(name), "Icon");
        return icon && icon->sprite() ? icon->sprite()->name : "";
    }
    static std::vector<std::string> Column() { return {"Sound", "Vibration", "ColourMarks", "Privacy"}; }

    SettingsPanel* panel = nullptr;
    engine::GameObject* main = nullptr;
};

TEST_F(ShippedSettingsTest, TheShippedLayoutBuildsCleanlyWithEveryButtonHidden) {
    EXPECT_FALSE(log.Contains("[UI Layout]")) << "the shipped layout reads without a problem";
    EXPECT_FALSE(log.Contains("missing"));
    EXPECT_EQ(panel->ButtonCount(), 6);
    // The count comes first, but does not stop the test; a null entry is then named by its place
    // in COLUMN.
    for (int i = 0; i < panel->ButtonCount(); ++i) EXPECT_NE(panel->ButtonAt(i), nullptr) << COLUMN[i];
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(main->transform()->localScale().x, 0.0f) << "hidden until the menu pops it in";
}

TEST_F(ShippedSettingsTest, TheColumnIsLaidOutWithoutGapsForButtonsThatStayAway) {
    // A button that stays away keeps (0, 0) and takes no step, so the sixth button stands three
    // spaces below the first, not five.
    const auto& positions = panel->ButtonPositions();
    ASSERT_EQ(positions.size(), 6u);
    // Taken from the panel, so the shipped numbers may change without touching the test.
    const float x = panel->xPanelPosition, y = panel->yPanelPosition, space = panel->elementSpace;
    // With a space of zero the expected positions would coincide and the checks below would prove
    // little.
    EXPECT_GT(space, 0.0f);
    EXPECT_EQ(positions[0], glm::vec2(x, y));
    EXPECT_EQ(positions[1], glm::vec2(x, y - space));
    EXPECT_EQ(positions[2], glm::vec2(x, y - 2 * space));
    EXPECT_EQ(positions[3], glm::vec2(0.0f)) << "no ads stays away";
    EXPECT_EQ(positions[4], glm::vec2(0.0f)) << "restore stays away";
    EXPECT_EQ(positions[5], glm::vec2(x, y - 3 * space));
}

TEST_F(ShippedSettingsTest, TheGearBringsTheColumnOutAndPutsItAwayEveryTime) {
    curbside::UIRoot::OpenSettings();
    // Opening shows the panel at full size at once; only the buttons are animated.
    EXPECT_EQ(main->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(panel->IsActiveSettingsButton());
    EXPECT_TRUE(panel->IsAnimationActive());
    // A second press in mid-animation would otherwise turn the column round while the buttons are
    // still coming out.
    Click("Gear");
    EXPECT_TRUE(panel->IsActiveSettingsButton()) << "ignored while the column moves";
    Seconds(1.0);
    EXPECT_FALSE(panel->IsAnimationActive());
    EXPECT_EQ(ShownButtons(), Column());
    // Each round hides and shows again, starting from an open column. The second round shows that
    // a hide leaves nothing behind that spoils the next show.
    for (int round = 0; round < 2; ++round) {
        Click("Gear");
        Seconds(1.0);
        EXPECT_FALSE(panel->IsActiveSettingsButton());
        EXPECT_TRUE(ShownButtons().empty()) << "round " << round;
        Click("Gear");
        Seconds(1.0);
        EXPECT_TRUE(panel->IsActiveSettingsButton());
        EXPECT_EQ(ShownButtons(), Column()) << "round " << round;
    }
}

TEST_F(ShippedSettingsTest, TheSoundToggleStoresTheVolumeAndShowsItsState) {
    curbside::UIRoot::OpenSettings();
    Seconds(1.0);
    EXPECT_EQ(IconOf("Sound"), "SoundOn");
    Click("Sound");
    // The stored volume and the one in use both have to change; the toggle switches between 0 and
    // 1.
    EXPECT_EQ(PrefsSettings::GetFloat(PrefsSettings::Key::Volume), 0.0f);
    EXPECT_EQ(curbside::AudioController::GetVolume(), 0.0f);
    EXPECT_EQ(IconOf("Sound"), "SoundOff");
    EXPECT_TRUE(Node("Sound")->activeSelf()) << "a muted game keeps its sound button";
    Click("Sound");
    EXPECT_EQ(PrefsSettings::GetFloat(PrefsSettings::Key::Volume), 1.0f);
    EXPECT_EQ(IconOf("Sound"), "SoundOn");
}

TEST_F(ShippedSettingsTest, TheVibrationAndColourMarkTogglesStoreTheirPreferences) {
    std::vector<bool> heard;
    // The listener takes the new state, so the test can check that each click on the colour marks
    // is told once and in order, and that the vibration toggle tells it nothing.
    curbside::SettingsColourMarksToggleButton::SetListener([&](bool on) { heard.push_back(on); });
    curbside::UIRoot::OpenSettings();
    Seconds(1.0);
    EXPECT_EQ(IconOf("Vibration"), "VibrationOn");
    Click("Vibration");
    EXPECT_FALSE(PrefsSettings::GetBool(PrefsSettings::Key::Vibration));
    EXPECT_EQ(IconOf("Vibration"), "VibrationOff");
    EXPECT_EQ(IconOf("ColourMarks"), "Ring") << "off until the player asks";
    Click("ColourMarks");
    // The default of -1 tells a preference that was never stored from one stored as 0.
    EXPECT_EQ(engine::Prefs::GetInt("colour_marks", -1), 1);
    EXPECT_EQ(IconOf("ColourMarks"), "Star");
    Click("ColourMarks");
    EXPECT_EQ(engine::Prefs::GetInt("colour_marks", -1), 0);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ShippedSettingsTest, ThePrivacyButtonHandsItsAddressToTheOpener) {
    std::vector<std::string> opened;
    // The handler takes the place of opening a browser and notes what it was asked to open.
    engine::Links::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    curbside::UIRoot::OpenSettings();
    Seconds(1.0);
    Click("Privacy");
    EXPECT_EQ(opened, std::vector<std::string>{PRIVACY_ADDRESS});
}

TEST_F(ShippedSettingsTest, ThePrivacyButtonTakesPartOnlyWithAnAddressTheLinkRulesAccept) {
    // An address is either shown, or refused with a log line; an unconfigured one is the single
    // case with neither, since leaving it out is not a mistake.
    struct Case {
        std::string address;
        bool shown;
        bool logged;
    };
    const Case cases[] = {
        {"https://example.test/privacy?lang=en", true, false},
        {"http://plain.test/", true, false},
        {"", false, false},  // none configured
        {"ftp://files.test/policy", false, true},
        {"https://", false, true},
        {"https:///policy", false, true},
        {"javascript:alert(1)", false, true},
        {"file:///etc/passwd", false, true},
        {"https://a.test/\"; rm -rf ~", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The world is torn down and set up by hand, since each address needs a fresh build. The
        // base SetUp is called, as this class's own would build the UI with the default address
        // first.
        TearDown();
        UiTestWorld::SetUp();
        // Cleared before the build, because that is when a refused address may already be
        // reported.
        log.Clear();
        Build(c.address);
        std::vector<std::string> opened;
        engine::Links::SetHandler([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        curbside::UIRoot::OpenSettings();
        Seconds(1.0);
        std::vector<std::string> column = {"Sound", "Vibration", "ColourMarks"};
        if (c.shown) column.push_back("Privacy");
        EXPECT_EQ(ShownButtons(), column);
        EXPECT_EQ(log.Contains("the Privacy button's address"), c.logged);
        // Every text contains the empty one, so for no address a character that no message should
        // hold is looked for instead.
        EXPECT_FALSE(log.Contains(c.address.empty() ? "\x01" : c.address)) << "the refused text is not echoed";
        // Called on the component, because a hidden button cannot be reached by a tap. Hiding
        // alone is not enough: a refused address must not reach the opener by this way either.
        Node("Privacy")->GetComponent<curbside::SettingsLinkButton>()->OnClick();
        EXPECT_EQ(opened, c.shown ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    }
}

TEST_F(ShippedSettingsTest, RestoringDoesNothingUntilTheSceneHandsOverThePurchaseManager) {
    auto* restore = Node("Restore")->GetComponent<curbside::SettingsRestoreButton>();
    ASSERT_NE(restore, nullptr);
    // With no callback set, the press only logs; the callback is handed over from outside, so the
    // button does not depend on a purchase manager being there.
    restore->OnClick();
    EXPECT_TRUE(log.Contains("no purchase manager to restore the purchases with"));
    int restored = 0;
    restore->restorePurchases = [&] { ++restored; };
    restore->OnClick();
    EXPECT_EQ(restored, 1);
}

TEST_F(ShippedSettingsTest, HidingThePanelPutsTheColumnAwayAndShrinksIt) {
    curbside::UIRoot::OpenSettings();
    Seconds(1.0);
    // The argument false asks for the animated way. The panel counts as inactive at once, while
    // the column and the scale still need the time that follows.
    SettingsPanel::HidePanel(false);
    EXPECT_FALSE(SettingsPanel::IsPanelActive());
    Seconds(1.5);
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_NEAR(main->transform()->localScale().x, 0.0f, 1e-6f);
    // Showing the panel restores its size only; the column stays away until the gear is pressed.
    SettingsPanel::ShowPanel(false);
    Seconds(0.6);
    EXPECT_NEAR(main->transform()->localScale().x, 1.0f, 1e-6f);
}

TEST_F(ShippedSettingsTest, RealTapsOpenTheColumnAndMuteTheGame) {
    // The argument true shows the panel without an animation, so a single frame is enough before
    // the first tap.
    SettingsPanel::ShowPanel(true);
    Frames(1);
    // Worked out at the moment of each tap, since the Sound button reaches its place only after
    // the column has come out. The layout is recomputed first, so the rectangle is not one from
    // before the move.
    auto centre = [&](const char* name) {
        auto* rect = Node(name)->GetComponent<engine::ui::RectTransform>();
        rect->RecomputeNow();
        return rect->WorldRect().center();
    };
    engine::Input::QueueTap(centre("Gear"));
    // A few frames let the queued tap go through input and reach the button before the animation
    // is waited for.
    Frames(3);
    Seconds(1.0);
    ASSERT_TRUE(Node("Sound")->activeSelf());
    engine::Input::QueueTap(centre("Sound"));
    Frames(3);
    EXPECT_EQ(PrefsSettings::GetFloat(PrefsSettings::Key::Volume), 0.0f);
}

// A panel put together by hand: a missing reference, a button that stays away, and each of the
// three column animations.
class SettingsPanelTest : public UiTestWorld {
protected:
    // The component is kept in "buttons" in the order of creation: First is 0, Away is 1 and
    // Second is 2. Away is a no-ads button, which stays out of the column.
    engine::GameObject* MakeButton(engine::GameObject* parent, const char* name, bool noAds = false) {
        engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
        object->AddComponent<engine::ui::RectTransform>();
        object->AddComponent<engine::ui::Image>();
        object->AddComponent<engine::ui::Button>();
        if (noAds)
            buttons.push_back(object->AddComponent<curbside::SettingsNoAdsButton>());
        else
            buttons.push_back(object->AddComponent<curbside::SettingsLinkButton>());
        return object;
    }
    SettingsPanel* MakePanel(std::unique_ptr<curbside::SettingsAnimation> animation) {
        MakeRoot();
        engine::GameObject* object = engine::GameObject::Create("Settings", root->transform());
        object->AddComponent<engine::ui::RectTransform>();
        // Inactive while the panel is added and filled in, so that it starts up with its
        // references and numbers in place when it is activated at the end.
        object->SetActive(false);
        auto* panel = object->AddComponent<SettingsPanel>();
        MakeButton(object, "First");
        MakeButton(object, "Away", true);
        MakeButton(object, "Second");
        // The panel has an empty entry at index 1, so its indices differ from those of "buttons":
        // Second is buttons[2] but has position 3 in the panel.
        panel->settingsButtonsInfo = {{buttons[0]}, {nullptr}, {buttons[1]}, {buttons[2]}};
        panel->xPanelPosition = 10;
        panel->yPanelPosition = -100;
        panel->elementSpace = 50;
        // The panel takes over the animation, so each panel needs one of its own.
        panel->settingsAnimation = std::move(animation);
        object->SetActive(true);
        return panel;
    }
    std::vector<curbside::SettingsButtonBase*> buttons;
};

TEST_F(SettingsPanelTest, AMissingReferenceIsLoggedAndTheOthersAreLaidOut) {
    SettingsPanel* panel = MakePanel(std::make_unique<curbside::SettingsScaleAnimation>());
    EXPECT_EQ(log.Count("[Settings Panel]: Button reference is missing!"), 1);
    // First stands at -100 and Second one space of 50 lower at -150; the empty entry and the
    // button that stays away take no room between them.
    EXPECT_EQ(panel->ButtonPositions(), (std::vector<glm::vec2>{{10, -100}, {0, 0}, {0, 0}, {10, -150}}));
    EXPECT_EQ(buttons[2]->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), glm::vec2(10, -150));
    for (auto* button : buttons) EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(SettingsPanelTest, TheNoAdsButtonPutsTheColumnAwayAtOnce) {
    SettingsPanel* panel = MakePanel(std::make_unique<curbside::SettingsScaleAnimation>());
    panel->SettingsButton();
    Seconds(1.0);
    ASSERT_TRUE(buttons[0]->gameObject()->activeSelf());
    log.Clear();
    // No frame runs between this click and the checks, so the column has to go without an
    // animation.
    buttons[1]->OnClick();
    EXPECT_FALSE(buttons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(buttons[2]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->IsActiveSettingsButton());
    // The log was cleared before the click, so the one message comes from a new layout pass
    // meeting the empty entry again.
    EXPECT_EQ(log.Count("Button reference is missing!"), 1) << "laid out again";
}

TEST_F(SettingsPanelTest, AColumnPutAwayHalfWayComesOutWholeAgain) {
    SettingsPanel* panel = MakePanel(std::make_unique<curbside::SettingsScaleAnimation>());
    panel->SettingsButton();
    Seconds(1.0);
    panel->SettingsButton();  // the hide starts with the last button
    // Long enough for the hide to have begun on the last button, and too short for it to end.
    Frames(4);
    // Hiding at once has to stop the running hide as well. If that went on, it could shrink or
    // deactivate the button after the column had been shown again.
    panel->Hide(true);
    EXPECT_FALSE(buttons[2]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->IsAnimationActive());
    panel->SettingsButton();
    Seconds(1.0);
    EXPECT_TRUE(buttons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(buttons[2]->gameObject()->activeSelf()) << "the hide caught half-way no longer acts";
    // Active is not enough: a leftover tween could leave the button active but small.
    EXPECT_FLOAT_EQ(buttons[2]->transform()->localScale().x, 1.0f);
}

struct AnimationCase {
    const char* name;
    // A function and not an animation, because the test parameters are copied and a panel takes
    // ownership of the one it gets.
    std::function<std::unique_ptr<curbside::SettingsAnimation>()> make;
    // Checks a button's look once shown (true) or half-way through showing (false).
    std::function<void(engine::GameObject*, glm::vec2 position, bool done)> check;
};

class SettingsAnimationTest : public SettingsPanelTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(SettingsAnimationTest, ButtonsComeOutOneByOneAndGoAwayDeactivated) {
    SettingsPanel* panel = MakePanel(GetParam().make());
    panel->SettingsButton();
    EXPECT_TRUE(buttons[0]->gameObject()->activeSelf()) << "the first button starts at once";
    EXPECT_FALSE(buttons[2]->gameObject()->activeSelf()) << "the next waits its delay";
    // The first button is now part of the way through its own animation, which the check with
    // false needs.
    Frames(6);
    GetParam().check(buttons[0]->gameObject(), panel->ButtonPositions()[0], false);
    Seconds(1.0);
    EXPECT_FALSE(panel->IsAnimationActive());
    GetParam().check(buttons[0]->gameObject(), panel->ButtonPositions()[0], true);
    // Index 3 is the panel's entry for Second, which is buttons[2].
    GetParam().check(buttons[2]->gameObject(), panel->ButtonPositions()[3], true);
    EXPECT_FALSE(buttons[1]->gameObject()->activeSelf());
    panel->SettingsButton();
    EXPECT_TRUE(panel->IsAnimationActive());
    Seconds(1.0);
    EXPECT_FALSE(panel->IsAnimationActive());
    // Includes the button that stays away, which has to be left inactive by both the show and the
    // hide.
    for (auto* button : buttons) EXPECT_FALSE(button->gameObject()->activeSelf());
}

// At the end value once done, strictly between start and end before.
void ExpectProgress(float value, float start, float end, bool done) {
    // The bounds are strict, so an animation that has not started or has already jumped to its end
    // fails. They are sorted because a value may fall: the position goes from 210 down to 10.
    if (done) {
        EXPECT_FLOAT_EQ(value, end);
    } else {
        EXPECT_GT(value, std::min(start, end));
        EXPECT_LT(value, std::max(start, end));
    }
}

// Without the first delay the first button starts on the press itself, and 0.2 s keeps the second
// one back. Linear easing stays between start and end, where an easing that overshoots would break
// the half-way check.
std::unique_ptr<curbside::SettingsAnimation> Configure(std::unique_ptr<curbside::SettingsAnimation> a) {
    a->initialDelay = 0;
    a->elementDelay = 0.2f;
    a->showEasing = curbside::Ease::Type::Linear;
    a->hideEasing = curbside::Ease::Type::Linear;
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SettingsAnimationTest,
    ::testing::Values(
        AnimationCase{"Fade", [] { return Configure(std::make_unique<curbside::SettingsFadeAnimation>()); },
                      [](engine::GameObject* o, glm::vec2, bool done) {
                          // MakeButton adds no CanvasGroup itself, so this also needs the group to
                          // be on the button by the time it fades.
                          float alpha = o->GetComponent<engine::ui::CanvasGroup>()->alpha;
                          ExpectProgress(alpha, 0.0f, 1.0f, done);
                      }},
        AnimationCase{"Position", [] { return Configure(std::make_unique<curbside::SettingsPositionAnimation>()); },
                      [](engine::GameObject* o, glm::vec2 position, bool done) {
                          float x = o->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
                          // Buttons slide in from 200 to the right of their place; only x is
                          // looked at.
                          ExpectProgress(x, position.x + 200.0f, position.x, done);
                      }},
        AnimationCase{"Scale", [] { return Configure(std::make_unique<curbside::SettingsScaleAnimation>()); },
                      [](engine::GameObject* o, glm::vec2, bool done) {
                          float s = o->transform()->localScale().x;
                          ExpectProgress(s, 0.0f, 1.0f, done);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace coreuitest
