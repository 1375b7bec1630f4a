#pragma once
// Currency records name their icon as authors write it ("coin"); the UI atlas spells its sprites
// in its own way ("Coin"). This finds the atlas sprite an icon name means.

#include <string>
#include <string_view>

namespace curbside {

class CurrencyIcon {
public:
    static constexpr const char* FALLBACK = "Coin";

    // The atlas name equal to icon, else the one equal ignoring case, else FALLBACK (logged once
    // per name, so a misspelt record is noticed without flooding the log).
    static std::string SpriteName(std::string_view icon);
};

}  // namespace curbside
