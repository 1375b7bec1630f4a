/*
 * Builds the options panel on a canvas of its own that outlives scene changes, and hands back its
 * UI_Options. The object's name is the only record that the canvas exists, so a second call looks
 * it up instead of building again. The layout supplies the knobs and buttons, which are looked up
 * by path. The panel comes back hidden, and UI_Menu::Open shows it.
 */
#include "publisher/PublisherMenus.h"

#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "publisher/UI_Options.h"

namespace curbside {

UI_Options* PublisherMenus::Build() {
    // Once the canvas exists the layout is not tried again, even if its first build failed. The
    // panel is expected as the canvas's first child.
    if (engine::GameObject* existing = engine::GameObject::Find(OBJECT_NAME)) {
        engine::Transform* panel = existing->transform()->GetChild(0);
        return panel ? panel->gameObject()->GetComponent<UI_Options>() : nullptr;
    }
    engine::GameObject* canvasObject = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(canvasObject);
    canvasObject->AddComponent<engine::ui::RectTransform>()->Stretch();
    canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = SORTING_ORDER;
    canvasObject->AddComponent<engine::ui::CanvasScaler>()->referenceResolution =
        engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    static constexpr UiLayout::MainButton BUTTONS[] = {{"Haptics/Switch"}, {"Audio/Switch"}, {"Close"}};
    engine::GameObject* panel = UiLayout::Build(OPTIONS_LAYOUT, canvasObject->transform(), BUTTONS);
    if (!panel) {
        engine::Log::Error("[Publisher Menus]: {0} could not be built; there is no options panel.", OPTIONS_LAYOUT);
        return nullptr;
    }
    // Set up while inactive, so that it registers (and hides) with its fields in place.
    panel->SetActive(false);
    auto* options = panel->AddComponent<UI_Options>();
    options->hapticsRound = UiLayout::FindComponent<engine::ui::RectTransform>(panel, "Haptics/Switch/Knob");
    options->soundRound = UiLayout::FindComponent<engine::ui::RectTransform>(panel, "Audio/Switch/Knob");
    // The button listeners hold a weak reference, so a press after the panel is destroyed does
    // nothing instead of using a dead pointer.
    engine::Weak<UI_Options> self(options);
    // A path that the layout lacks is skipped without a log, leaving that one action unbound.
    auto bind = [&](const char* path, void (UI_Options::*action)()) {
        if (auto* button = UiLayout::FindComponent<engine::ui::Button>(panel, path))
            button->AddListener([self, action] {
                if (UI_Options* o = self.Get()) (o->*action)();
            });
    };
    bind("Haptics/Switch", &UI_Options::OnClickHaptic);
    bind("Audio/Switch", &UI_Options::OnClickSound);
    bind("Close", &UI_Options::OnClickClose);
    if (auto* close = UiLayout::FindComponent<engine::ui::Button>(panel, "Close"))
        close->AddListener([self] {
            if (UI_Options* o = self.Get()) o->CloseMenu();
        });
    panel->SetActive(true);  // wakes: registers and hides
    return options;
}

}  // namespace curbside
