#pragma once
// The game scene's screens: the UI root (with the settings pop-out and the transition overlay)
// and, under it, the main menu, the HUD, the level-complete and the level-failed pages, plus the
// flying-coin effect they pay through.
//
//   UIController* ui = GameScreens::Build(devPanel);   // before the controllers wake
//   GameScreens::ShowByName("complete");               // the --page start, for pictures

#include <string_view>

namespace curbside {

class UIController;

class GameScreens {
public:
    // The names ShowByName takes.
    static constexpr const char* MENU = "menu";
    static constexpr const char* GAME = "game";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* GAME_OVER = "gameover";
    static constexpr const char* STORE = "store";
    static constexpr const char* SKINS = "skins";

    static UIController* Build(bool devPanel);
    // Shows that page alone (the others hide); false (logged) for an unknown name.
    static bool ShowByName(std::string_view name);
    static bool IsPageName(std::string_view name);
};

}  // namespace curbside
