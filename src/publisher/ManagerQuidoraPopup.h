#pragma once
// One of the reward app's popups, drawn with the UI kit on a canvas layer of its own over the
// game (below the ad card): the balance popup after a successful report, and the invitation
// shown at twenty minutes of play. The layout comes from content/ui/<file>; one that cannot be
// read is logged and a plain panel built in code takes its place, so a popup can always be
// closed. "Panel/Close" hides it; "Panel/Download" (the invitation's) opens the partner app.

#include "core/tween/UIFadeAnimation.h"
#include "engine/Behaviour.h"

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curbside {

class ManagerQuidoraPopup final : public engine::Behaviour {
public:
    static constexpr const char* BALANCE_LAYOUT = "quidora_balance.json";
    static constexpr const char* TWENTY_MINUTES_LAYOUT = "quidora_20_minutes.json";
    static constexpr int SORTING_ORDER = 1075;
    static constexpr float FADE_SECONDS = 0.25f;

    struct PlainText {
        const char* line;
        const char* button;  // "Panel/Download"'s label
    };
    // onDownload: what "Panel/Download" does (null: the popup has none). A null layoutFile, or
    // one that cannot be built, gives the plain panel with these texts.
    static ManagerQuidoraPopup* Create(const char* name, const char* layoutFile, engine::Transform* parent,
                                       std::function<void()> onDownload, PlainText plain);
    // Makes the object that holds popups a scaled canvas root, so that layouts in the UI's
    // reference units fit every screen as the other pages do.
    static void MakeRoot(engine::GameObject& holder);
    // A notice that lets play go on under it: no dimmed backdrop, and it takes no press.
    static ManagerQuidoraPopup* CreateNotice(const char* name, engine::Transform* parent, const char* line);

    void Show();  // with its appearance animation; nothing when already shown
    void Hide();
    bool IsShown() const { return shown; }
    int TimesShown() const { return timesShown; }

private:
    bool shown = false;
    int timesShown = 0;
    UIFadeAnimation fade;
};

}  // namespace curbside
