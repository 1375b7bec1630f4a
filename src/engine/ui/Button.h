#pragma once
// A Selectable that calls its listeners when clicked (pressed and released over it).

#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
public:
    using Listener = std::function<void()>;

    // Listeners are called in the order added; returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // What a click does: nothing unless IsInteractable(); listeners may remove themselves.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace engine::ui
