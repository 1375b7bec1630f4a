#pragma once
// The purchase overlay over every page: a loading panel (a dimmed screen that takes every press,
// a turning spinner and a line of text) while a purchase is on its way, and a short message
// (1.5 s, real time) when one cannot be made. Built from content/ui/store_overlay.json.
//
//   IAPCanvas::Init(IAPCanvas::Build(initialiser->transform()));
//   IAPCanvas::ShowMessage("Network error. Please try again later");

#include "core/tween/TweenCase.h"
#include "core/ui/UiLayoutCheck.h"
#include "engine/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace curbside {

class IAPCanvas final : public engine::Behaviour {
public:
    static constexpr const char* LAYOUT = "store_overlay.json";
    static constexpr int SORTING_ORDER = 1060;  // over the pages and the banner, under an advert's card
    static constexpr float MESSAGE_DURATION = 1.5f;
    static constexpr float SPINNER_DEGREES_PER_SECOND = 360.0f;

    // Authored.
    engine::GameObject* messagePanel = nullptr;
    engine::ui::Text* messageText = nullptr;
    engine::GameObject* loadingContainer = nullptr;
    engine::ui::Text* errorMessageText = nullptr;
    engine::Transform* circleAnimation = nullptr;  // the spinner, turned while it runs

    // The overlay with its own canvas under parent (the top when null); null when the layout
    // cannot be built (logged).
    static IAPCanvas* Build(engine::Transform* parent);
    static void Init(IAPCanvas* canvas);
    static IAPCanvas* Instance() { return iapCanvas; }

    static void ShowMessage(const std::string& text);
    static void ShowLoadingPanel();
    static void ChangeLoadingMessage(const std::string& text);
    static void HideLoadingPanel();
    static bool IsLoadingShown();
    static bool IsMessageShown();

    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    bool spinning = false;
    TweenCase::Ptr messageScaleTweenCase;
    TweenCase::Ptr loadingScaleTweenCase;

    static inline IAPCanvas* iapCanvas = nullptr;
};

}  // namespace curbside
