#include "engine/ui/Button.h"

#include <algorithm>

namespace engine::ui {

int Button::AddListener(Listener listener) {
    if (!listener) return 0;
    const int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void Button::RemoveAllListeners() {
    listeners.clear();
}

// A listener may remove itself or others, add more, or destroy the button's page: each call
// looks the next listener up again by id, and one added during the click waits for the next.
void Button::Click() {
    if (!IsInteractable()) return;
    const int last = nextId;
    int done = 0;
    for (;;) {
        auto it = std::find_if(listeners.begin(), listeners.end(), [&](const Entry& e) { return e.id > done; });
        if (it == listeners.end() || it->id >= last) return;
        done = it->id;
        Listener call = it->listener;
        call();
    }
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    Click();
}

}  // namespace engine::ui
