#pragma once
// How a store product behaves once bought: used up (coins), kept for good (the removal of ads),
// or renewed by period.

#include <optional>
#include <string_view>

namespace curbside {

enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

const char* ProductTypeName(ProductType type);
std::optional<ProductType> ParseProductType(std::string_view text);

}  // namespace curbside
