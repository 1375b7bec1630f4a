#include "engine/ui/UiSystem.h"

#include "engine/BitCast.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>

namespace engine::ui {

namespace {

// Everything of the UI one object carries, found in a single pass over its components (the
// refresh visits every object each frame, so a lookup per kind would cost several casts each).
// The common kinds are told apart by the address of their type's record, which a static build
// has once: no name comparison, no cast; anything else gets one cast to the two bases.
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Selectable* selectable = nullptr;
    Text* text = nullptr;
    Graphic* graphic = nullptr;  // the first one
    // Set when the object has a second graphic; Emit then walks the components again, as only the
    // first is kept here.
    bool moreGraphics = false;
};

template <typename T>
bool Is(const std::type_info& type) {
    // Matches the exact type only: a class derived from T has a record of its own and does not
    // match.
    return &type == &typeid(T);
}

void AddGraphic(Parts& p, Graphic* graphic) {
    if (p.graphic)
        p.moreGraphics = true;
    else
        p.graphic = graphic;
}

// Kinds of component the UI does not look at: passed over without a cast.
bool Ignored(const std::type_info& type) {
    return Is<ScrollRect>(type);
}

Parts Scan(const GameObject& object) {
    Parts p;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        // The dynamic type of the component. A graphic or layout group of a kind not listed below
        // misses the address tests but is still found by the casts at the end.
        const std::type_info& type = typeid(*c);
        if (Is<RectTransform>(type)) {
            p.rect = static_cast<RectTransform*>(c);
        } else if (Is<Image>(type)) {
            AddGraphic(p, static_cast<Image*>(c));
        } else if (Is<Text>(type)) {
            p.text = static_cast<Text*>(c);
            AddGraphic(p, p.text);
        } else if (Is<LayoutElement>(type)) {
            p.element = static_cast<LayoutElement*>(c);
        } else if (Is<Canvas>(type)) {
            p.canvas = static_cast<Canvas*>(c);
        } else if (Is<CanvasGroup>(type)) {
            p.group = static_cast<CanvasGroup*>(c);
        } else if (Is<RectMask2D>(type)) {
            p.mask = static_cast<RectMask2D*>(c);
        } else if (Is<GraphicRaycaster>(type)) {
            p.raycaster = static_cast<GraphicRaycaster*>(c);
        } else if (Is<ContentSizeFitter>(type)) {
            p.fitter = static_cast<ContentSizeFitter*>(c);
        } else if (Is<VerticalLayoutGroup>(type) || Is<GridLayoutGroup>(type)) {
            p.layout = static_cast<LayoutGroup*>(c);
        } else if (Is<Button>(type)) {
            p.selectable = static_cast<Button*>(c);
        } else if (Is<Toggle>(type)) {
            p.selectable = static_cast<Toggle*>(c);
        } else if (Ignored(type)) {
            continue;
        } else if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            AddGraphic(p, graphic);
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(c)) {
            p.layout = layout;
        }
    }
    return p;
}

// What the chain above an object says about it.
struct State {
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    // Starts false, so nothing can be hit until a canvas with an enabled raycaster is met on the
    // way down.
    bool raycaster = false;
    bool clipped = false;
    // Means something only while clipped is true.
    UiRect clip{};
};

// A root canvas, or a canvas under one that sorts on its own, and the entries it drew.
struct Layer {
    Transform* node;
    State state;
    int order;
    // Position in layers when added; it settles ties between equal orders.
    int sequence;
    // Half-open range of this layer's entries in scratch.
    std::size_t begin = 0, end = 0;
};

// One object to lay out. The group and the fitter are null when absent or disabled; rect is never
// null.
struct LayoutWork {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
    RectTransform* rect;
    Text* text;
};

// The last pass only recomputes rectangles, so four passes give at most three rounds of layout.
// Work still open after that is found again by the next Refresh.
constexpr int MAX_LAYOUT_PASSES = 4;

