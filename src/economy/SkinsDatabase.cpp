/*
 * Turns the store's JSON into tabs and skins, then ties them to the save container. Load reads the
 * file and passes its text to Parse, which gives the "store" object to FromStore; tabs are read
 * before skins, because a skin is checked against the tab count and takes its kind from its tab. A
 * bad field is reported and reading goes on, while an unreadable file or root gives an empty
 * database. Init comes after parsing: it attaches the save records and hands out pointers into
 * products.
 */
#include "economy/SkinsDatabase.h"

#include "core/save/SaveController.h"
#include "core/ui/UiLayoutReader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TaggedFieldReader.h"
#include "engine/ui/UiSprites.h"

#include <nlohmann/json.hpp>

#include <set>

namespace curbside {

namespace {

constexpr const char* TAG = "[Skin Store]";
constexpr std::size_t MAX_TEXT = 128;
constexpr int MAX_COST = 1000000000;

class Reader final : public engine::TaggedFieldReader {
public:
    explicit Reader(std::string file) : engine::TaggedFieldReader(TAG, std::move(file), MAX_TEXT) {}

    void Colour(const nlohmann::json& entry, std::string_view key, const std::string& where, glm::vec4& out) {
        std::string text;
        if (Text(entry, key, where, text) && !UiLayoutReader::ParseColour(text, out))
            Error(Join(where, key), "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // A sprite of the atlas; an unknown one is reported and left empty (the card is drawn plain).
    void Sprite(const nlohmann::json& entry, std::string_view key, const std::string& where, std::string& out) {
        // out is written only after the atlas has confirmed the name, so the sprites must be known
        // before the store is parsed; otherwise good names would be reported and left empty too.
        std::string text;
        if (!Text(entry, key, where, text)) return;
        if (engine::ui::UiSprites::Find(text))
            out = text;
        else
            Error(Join(where, key), "no sprite named '" + text + "'; the card is drawn plain");
    }
};

// Takes the kind's name or its number written as text, matching SkinTab's values (World 0, Bus 1).
// The match is exact: "bus" gives nothing, and the caller then reports it.
std::optional<SkinTab> ParseKind(const std::string& text) {
    if (text == "World" || text == "0") return SkinTab::World;
    if (text == "Bus" || text == "1") return SkinTab::Bus;
    return std::nullopt;
}

// Fills a tab that already holds TabData's defaults, so a refused value leaves a usable one
// behind: an unknown type stays World and an unknown previewType stays Preview_3D. The tab is kept
// in either case.
void ReadTab(Reader& in, const nlohmann::json& entry, const std::string& where, TabData& tab) {
    // These names repeat the fields read below; a field added there has to be added here, or it is
    // reported as unknown.
    in.WarnUnknownFields(entry, where,
                         {"uniqueId", "name", "isActive", "type", "previewType", "backgroundImage", "backgroundColor",
                          "panelColor", "tabActiveColor", "tabDisabledColor", "productBackgroundColor"});
    in.Text(entry, "uniqueId", where, tab.uniqueId);
    in.Text(entry, "name", where, tab.name);
    in.Bool(entry, "isActive", where, tab.isActive);
    std::string kind;
    if (in.Text(entry, "type", where, kind, true)) {
        if (std::optional<SkinTab> parsed = ParseKind(kind))
            tab.type = *parsed;
        else
            in.Error(engine::JsonFieldReader::Join(where, "type"), "expected World or Bus, not '" + kind + "'");
    }
    std::string preview;
    if (in.Text(entry, "previewType", where, preview)) {
        if (preview == "Preview_2D")
            tab.previewType = PreviewType::Preview_2D;
        else if (preview == "Preview_3D")
            tab.previewType = PreviewType::Preview_3D;
        else
            in.Error(engine::JsonFieldReader::Join(where, "previewType"), "expected Preview_2D or Preview_3D");
    }
    in.Sprite(entry, "backgroundImage", where, tab.backgroundImage);
    in.Colour(entry, "backgroundColor", where, tab.backgroundColor);
    in.Colour(entry, "panelColor", where, tab.panelColor);
    in.Colour(entry, "tabActiveColor", where, tab.tabActiveColor);
    in.Colour(entry, "tabDisabledColor", where, tab.tabDisabledColor);
    in.Colour(entry, "productBackgroundColor", where, tab.productBackgroundColor);
}

// False when the skin cannot be told apart from the others or has no tab: it is left out.
bool ReadProduct(Reader& in, const nlohmann::json& entry, const std::string& where, std::size_t tabCount,
                 SkinData& skin) {
    if (!entry.is_object()) {
        in.Error(where, "expected an object; the skin is left out");
        return false;
    }
    in.WarnUnknownFields(entry, where,
                         {"uniqueId", "id", "tabId", "isDummy", "name", "look", "openedSprite", "lockedSprite",
                          "preview2DSprite", "purchaseType", "currency", "cost"});
    // The id tells skins apart in the duplicate check and in the stored selection, so a skin
    // without one is refused outright. The message here is for an id that is present but empty;
    // one that is absent skips it.
    if (!in.Text(entry, "uniqueId", where, skin.uniqueId, true) || skin.uniqueId.empty()) {
        if (skin.uniqueId.empty() && entry.contains("uniqueId"))
            in.Error(engine::JsonFieldReader::Join(where, "uniqueId"), "empty; the skin is left out");
        return false;
    }
    // Stays -1 until a number is read, so one test below covers both a missing and a too large
    // tabId. With two tabs, 1 is kept, while 2 passes the 0 to 1000 range, fails against the count
    // and is set back to -1.
    int tabId = -1;
    in.Member(entry, "tabId", where, true, [&](const nlohmann::json& value, const std::string& path) {
        if (!in.JsonFieldReader::Int(value, path, tabId, 0, 1000)) return;
        if (static_cast<std::size_t>(tabId) >= tabCount) {
            in.Error(path, "no tab " + std::to_string(tabId) + " (there are " + std::to_string(tabCount) +
                               "); the skin is left out");
            tabId = -1;
        }
    });
    if (tabId < 0) return false;
    skin.tabId = tabId;
    in.Int(entry, "id", where, skin.id, 0, 1000000);
    in.Bool(entry, "isDummy", where, skin.isDummy);
    in.Text(entry, "name", where, skin.name);
    in.Text(entry, "look", where, skin.look);
    in.Sprite(entry, "openedSprite", where, skin.openedSprite);
    in.Sprite(entry, "lockedSprite", where, skin.lockedSprite);
    in.Sprite(entry, "preview2DSprite", where, skin.preview2DSprite);
    std::string purchase;
    if (in.Text(entry, "purchaseType", where, purchase)) {
        if (purchase == "InGameCurrency")
            skin.purchaseType = SkinData::PurchaseType::InGameCurrency;
        else if (purchase == "RewardedVideo")
            skin.purchaseType = SkinData::PurchaseType::RewardedVideo;
        else
            in.Error(engine::JsonFieldReader::Join(where, "purchaseType"),
                     "expected InGameCurrency or RewardedVideo, not '" + purchase + "'");
    }
    std::string currency;
    if (in.Text(entry, "currency", where, currency)) {
        if (std::optional<CurrencyType> type = ParseCurrencyType(currency))
            skin.currency = *type;
        else
            in.Error(engine::JsonFieldReader::Join(where, "currency"), "no currency named '" + currency + "'");
    }
    // A video skin needs at least one video; a coin skin may be free.
    const int minCost = skin.purchaseType == SkinData::PurchaseType::RewardedVideo ? 1 : 0;
    // The lower limit depends on purchaseType, which therefore has to be read first: a cost of 0
    // is within range for InGameCurrency and outside it for RewardedVideo.
    in.Int(entry, "cost", where, skin.cost, minCost, MAX_COST);
    return true;
}

SkinsDatabase FromStore(Reader& in, const nlohmann::json& store) {
    SkinsDatabase database;
    const std::string at = "store";
    in.WarnUnknownFields(store, at, {"tabs", "products", "coinsForAdsAmount", "currencyForAds"});
    in.Int(store, "coinsForAdsAmount", at, database.coinsForAdsAmount, 0, MAX_COST);
    std::string currency;
    if (in.Text(store, "currencyForAds", at, currency)) {
        if (std::optional<CurrencyType> type = ParseCurrencyType(currency))
            database.currencyForAds = *type;
        else
            in.Error(engine::JsonFieldReader::Join(at, "currencyForAds"), "no currency named '" + currency + "'");
    }
    if (const nlohmann::json* tabs = in.Array(store, "tabs", at, true, SkinsDatabase::MAX_TABS)) {
        for (std::size_t i = 0; i < tabs->size(); ++i) {
            const std::string where = engine::JsonFieldReader::Index(engine::JsonFieldReader::Join(at, "tabs"), i);
            TabData tab;
            if (!(*tabs)[i].is_object()) {
                // Kept, plain, so that the skins' tab numbers still count from the file.
                in.Error(where, "expected an object; the tab is shown with defaults");
            } else {
                ReadTab(in, (*tabs)[i], where, tab);
            }
            database.tabs.push_back(std::move(tab));
        }
    }
    if (const nlohmann::json* products = in.Array(store, "products", at, true, SkinsDatabase::MAX_PRODUCTS)) {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < products->size(); ++i) {
            const std::string where = engine::JsonFieldReader::Index(engine::JsonFieldReader::Join(at, "products"), i);
            SkinData skin;
            // A refused skin does not claim its id: if the first "a" names a missing tab, a later
            // valid "a" is still taken. Of two valid ones the first in file order wins.
            if (!ReadProduct(in, (*products)[i], where, database.tabs.size(), skin)) continue;
            if (!ids.insert(skin.uniqueId).second) {
                in.Error(engine::JsonFieldReader::Join(where, "uniqueId"),
                         "a second skin '" + skin.uniqueId + "'; the first is kept");
                continue;
            }
            skin.SetTab(database.tabs[static_cast<std::size_t>(skin.tabId)].type);
            database.products.push_back(std::move(skin));
        }
    }
    return database;
}

}  // namespace

// These words become part of the save names built by SelectionSaveName, so changing one makes a
// stored selection unreachable. "Unknown" is reached only by a value cast into the enum from
// outside its two members.
const char* SkinsDatabase::TabTypeName(SkinTab kind) {
    switch (kind) {
        case SkinTab::World:
            return "World";
        case SkinTab::Bus:
            return "Bus";
    }
    return "Unknown";
}

std::string SkinsDatabase::SelectionSaveName(SkinTab kind) {
    return std::string("Skin Store Type: ") + TabTypeName(kind);
}

// The result has one list per tab: skins with tabId 0, 1, 0 over three tabs give lists of 2, 1 and
// 0 entries.
std::vector<std::vector<SkinData*>> SkinsDatabase::Init() {
    std::vector<std::vector<SkinData*>> lists(tabs.size());
    for (SkinData& skin : products) {
        // products is public, so a skin may not have passed the parser's checks; one without a tab
        // here gets no list entry and is not initialised.
        if (skin.tabId < 0 || static_cast<std::size_t>(skin.tabId) >= tabs.size()) continue;
        skin.SetTab(tabs[static_cast<std::size_t>(skin.tabId)].type);
        // The pointer stays good while the deque grows at its ends; erasing the skin or assigning
        // a new deque would leave the returned lists dangling.
        lists[static_cast<std::size_t>(skin.tabId)].push_back(&skin);
        skin.Init();
    }
    for (SkinTab kind : TabTypes)
        selectedProducts[kind] = SaveController::GetSaveObject<SimpleStringSave>(SelectionSaveName(kind));
    return lists;
}

// Looks in the save record first, then in the selection held in memory. A kind with neither gives
// an empty string, and no entry is created because find is used instead of the map's own
// operator[].
std::string SkinsDatabase::operator[](SkinTab kind) const {
    auto found = selectedProducts.find(kind);
    if (found != selectedProducts.end() && found->second) return found->second->Value();
    auto unsaved = unsavedSelection.find(kind);
    return unsaved == unsavedSelection.end() ? std::string() : unsaved->second;
}

// Uses the same test as operator[], so a value is written where the next read will look for it.
void SkinsDatabase::SetSelected(SkinTab kind, const std::string& uniqueId) {
    auto found = selectedProducts.find(kind);
    if (found != selectedProducts.end() && found->second)
        found->second->SetValue(uniqueId);
    else
        unsavedSelection[kind] = uniqueId;
}

SkinsDatabase SkinsDatabase::Load(const std::filesystem::path& path) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        Reader(path.string()).Error("", error + "; the store sells nothing");
        return {};
    }
    return Parse(text, path.string());
}

SkinsDatabase SkinsDatabase::Parse(const std::string& text, const std::string& fileName) {
    Reader in(fileName);
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // object; the single test below therefore catches syntax errors as well as a root of another
    // type.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        in.Error("", "not a JSON object; the store sells nothing");
        return {};
    }
    const nlohmann::json* store = in.Object(root, "store", "");
    if (!store) return {};
    return FromStore(in, *store);
}

}  // namespace curbside
