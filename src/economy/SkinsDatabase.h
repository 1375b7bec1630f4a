#pragma once
// The skin store's authored record: its tabs, its skins, and what a video pays on the store page.
// Read from the "store" object of content/skins.json; every bad field is logged with the file
// and the field's path. A skin naming no tab there or repeating an id is left out; the store
// works with the rest. The selection records of every kind ("Skin Store Type: World", ...) are
// fetched at initialisation.

#include "core/save/SimpleStringSave.h"
#include "economy/CurrencyType.h"
#include "economy/SkinData.h"
#include "economy/TabData.h"

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace curbside {

class SkinsDatabase {
public:
    static constexpr const char* FILE_NAME = "skins.json";
    static constexpr const char* SELECTION_FORMAT = "Skin Store Type: {0}";
    static constexpr std::size_t MAX_TABS = 16;
    static constexpr std::size_t MAX_PRODUCTS = 256;
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr std::array<SkinTab, 2> TabTypes{SkinTab::World, SkinTab::Bus};

    std::vector<TabData> tabs;
    std::deque<SkinData> products;  // a deque: the controller keeps pointers to them
    int coinsForAdsAmount = 100;
    CurrencyType currencyForAds = CurrencyType::Coins;

    // Per tab index, its skins in database order (a tab without skins has an empty list). Each
    // skin's save record is attached and, after, every kind's selection record fetched.
    std::vector<std::vector<SkinData*>> Init();

    // The stored id of a kind's selected skin; empty before Init.
    std::string operator[](SkinTab kind) const;
    void SetSelected(SkinTab kind, const std::string& uniqueId);

    // "World", "Bus".
    static const char* TabTypeName(SkinTab kind);
    static std::string SelectionSaveName(SkinTab kind);

    static SkinsDatabase Load(const std::filesystem::path& path);
    static SkinsDatabase Parse(const std::string& text, const std::string& fileName);

private:
    std::map<SkinTab, SimpleStringSave*> selectedProducts;
    std::map<SkinTab, std::string> unsavedSelection;  // when no save record could be fetched
};

}  // namespace curbside
