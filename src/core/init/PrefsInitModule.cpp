/*
 * Hands the settings preferences the module's own key table, or a default one when null.
 */
#include "core/init/PrefsInitModule.h"

#include "core/save/PrefsSettings.h"

namespace curbside {

void PrefsInitModule::CreateComponent(Initialiser&) {
    PrefsSettings::Initialise(prefsSettings ? prefsSettings : PrefsSettings::CreateDefault());
}

}  // namespace curbside
