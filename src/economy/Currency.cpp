/*
 * Writes the balance through to the attached save record, keeps the change listeners under ids and
 * registers the flying-coin case, in which a special prefab takes precedence over the plain icon.
 */
#include "economy/Currency.h"

#include "economy/CurrenciesHelper.h"
#include "economy/FloatingCloud.h"

#include <algorithm>

namespace curbside {

void Currency::Initialise() {
    if (!floatingCloud.addToCloud) return;
    FloatingCloudSettings settings = floatingCloud.specialPrefab
                                         ? FloatingCloudSettings(Name(), floatingCloud.specialPrefab)
                                         : FloatingCloudSettings(Name(), icon, {ICON_SIZE, ICON_SIZE});
    settings.SetAudio(floatingCloud.appearAudioClip, floatingCloud.collectAudioClip);
    FloatingCloud::RegisterCase(settings);
}

void Currency::SetAmount(int amount) {
    // Without a record the amount is dropped, and Amount goes on returning 0.
    if (save) save->amount = amount;
}

std::string Currency::AmountFormatted() const {
    return CurrenciesHelper::Format(Amount());
}

int Currency::AddListener(CurrencyChangeDelegate listener) {
    if (!listener) return 0;
    // Ids start at 1 and are not reused, which leaves 0 free to mean "no listener".
    int id = nextListenerId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void Currency::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void Currency::InvokeChangeEvent(int difference) {
    if (listeners.empty()) return;
    // Iterates a copy, since a callback that adds or removes listeners would otherwise invalidate
    // the loop or destroy the function being run.
    const std::vector<Listener> current = listeners;
    for (const Listener& listener : current) listener.callback(*this, difference);
}

}  // namespace curbside
