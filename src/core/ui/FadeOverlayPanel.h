#pragma once
// An overlay panel that fades its canvas (and whatever it draws, usually one full-screen image)
// in and out through a canvas group, in unscaled time.

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "core/ui/IOverlayPanel.h"
#include "engine/Behaviour.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui

namespace curbside {

class FadeOverlayPanel final : public engine::Behaviour, public IOverlayPanel {
public:
    Ease::Type showEasingType = Ease::Type::Linear;
    Ease::Type hideEasingType = Ease::Type::Linear;

    void Initialise() override;
    void Clear() override;
    void Show(float duration, SimpleCallback onCompleted) override;
    void Hide(float duration, SimpleCallback onCompleted) override;
    void SetState(bool state) override;

    engine::ui::CanvasGroup* canvasGroup() const { return group; }

private:
    void FadeTo(float alpha, float duration, Ease::Type easing, SimpleCallback onCompleted);

    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    TweenCase::Ptr tweenCase;
};

}  // namespace curbside
