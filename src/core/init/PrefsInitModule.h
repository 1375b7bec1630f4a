#pragma once
// Brings the settings preferences (volume, vibration) up with the game's table of keys.

#include "core/init/InitModule.h"

#include <memory>

namespace curbside {

class PrefsSettings;

class PrefsInitModule : public InitModule {
public:
    PrefsInitModule() : InitModule("Prefs Settings") {}

    std::shared_ptr<PrefsSettings> prefsSettings;  // null: the game's default table

    void CreateComponent(Initialiser& initialiser) override;
};

}  // namespace curbside
