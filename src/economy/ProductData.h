#pragma once
// What a billing wrapper knows of one product: its kind, whether it is owned, and its price in
// the player's currency.

#include "economy/ProductType.h"

#include <string>

namespace curbside {

struct ProductData {
    ProductType productType = ProductType::Consumable;
    bool isPurchased = false;
    // In hundredths of the currency unit: a price is a decimal, and a binary float would show
    // 0.1 + 0.2 as something else.
    long long priceCents = 0;
    std::string isoCurrencyCode;
    bool isSubscribed = false;

    // "0.00": the price with two decimals.
    std::string PriceText() const;
};

}  // namespace curbside
