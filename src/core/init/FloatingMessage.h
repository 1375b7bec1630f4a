#pragma once
// Short notes to the player that float up over the game and fade ("Not enough coins", "Saved"):
// one line at a time, the newest replacing the one shown, on its own canvas above the pages.

#include "engine/Behaviour.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class FloatingMessage : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Floating Message";
    static constexpr int SORTING_ORDER = 20000;
    static constexpr float SHOW_SECONDS = 1.6f;  // real time, so a paused game still shows it
    static constexpr float FADE_SECONDS = 0.4f;
    static constexpr float RISE = 120.0f;  // reference units over the message's life

    engine::ui::Text* text = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::CanvasGroup* group = nullptr;

    static FloatingMessage* Create(engine::Transform* parent);
    // Registers this one as the service.
    void Initialise();

    // Shows the line; false (logged) when the service is not up.
    static bool ShowMessage(const std::string& message);
    static FloatingMessage* Instance() { return instance; }

    bool IsShowing() const { return remaining > 0; }
    const std::string& CurrentMessage() const { return current; }

    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void Show(const std::string& message);
    void Apply();

    std::string current;
    float remaining = 0;
    static inline FloatingMessage* instance = nullptr;
};

}  // namespace curbside
