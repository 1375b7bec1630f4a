#pragma once
// The UI's per-frame work, in one place: Refresh lays out the dirty groups and computes every
// rectangle of the enabled canvases, in draw order, into one flat list (the draw order the hit
// test walks backwards); BuildDrawList turns that list into the renderer's draw list. Both are
// cheap when nothing changed (text keeps its placed glyphs) and allocate nothing in a steady
// frame. The event system refreshes before hit-testing; the renderer before drawing.

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGeometry.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

class UiSystem {
public:
    struct Entry {
        Graphic* graphic;
        UiRect rect;        // pixels
        float alpha;        // product of the CanvasGroups above
        float scale;        // pixels per reference unit
        bool hittable;      // raycastTarget, under a raycaster, groups block
        bool clipped;
        UiRect clip;
    };

    static void Refresh();
    static void BuildDrawList(UiDrawList& list);
    // The flat list of the last refresh, bottom-most first.
    static const std::vector<Entry>& Entries();
    // Canvases register themselves when enabled.
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
    static void ResetStatics();
};

}  // namespace engine::ui
