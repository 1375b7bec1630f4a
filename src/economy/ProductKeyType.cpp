/*
 * Maps product keys to names and back through one table, whose order must follow the enum values.
 */
#include "economy/ProductKeyType.h"

namespace curbside {

namespace {
constexpr const char* NAMES[PRODUCT_KEY_TYPE_COUNT] = {"NoAds",     "StarterPack", "PowerUpsPack",
                                                       "GoldSmall", "GoldMedium",  "GoldBig"};
}

const char* ProductKeyTypeName(ProductKeyType key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < PRODUCT_KEY_TYPE_COUNT ? NAMES[index] : "Unknown";
}

// The match is exact and case-sensitive: "GoldSmall" gives key 3, while "goldsmall" and "Unknown"
// give none.
std::optional<ProductKeyType> ParseProductKeyType(std::string_view text) {
    for (int i = 0; i < PRODUCT_KEY_TYPE_COUNT; ++i)
        if (text == NAMES[i]) return static_cast<ProductKeyType>(i);
    return std::nullopt;
}

}  // namespace curbside
