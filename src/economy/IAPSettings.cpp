/*
 * Turns the store's JSON record into products and offers, keeping only the entries that read
 * without an error. Load and Parse both get a root object and hand it to FromRoot, which reads the
 * items first, since a paid offer is checked against the items that were kept. One reader is
 * shared by the whole pass and counts errors; ReadItem and ReadOffer compare its count before and
 * after an entry to decide whether the entry stays. A root that cannot be read gives default
 * settings, with no products and no offers.
 */
#include "economy/IAPSettings.h"

#include "economy/EconomyRecordReader.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace curbside {

namespace {
constexpr const char* TAG = "[IAP Manager]";
constexpr bool REQUIRED = true;
using nlohmann::json;

// A required name read through parse; false (logged) when absent or not one of the names.
template <typename T, typename Parse>
bool ReadName(EconomyRecordReader& reader, const json& object, std::string_view key, const std::string& where,
              Parse parse, T& out) {
    // Becomes true only when parse knew the text. In every other case out keeps the value the
    // caller gave it, so callers that need a real name must test the result.
    bool read = false;
    reader.Member(object, key, where, REQUIRED, [&](const json& value, const std::string& path) {
        std::string text;
        // The qualified call reads a value already in hand; reader.String, used for iOSID, looks a
        // field up in its object by name.
        if (!reader.JsonFieldReader::String(value, path, text)) return;
        if (auto parsed = parse(text)) {
            out = *parsed;
            read = true;
        } else {
            reader.Error(path, "'" + text + "' is not a known name");
        }
    });
    return read;
}

std::optional<IAPItem> ReadItem(EconomyRecordReader& reader, const json& entry, const std::string& where) {
    if (!entry.is_object()) {
        reader.Error(where, "expected an item object; the item is left out");
        return std::nullopt;
    }
    reader.WarnUnknownFields(entry, where, {"androidID", "iOSID", "productKeyType", "productType"});
    // Taken after the unknown-field warning, so a stray field alone does not cost the item its
    // place.
    const int before = reader.ErrorCount();
    IAPItem item;
    reader.Member(entry, "androidID", where, REQUIRED, [&](const json& v, const std::string& p) {
        if (!reader.JsonFieldReader::String(v, p, item.androidID)) return;
        if (item.androidID.empty()) reader.Error(p, "an empty product id");
    });
    // Copied before iOSID is read, so that an authored iOSID replaces it; the other way round the
    // copy would overwrite the authored one.
    item.iOSID = item.androidID;
    reader.String(entry, "iOSID", where, item.iOSID);
    ReadName(reader, entry, "productKeyType", where, ParseProductKeyType, item.productKeyType);
    ReadName(reader, entry, "productType", where, ParseProductType, item.productType);
    // Tested once at the end and not after each field, so one run logs every fault of the item.
    if (reader.ErrorCount() != before) {
        reader.Error(where, "the item is left out");
        return std::nullopt;
    }
    return item;
}

// Items of a key or an id that two items claim are all left out: which one was meant is not known.
void ReadItems(EconomyRecordReader& reader, const json& root, IAPSettings& settings) {
    const json* items = reader.Array(root, "storeItems", "", REQUIRED, IAPSettings::MAX_ITEMS);
    if (!items) return;
    // Two passes: the first counts how many items claim each key and id, the second keeps those
    // whose counts are both 1. A single pass would already have stored the first of a pair when it
    // met the second.
    std::vector<std::pair<IAPItem, std::string>> read;
    std::map<ProductKeyType, int> keys;
    std::map<std::string, int> ids;
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::string where = engine::JsonFieldReader::Index("storeItems", i);
        // Only items that read whole are counted, so a broken entry does not knock out a good one
        // with the same key.
        if (auto item = ReadItem(reader, (*items)[i], where)) {
            ++keys[item->productKeyType];
            ++ids[item->ID()];
            // Must follow the two counts, as the item is moved from here.
            read.emplace_back(std::move(*item), std::move(where));
        }
    }
    for (auto& [item, where] : read) {
        if (keys[item.productKeyType] > 1) {
            reader.Error(where + ".productKeyType", std::string("another item has the key ") +
                                                        ProductKeyTypeName(item.productKeyType) +
                                                        "; every item of that key is left out");
            continue;
        }
        // Counts are not lowered when an item is dropped for its key. With A (key K, id x), B (key
        // K, id y) and C (key L, id x), A and B go for their key, and C goes too because ids[x] is
        // still 2.
        if (ids[item.ID()] > 1) {
            reader.Error(where + ".androidID",
                         "another item has the id '" + item.ID() + "'; every item of that id is left out");
            continue;
        }
        settings.storeItems.push_back(std::move(item));
    }
}

