/*
 * Works out, without drawing a frame, whether a press at a button's centre would reach it.
 * WhyNotPressable first rules out what the components alone decide, then sends Walk through the
 * tree on a canvas of the reference size. Walk records the button's rectangle and the graphics
 * that take presses; the top one at the centre is then traced to its click handler, which must be
 * the button.
 */
#include "core/ui/UiLayoutCheck.h"

#include "core/ui/UiLayout.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <glm/vec3.hpp>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace curbside {

namespace {
using engine::GameObject;
using engine::ui::UiAffine;
using engine::ui::UiRect;

// Where an object's children are placed: the rectangle math of the kit's RectTransform, done on
// a canvas of the reference size instead of the screen of the moment.
struct Frame {
    // The scale lives in world alone; size stays unscaled, because children resolve their anchors
    // against the unscaled rectangle.
    UiAffine world;
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.0f};
};

// The walked state of the target button. shown stays false if the walk never meets it.
struct Placed {
    const GameObject* object = nullptr;
    UiRect rect;
    UiRect clip;
    bool shown = false;
};

// A graphic that can take a press. sortKey comes from the nearest canvas that overrides sorting,
// order from the position in the walk.
struct Hit {
    const GameObject* object = nullptr;
    UiRect rect;
    UiRect clip;
    int sortKey = 0;
    int order = 0;
};

// The rectangle around its own pivot: size (100, 40) with pivot (0.5, 0.5) runs from (-50, -20) to
// (50, 20).
UiRect OwnRect(glm::vec2 pivot, glm::vec2 size) {
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

// Returns the frame for the object's children and puts its rectangle, in canvas units, in rectOut.
// On a 1080 x 1920 parent with pivot 0, anchors at (1, 1), pivot 0.5, position (-60, -60) and size
// 100 put the pivot at (1020, 1860), so the rectangle spans 970 to 1070 by 1810 to 1910.
Frame Place(const Frame& parent, const GameObject& object, UiRect& rectOut) {
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    const glm::vec2 anchorMin = rect ? rect->anchorMin() : glm::vec2(0.5f);
    const glm::vec2 anchorMax = rect ? rect->anchorMax() : glm::vec2(0.5f);
    const glm::vec2 pivot = rect ? rect->pivot() : glm::vec2(0.5f);
    const glm::vec2 position = rect ? rect->anchoredPosition() : glm::vec2(0.0f);
    const glm::vec2 sizeDelta = rect ? rect->sizeDelta() : glm::vec2(100.0f);
    const UiRect parentLocal = OwnRect(parent.pivot, parent.size);
    const glm::vec2 boxMin = parentLocal.min + anchorMin * parent.size;
    const glm::vec2 boxMax = parentLocal.min + anchorMax * parent.size;
    Frame frame;
    // Equal anchors give an empty box and sizeDelta is the whole size; with stretched anchors it
    // is added to the span between them.
    frame.size = (boxMax - boxMin) + sizeDelta;
    frame.pivot = pivot;
    const glm::vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + position;
    const glm::vec3 scale = object.transform()->localScale();
    frame.world = parent.world.Then(UiAffine{{scale.x, scale.y}, pivotAt});
    rectOut = frame.world.Apply(OwnRect(pivot, frame.size));
    return frame;
}

// Walks the tree in draw order (a parent before its children, later siblings over earlier
// ones), keeping what takes presses and where the button is.
class Walk {
public:
    Walk(const GameObject* target, const GameObject* shownBy) : target(target), shownBy(shownBy) {}

    // raycaster: whether the nearest canvas above has an input raycaster (the UI root's does).
    void Node(const GameObject& object, const Frame& parent, bool shown, bool blocks, bool raycaster, UiRect clip,
              int sortKey) {
        UiRect rect;
        const Frame frame = Place(parent, object, rect);
        if (const auto* canvas = object.GetComponent<engine::ui::Canvas>()) {
            // A disabled canvas hides everything below it, as shown is passed down and no child
            // can turn it back on.
            shown = shown && canvas->enabled();
            const auto* caster = object.GetComponent<engine::ui::GraphicRaycaster>();
            // A nested canvas replaces the inherited value: without an enabled raycaster of its
            // own, its graphics take no presses even if the root has one.
            raycaster = caster && caster->enabled();
            if (canvas->overrideSorting) sortKey = canvas->sortingOrder;
        }
        // A group can only narrow what it inherits, unless it ignores its parents; then its own
        // blocksRaycasts alone decides.
        if (const auto* group = object.GetComponent<engine::ui::CanvasGroup>(); group && group->enabled())
            blocks = (group->ignoreParentGroups ? true : blocks) && group->blocksRaycasts;
        // clip is passed by value, so a mask cuts this object and its descendants but not its
        // siblings.
        if (const auto* mask = object.GetComponent<engine::ui::RectMask2D>(); mask && mask->enabled())
            clip = clip.Intersect(rect);
        // Recorded before the children are walked and whether or not it is shown, so the caller
        // can tell a hidden button from the other failures.
        if (&object == target) button = {&object, rect, clip, shown};
        const auto* graphic = object.GetComponent<engine::ui::Graphic>();
        if (shown && blocks && raycaster && graphic && graphic->enabled() && graphic->raycastTarget)
            hits.push_back({&object, rect, clip, sortKey, order});
        // Counts objects without a graphic too; only the relative order matters, and children
        // always get higher numbers than their parent.
        ++order;
        for (engine::Transform* child : object.transform()->Children()) {
            const GameObject& next = *child->gameObject();
            // An inactive child is still walked, as not shown. The shownBy node passes despite its
            // own inactive flag, though not if something above it is hidden.
            Node(next, frame, shown && (next.activeSelf() || &next == shownBy), blocks, raycaster, clip, sortKey);
        }
    }

    // The top-most graphic that takes a press at point, or null.
    const Hit* TopAt(glm::vec2 point) const {
        const Hit* top = nullptr;
        for (const Hit& hit : hits) {
            if (!hit.rect.Contains(point) || !hit.clip.Contains(point)) continue;
            // The sort key is compared first and the walk order only breaks ties: key 5, order 2
            // beats key 0, order 9. The pointer refers into hits, so it holds only while the walk
            // exists.
            if (!top || std::tie(hit.sortKey, hit.order) > std::tie(top->sortKey, top->order)) top = &hit;
        }
        return top;
    }

    Placed button;

private:
    const GameObject* target;
    const GameObject* shownBy;
    std::vector<Hit> hits;
    int order = 0;
};

// What a press on object clicks: the nearest enabled click handler up its chain.
const engine::Component* ClickHandlerOf(const GameObject* object) {
    // The climb starts at the pressed object itself, so a press on an icon inside a button reaches
    // the button. It does not stop at the layout's root.
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (const auto& owned : t->gameObject()->Components()) {
            const engine::Behaviour* b = owned->AsBehaviour();
            if (b && b->enabled() && dynamic_cast<const engine::ui::IPointerClickHandler*>(b)) return b;
        }
    return nullptr;
}

// Reads interactable from the node up to and including root. Disabled groups are skipped, and one
// that ignores its parents ends the climb after its own value is checked.
bool GroupsAllowPresses(const GameObject& node, const GameObject& root) {
    for (const engine::Transform* t = node.transform(); t; t = t->parent()) {
        const auto* group = t->gameObject()->GetComponent<engine::ui::CanvasGroup>();
        if (group && group->enabled()) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) break;
        }
        if (t->gameObject() == &root) break;
    }
    return true;
}

