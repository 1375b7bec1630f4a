#pragma once
// An overlay panel that sweeps a tall gradient image down over the screen: the gradient's
// opaque band (its alpha keys at exactly 1) covers the whole canvas when the image sits at
// `center`; Show brings it down from above to there, Hide carries it on down and out.

#include "core/tween/TweenCase.h"
#include "core/ui/IOverlayPanel.h"
#include "engine/Behaviour.h"
#include "engine/particles/Gradient.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine::ui {
class Canvas;
class CanvasScaler;
class RawImage;
}  // namespace engine::ui

namespace curbside {

class SwapOverlayPanel final : public engine::Behaviour, public IOverlayPanel {
public:
    static constexpr int GRADIENT_TEXTURE_HEIGHT = 100;
    static constexpr float EXTRA_WIDTH = 10.0f;  // reference units, so no edge shows at the sides

    // Authored.
    engine::ui::RawImage* image = nullptr;
    engine::Gradient gradient;
    engine::ui::CanvasScaler* scaler = nullptr;

    void Initialise() override;
    void Clear() override;
    void Show(float duration, SimpleCallback onCompleted) override;
    void Hide(float duration, SimpleCallback onCompleted) override;
    void SetState(bool state) override;

    glm::vec2 size() const { return sizeValue; }
    glm::vec2 center() const { return centerValue; }
    std::uint32_t texture() const { return textureId; }
    // The canvas in reference units for the current screen (the tablet rule decides which side
    // keeps the reference length).
    glm::vec2 CanvasSize() const { return CanvasSizeFor(scaler); }
    static glm::vec2 CanvasSizeFor(const engine::ui::CanvasScaler* scaler);
    // The first and last time at which the gradient is fully opaque (0 and 1 when it never is).
    static glm::vec2 OpaqueBand(const engine::Gradient& gradient);

    void OnDestroy() override;

private:
    void MoveImage(glm::vec2 from, glm::vec2 to, float duration, SimpleCallback onCompleted);
    void BuildTexture();

    glm::vec2 sizeValue{0.0f};
    glm::vec2 centerValue{0.0f};
    engine::ui::Canvas* canvas = nullptr;
    TweenCase::Ptr tweenCase;
    std::uint32_t textureId = 0;
};

}  // namespace curbside
