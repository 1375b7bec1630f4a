#pragma once
// Puts the floating-message canvas under the initialiser and starts the service.

#include "core/init/InitModule.h"

namespace curbside {

class FloatingMessageInitModule : public InitModule {
public:
    FloatingMessageInitModule() : InitModule("Floating Message") {}

    bool canvas = true;  // false: no message canvas (messages are logged as not shown)

    void CreateComponent(Initialiser& initialiser) override;
};

}  // namespace curbside
