#pragma once
// Base of the layout groups: places the active children of its object (those without
// ignoreLayout) inside its rectangle less the padding. Layout runs in the UI refresh, before
// rectangles are computed; a group lays out again only when a child, its size or a setting
// changed (MarkDirty; the setters of RectTransform, LayoutElement and Text mark it).

#include "engine/Behaviour.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void MarkDirty() { dirty = true; }
    bool IsDirty() const { return dirty; }
    // Places the children now (the refresh calls it when dirty).
    virtual void Layout() = 0;
    // The size the children need, reference units (for a ContentSizeFitter).
    virtual glm::vec2 PreferredSize() = 0;

    void OnEnable() override { dirty = true; }

protected:
    bool dirty = true;

private:
    friend class UiSystem;
    std::uint64_t signature = 0;  // of the children and size last laid out (the refresh's cheap check)
};

}  // namespace engine::ui
