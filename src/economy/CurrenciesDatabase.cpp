/*
 * Turns the authored JSON into a list of currencies, reporting problems through an
 * EconomyRecordReader that carries the file name. Load and Parse differ only in where the text
 * comes from: both hand the root to FromRoot and then let EnsureCoins fill a gap, while an
 * unreadable root goes straight to Defaults. Either way the result holds Coins. Registering the
 * flying-coin cases is left to Initialise, a separate call on the finished list.
 */
#include "economy/CurrenciesDatabase.h"

#include "economy/EconomyRecordReader.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <climits>

namespace curbside {

namespace {
constexpr const char* TAG = "[Currency Syste]";

// Shared by Defaults and EnsureCoins, so coins are the same whether the file or just their entry
// is unusable. The starting balance stays at the record's 0.
Currency DefaultCoins() {
    Currency coins;
    coins.currencyType = CurrencyType::Coins;
    coins.icon = "coin";
    coins.displayAlways = true;
    return coins;
}
}  // namespace

void CurrenciesDatabase::Initialise() {
    for (Currency& currency : currencies) currency.Initialise();
}

CurrenciesDatabase CurrenciesDatabase::Defaults() {
    CurrenciesDatabase database;
    database.currencies.push_back(DefaultCoins());
    return database;
}

CurrenciesDatabase CurrenciesDatabase::Load() {
    return Load(engine::ContentFolder::Path() / FILE_NAME);
}

CurrenciesDatabase CurrenciesDatabase::Load(const std::filesystem::path& path) {
    EconomyRecordReader reader(TAG, path.string());
    nlohmann::json root;
    if (!reader.ReadRoot(path, root)) return Defaults();
    CurrenciesDatabase database = FromRoot(root, reader);
    EnsureCoins(database, path.string());
    return database;
}

CurrenciesDatabase CurrenciesDatabase::Parse(const std::string& text, const std::string& fileName) {
    EconomyRecordReader reader(TAG, fileName);
    nlohmann::json root;
    if (!reader.ParseRoot(text, root)) return Defaults();
    CurrenciesDatabase database = FromRoot(root, reader);
    EnsureCoins(database, fileName);
    return database;
}

CurrenciesDatabase CurrenciesDatabase::FromRoot(const nlohmann::json& root, EconomyRecordReader& reader) {
    CurrenciesDatabase database;
    reader.WarnUnknownFields(root, "", {"currencies"});
    auto list = root.find("currencies");
    // A failure of the whole list returns an empty database, not Defaults; EnsureCoins in the
    // caller then adds the coins.
    if (list == root.end() || !list->is_array()) {
        reader.Error("currencies", list == root.end() ? "missing field" : "expected a list");
        return database;
    }
    // 16 entries are read; with 17 the whole list is refused, not just the surplus.
    if (list->size() > MAX_CURRENCIES) {
        reader.Error("currencies", "more than " + std::to_string(MAX_CURRENCIES) + " entries");
        return database;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A fresh record for every entry, so values from one entry cannot leak into the next and a
        // rejected entry leaves nothing behind.
        Currency currency;
        std::string where = "currencies[" + std::to_string(i) + "]";
        if (ReadCurrency((*list)[i], where, reader, currency)) database.currencies.push_back(std::move(currency));
    }
    return database;
}

bool CurrenciesDatabase::ReadCurrency(const nlohmann::json& entry, const std::string& where,
                                      EconomyRecordReader& reader, Currency& out) {
    // Only a non-object entry or an unusable type rejects the currency. The results of the other
    // field reads are not looked at, so trouble there does not drop it.
    if (!entry.is_object()) {
        reader.Error(where, "expected an object; the entry is left out");
        return false;
    }
    // These names must match the fields read below; one read but not listed here would be reported
    // as unknown.
    reader.WarnUnknownFields(entry, where, {"currencyType", "defaultAmount", "icon", "displayAlways", "floatingCloud"});
    auto type = entry.find("currencyType");
    std::optional<CurrencyType> parsed;
    // The type may be text or an integer: "Coins", "0" and 0 all give Coins, while 1, 0.0 or true
    // leave parsed empty.
    if (type != entry.end() && type->is_string()) parsed = ParseCurrencyType(type->get_ref<const std::string&>());
    if (type != entry.end() && type->is_number_integer()) parsed = CurrencyTypeFromNumber(type->get<long long>());
    if (!parsed) {
        reader.Error(EconomyRecordReader::Join(where, "currencyType"),
                     type == entry.end() ? "missing field; the entry is left out"
                                         : "not a currency type (Coins); the entry is left out");
        return false;
    }
    out.currencyType = *parsed;
    // The range starts at 0 because a default of -1 would be stored as CurrencySave::NOT_STORED
    // and taken for a balance never saved.
    reader.Int(entry, "defaultAmount", where, out.defaultAmount, 0, INT_MAX);
    reader.String(entry, "icon", where, out.icon);
    reader.Bool(entry, "displayAlways", where, out.displayAlways);
    ReadFloatingCloud(entry, where, reader, out.floatingCloud);
    return true;
}

void CurrenciesDatabase::ReadFloatingCloud(const nlohmann::json& entry, const std::string& where,
                                           EconomyRecordReader& reader, FloatingCloudCase& out) {
    auto cloud = entry.find("floatingCloud");
    // The block is optional, so its absence is not reported. Only addToCloud is read from it; the
    // prefab and audio clips keep their defaults.
    if (cloud == entry.end()) return;
    std::string path = EconomyRecordReader::Join(where, "floatingCloud");
    if (!cloud->is_object()) {
        reader.Error(path, "expected an object");
        return;
    }
    reader.WarnUnknownFields(*cloud, path, {"addToCloud"});
    reader.Bool(*cloud, "addToCloud", path, out.addToCloud);
}

// Adds coins at the end, leaving the entries already read where they are. A list whose only entry
// has the type "Gems" comes here empty and leaves with default coins.
void CurrenciesDatabase::EnsureCoins(CurrenciesDatabase& database, const std::string& fileName) {
    bool hasCoins = std::any_of(database.currencies.begin(), database.currencies.end(),
                                [](const Currency& c) { return c.currencyType == CurrencyType::Coins; });
    if (hasCoins) return;
    engine::Log::Error("{0}: {1}: no valid entry for Coins; coins are used with the defaults.", TAG, fileName);
    database.currencies.push_back(DefaultCoins());
}

}  // namespace curbside
