/*
 * Keeps the player's currency balances and is reached through static methods that work on one live
 * instance. Initialise links each type to its place in the database, attaches a save record to
 * every currency and only then runs the callbacks that were waiting. Set, Add and Substract all
 * end in Change, which limits the balance, marks the save as needed and informs the currency's
 * listeners. Lookups fail with a logged error until Initialise has finished its setup.
 */
#include "economy/CurrenciesController.h"

#include "core/save/SaveController.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>
#include <climits>
#include <string>

namespace curbside {

ENGINE_REGISTER_STATICS(CurrenciesController);

namespace {
constexpr const char* TAG = "[Currency Syste]";
}

void CurrenciesController::Initialise() {
    // The flag is shared by all controllers, so a second one initialised while the first is live
    // leaves the first in charge.
    if (isInitialised) return;
    instance = this;
    currenciesDatabase.Initialise();
    LinkCurrencies();
    for (Currency& currency : currenciesDatabase.currencies) AttachSave(currency);
    // Set before the callbacks run, because GetCurrency refuses to answer until then and the
    // callbacks may want balances.
    isInitialised = true;
    std::vector<SimpleCallback> waiting;
    // Swapped out first, so each callback runs once and the list being walked cannot change. A
    // callback registered meanwhile runs at once, since isInitialised is already true.
    waiting.swap(onModuleInitialised);
    for (SimpleCallback& callback : waiting)
        if (callback) callback();
}

void CurrenciesController::LinkCurrencies() {
    currenciesLink.clear();
    const auto& list = currenciesDatabase.currencies;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The first entry of a type wins. For a list of types A, B, A the links are A to 0 and B
        // to 1; the entry at 2 is logged and cannot be found by type.
        if (!currenciesLink.emplace(list[i].currencyType, i).second)
            engine::Log::Error("[Currency Syste]: Currency with type {0} added to database twice!", list[i].Name());
    }
}

void CurrenciesController::AttachSave(Currency& currency) {
    CurrencySave* save = AcquireSave(currency.currencyType);
    // The line names the number as stored: one beyond the int range arrives brought within it.
    const bool fits = save->unfitStoredAmount.empty();
    const std::string stored = fits ? std::to_string(save->amount) : save->unfitStoredAmount;
    // The fits test keeps an out-of-range number that was brought to exactly NOT_STORED from
    // passing for a missing balance and earning the default amount.
    if (save->amount == CurrencySave::NOT_STORED && fits) {
        save->amount = currency.defaultAmount;
    } else if (save->amount < 0) {
        // A stored -5 ends here and becomes 0. A negative balance that was also out of range comes
        // here too, and the message shows its original text.
        engine::Log::Error("{0}: The stored balance of {1} is {2}; 0 is used.", TAG, currency.Name(), stored);
        save->amount = 0;
    } else if (!fits) {
        engine::Log::Error(
            "{0}: The stored balance of {1} is {2}, which is no whole number within the range of a "
            "balance; {3} is used.",
            TAG, currency.Name(), stored, save->amount);
    }
    save->unfitStoredAmount.clear();
    currency.SetSave(save);
}

CurrencySave* CurrenciesController::AcquireSave(CurrencyType type) {
    if (auto* saved = SaveController::GetSaveObject<CurrencySave>(CurrencySave::SaveName(type))) return saved;
    engine::Log::Error("{0}: The balance of {1} is not available from the save; it is kept for this run only.", TAG,
                       CurrencyTypeName(type));
    // Each fallback record is allocated on its own, so the pointer given to a currency stays valid
    // when the vector grows. The records last until ResetStatics, beyond OnDestroy.
    unsavedRecords.push_back(std::make_unique<CurrencySave>());
    return unsavedRecords.back().get();
}

void CurrenciesController::InvokeOrSubcrtibe(SimpleCallback callback) {
    if (!callback) return;
    if (isInitialised)
        callback();
    else
        onModuleInitialised.push_back(std::move(callback));
}

Currency* CurrenciesController::GetCurrency(CurrencyType type) {
    if (!isInitialised) {
        engine::Log::Error("{0}: Currencies are not initialised; {1} is not available.", TAG, CurrencyTypeName(type));
        return nullptr;
    }
    auto found = currenciesLink.find(type);
    if (found == currenciesLink.end()) {
        engine::Log::Error("{0}: Currency with type {1} isn't registered!", TAG, CurrencyTypeName(type));
        return nullptr;
    }
    // Points into the database's own list, so the pointer must not be kept past a change to that
    // list or the end of the instance.
    return &instance->currenciesDatabase.currencies[found->second];
}

