/*
 * Resolves an authored icon name to an atlas sprite, trying the exact spelling first, so "coin"
 * becomes "Coin" only when no sprite is called "coin".
 */
#include "economy/CurrencyIcon.h"

#include "engine/Log.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cctype>

namespace curbside {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::string CurrencyIcon::SpriteName(std::string_view icon) {
    if (engine::ui::UiSprites::Find(icon)) return std::string(icon);
    for (const std::string& name : engine::ui::UiSprites::Names())
        if (SameIgnoringCase(name, icon)) return name;
    engine::Log::Warning("[Currency Syste]: No UI sprite named '{0}'; {1} is shown instead.", icon, FALLBACK);
    return FALLBACK;
}

glm::vec4 CurrencyIcon::Tint(std::string_view sprite) {
    // The match is case-sensitive, so pass the name SpriteName returned; "coin" would stay white.
    return sprite == "Coin" ? COIN_GOLD : glm::vec4(1.0f);
}

}  // namespace curbside
