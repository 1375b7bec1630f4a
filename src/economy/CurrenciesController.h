#pragma once
// Coins and any other currency: the balances kept in the save, changed only through the static
// operations here, each of which marks the save and tells the currency's listeners.
//
// A balance stays within 0 and the largest int: spending more than the balance (callers check
// HasAmount first) or a stored balance below zero is logged and brought to 0, so a negative
// number never reaches the file, where -1 would read back as "never stored".

#include "core/tween/Callbacks.h"
#include "economy/CurrenciesDatabase.h"
#include "economy/Currency.h"
#include "engine/Behaviour.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace curbside {

class CurrenciesController : public engine::Behaviour {
public:
    CurrenciesDatabase currenciesDatabase;  // authored; set before Initialise

    // Links the currencies, attaches their save records and tells the waiting callbacks. Runs
    // once; a second call does nothing. The save must be loaded first.
    void Initialise();

    static bool IsInitialised() { return isInitialised; }
    // Runs the callback now when initialised, else once initialisation is done.
    static void InvokeOrSubcrtibe(SimpleCallback callback);

    static int Get(CurrencyType type);
    static bool HasAmount(CurrencyType type, int amount);
    static Currency* GetCurrency(CurrencyType type);  // null (logged) when not in the database
    static void Set(CurrencyType type, int amount);
    static void Add(CurrencyType type, int amount);
    static void Substract(CurrencyType type, int amount);

    // Adds the callback to every currency; returns the id UnsubscribeGlobalCallback takes.
    static int SubscribeGlobalCallback(Currency::CurrencyChangeDelegate callback);
    static void UnsubscribeGlobalCallback(int id);

    static CurrenciesDatabase* Database();
    static std::span<Currency> Currencies();  // empty until initialised

    void OnDestroy() override;
    static void ResetStatics();

private:
    void LinkCurrencies();
    static void AttachSave(Currency& currency);
    static CurrencySave* AcquireSave(CurrencyType type);
    static void Change(CurrencyType type, std::int64_t target, int reportedDifference, bool reportActual);

    static inline CurrenciesController* instance = nullptr;
    static inline std::map<CurrencyType, std::size_t> currenciesLink;
    static inline bool isInitialised = false;
    static inline std::vector<SimpleCallback> onModuleInitialised;
    // Global id -> (currency index, that currency's listener id).
    static inline std::map<int, std::vector<std::pair<std::size_t, int>>> globalCallbacks;
    static inline int nextGlobalId = 1;
    // Records of this run alone, for when the save cannot give one (logged).
    static inline std::vector<std::unique_ptr<CurrencySave>> unsavedRecords;
};

}  // namespace curbside
