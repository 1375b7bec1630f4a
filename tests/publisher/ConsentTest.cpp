// Where the consent rules place the player, and the boot's small panels.

#include "BootWorld.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ConsentRegion.h"
#include "publisher/ManagerSave.h"
#include "publisher/SafeArea.h"
#include "publisher/UI_ConsentBanner.h"
#include "publisher/UI_Cookie.h"
#include "publisher/UI_GDPR.h"

#include <map>

namespace boottest {

using curbside::ConsentRegion;

// Resolve reads the environment through a function passed to it, so each case supplies its own
// variables and the machine's real locale cannot change the outcome. The sources differ in how
// they fail: a CURBSIDE_REGION that names no country falls through to the locale, while a set
// LC_ALL decides even when it names none. With LC_ALL=POSIX and LANG=fr_FR the region is therefore
// empty, not FR.
TEST(ConsentRegionTest, TheRegionComesFromTheLineThenTheVariableThenTheLocale) {
    struct Case {
        const char* what;
        std::string line;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"the command line wins", "fr", {{"CURBSIDE_REGION", "US"}, {"LANG", "de_DE.UTF-8"}}, "FR"},
        {"then CURBSIDE_REGION", "", {{"CURBSIDE_REGION", "us"}, {"LANG", "de_DE.UTF-8"}}, "US"},
        {"a CURBSIDE_REGION naming no country is passed over",
         "",
         {{"CURBSIDE_REGION", "XX"}, {"LANG", "de_DE"}},
         "DE"},
        {"LC_ALL before LC_MESSAGES and LANG",
         "",
         {{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "fr_FR"}},
         "IT"},
        {"LC_MESSAGES before LANG", "", {{"LC_MESSAGES", "es_ES@euro"}, {"LANG", "fr_FR"}}, "ES"},
        {"the C locale says nothing", "", {{"LANG", "C.UTF-8"}}, ""},
        {"POSIX neither", "", {{"LC_ALL", "POSIX"}, {"LANG", "fr_FR"}}, ""},
        {"nothing set", "", {}, ""},
        {"en_GB is the UK", "", {{"LANG", "en_GB.UTF-8"}}, "GB"},
    };
    for (const Case& c : cases) {
        // An absent variable is reported as nullopt, which keeps it distinct from one that is set
        // but empty. The lambda holds c by reference and must not outlive this pass of the loop.
        auto env = [&c](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(ConsentRegion::Resolve(c.line, env), c.expected) << c.what;
    }
}

TEST(ConsentRegionTest, TheBannerIsAskedForInTheEuTheEeaTheUkSwitzerlandAndWhereUnknown) {
    // The empty string is the unknown region that Resolve gives when no source names a country; it
    // asks for the banner as an EU country does.
    for (const char* region : {"FR", "DE", "IE", "PL", "NO", "IS", "LI", "GB", "CH", ""})
        EXPECT_TRUE(ConsentRegion::RequiresBanner(region)) << region;
    for (const char* region : {"US", "CA", "JP", "BR", "TR", "RU"})
        EXPECT_FALSE(ConsentRegion::RequiresBanner(region)) << region;
}

TEST(ConsentRegionTest, OnlyCountryCodesAreTaken) {
    // Two letters come back in capitals, and UK becomes GB. Anything of another length or with a
    // digit gives the empty region, and so does XX despite its valid shape.
    const std::pair<const char*, const char*> cases[] = {{"fr", "FR"}, {"UK", "GB"}, {"us", "US"}, {"XX", ""},
                                                         {"FRA", ""},  {"F", ""},    {"1A", ""},   {"", ""}};
    for (const auto& [text, code] : cases) EXPECT_EQ(ConsentRegion::Normalise(text), code) << text;
}

TEST_F(BootTest, TheCookieNoticeShowsContinueAfterAcceptAndMarksTheCookieOnContinue) {
    engine::GameObject* panel = engine::GameObject::Create("Cookie");
    engine::GameObject* next = engine::GameObject::Create("Continue", panel->transform());
    auto* cookie = panel->AddComponent<curbside::UI_Cookie>();
    cookie->buttonContinue = next;
    // The region must be set before Init, which reads it to choose between showing the notice and
    // passing it by, as the US test below shows.
    curbside::ConsentRegion::SetCurrent("FR");
    cookie->Init();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    cookie->OnClickAccept();
    EXPECT_TRUE(next->activeSelf());
    cookie->OnClickContinue();
    EXPECT_FALSE(curbside::ManagerSave::GetBool(curbside::Loader::COOKIE_VARIABLE, false)) << "a frame later";
    // The click only starts the closing; the saved flag and the hidden panel follow during these
    // frames.
    runtime->StepFrames(2, FRAME);
    EXPECT_TRUE(curbside::ManagerSave::GetBool(curbside::Loader::COOKIE_VARIABLE, false));
    EXPECT_FALSE(panel->activeSelf());
}

// Nobody clicks here and buttonContinue is left unassigned, so Init alone has to record the cookie
// and close the panel.
TEST_F(BootTest, AFirstUsPlayerGoesPastTheCookieNoticeAtOnce) {
    engine::GameObject* panel = engine::GameObject::Create("Cookie");
    auto* cookie = panel->AddComponent<curbside::UI_Cookie>();
    curbside::ConsentRegion::SetCurrent("US");
    cookie->Init();
    runtime->StepFrames(2, FRAME);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(curbside::ManagerSave::GetBool(curbside::Loader::COOKIE_VARIABLE, false));
}

TEST_F(BootTest, ThePrivacyPanelTogglesItsChildrenAndAsksTheQuestionAgain) {
    Boot("FR");
    // The preset answers the consent question without a click, which lets the boot run to its end
    // with consent refused.
    local->SetPresetAnswer(curbside::LocalConsentService::Answer::OnlyNecessary);
    ASSERT_TRUE(BootDone());
    EXPECT_FALSE(curbside::LocalAdNetwork::HasUserConsent());
    engine::GameObject* panel = engine::GameObject::Create("GDPR");
    engine::GameObject* arrow = engine::GameObject::Create("Arrow", panel->transform());
    engine::GameObject* button = engine::GameObject::Create("Button", panel->transform());
    // The two children start in opposite states, so a single toggle has to show one and hide the
    // other.
    button->SetActive(false);
    auto* gdpr = panel->AddComponent<curbside::UI_GDPR>();
    gdpr->OnClickSettings();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(button->activeSelf());
    // The player changes the answer: the ad manager restarts with it.
    local->SetPresetAnswer(std::nullopt);
    // With the preset cleared the question can no longer answer itself, so it has to reach the
    // banner.
    gdpr->OnClickGDPR();
    auto* banner = curbside::UI_ConsentBanner::Existing();
    // The banner pointer is tested before use because Existing may find none; ASSERT ends the test
    // before the click would go through a null pointer.
    ASSERT_TRUE(banner && banner->IsShown());
    banner->acceptButton->Click();
    EXPECT_TRUE(curbside::LocalAdNetwork::HasUserConsent());
    // Two starts are expected: the one at boot, when consent was refused, and the restart after
    // the new answer.
    EXPECT_EQ(log->Count("the ad manager started with consent"), 2);
}

TEST_F(BootTest, TheSafeAreaFitsItsRectangleToTheScreensSafePart) {
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetSafeAreaInsets(0, 100, 0, 200);
    engine::GameObject* object = engine::GameObject::Create("Safe");
    // The object stays inactive while it is put together, so SafeArea wakes with the rectangle
    // already beside it and the screen's size and insets already set.
    object->SetActive(false);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    object->AddComponent<curbside::SafeArea>();
    object->SetActive(true);
    // Anchors are fractions of the screen: the bottom inset gives 100 / 2000 = 0.05 and the top
    // one 1 - 200 / 2000 = 0.9. The side insets are zero, so x spans the full 0 to 1.
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.9f);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
}

}  // namespace boottest
