/*
 * Forwards to the owner, answering null or an empty name while there is none.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return owner ? owner->name() : none;
}

}  // namespace engine
