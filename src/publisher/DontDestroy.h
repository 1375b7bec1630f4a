#pragma once
// Keeps its object (a root object) across scene loads.

#include "engine/Behaviour.h"

namespace curbside {

class DontDestroy : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace curbside
