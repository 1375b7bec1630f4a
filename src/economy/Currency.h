#pragma once
// One currency: its authored record, its live balance (the save record attached at
// initialisation) and the listeners told about every change of it.

#include "economy/CurrencySave.h"
#include "economy/CurrencyType.h"
#include "economy/FloatingCloudCase.h"

#include <functional>
#include <string>
#include <vector>

namespace curbside {

class Currency {
public:
    using Save = CurrencySave;
    static constexpr float ICON_SIZE = 100;  // of the element a plain icon flies as
    // The currency and how much its balance changed (0 for a Set).
    using CurrencyChangeDelegate = std::function<void(Currency& currency, int difference)>;

    // Authored.
    CurrencyType currencyType = CurrencyType::Coins;
    int defaultAmount = 0;
    std::string icon;  // the name of the icon the balance panels show and the coins fly as
    bool displayAlways = false;
    FloatingCloudCase floatingCloud;

    // Registers this currency's flying-coin case (named after the type, "Coins") when it has one.
    void Initialise();

    CurrencyType Type() const { return currencyType; }
    const char* Name() const { return CurrencyTypeName(currencyType); }

    // The balance in the attached record (0 without one). Setting it neither tells the
    // listeners nor marks the save: CurrenciesController does both.
    int Amount() const { return save ? save->amount : 0; }
    void SetAmount(int amount);
    std::string AmountFormatted() const;

    // Returns an id for RemoveListener; an empty callback gives 0.
    int AddListener(CurrencyChangeDelegate listener);
    void RemoveListener(int id);
    bool HasListeners() const { return !listeners.empty(); }
    // Tells every listener, in the order they subscribed; one that subscribes or unsubscribes
    // meanwhile takes effect from the next change.
    void InvokeChangeEvent(int difference);

    void SetSave(Save* record) { save = record; }
    Save* GetSave() const { return save; }

private:
    struct Listener {
        int id;
        CurrencyChangeDelegate callback;
    };

    Save* save = nullptr;
    std::vector<Listener> listeners;
    int nextListenerId = 1;
};

}  // namespace curbside