// A layout group above the button, or a size fitter on its chain, places it at run time: where
// the file put it says nothing then.
bool PlacedByLayout(const GameObject& node, const GameObject& root) {
    // A size fitter on the node itself counts, but a layout group there does not: it arranges the
    // children, not the node.
    if (node.GetComponent<engine::ui::ContentSizeFitter>()) return true;
    for (const engine::Transform* t = node.transform()->parent(); t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        if (object->GetComponent<engine::ui::LayoutGroup>() || object->GetComponent<engine::ui::ContentSizeFitter>())
            return true;
        if (object == &root) break;
    }
    return false;
}
}  // namespace

std::string UiLayoutCheck::WhyNotPressable(GameObject* root, const MainButton& main) {
    const std::string name(main.path);
    // An empty path is refused here, because Find would return the root for it.
    GameObject* node = root && !main.path.empty() ? UiLayout::Find(root, main.path) : nullptr;
    if (!node) return name + ": no such node";
    const auto* button = node->GetComponent<engine::ui::Button>();
    if (!button) return name + ": the node has no button";
    if (!button->enabled() || !button->interactable) return name + ": the button is not interactable";
    if (!GroupsAllowPresses(*node, *root)) return name + ": a group above it refuses presses";
    if (PlacedByLayout(*node, *root)) return name + ": a layout group places it, not the file";
    // An empty or unknown shownBy gives null, which matches no child, so every active flag then
    // counts.
    const GameObject* shownBy = main.shownBy.empty() ? nullptr : UiLayout::Find(root, main.shownBy);

    Frame canvas;
    // The pivot stays at zero, so the canvas runs from (0, 0) to the reference size, which the
    // bounds test below relies on.
    canvas.size = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    Walk walk(node, shownBy);
    // The clip starts as wide as floats allow, so only masks narrow it. The root's own active flag
    // is not read, only those of its descendants.
    walk.Node(*root, canvas, true, true, true,
              UiRect{glm::vec2(-std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::max())}, 0);
    const Placed& placed = walk.button;
    if (!placed.shown) return name + ": it or a node above it is hidden";
    const UiRect rect = placed.rect;
    // Measured after scaling: a button 100 wide at scale 0.3 is 30 and fails the minimum of 40.
    if (rect.width() < MIN_BUTTON_SIZE || rect.height() < MIN_BUTTON_SIZE) return name + ": too small to press";
    // Leaves half a unit for rounding: a right edge at 1080.4 passes, one at 1080.6 does not.
    constexpr float SLACK = 0.5f;
    if (rect.min.x < -SLACK || rect.min.y < -SLACK || rect.max.x > canvas.size.x + SLACK ||
        rect.max.y > canvas.size.y + SLACK)
        return name + ": it lies outside the screen";
    const glm::vec2 centre = rect.center();
    if (!placed.clip.Contains(centre)) return name + ": a mask above it cuts it away";
    // Only the centre is tested, so a graphic overlapping just an edge of the button does not fail
    // it.
    const Hit* top = walk.TopAt(centre);
    if (!top) return name + ": nothing at its centre takes a press";
    // The top graphic may be the button's own or one of its children's, as long as its nearest
    // click handler is this button.
    if (ClickHandlerOf(top->object) != button) return name + ": a press at its centre goes to " + top->object->name();
    return {};
}

}  // namespace curbside