// Sees only the items ReadItems kept, so it must run after it.
bool HasItem(const IAPSettings& settings, ProductKeyType key) {
    for (const IAPItem& item : settings.storeItems)
        if (item.productKeyType == key) return true;
    return false;
}

void ReadDeals(EconomyRecordReader& reader, const json& entry, const std::string& where, IAPStoreOfferData& offer) {
    const json* deals = reader.Array(entry, "powerUps", where, REQUIRED, PU_TYPE_COUNT * 4);
    if (!deals) return;
    for (std::size_t i = 0; i < deals->size(); ++i) {
        const std::string at = engine::JsonFieldReader::Index(engine::JsonFieldReader::Join(where, "powerUps"), i);
        const json& deal = (*deals)[i];
        if (!deal.is_object()) {
            reader.Error(at, "expected a deal object");
            // The error already condemns the whole offer in ReadOffer; the loop goes on only to
            // report the remaining deals.
            continue;
        }
        reader.WarnUnknownFields(deal, at, {"text", "type", "amount"});
        IAPStoreOfferData::PowerUpDeal made;
        reader.Member(deal, "text", at, REQUIRED,
                      [&](const json& v, const std::string& p) { reader.JsonFieldReader::String(v, p, made.text); });
        // A type the game does not know keeps its label and gives nothing (the page logs it).
        reader.Member(deal, "type", at, REQUIRED, [&](const json& v, const std::string& p) {
            std::string text;
            if (!reader.JsonFieldReader::String(v, p, text)) return;
            // No error is raised for an unknown name, so the count in ReadOffer does not rise and
            // the offer stays. Code that uses the type must expect -1.
            made.type = ParsePUType(text).value_or(static_cast<PUType>(-1));
        });
        reader.Int(deal, "amount", at, made.amount, 1, IAPSettings::MAX_POWER_UPS, REQUIRED);
        offer.powerUps.push_back(std::move(made));
    }
}

void ReadStarterPowerUps(EconomyRecordReader& reader, const json& entry, const std::string& where,
                         IAPStoreOfferData& offer) {
    // The same field as in ReadDeals but in another shape: a plain list of type names, with one
    // shared amount in powerUpsAmount.
    const json* types = reader.Array(entry, "powerUps", where, REQUIRED, PU_TYPE_COUNT * 4);
    if (!types) return;
    for (std::size_t i = 0; i < types->size(); ++i) {
        const std::string at = engine::JsonFieldReader::Index(engine::JsonFieldReader::Join(where, "powerUps"), i);
        std::string text;
        if (!reader.JsonFieldReader::String((*types)[i], at, text)) continue;
        // Undefined kinds are skipped when the pack is applied.
        offer.starterPowerUps.push_back(ParsePUType(text).value_or(static_cast<PUType>(-1)));
    }
}

