#include "game/GameSetup.h"

#include "core/init/GameLoading.h"
#include "core/init/IAPManagerInitModule.h"
#include "core/init/Initialiser.h"
#include "core/init/LoadingGraphics.h"
#include "core/init/ProjectInitSettings.h"
#include "core/save/SaveController.h"
#include "core/tween/Tween.h"
#include "core/ui/SettingsLinkButton.h"
#include "core/ui/UIRoot.h"
#include "economy/IAPCanvas.h"
#include "economy/IAPManager.h"
#include "economy/IAPSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "flow/GameScene.h"
#include "publisher/AdViews.h"
#include "publisher/BootScene.h"
#include "publisher/ConsentRegion.h"
#include "publisher/Loader.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerWifi.h"
#include "publisher/LocalConsentService.h"
#include "publisher/PublisherMenus.h"
#include "publisher/Settings.h"

#include <memory>

namespace game {

ENGINE_REGISTER_STATICS(GameSetup);

namespace {
bool failed = false;
bool bootDone = false;
std::string failure;

// The game takes presses once the loading screen has faded away.
engine::Routine WhenLoadingScreenGone(std::function<void()> onBootDone) {
    while (curbside::LoadingGraphics::Instance()) co_await engine::WaitForNextFrame{};
    bootDone = true;
    if (onBootDone && !failed) onBootDone();
}

void Fail(const std::string& error) {
    failed = true;
    failure = error;
    engine::Log::Error("[Game]: {0}", error);
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}
}  // namespace

void GameSetup::InitialiseServices(const curbside::GameSceneOptions& sceneOptions, const BootOptions& boot,
                                   std::function<void()> onGameSceneBuilt, std::function<void()> onBootDone) {
    curbside::ConsentRegion::SetCurrent(boot.region);
    auto consent = std::make_shared<curbside::LocalConsentService>(boot.region);
    if (boot.consent == "accept") consent->SetPresetAnswer(curbside::LocalConsentService::Answer::AcceptAll);
    if (boot.consent == "necessary") consent->SetPresetAnswer(curbside::LocalConsentService::Answer::OnlyNecessary);
    curbside::Loader::SetConsentService(consent);
    // Where the answer is asked for, the settings column's privacy entry lets the player change
    // it at any time (the banner links to the policy); elsewhere the entry opens the policy.
    if (curbside::ConsentRegion::RequiresBanner(boot.region))
        curbside::SettingsLinkButton::SetPrivacyChoices([] { curbside::Loader::ShowFirstLayer(); });
    curbside::LocalAdNetwork::SetNoFillEverywhere(!boot.adsNetwork);
    // The offer store starts with the framework's modules.
    curbside::IAPManagerInitModule::SetInitialiseHook([](curbside::Initialiser& initialiser) {
        if (!curbside::IAPManager::IsInitialised()) curbside::IAPManager::Initialise(curbside::IAPSettings::Load());
        if (!curbside::IAPCanvas::Instance())
            curbside::IAPCanvas::Init(curbside::IAPCanvas::Build(initialiser.gameObject()->transform()));
    });

    engine::SceneManager::RegisterScene(curbside::BootScene::NAME, [] { curbside::BootScene::Build(); });
    engine::SceneManager::RegisterScene(INIT_SCENE, [onBootDone] {
        // Over every scene from here on, made after the first picture: the advert's cards, banner
        // and coffee-break notice, and the publisher's own panels.
        curbside::AdViews::Build();
        curbside::PublisherMenus::Build();
        // The reachability check of the reward-app host (the boot brought the other services up).
        curbside::ManagerWifi::Init();
        // The settings column's privacy button opens the publisher's own address (empty when its
        // configuration refused it: the button then stays away, the ads play on).
        const curbside::Settings* publisher = curbside::Settings::Instance();
        curbside::UIRoot::SetPrivacyPolicyUrl(publisher ? publisher->UrlPrivacy() : std::string());
        curbside::Initialiser::Create(curbside::ProjectInitSettings::Load(), GAME_SCENE);
        curbside::GameLoading::AddFinishedListener([onBootDone] {
            if (curbside::Tween* host = curbside::Tween::Instance())
                host->StartRoutine(WhenLoadingScreenGone(onBootDone));
        });
    });
    engine::SceneManager::RegisterScene(GAME_SCENE, [sceneOptions, onGameSceneBuilt] {
        std::string error;
        if (!curbside::BuildGameScene(sceneOptions, error)) {
            Fail(error.empty() ? "the game scene could not be built" : error);
            return;
        }
        if (curbside::SaveController::IsSaveUnreadable()) {
            Fail("the save cannot be read; the game stops so as not to play on without it");
            return;
        }
        if (onGameSceneBuilt) onGameSceneBuilt();
    });
}

void GameSetup::StartBoot() {
    engine::SceneManager::LoadScene(curbside::BootScene::NAME);
}

bool GameSetup::HasFailed(std::string& error) {
    if (failed) error = failure;
    return failed;
}

bool GameSetup::IsBootDone() {
    return bootDone;
}

void GameSetup::ResetStatics() {
    failed = false;
    bootDone = false;
    failure.clear();
}

}  // namespace game
