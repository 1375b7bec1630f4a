#pragma once
// The authored currencies, read from content/currencies.json. A file that is missing or wrong
// is reported (file and field) and coins still work: a bad field keeps its default, a bad entry
// is left out, and coins with the defaults are added when no valid entry names them.

#include "economy/Currency.h"

#include <filesystem>
#include <string>
#include <vector>

namespace curbside {

class EconomyRecordReader;

class CurrenciesDatabase {
public:
    static constexpr const char* FILE_NAME = "currencies.json";
    static constexpr std::size_t MAX_CURRENCIES = 16;

    std::vector<Currency> currencies;

    // Initialises every currency in order (each registers its flying-coin case).
    void Initialise();

    // One currency, coins, with the record's defaults.
    static CurrenciesDatabase Defaults();
    static CurrenciesDatabase Load();  // from the content folder
    static CurrenciesDatabase Load(const std::filesystem::path& path);
    static CurrenciesDatabase Parse(const std::string& text, const std::string& fileName);

private:
    static CurrenciesDatabase FromRoot(const nlohmann::json& root, EconomyRecordReader& reader);
    static bool ReadCurrency(const nlohmann::json& entry, const std::string& where, EconomyRecordReader& reader,
                             Currency& out);
    static void ReadFloatingCloud(const nlohmann::json& entry, const std::string& where, EconomyRecordReader& reader,
                                  FloatingCloudCase& out);
    static void EnsureCoins(CurrenciesDatabase& database, const std::string& fileName);
};

}  // namespace curbside
