#pragma once
// The coffee-break notice for a scene that has none of its own ("ParentBanner"'s fourth child):
// a "Coffee break!" panel over a dimmed game while the break pauses play, faded in unscaled
// time (the break sets the time scale to 0). The interstitial the break asks for is drawn above it.

#include "core/tween/UIFadeAnimation.h"
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace curbside {

class CoffeeBreakView final : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Coffee Break Notice";
    static constexpr const char* LAYOUT_FILE = "coffee_break.json";
    static constexpr float FADE_SECONDS = 0.2f;

    static CoffeeBreakView* Create(engine::Transform* parent);

    bool IsShown() const { return shown; }
    // The break's notice is up and the scene draws none of its own.
    static bool ShouldShow();

    void LateUpdate() override;

private:
    void SetShown(bool value);

    bool shown = false;
    UIFadeAnimation fade;
};

}  // namespace curbside
