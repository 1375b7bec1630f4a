/*
 * Toggles the panel's arrow and button, and passes a request to ask for consent again to Loader.
 */
#include "publisher/UI_GDPR.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "publisher/Loader.h"

namespace curbside {

engine::GameObject* UI_GDPR::ArrowGDPR() {
    // Looked up on first use and then kept, so the child order matters: arrow first, button
    // second.
    if (!arrowGDPR)
        if (engine::Transform* child = transform()->GetChild(0)) arrowGDPR = child->gameObject();
    return arrowGDPR;
}

engine::GameObject* UI_GDPR::ButtonGDPR() {
    if (!buttonGDPR)
        if (engine::Transform* child = transform()->GetChild(1)) buttonGDPR = child->gameObject();
    return buttonGDPR;
}

void UI_GDPR::OnClickSettings() {
    // Each flips its own state, so if one starts shown and the other hidden, they swap on every
    // click.
    if (engine::GameObject* arrow = ArrowGDPR()) arrow->SetActive(!arrow->activeSelf());
    if (engine::GameObject* button = ButtonGDPR()) button->SetActive(!button->activeSelf());
}

void UI_GDPR::OnClickGDPR() {
    Loader::ShowFirstLayer();
}

}  // namespace curbside