std::optional<IAPStoreOfferData> ReadOffer(EconomyRecordReader& reader, const json& entry, const std::string& where,
                                           const IAPSettings& settings) {
    using Kind = IAPStoreOfferData::Kind;
    if (!entry.is_object()) {
        reader.Error(where, "expected an offer object; the offer is left out");
        return std::nullopt;
    }
    reader.WarnUnknownFields(entry, where,
                             {"node", "kind", "productKey", "coinsAmount", "floatingElementsAmount", "powerUps",
                              "infiniteLifeDuration", "powerUpsAmount", "timerDurationInMinutes"});
    const int before = reader.ErrorCount();
    IAPStoreOfferData offer;
    reader.Member(entry, "node", where, REQUIRED,
                  [&](const json& v, const std::string& p) { reader.JsonFieldReader::String(v, p, offer.node); });
    // The kind decides which other fields are needed. When it cannot be read they are not looked
    // at, which spares the log errors about fields the offer may not need.
    const bool kindRead = ReadName(reader, entry, "kind", where, IAPStoreOfferData::ParseKind, offer.kind);
    if (kindRead && offer.IsPaid()) {
        // Only a starting value; it reaches the offer when ReadName succeeds. Free kinds leave
        // productKey empty.
        ProductKeyType key = ProductKeyType::NoAds;
        if (ReadName(reader, entry, "productKey", where, ParseProductKeyType, key)) {
            offer.productKey = key;
            // An item dropped for a bad field or a doubled key therefore takes its offers with it.
            if (!HasItem(settings, key))
                reader.Error(engine::JsonFieldReader::Join(where, "productKey"),
                             std::string("no usable item of storeItems has the key ") + ProductKeyTypeName(key));
        }
    }
    if (kindRead) {
        // The remaining kinds, PowerUps and NoAds, keep coinsAmount at 0.
        const bool coins = offer.kind == Kind::Currency || offer.kind == Kind::StarterPack ||
                           offer.kind == Kind::MoneyForAds || offer.kind == Kind::FreeCoinsTimer;
        if (coins) reader.Int(entry, "coinsAmount", where, offer.coinsAmount, 1, IAPSettings::MAX_COINS, REQUIRED);
        // Not REQUIRED, unlike the amounts around it: the struct has a default of 10.
        reader.Int(entry, "floatingElementsAmount", where, offer.floatingElementsAmount, 1,
                   IAPSettings::MAX_FLOATING_ELEMENTS);
        switch (offer.kind) {
            case Kind::PowerUps:
                ReadDeals(reader, entry, where, offer);
                break;
            case Kind::StarterPack:
                reader.Int(entry, "infiniteLifeDuration", where, offer.infiniteLifeDuration, 1,
                           IAPSettings::MAX_LIFE_HOURS, REQUIRED);
                // The lower bound is 0 here, while a single deal's amount starts at 1.
                reader.Int(entry, "powerUpsAmount", where, offer.powerUpsAmount, 0, IAPSettings::MAX_POWER_UPS,
                           REQUIRED);
                ReadStarterPowerUps(reader, entry, where, offer);
                break;
            case Kind::FreeCoinsTimer:
                reader.Int(entry, "timerDurationInMinutes", where, offer.timerDurationInMinutes, 1,
                           IAPSettings::MAX_TIMER_MINUTES, REQUIRED);
                break;
            default:
                break;
        }
    }
    if (reader.ErrorCount() != before) {
        reader.Error(where, "the offer" + (offer.node.empty() ? std::string() : " '" + offer.node + "'") +
                                " is left out of the store");
        return std::nullopt;
    }
    return offer;
}

IAPSettings FromRoot(const json& root, EconomyRecordReader& reader) {
    IAPSettings settings;
    reader.WarnUnknownFields(root, "", {"storeItems", "useTestMode", "offers"});
    reader.Bool(root, "useTestMode", "", settings.useTestMode);
    // Must come before the offers, because ReadOffer looks up product keys in settings.storeItems.
    ReadItems(reader, root, settings);
    const json* offers = reader.Array(root, "offers", "", REQUIRED, IAPSettings::MAX_OFFERS);
    // The products already read are still returned when there is no usable list of offers.
    if (!offers) return settings;
    std::set<std::string> nodes;
    for (std::size_t i = 0; i < offers->size(); ++i) {
        const std::string where = engine::JsonFieldReader::Index("offers", i);
        auto offer = ReadOffer(reader, (*offers)[i], where, settings);
        if (!offer) continue;
        // Here the first claim wins, unlike with doubled items: of two whole offers for one card
        // the earlier is kept. An offer ReadOffer rejected never claims its card.
        if (!nodes.insert(offer->node).second) {
            reader.Error(where + ".node", "another offer fills the card '" + offer->node + "'; this one is left out");
            continue;
        }
        settings.offers.push_back(std::move(*offer));
    }
    return settings;
}
}  // namespace

const IAPStoreOfferData* IAPSettings::FindOffer(std::string_view node) const {
    // FromRoot lets each node in once, so the first match is the only one. The pointer holds as
    // long as the offers list is not changed.
    for (const IAPStoreOfferData& offer : offers)
        if (offer.node == node) return &offer;
    return nullptr;
}

IAPSettings IAPSettings::Load() {
    return Load(engine::ContentFolder::Path() / FILE_NAME);
}

IAPSettings IAPSettings::Load(const std::filesystem::path& path) {
    EconomyRecordReader reader(TAG, path.string());
    json root;
    // The caller gets an empty store and no failure signal beyond the log.
    if (!reader.ReadRoot(path, root)) return IAPSettings();
    return FromRoot(root, reader);
}

// Reads the same record from text in memory; fileName only labels the messages.
IAPSettings IAPSettings::Parse(const std::string& text, const std::string& fileName) {
    EconomyRecordReader reader(TAG, fileName);
    json root;
    if (!reader.ParseRoot(text, root)) return IAPSettings();
    return FromRoot(root, reader);
}

}  // namespace curbside
