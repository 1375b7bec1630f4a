/*
 * Covers the screen for a transition by sweeping an image textured from a gradient. Initialise
 * turns the gradient's opaque band into an image size and a covering position, parks the image
 * above the canvas and builds the texture. Show and Hide then only tween the position between
 * those points, so Initialise must run before them. SetState switches the canvas and is
 * independent of the movement.
 */
#include "core/ui/SwapOverlayPanel.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"

#include <glm/common.hpp>

#include <algorithm>
#include <vector>

namespace curbside {

namespace {
// A band narrower than this would make the image absurdly tall (or infinitely so).
constexpr float MIN_BAND = 0.01f;
}  // namespace

// Relies on the keys being in time order, since a later match simply overwrites the end. Alpha 0
// at 0, 1 at 0.2, 1 at 0.8 and 0 at 1 give {0.2, 0.8}. A single opaque key gives a band of no
// width, which Initialise replaces.
glm::vec2 SwapOverlayPanel::OpaqueBand(const engine::Gradient& gradient) {
    float first = 0.0f, last = 1.0f;
    bool found = false;
    for (const auto& key : gradient.alphaKeys()) {
        if (key.alpha != 1.0f) continue;
        if (!found) first = key.time;
        last = key.time;
        found = true;
    }
    if (!found) return {0.0f, 1.0f};
    return {first, last};
}

// Reads the tablet flag, so UIController must have applied its screen rule first. With a 1080 by
// 1920 reference, a 1200 by 1600 tablet screen gives 1440 by 1920, and a 1080 by 2400 phone gives
// 1080 by 2400.
glm::vec2 SwapOverlayPanel::CanvasSizeFor(const engine::ui::CanvasScaler* scaler) {
    glm::vec2 reference = scaler ? scaler->referenceResolution : engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (UIController::IsTablet()) return {reference.y * width / height, reference.y};
    return {reference.x, reference.x * height / width};
}

void SwapOverlayPanel::Initialise() {
    canvas = GetComponent<engine::ui::Canvas>();
    glm::vec2 canvasSize = CanvasSize();
    glm::vec2 band = OpaqueBand(gradient);
    if (band.y - band.x < MIN_BAND) {
        engine::Log::Warning(
            "[Swap Overlay]: the gradient's opaque band is too narrow; the whole image covers instead.");
        band = {0.0f, 1.0f};
    }
    // Dividing by the band's length stretches the image until the band alone is as tall as the
    // canvas: a band of 0.25 to 0.75 doubles the height and, being centred, needs no offset.
    sizeValue = {canvasSize.x + EXTRA_WIDTH, canvasSize.y / (band.y - band.x)};
    centerValue = {0.0f, ((band.x + band.y) * 0.5f - 0.5f) * sizeValue.y};
    if (!image) {
        engine::Log::Error("[Swap Overlay]: no image to sweep.");
        return;
    }
    engine::ui::RectTransform* rect = image->rectTransform();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Parked one full image height up. The image is at least as tall as the canvas, so its lower
    // edge clears the top of the screen.
    rect->SetAnchoredPosition({0.0f, sizeValue.y});
    rect->SetSizeDelta(sizeValue);
    BuildTexture();
}

void SwapOverlayPanel::BuildTexture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(GRADIENT_TEXTURE_HEIGHT) * 4);
    for (int i = 0; i < GRADIENT_TEXTURE_HEIGHT; ++i) {
        // Dividing by the height minus one puts the last row exactly at time 1. The clamp keeps
        // the byte conversion below in range, and the added half there rounds to the nearest
        // value.
        glm::vec4 colour = glm::clamp(gradient.Evaluate(static_cast<float>(i) / (GRADIENT_TEXTURE_HEIGHT - 1)),
                                      glm::vec4(0.0f), glm::vec4(1.0f));
        for (int c = 0; c < 4; ++c)
            pixels[static_cast<std::size_t>(i) * 4 + c] = static_cast<std::uint8_t>(colour[c] * 255.0f + 0.5f);
    }
    if (textureId) engine::ui::UiTextures::Release(textureId);
    textureId = engine::ui::UiTextures::CreatePixels(1, GRADIENT_TEXTURE_HEIGHT, std::move(pixels), true);
    image->texture = textureId;
}

void SwapOverlayPanel::MoveImage(glm::vec2 from, glm::vec2 to, float duration, SimpleCallback onCompleted) {
    // The previous sweep is stopped first, so that two tweens never write the same position.
    // Without an image the callback still runs, at once, so a waiting caller can go on.
    KillActive(tweenCase);
    if (!image) {
        if (onCompleted) onCompleted();
        return;
    }
    engine::Weak<engine::ui::RectTransform> target(image->rectTransform());
    target.Get()->SetAnchoredPosition(from);
    tweenCase = Tween::DoFloat(
        0.0f, 1.0f, duration,
        [target, from, to](float t) {
            if (auto* rect = target.Get()) rect->SetAnchoredPosition(from + (to - from) * t);
        },
        0.0f, true);
    if (onCompleted) tweenCase->OnComplete(std::move(onCompleted));
}

void SwapOverlayPanel::Show(float duration, SimpleCallback onCompleted) {
    MoveImage({0.0f, sizeValue.y}, centerValue, duration, std::move(onCompleted));
}

void SwapOverlayPanel::Hide(float duration, SimpleCallback onCompleted) {
    MoveImage(centerValue, {0.0f, -sizeValue.y}, duration, std::move(onCompleted));
}

void SwapOverlayPanel::SetState(bool state) {
    // Looked up here as well, so the switch also works before Initialise.
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    if (canvas) canvas->SetEnabled(state);
}

void SwapOverlayPanel::Clear() {
    KillActive(tweenCase);
}

void SwapOverlayPanel::OnDestroy() {
    if (textureId) engine::ui::UiTextures::Release(textureId);
    // Cleared so that a second call cannot release the same texture again.
    textureId = 0;
}

}  // namespace curbside
