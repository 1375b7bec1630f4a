/*
 * Owns the single root object that carries the banner, the notice and the card, and supplies the
 * building blocks for their layers. Build creates the root once, marks it to outlast scene loads
 * and adds the three views as children. The handles are weak, so the accessors return null once an
 * object is gone, and Build then makes a new root.
 */
#include "publisher/AdViews.h"

#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "publisher/AdBannerView.h"
#include "publisher/AdCardView.h"
#include "publisher/CoffeeBreakView.h"

namespace curbside {

ENGINE_REGISTER_STATICS(AdViews);

namespace {
engine::Weak<engine::GameObject> root;
engine::Weak<AdCardView> card;
engine::Weak<AdBannerView> banner;
engine::Weak<CoffeeBreakView> notice;
}  // namespace

engine::GameObject* AdViews::Build() {
    if (engine::GameObject* existing = root.Get()) return existing;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    object->AddComponent<engine::ui::RectTransform>();
    object->AddComponent<engine::ui::Canvas>()->sortingOrder = BANNER_SORTING_ORDER;
    object->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    root = object;
    // Sibling order matches the layers' order, so that ties could never swap them.
    banner = AdBannerView::Create(object->transform());
    notice = CoffeeBreakView::Create(object->transform());
    card = AdCardView::Create(object->transform());
    return object;
}

engine::GameObject* AdViews::Root() {
    return root.Get();
}
AdCardView* AdViews::Card() {
    return card.Get();
}
AdBannerView* AdViews::Banner() {
    return banner.Get();
}
CoffeeBreakView* AdViews::Notice() {
    return notice.Get();
}

engine::GameObject* AdViews::CreateLayer(const char* name, engine::Transform* parent, int sortingOrder) {
    engine::GameObject* layer = engine::GameObject::Create(name, parent);
    layer->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = layer->AddComponent<engine::ui::Canvas>();
    // Without its own sorting, a nested canvas would follow the root canvas, which sits at the
    // banner's order of 1000.
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    // Only the canvas starts off; the raycaster and the group keep their defaults until a view
    // changes them.
    canvas->SetEnabled(false);
    layer->AddComponent<engine::ui::GraphicRaycaster>();
    layer->AddComponent<engine::ui::CanvasGroup>();
    return layer;
}

// The image goes on the layer object itself, so the layer's children draw over it and get presses
// first.
void AdViews::AddBackdrop(engine::GameObject& layer, const glm::vec4& colour) {
    auto* backdrop = layer.AddComponent<engine::ui::Image>();
    backdrop->SetColor(colour);
    backdrop->raycastTarget = true;
}

// Null tells the caller to build its own plain view, as AdCardView does with BuildPlainCard.
engine::GameObject* AdViews::BuildLayout(const char* fileName, engine::Transform* parent,
                                         std::span<const UiLayoutCheck::MainButton> mainButtons) {
    engine::GameObject* built = UiLayout::Build(fileName, parent, mainButtons);
    if (!built) engine::Log::Error("[Ad Views]: {0} could not be built; a plain view stands in.", fileName);
    return built;
}

// Only the handles are dropped; the objects themselves are not destroyed here.
void AdViews::ResetStatics() {
    root.Reset();
    card.Reset();
    banner.Reset();
    notice.Reset();
}

}  // namespace curbside
