/*
 * Starts a routine that waits out the popup's lifetime and then destroys the whole object, not
 * just this component.
 */
#include "publisher/UIElement_PopUpBalance.h"

#include "engine/GameObject.h"

namespace curbside {

void UIElement_PopUpBalance::Start() {
    StartRoutine(RemoveLater());
}

engine::Routine UIElement_PopUpBalance::RemoveLater() {
    co_await engine::WaitForSeconds{LIFETIME_SECONDS};
    engine::Destroy(gameObject());
}

}  // namespace curbside
