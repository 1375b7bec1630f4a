#pragma once
// The first-layer consent banner: a panel at the foot of the screen with "Accept all", "Only
// necessary" and a link to the privacy policy, over everything the game draws (below the
// loading screen, so a first start sees the loading screen, then the banner over the game).
// Built from content/ui/consent_banner.json; a file that cannot be used is replaced by a plain
// banner built in code, so the question can always be answered.

#include "engine/Behaviour.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace curbside {

class UI_ConsentBanner : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Consent Banner";
    static constexpr const char* LAYOUT_FILE = "consent_banner.json";
    static constexpr const char* ACCEPT_PATH = "Panel/AcceptAll";
    static constexpr const char* NECESSARY_PATH = "Panel/OnlyNecessary";
    static constexpr const char* POLICY_PATH = "Panel/PrivacyPolicy";
    static constexpr int SORTING_ORDER = 5000;  // above the pages and adverts, below the loading screen

    engine::ui::Button* acceptButton = nullptr;
    engine::ui::Button* necessaryButton = nullptr;
    engine::ui::Button* policyButton = nullptr;

    // The one banner, built on first use and kept across scene loads.
    static UI_ConsentBanner* Get();
    static UI_ConsentBanner* Existing() { return instance; }

    // onAccept / onNecessary run once, on the press.
    void Show(std::function<void()> onAccept, std::function<void()> onNecessary);
    void Hide();
    bool IsShown() const { return shown; }

    void OnDestroy() override;
    static void ResetStatics();

private:
    static UI_ConsentBanner* Build();
    void OnPress(bool accept);

    std::function<void()> acceptAction;
    std::function<void()> necessaryAction;
    bool shown = false;
    static inline UI_ConsentBanner* instance = nullptr;
};

}  // namespace curbside
