#pragma once
// Colour marks on or off: each colour's shape drawn on passengers and buses, for players who
// tell some of the colours apart with difficulty. Stored as the preference "colour_marks"
// (1 on, 0 off); the renderer learns of a change through the listener slot.

#include "core/ui/SettingsToggleButton.h"

#include <functional>

namespace curbside {

class SettingsColourMarksToggleButton final : public SettingsToggleButton {
public:
    static constexpr const char* PREF_KEY = "colour_marks";
    using Listener = std::function<void(bool on)>;

    // One slot: a second listener replaces the first; null empties it.
    static void SetListener(Listener listener) { listenerSlot = std::move(listener); }
    static bool StoredState();
    static void Store(bool on);
    static void ResetStatics();

protected:
    bool ReadState() const override { return StoredState(); }
    void ApplyState(bool state) override;

private:
    static inline Listener listenerSlot;
};

}  // namespace curbside
