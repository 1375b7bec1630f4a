#pragma once
// The authored record of the store (content/iap.json): the products the app stores sell, and the
// offers of the store page with what each gives, in the order of the page's cards.
//
// Reading is checked field by field and logged with the file and the field. An item that cannot
// be used is left out, and so is every item of a key (or id) that two items claim; an offer that
// is not whole (a bad field, or a product key no item has) is left out rather than shown half
// built. The rest of the store works on.

#include "economy/IAPItem.h"
#include "economy/IAPStoreOfferData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace curbside {

class IAPSettings {
public:
    static constexpr const char* FILE_NAME = "iap.json";
    static constexpr std::size_t MAX_ITEMS = 64;
    static constexpr std::size_t MAX_OFFERS = 32;
    static constexpr int MAX_COINS = 1'000'000;
    static constexpr int MAX_FLOATING_ELEMENTS = 64;
    static constexpr int MAX_POWER_UPS = 999;
    static constexpr int MAX_LIFE_HOURS = 24 * 365;
    static constexpr int MAX_TIMER_MINUTES = 60 * 24 * 365;

    std::vector<IAPItem> storeItems;
    bool useTestMode = false;
    std::vector<IAPStoreOfferData> offers;

    // The offer that fills the card named node, or null.
    const IAPStoreOfferData* FindOffer(std::string_view node) const;

    static IAPSettings Load();  // content/iap.json
    static IAPSettings Load(const std::filesystem::path& path);
    static IAPSettings Parse(const std::string& text, const std::string& fileName);
};

}  // namespace curbside
