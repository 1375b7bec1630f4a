#pragma once
// The identity of a product inside the game, whatever id the store gives it. The name is what
// the product's save record carries ("Product_NoAds").

#include <optional>
#include <string_view>

namespace curbside {

enum class ProductKeyType : int {
    NoAds = 0,
    StarterPack = 1,
    PowerUpsPack = 2,
    GoldSmall = 3,
    GoldMedium = 4,
    GoldBig = 5
};

inline constexpr int PRODUCT_KEY_TYPE_COUNT = 6;

// "NoAds"; "Unknown" for a value outside the enumeration.
const char* ProductKeyTypeName(ProductKeyType key);
// By name ("GoldSmall"); none for anything else.
std::optional<ProductKeyType> ParseProductKeyType(std::string_view text);

}  // namespace curbside
