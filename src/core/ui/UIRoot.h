#pragma once
// Builds the game scene's UI root: the "UI" object (root canvas scaled from 1080 x 1920, input
// raycaster, UIController) with a safe-area panel holding the settings pop-out read from
// content/ui/settings.json, and a fading transition overlay over everything.
//
//   UIController* ui = UIRoot::Build();
//   ui->Initialise();          // then, after the controllers before it:
//   ui->InitialisePages();
//
// A settings layout that cannot be read, or whose gear cannot be pressed, is logged and the
// game's built-in copy stands in.

#include "core/ui/UiLayoutCheck.h"

#include <string>
#include <utility>

namespace engine {
class GameObject;
}

namespace curbside {

class SettingsPanel;
class UIController;

class UIRoot {
public:
    static constexpr const char* ROOT_NAME = "UI";
    static constexpr const char* SAFE_AREA_NAME = "Safe Area";
    static constexpr const char* OVERLAY_NAME = "Overlay";
    static constexpr const char* SETTINGS_LAYOUT = "settings.json";
    static constexpr UiLayoutCheck::MainButton SETTINGS_MAIN_BUTTONS[] = {{"Main/Gear"}};
    static constexpr int OVERLAY_SORTING_ORDER = 999;

    static UIController* Build();
    // Wires the settings panel's components onto a tree built from the settings layout;
    // null when the tree lacks its "Main" node. The tree's object is active afterwards.
    static SettingsPanel* AttachSettingsPanel(engine::GameObject* layoutRoot);
    // Pops the panel in and brings the column out at once (the --settings-open start).
    static void OpenSettings();
    // The address the column's privacy button opens, given before Build (the game takes it from
    // the publisher's configuration). Without one, or with one the link rules refuse, that
    // button stays out of the column.
    static void SetPrivacyPolicyUrl(std::string url) { privacyPolicyUrl = std::move(url); }
    static const std::string& PrivacyPolicyUrl() { return privacyPolicyUrl; }
    static void ResetStatics() { privacyPolicyUrl.clear(); }

private:
    static void BuildOverlay(engine::GameObject* root);
    static inline std::string privacyPolicyUrl;
};

}  // namespace curbside
