#pragma once
// The overlay used when the UI root has no panel of its own: a transparent black image over
// its own canvas whose alpha fades to 1 to cover and back to 0. Clear takes the canvas's
// object away with it.

#include "core/tween/TweenCase.h"
#include "core/ui/IOverlayPanel.h"
#include "engine/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace curbside {

class DummyOverlayPanel final : public IOverlayPanel {
public:
    static constexpr const char* IMAGE_NAME = "Overlay Image";

    explicit DummyOverlayPanel(engine::ui::Canvas* canvas);

    void Initialise() override;
    void Clear() override;
    void Show(float duration, SimpleCallback onCompleted) override;
    void Hide(float duration, SimpleCallback onCompleted) override;
    void SetState(bool state) override;

    engine::ui::Canvas* canvas() const { return canvasRef.Get(); }
    engine::ui::Image* image() const { return imageRef.Get(); }

private:
    void FadeTo(float alpha, float duration, SimpleCallback onCompleted);

    engine::Weak<engine::ui::Canvas> canvasRef;
    engine::Weak<engine::ui::Image> imageRef;
    TweenCase::Ptr fadeTweenCase;
};

}  // namespace curbside
