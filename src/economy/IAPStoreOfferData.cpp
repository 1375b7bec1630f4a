/*
 * Turns an offer's kind into its authored name and back through one table.
 */
#include "economy/IAPStoreOfferData.h"

#include <iterator>

namespace curbside {

namespace {
// Indexed by Kind, so the order must follow the enum: StarterPack is 2 and finds NAMES[2].
constexpr const char* NAMES[] = {"Currency", "PowerUps", "StarterPack", "NoAds", "MoneyForAds", "FreeCoinsTimer"};
}

const char* IAPStoreOfferData::KindName(Kind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < static_cast<int>(std::size(NAMES)) ? NAMES[index] : "Unknown";
}

std::optional<IAPStoreOfferData::Kind> IAPStoreOfferData::ParseKind(std::string_view text) {
    for (int i = 0; i < static_cast<int>(std::size(NAMES)); ++i)
        if (text == NAMES[i]) return static_cast<Kind>(i);
    return std::nullopt;
}

}  // namespace curbside
