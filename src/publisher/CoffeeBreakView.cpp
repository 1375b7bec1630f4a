/*
 * Shows a fallback notice by polling. Create builds a layer with a backdrop and either the layout
 * file's content or plain text; LateUpdate then compares ShouldShow with the shown flag and calls
 * SetShown on a change, so each change starts one fade.
 */
#include "publisher/CoffeeBreakView.h"

#include "core/tween/Tween.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/AdViews.h"
#include "publisher/CoffeeBreak.h"

namespace curbside {

namespace {
constexpr glm::vec4 DIM{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 0.6f};

engine::GameObject* BuildPlainNotice(engine::Transform* parent) {
    engine::GameObject* notice = engine::GameObject::Create("Notice", parent);
    notice->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* text = notice->AddComponent<engine::ui::Text>();
    text->SetText("Coffee break!");
    text->SetFontSize(110);
    text->raycastTarget = false;
    return notice;
}
}  // namespace

CoffeeBreakView* CoffeeBreakView::Create(engine::Transform* parent) {
    engine::GameObject* layer = AdViews::CreateLayer(OBJECT_NAME, parent, AdViews::NOTICE_SORTING_ORDER);
    AdViews::AddBackdrop(*layer, DIM);
    if (!AdViews::BuildLayout(LAYOUT_FILE, layer->transform())) BuildPlainNotice(layer->transform());
    auto* view = layer->AddComponent<CoffeeBreakView>();
    view->fade = UIFadeAnimation(layer->GetComponent<engine::ui::CanvasGroup>());
    return view;
}

bool CoffeeBreakView::ShouldShow() {
    // Instance may create the component, so this poll can bring it into being in a running game.
    CoffeeBreak* coffeeBreak = CoffeeBreak::Instance();
    return coffeeBreak && coffeeBreak->IsNoticeShown() && !coffeeBreak->MenuCoffeeBreak();
}

void CoffeeBreakView::LateUpdate() {
    const bool wanted = ShouldShow();
    if (wanted != shown) SetShown(wanted);
}

void CoffeeBreakView::SetShown(bool value) {
    shown = value;
    auto* canvas = GetComponent<engine::ui::Canvas>();
    // Without a Tween instance the fade is asked to take effect at once.
    const bool immediately = Tween::Instance() == nullptr;
    if (value) {
        // The canvas goes on before the fade in, which would otherwise play unseen, and off again
        // after the fade out.
        if (canvas) canvas->SetEnabled(true);
        fade.Show(FADE_SECONDS, 0, immediately);
        return;
    }
    engine::Weak<CoffeeBreakView> self(this);
    fade.Hide(FADE_SECONDS, 0, immediately, [self] {
        CoffeeBreakView* view = self.Get();
        // The view may be gone by now, or shown again during the fade; switching the canvas off
        // then would hide a wanted notice.
        if (!view || view->shown) return;
        if (auto* c = view->GetComponent<engine::ui::Canvas>()) c->SetEnabled(false);
    });
}

}  // namespace curbside