// The registry lasts between frames. The other lists are rebuilt by each Refresh; clearing them
// keeps their capacity, so a steady frame need not grow them.
std::vector<Canvas*> registry;
std::vector<Canvas*> roots;
std::vector<Layer> layers;
std::vector<int> layerOrder;
std::vector<UiSystem::Entry> scratch;
std::vector<UiSystem::Entry> entries;
std::vector<LayoutWork> layoutWork;

// The rectangle relative to its own pivot: size 100 x 40 with pivot (0.5, 0) runs from (-50, 0) to
// (50, 40).
UiRect OwnRect(const RectTransform& rect) {
    return {-rect.pivot() * rect.size(), (glm::vec2(1.0f) - rect.pivot()) * rect.size()};
}

// The result depends on the order of the calls, so the same children in another sibling order give
// another signature.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t FloatBits(float f) {
    return engine::BitCast<std::uint32_t>(f);
}

// What a group's placement depends on besides its settings (which mark it dirty themselves):
// its size, which children there are and whether they are active, their own changes and their
// layout requests.
std::uint64_t Signature(const LayoutGroup& group, const RectTransform& rect) {
    std::uint64_t h = Mix(FloatBits(rect.size().x), FloatBits(rect.size().y));
    const auto& children = group.gameObject()->transform()->Children();
    h = Mix(h, children.size());
    for (Transform* child : children) {
        GameObject* object = child->gameObject();
        // The address stands for the child's identity, so swapping one child for another is
        // noticed even when the count stays the same.
        h = Mix(h, reinterpret_cast<std::uintptr_t>(child));
        h = Mix(h, object->activeSelf() ? 1 : 2);
        const Parts p = Scan(*object);
        if (auto* r = p.rect) h = Mix(h, r->Version());
        if (auto* e = p.element) {
            h = Mix(h, FloatBits(e->preferredHeight()));
            h = Mix(h, e->ignoreLayout ? 3 : 4);
        }
    }
    return h;
}

// The rect must not be null when a layout or fitter is present. An enabled group decides alone,
// and its fitter runs along with it; a fitter without one is checked against its text. A text
// preferring 40 in a rectangle 30 high needs work, and once fitted to 40 it no longer does.
bool NeedsLayout(const Parts& p, std::uint64_t laidOutSignature) {
    if (p.layout && p.layout->enabled())
        return p.layout->IsDirty() || laidOutSignature != Signature(*p.layout, *p.rect);
    if (p.fitter && p.fitter->enabled() && p.text) {
        const glm::vec2 size = p.rect->size();
        if (p.fitter->fitVertical && p.text->preferredHeight() != size.y) return true;
        if (p.fitter->fitHorizontal && p.text->preferredWidth() != size.x) return true;
    }
    return false;
}

