#include "flow/GameScreens.h"

#include "core/pool/PoolManager.h"
#include "core/ui/SettingsRestoreButton.h"
#include "core/ui/UIController.h"
#include "core/ui/UIRoot.h"
#include "economy/FloatingCloud.h"
#include "economy/IAPManager.h"
#include "economy/UIIAPStore.h"
#include "economy/UILevelQuitPopUp.h"
#include "economy/UISkinStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "flow/UIComplete.h"
#include "flow/UIGame.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"

#include <typeindex>
#include <utility>

namespace curbside {

namespace {
const std::pair<const char*, std::type_index> PAGES[] = {
    {GameScreens::MENU, typeid(UIMainMenu)},     {GameScreens::GAME, typeid(UIGame)},
    {GameScreens::COMPLETE, typeid(UIComplete)}, {GameScreens::GAME_OVER, typeid(UIGameOver)},
    {GameScreens::STORE, typeid(UIIAPStore)},    {GameScreens::SKINS, typeid(UISkinStore)},
};
}  // namespace

UIController* GameScreens::Build(bool devPanel) {
    UIController* controller = UIRoot::Build();
    engine::Transform* root = controller->transform();
    // The pages go first among the root's children, so that the settings pop-out (opened over
    // the menu) and the overlay draw over them.
    UIMainMenu* menu = UIMainMenu::Build(root);
    UIGame* hud = UIGame::Build(root, devPanel);
    engine::GameObject* pages[] = {
        menu->gameObject(),
        hud->gameObject(),
        UIComplete::Build(root)->gameObject(),
        UIGameOver::Build(root)->gameObject(),
        UISkinStore::Build(root)->gameObject(),
        // After the game page, so that it opens over the power-up purchase pop-up.
        UIIAPStore::Build(root)->gameObject(),
    };
    for (int i = 0; i < static_cast<int>(std::size(pages)); ++i) pages[i]->transform()->SetSiblingIndex(i);
    // The HUD's quit pop-up draws over the HUD and the settings gear, as the menu's pop-ups do.
    if (hud->exitPopUp) UIController::RegisterPopUp(hud->exitPopUp->gameObject());
    // The controller sits below the screens and the coins, so it is told of them here, before the
    // game controller initialises it; the cloud starts with the pages and clears when the UI goes.
    controller->gamePageClass = typeid(UIGame);
    for (auto* restore : controller->gameObject()->GetComponentsInChildren<SettingsRestoreButton>(true))
        restore->restorePurchases = [] { IAPManager::RestorePurchases(); };
    auto* cloud = controller->gameObject()->AddComponent<FloatingCloud>();
    engine::Weak<FloatingCloud> weakCloud(cloud);
    controller->currencyCloud.initialise = [weakCloud] {
        if (FloatingCloud* live = weakCloud.Get()) live->Initialise();
    };
    controller->currencyCloud.clear = [] {
        // The pools are the pool manager's. When the scene goes as a whole the manager may go
        // first and take them along; the cloud then only forgets them and its bursts.
        if (PoolManager::PoolsCount() > 0)
            FloatingCloud::Clear();
        else
            FloatingCloud::ResetStatics();
    };
    return controller;
}

bool GameScreens::IsPageName(std::string_view name) {
    for (const auto& [pageName, pageClass] : PAGES)
        if (name == pageName) return true;
    return false;
}

bool GameScreens::ShowByName(std::string_view name) {
    if (!IsPageName(name)) {
        engine::Log::Error("[Game Screens]: there is no page named '{0}'.", name);
        return false;
    }
    for (const auto& [pageName, pageClass] : PAGES)
        if (name != pageName) UIController::HidePage(pageClass, nullptr);
    for (const auto& [pageName, pageClass] : PAGES)
        if (name == pageName) UIController::ShowPage(pageClass);
    return true;
}

}  // namespace curbside
