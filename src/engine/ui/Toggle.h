#pragma once
// An on/off control: a click flips isOn and tells the listeners; graphic (a check mark) shows
// while on. SetIsOnWithoutNotify sets it quietly (at start-up, from a stored preference).

#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace engine::ui {

class Graphic;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    using Listener = std::function<void(bool)>;

    Graphic* graphic = nullptr;

    bool isOn() const { return on; }
    void SetIsOn(bool value);  // tells the listeners when it changes
    void SetIsOnWithoutNotify(bool value);
    int AddListener(Listener listener);
    void RemoveListener(int id);

    void OnPointerClick(const PointerEventData& data) override;

private:
    void ShowGraphic();
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
    bool on = false;
};

}  // namespace engine::ui
