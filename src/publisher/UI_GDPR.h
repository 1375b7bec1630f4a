#pragma once
// The privacy-settings panel: its first child is an arrow and its second a button, both shown
// and hidden by OnClickSettings; OnClickGDPR asks the consent question again, and the new answer
// restarts the ad manager with it.

#include "engine/Behaviour.h"

namespace curbside {

class UI_GDPR : public engine::Behaviour {
public:
    void OnClickSettings();
    void OnClickGDPR();

    engine::GameObject* ArrowGDPR();
    engine::GameObject* ButtonGDPR();

private:
    engine::GameObject* arrowGDPR = nullptr;
    engine::GameObject* buttonGDPR = nullptr;
};

}  // namespace curbside
