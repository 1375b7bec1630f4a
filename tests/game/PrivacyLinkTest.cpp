// The settings column's privacy button in the assembled game: it opens the address the
// publisher's configuration gives, and one the link rules refuse turns that button off while the
// adverts play on.

#include "game/GameApp.h"
#include "game/GameSetup.h"

#include "core/ui/SettingsLinkButton.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UiLayout.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "flow/GameScene.h"
#include "publisher/ManagerAds.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each run an empty folder of its own: two random numbers in the name keep runs apart, and
// anything left under the same name is removed first. The caller has to delete the folder.
fs::path FreshDir() {
    std::random_device rd;
    auto p = fs::temp_directory_path() / ("curbside-privacy-" + std::to_string(rd()) + std::to_string(rd()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

}  // namespace

// Each case boots the whole game on its own copy of the content, with only urlPrivacy changed,
// then opens the settings and presses the button. What is checked is the chain from configuration
// to button, not the link rules alone.
TEST(PrivacyLink, TheSettingsPrivacyButtonOpensThePublishersConfiguredAddress) {
    struct Case {
        std::string address;
        bool opens;
    };
    const Case cases[] = {
        {"https://privacy.test/from-the-configuration", true},
        {"http://plain.test/policy", true},
        {"ftp://files.test/policy", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const fs::path dir = FreshDir();
        std::error_code ec;
        // The copy lets publisher.json be rewritten without touching the source tree's content.
        // With the error code, a failed copy ends the test with its message instead of an
        // exception.
        fs::copy(CURBSIDE_CONTENT_DIR, dir / "content", fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        // The input stream is a temporary that closes at the end of this statement, before the
        // same file is truncated for writing below.
        nlohmann::json publisher = nlohmann::json::parse(std::ifstream(dir / "content" / "publisher.json"));
        publisher["urlPrivacy"] = c.address;
        std::ofstream(dir / "content" / "publisher.json") << publisher.dump(2);
        {
            // Declared before the runtime, so it is destroyed after it and also holds what the
            // boot logs. The block ends both before the folder is deleted.
            engine::LogCapture log;
            engine::RuntimeOptions options;
            options.dataFolder = dir / "data";
            fs::create_directories(options.dataFolder);
            engine::DataFolder::Set(options.dataFolder);
            engine::Runtime runtime(options);
            engine::ContentFolder::Set(dir / "content");
            engine::Audio::SetHeadless(true);
            // A region without a consent banner: there the entry opens the policy itself.
            game::BootOptions boot;
            boot.region = "US";
            game::GameSetup::InitialiseServices(curbside::GameSceneOptions{}, boot, nullptr, nullptr);
            game::GameSetup::StartBoot();
            // The frame limit makes a boot that never finishes fail the test instead of hanging
            // it.
            ASSERT_TRUE(
                runtime.StepUntil([] { return game::GameSetup::IsBootDone(); }, game::GameApp::MAX_BOOT_FRAMES));
            std::string error;
            ASSERT_FALSE(game::GameSetup::HasFailed(error)) << error;
            std::vector<std::string> opened;
            // Records the address and reports success, so a press can be checked by what was asked
            // for.
            engine::Links::SetHandler([&](const std::string& url) {
                opened.push_back(url);
                return true;
            });
            curbside::UIRoot::OpenSettings();
            runtime.StepFrames(90);
            curbside::SettingsPanel* panel = curbside::SettingsPanel::Instance();
            ASSERT_NE(panel, nullptr);
            engine::GameObject* privacy =
                curbside::UiLayout::Find(curbside::UiLayout::Find(panel->gameObject(), "Main"), "Privacy");
            ASSERT_NE(privacy, nullptr);
            auto* link = privacy->GetComponent<curbside::SettingsLinkButton>();
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(privacy->activeSelf(), c.opens) << "shown in the column only with an accepted address";
            // Called directly, so it runs even when the button is inactive: a refused address must
            // open nothing even then.
            link->OnClick();
            // Comparing whole lists also catches a second opening: the first case expects exactly
            // one entry, the ftp case an empty list.
            EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
            EXPECT_EQ(log.Contains("urlPrivacy"), !c.opens);
            EXPECT_FALSE(curbside::ManagerAds::AreAdsOff()) << "the adverts do not hang on the privacy address";
            runtime.Quit();
        }
        fs::remove_all(dir);
    }
}

// The counterpart of the test above: the region and the consent answer change what the same button
// does.
TEST(PrivacyLink, WhereConsentIsAskedTheSettingsPrivacyButtonAsksItAgain) {
    const fs::path dir = FreshDir();
    {
        engine::LogCapture log;
        engine::RuntimeOptions options;
        options.dataFolder = dir / "data";
        fs::create_directories(options.dataFolder);
        engine::DataFolder::Set(options.dataFolder);
        engine::Runtime runtime(options);
        engine::Audio::SetHeadless(true);
        game::BootOptions boot;
        boot.region = "FR";
        // Answers the banner in advance, so neither the boot nor the later press waits for a
        // player.
        boot.consent = "necessary";
        game::GameSetup::InitialiseServices(curbside::GameSceneOptions{}, boot, nullptr, nullptr);
        game::GameSetup::StartBoot();
        ASSERT_TRUE(runtime.StepUntil([] { return game::GameSetup::IsBootDone(); }, game::GameApp::MAX_BOOT_FRAMES));
        std::vector<std::string> opened;
        engine::Links::SetHandler([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        curbside::UIRoot::OpenSettings();
        runtime.StepFrames(90);
        curbside::SettingsPanel* panel = curbside::SettingsPanel::Instance();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* privacy =
            curbside::UiLayout::Find(curbside::UiLayout::Find(panel->gameObject(), "Main"), "Privacy");
        ASSERT_NE(privacy, nullptr);
        auto* link = privacy->GetComponent<curbside::SettingsLinkButton>();
        ASSERT_NE(link, nullptr);
        // Counted before the press, so the check below sees only the banner that the press brings
        // up.
        const int asked = log.Count("the banner is answered from the command line");
        link->OnClick();
        EXPECT_TRUE(opened.empty()) << "the banner links to the policy; the entry asks the question";
        EXPECT_EQ(log.Count("the banner is answered from the command line"), asked + 1);
        // This is a total for the whole run: the press must start the ad manager again, with the
        // same refusal, after the start made at boot.
        EXPECT_EQ(log.Count("the ad manager started with consent false"), 2);
        runtime.Quit();
    }
    fs::remove_all(dir);
}
