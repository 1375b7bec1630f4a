/*
 * A click goes through SetIsOn, which stores the value and updates the graphic before calling the
 * listeners in the order they were added.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    const bool changed = value != on;
    SetIsOnWithoutNotify(value);
    if (!changed) return;
    // Ids only grow, so a listener added during these calls has an id of at least last and is not
    // called this time.
    const int last = nextId;
    int done = 0;
    for (;;) {  // as Button::Click: listeners may remove themselves
        auto it = std::find_if(listeners.begin(), listeners.end(), [&](const Entry& e) { return e.id > done; });
        if (it == listeners.end() || it->id >= last) return;
        done = it->id;
        // A copy, so the function outlives its entry if the listener removes itself.
        Listener call = it->listener;
        call(on);
    }
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

int Toggle::AddListener(Listener listener) {
    if (!listener) return 0;
    const int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void Toggle::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsInteractable()) SetIsOn(!on);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(on);
}

}  // namespace engine::ui
