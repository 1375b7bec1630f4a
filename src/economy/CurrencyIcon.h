#pragma once
// Currency records name their icon as authors write it ("coin"); the UI atlas spells its sprites
// in its own way ("Coin"). This finds the atlas sprite an icon name means.

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace curbside {

class CurrencyIcon {
public:
    static constexpr const char* FALLBACK = "Coin";

    // The atlas name equal to icon, else the one equal ignoring case, else FALLBACK (logged once
    // per name, so a misspelt record is noticed without flooding the log).
    static std::string SpriteName(std::string_view icon);
    // The colour an icon is tinted with where it flies or stands alone: the atlas paints its
    // icons white, and a coin is gold.
    static glm::vec4 Tint(std::string_view sprite);
    static constexpr glm::vec4 COIN_GOLD{0xF7 / 255.0f, 0xC5 / 255.0f, 0x31 / 255.0f, 1.0f};
};

}  // namespace curbside
