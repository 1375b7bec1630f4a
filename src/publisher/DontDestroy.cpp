/*
 * Marks its object on waking, before any scene change can destroy it.
 */
#include "publisher/DontDestroy.h"

#include "engine/GameObject.h"

namespace curbside {

void DontDestroy::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace curbside