// Draw order within a layer: the object, then its children in sibling order. A canvas that sorts
// on its own becomes a layer of its own, drawn when its order comes.
void Emit(Transform* node, State s, bool layerRoot) {
    GameObject* object = node->gameObject();
    if (!object->activeInHierarchy()) return;
    const Parts p = Scan(*object);
    if (p.canvas && !layerRoot) {
        if (!p.canvas->enabled()) return;
        if (p.canvas->overrideSorting) {
            // The state is stored before this object's own group and mask are applied; they are
            // applied once, when the layer is emitted.
            layers.push_back({node, s, p.canvas->sortingOrder, static_cast<int>(layers.size())});
            return;
        }
    }
    if (!p.rect) return;
    // Each canvas decides anew: a nested canvas without an enabled raycaster cannot be hit, even
    // below one that has it.
    if (p.canvas) s.raycaster = p.raycaster && p.raycaster->enabled();
    if (p.group && p.group->enabled()) {
        if (p.group->ignoreParentGroups) {
            s.alpha = p.group->alpha;
            s.blocks = p.group->blocksRaycasts;
            s.interactable = p.group->interactable;
        } else {
            // Alphas multiply down the chain: 0.5 under 0.5 gives 0.25. A flag that is false above
            // stays false unless a group ignores its parents.
            s.alpha *= p.group->alpha;
            s.blocks = s.blocks && p.group->blocksRaycasts;
            s.interactable = s.interactable && p.group->interactable;
        }
    }
    if (p.selectable && p.selectable->enabled()) p.selectable->ApplyTint(s.interactable);
    if (p.mask && p.mask->enabled()) {
        // Done before the graphics are added, so the object's own graphic is clipped too. Nested
        // masks leave just their common area.
        const UiRect r = p.rect->WorldRect();
        s.clip = s.clipped ? s.clip.Intersect(r) : r;
        s.clipped = true;
    }
    if (p.graphic) {
        const float scale = p.rect->WorldMatrix().scale.y;
        auto add = [&](Graphic* graphic) {
            if (!graphic->enabled()) return;
            const bool hittable = graphic->raycastTarget && s.raycaster && s.blocks;
            scratch.push_back({graphic, p.rect->WorldRect(), s.alpha, scale, hittable, s.clipped, s.clip});
        };
        if (!p.moreGraphics) {
            add(p.graphic);
        } else {
            for (const auto& owned : object->Components())
                if (auto* graphic = dynamic_cast<Graphic*>(owned.get())) add(graphic);
        }
    }
    for (Transform* child : node->Children()) Emit(child, s, false);
}

void EmitLayer(std::size_t layerIndex) {
    // Emit may append to layers and move its storage, so the node and state are passed as copies
    // and the layer is looked up again by index afterwards.
    const std::size_t begin = scratch.size();
    Emit(layers[layerIndex].node, layers[layerIndex].state, true);
    layers[layerIndex].begin = begin;
    layers[layerIndex].end = scratch.size();
}

// Layers found while emitting are appended and emitted in turn, so each layer's entries are one
// run of the scratch list; the runs are then copied out in sorting order.
void CollectEntries() {
    layers.clear();
    scratch.clear();
    entries.clear();
    for (Canvas* root : roots)
        layers.push_back({root->transform(), State{}, root->sortingOrder, static_cast<int>(layers.size())});
    // The size is read anew on each turn, because emitting one layer can append others.
    for (std::size_t i = 0; i < layers.size(); ++i) EmitLayer(i);
    layerOrder.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) layerOrder.push_back(static_cast<int>(i));
    // std::sort does not keep the order of equal items, hence the sequence. Orders 0, 10 and 5
    // give the indices 0, 2, 1.
    std::sort(layerOrder.begin(), layerOrder.end(), [](int a, int b) {
        const Layer& x = layers[static_cast<std::size_t>(a)];
        const Layer& y = layers[static_cast<std::size_t>(b)];
        return x.order != y.order ? x.order < y.order : x.sequence < y.sequence;
    });
    for (int index : layerOrder) {
        const Layer& layer = layers[static_cast<std::size_t>(index)];
        entries.insert(entries.end(), scratch.begin() + static_cast<std::ptrdiff_t>(layer.begin),
                       scratch.begin() + static_cast<std::ptrdiff_t>(layer.end));
    }
}

