#pragma once
// One authored store product: the ids the app stores know it by and what it is in the game.

#include "economy/ProductKeyType.h"
#include "economy/ProductType.h"

#include <string>
#include <utility>

namespace curbside {

struct IAPItem {
    std::string androidID;
    std::string iOSID;
    ProductKeyType productKeyType = ProductKeyType::NoAds;
    ProductType productType = ProductType::Consumable;

    IAPItem() = default;
    // One id for both stores.
    IAPItem(std::string id, ProductKeyType key, ProductType type)
        : androidID(id), iOSID(std::move(id)), productKeyType(key), productType(type) {}
    IAPItem(std::string android, std::string iOS, ProductKeyType key, ProductType type)
        : androidID(std::move(android)), iOSID(std::move(iOS)), productKeyType(key), productType(type) {}

    // The store's product id.
    const std::string& ID() const { return androidID; }
};

}  // namespace curbside
