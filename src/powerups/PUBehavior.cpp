/*
 * Takes the floating message from the settings, empty without them.
 */
#include "powerups/PUBehavior.h"

#include "powerups/PUSettings.h"

namespace curbside {

std::string PUBehavior::GetFloatingMessage() {
    return settings ? settings->floatingMessage : std::string();
}

}  // namespace curbside
