/*
 * Creates the message canvas as a child of the initialiser, so that it lives on with that object
 * across scene loads.
 */
#include "core/init/FloatingMessageInitModule.h"

#include "core/init/FloatingMessage.h"
#include "core/init/Initialiser.h"
#include "engine/GameObject.h"

namespace curbside {

void FloatingMessageInitModule::CreateComponent(Initialiser& initialiser) {
    if (!canvas) return;
    FloatingMessage::Create(initialiser.gameObject()->transform())->Initialise();
}

}  // namespace curbside
