#include "powerups/PUSettings.h"

#include "core/save/SaveController.h"
#include "engine/Log.h"
#include "powerups/PUSave.h"

#include <algorithm>

namespace curbside {

void PUSettings::InitialiseSave() {
    save = SaveController::GetSaveObject<PUSave>(PUSave::SaveName(type));
    if (!save) {
        engine::Log::Error("[Power Ups]: The save has no record for {0}; its count is not kept.", name);
        return;
    }
    if (save->amount == PUSave::NOT_STORED) {
        save->amount = std::clamp(defaultAmount, 0, MAX_AMOUNT);
        return;
    }
    if (save->amount >= 0 && save->amount <= MAX_AMOUNT) return;
    const int clamped = std::clamp(save->amount, 0, MAX_AMOUNT);
    engine::Log::Warning("[Power Ups]: The stored count of {0} ({1}) is out of range; it is set to {2}.", name,
                         save->amount, clamped);
    save->amount = clamped;
}

int PUSettings::Amount() const {
    return save ? save->amount : 0;
}

void PUSettings::SetAmount(int amount) {
    if (!save) return;
    save->amount = std::clamp(amount, 0, MAX_AMOUNT);
    // Counts are a small record of their own; marking keeps a spent or bought unit across a
    // restart even when nothing else changed in the session.
    SaveController::MarkAsSaveIsRequired();
}

}  // namespace curbside
