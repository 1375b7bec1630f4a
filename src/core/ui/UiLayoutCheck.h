#pragma once
// Whether a button that a page cannot do without would take a player's press, as its layout
// file placed it: the node is there with a button, it is shown, it lies whole on the smallest
// screen the canvas can have (the reference 1080 x 1920: a taller or wider screen only adds
// room around anchored content), it is large enough to hit, nothing that takes presses is
// drawn over its centre, and the press there reaches this button and no other.
//
//   std::string why = UiLayoutCheck::WhyNotPressable(root, {"SafeZone/Play"});
//   if (!why.empty()) ... // "SafeZone/Play: lies outside the screen"

#include "engine/GameObject.h"

#include <string>
#include <string_view>

namespace curbside {

class UiLayoutCheck {
public:
    // A button below a layout's root, by path; shownBy names the node the page itself shows
    // and hides (a pop-up inside the page), which is taken as shown.
    struct MainButton {
        std::string_view path;
        std::string_view shownBy = {};
    };

    static constexpr float MIN_BUTTON_SIZE = 40.0f;  // reference units, both ways

    // Empty when the button would take a press; otherwise why not.
    static std::string WhyNotPressable(engine::GameObject* root, const MainButton& button);
};

}  // namespace curbside