int CurrenciesController::Get(CurrencyType type) {
    Currency* currency = GetCurrency(type);
    return currency ? currency->Amount() : 0;
}

bool CurrenciesController::HasAmount(CurrencyType type, int amount) {
    Currency* currency = GetCurrency(type);
    // An unavailable currency fails even for an amount of 0, although Get reports 0 for it.
    return currency && currency->Amount() >= amount;
}

void CurrenciesController::Set(CurrencyType type, int amount) {
    // Listeners are told a difference of 0 whatever the change was, even when the balance had to
    // be limited; they must read the new balance themselves.
    Change(type, amount, 0, false);
}

void CurrenciesController::Add(CurrencyType type, int amount) {
    Currency* currency = GetCurrency(type);
    // Summed in 64 bits so the total cannot overflow before it is limited. Adding 1000 to
    // 2147483000 asks for 2147484000, keeps 2147483647 and reports 647.
    if (currency) Change(type, static_cast<std::int64_t>(currency->Amount()) + amount, amount, true);
}

void CurrenciesController::Substract(CurrencyType type, int amount) {
    Currency* currency = GetCurrency(type);
    // There is no check that the balance suffices. Taking 50 from 30 asks for -20, keeps 0, logs
    // an error and reports -30, so callers who must refuse a purchase ask HasAmount first.
    if (currency) Change(type, static_cast<std::int64_t>(currency->Amount()) - amount, -amount, true);
}

// target is the balance asked for; it is brought within 0 and INT_MAX (logged). With
// reportActual the listeners hear the change that was made, which differs from the one asked
// for only when the balance was brought back.
void CurrenciesController::Change(CurrencyType type, std::int64_t target, int reportedDifference, bool reportActual) {
    Currency* currency = GetCurrency(type);
    if (!currency) return;
    std::int64_t kept = std::clamp<std::int64_t>(target, 0, INT_MAX);
    if (kept != target)
        engine::Log::Error("{0}: A balance of {1} was asked for {2}; {3} is kept.", TAG, target, currency->Name(),
                           kept);
    // Read before SetAmount, as the real difference cannot be worked out once the old balance is
    // overwritten.
    const int before = currency->Amount();
    currency->SetAmount(static_cast<int>(kept));
    SaveController::MarkAsSaveIsRequired();
    int difference = reportActual && kept != target ? currency->Amount() - before : reportedDifference;
    currency->InvokeChangeEvent(difference);
}

int CurrenciesController::SubscribeGlobalCallback(Currency::CurrencyChangeDelegate callback) {
    // Needs a live instance, so early callers should wait through InvokeOrSubcrtibe; 0 means that
    // nothing was subscribed.
    if (!callback || !instance) return 0;
    int id = nextGlobalId++;
    auto& links = globalCallbacks[id];
    auto& list = instance->currenciesDatabase.currencies;
    // Every currency gets its own copy of the callback. The index and listener id are kept as a
    // pair because both are needed to remove it again.
    for (std::size_t i = 0; i < list.size(); ++i) links.emplace_back(i, list[i].AddListener(callback));
    return id;
}

void CurrenciesController::UnsubscribeGlobalCallback(int id) {
    auto found = globalCallbacks.find(id);
    if (found == globalCallbacks.end() || !instance) return;
    auto& list = instance->currenciesDatabase.currencies;
    for (auto [index, listenerId] : found->second)
        if (index < list.size()) list[index].RemoveListener(listenerId);
    globalCallbacks.erase(found);
}

CurrenciesDatabase* CurrenciesController::Database() {
    return instance ? &instance->currenciesDatabase : nullptr;
}

std::span<Currency> CurrenciesController::Currencies() {
    if (!instance) return {};
    return instance->currenciesDatabase.currencies;
}

// The records stay in the save; what goes is this object's currencies, which the links point at.
void CurrenciesController::OnDestroy() {
    // A controller that never took charge must not tear down the state of the one that did.
    if (instance != this) return;
    instance = nullptr;
    isInitialised = false;
    currenciesLink.clear();
    // The listeners themselves sit on this object's currencies and go with them, so only the
    // bookkeeping is dropped here.
    globalCallbacks.clear();
}

void CurrenciesController::ResetStatics() {
    instance = nullptr;
    currenciesLink.clear();
    isInitialised = false;
    onModuleInitialised.clear();
    globalCallbacks.clear();
    nextGlobalId = 1;
    unsavedRecords.clear();
}

}  // namespace curbside
