#pragma once
// The boot scene run headless: a content and data folder of the test's own (the publisher
// settings naming the scene "Init", the ad network's file, the consent banner's layout), a log
// capture, and a restart that keeps the preferences, as a second launch would.

#include "AdsTestWorld.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "publisher/BootScene.h"
#include "publisher/ConsentRegion.h"
#include "publisher/Loader.h"
#include "publisher/LocalConsentService.h"

#include <functional>
#include <optional>

namespace boottest {

using adstest::FRAME;

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-boot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        publisher = adstest::DefaultPublisher();
        publisher["sceneName"] = "Init";
        std::filesystem::create_directories(root / "ui");
        std::filesystem::copy_file(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "ui" / "consent_banner.json",
                                   root / "ui" / "consent_banner.json");
        Launch();
    }
    void TearDown() override {
        log.reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A new process on the same folders (fresh: as a first install); nothing runs until Boot.
    void Launch(bool fresh = false) {
        log.reset();
        runtime.reset();
        if (fresh) std::filesystem::remove(root / engine::Prefs::FILE_NAME);
        engine::RuntimeOptions options;
        options.dataFolder = root;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::ContentFolder::Set(root);
        log = std::make_unique<engine::LogCapture>();
        sceneLoadedAt.reset();
        engine::SceneManager::RegisterScene("Init", [this] { sceneLoadedAt = engine::Time::realtimeSinceStartup(); });
    }
    // The boot scene with the consent service for that region (or the one given).
    void Boot(const std::string& region, std::shared_ptr<curbside::IConsentService> service = nullptr) {
        std::ofstream(root / "publisher.json") << publisher.dump();
        std::ofstream(root / "ads.json") << adstest::DefaultAds().dump();
        curbside::ConsentRegion::SetCurrent(region);
        if (!service) {
            local = std::make_shared<curbside::LocalConsentService>(region);
            service = local;
        }
        curbside::Loader::SetConsentService(service);
        engine::SceneManager::RegisterScene(curbside::BootScene::NAME, [] { curbside::BootScene::Build(); });
        engine::SceneManager::LoadScene(curbside::BootScene::NAME);
    }
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        return runtime->StepUntil(done, static_cast<int>(seconds / FRAME), FRAME);
    }
    bool BootDone() {
        return StepUntil([] { return curbside::Loader::Instance() && curbside::Loader::Instance()->IsRoutineDone(); });
    }
    // The log lines that contain one of the texts, in the order logged.
    std::vector<std::string> LinesWith(const std::vector<std::string>& texts) const {
        std::vector<std::string> out;
        for (const auto& e : log->Entries())
            for (const auto& t : texts)
                if (e.message.find(t) != std::string::npos) {
                    out.push_back(t);
                    break;
                }
        return out;
    }

    std::filesystem::path root;
    nlohmann::json publisher;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
    std::shared_ptr<curbside::LocalConsentService> local;
    std::optional<double> sceneLoadedAt;
};

}  // namespace boottest