// Needs a fitter. Both preferred sizes are read before either is set; if a new width changes a
// text's preferred height, NeedsLayout sees the difference on the next pass.
void FitSize(const LayoutWork& w) {
    glm::vec2 preferred = w.rect->size();
    if (w.group) {
        preferred = w.group->PreferredSize();
    } else if (w.text) {
        if (w.fitter->fitHorizontal) preferred.x = w.text->preferredWidth();
        if (w.fitter->fitVertical) preferred.y = w.text->preferredHeight();
    }
    if (w.fitter->fitHorizontal) w.rect->SetSizeWithCurrentAnchors(0, preferred.x);
    if (w.fitter->fitVertical) w.rect->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace

ENGINE_REGISTER_STATICS(UiSystem);

void UiSystem::Register(Canvas* canvas) {
    // A canvas listed twice would become two layers and be drawn twice.
    if (canvas && std::find(registry.begin(), registry.end(), canvas) == registry.end()) registry.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(registry, canvas);
}

const std::vector<UiSystem::Entry>& UiSystem::Entries() {
    return entries;
}

void UiSystem::ResetStatics() {
    registry.clear();
    roots.clear();
    layers.clear();
    layerOrder.clear();
    scratch.clear();
    entries.clear();
    layoutWork.clear();
}

// Rectangles top-down; layout where something changed, deepest groups first (a list's items
// know their size before the list stacks them), then the rectangles again, until calm.
void UiSystem::Refresh() {
    roots.clear();
    for (Canvas* c : registry)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);

    // The lambda receives itself as self in order to recurse. An inactive object, a disabled
    // canvas or an object without a RectTransform ends the walk for everything below it.
    auto computeTree = [](auto& self, Transform* node, const RectTransform& parent) -> void {
        GameObject* object = node->gameObject();
        if (!object->activeInHierarchy()) return;
        const Parts p = Scan(*object);
        if (!p.rect || (p.canvas && !p.canvas->enabled())) return;
        p.rect->Compute(parent.world, OwnRect(parent), parent.world.scale.y);
        // Parents are queued before their children, which is what lets the reverse walk below
        // start with the deepest.
        if (NeedsLayout(p, p.layout ? p.layout->signature : 0))
            layoutWork.push_back({p.layout && p.layout->enabled() ? p.layout : nullptr,
                                  p.fitter && p.fitter->enabled() ? p.fitter : nullptr, p.rect, p.text});
        for (Transform* child : node->Children()) self(self, child, *p.rect);
    };

    for (int pass = 1;; ++pass) {
        layoutWork.clear();
        for (Canvas* root : roots) {
            RectTransform* rect = root->rectTransform();
            if (!rect) continue;
            rect->RecomputeNow();
            const Parts p = Scan(*root->gameObject());
            if (NeedsLayout(p, p.layout ? p.layout->signature : 0))
                layoutWork.push_back({p.layout && p.layout->enabled() ? p.layout : nullptr,
                                      p.fitter && p.fitter->enabled() ? p.fitter : nullptr, rect, p.text});
            for (Transform* child : root->transform()->Children()) computeTree(computeTree, child, *rect);
        }
        if (layoutWork.empty() || pass == MAX_LAYOUT_PASSES) break;
        for (auto it = layoutWork.rbegin(); it != layoutWork.rend(); ++it) {
            // The fitter goes first, because the group places its children inside the size it
            // sets.
            if (it->fitter) FitSize(*it);
            if (!it->group) continue;
            it->group->Layout();
            it->group->dirty = false;
            // Taken after Layout, which may change the children the signature covers; taken
            // earlier, it would not match and the group would be laid out again. If a parent group
            // resizes this one later in the round, the mismatch queues it for the next pass.
            it->group->signature = Signature(*it->group, *it->rect);
        }
    }
    CollectEntries();
}

// Uses the graphic pointers stored by the last Refresh, so those graphics must still exist.
void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    for (const Entry& e : entries) {
        // Skipped for drawing only; the entry stays in Entries().
        if (e.alpha <= 0.0f) continue;
        if (e.clipped) {
            // Only a graphic wholly outside its clip is dropped; a partly visible one is passed on
            // with its full rectangle and the clip.
            const UiRect visible = e.rect.Intersect(e.clip);
            if (visible.width() <= 0 || visible.height() <= 0) continue;  // scrolled out of view
        }
        list.SetState(0, e.clipped, e.clip);
        e.graphic->Populate(list, e.rect, e.alpha, e.scale);
    }
}

}  // namespace engine::ui
