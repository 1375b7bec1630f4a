#pragma once
// A headless runtime with one root canvas on a screen of the test's size, and short ways to
// place UI objects on it and press the pointer.

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace curbside::test {

class UiTestWorld {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit UiTestWorld(int width = 1080, int height = 1920) {
        engine::Screen::SetSize(width, height);
        root = MakeCanvas("UI", nullptr);
    }

    // A canvas with a scaler (on a root) and a raycaster.
    static engine::GameObject* MakeCanvas(const std::string& name, engine::Transform* parent, int order = 0,
                                          bool overrideSorting = false) {
        auto* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::ui::RectTransform>();
        auto* canvas = object->AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = order;
        canvas->overrideSorting = overrideSorting;
        if (!parent) object->AddComponent<engine::ui::CanvasScaler>();
        object->AddComponent<engine::ui::GraphicRaycaster>();
        if (parent) object->GetComponent<engine::ui::RectTransform>()->Stretch();
        return object;
    }

    // A rectangle with its lower-left corner at (x, y) of its parent, in reference units.
    static engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size) {
        auto* object = engine::GameObject::Create(name, parent->transform());
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return object;
    }

    static engine::ui::Image* Box(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size) {
        return Rect(name, parent, at, size)->AddComponent<engine::ui::Image>();
    }

    void Step(int frames = 1) { runtime.StepFrames(frames, FRAME); }
    // A full press and release at a screen point, a frame each, with the frames after it.
    void Tap(glm::vec2 at) {
        engine::Input::QueueTap(at);
        Step(2);
    }

    engine::Runtime runtime;
    engine::GameObject* root = nullptr;
};

}  // namespace curbside::test
