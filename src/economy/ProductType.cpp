/*
 * Converts product types to names and back through one table indexed by the enum value, so 1 gives
 * "NonConsumable".
 */
#include "economy/ProductType.h"

#include <iterator>

namespace curbside {

namespace {
constexpr const char* NAMES[] = {"Consumable", "NonConsumable", "Subscription"};
// Taken from the table, so the range check and the search follow its length.
constexpr int COUNT = static_cast<int>(std::size(NAMES));
}  // namespace

const char* ProductTypeName(ProductType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < COUNT ? NAMES[index] : "Unknown";
}

std::optional<ProductType> ParseProductType(std::string_view text) {
    for (int i = 0; i < COUNT; ++i)
        if (text == NAMES[i]) return static_cast<ProductType>(i);
    return std::nullopt;
}

}  // namespace curbside
