#pragma once
// The stored count of one power-up, kept in the save under "powerUp_" and the kind's name.

#include "core/save/ISaveObject.h"
#include "core/save/SaveFields.h"
#include "powerups/PUType.h"

#include <string>

namespace curbside {

class PUSave : public ISaveObject {
public:
    // A new record's mark for "nothing stored yet": initialisation gives the authored default.
    static constexpr int NOT_STORED = -1;

    int amount = NOT_STORED;

    void Flush() override {}

    static std::string SaveName(PUType type) { return std::string("powerUp_") + PUTypeName(type); }

    CURBSIDE_SAVE_FIELDS(PUSave, amount)
};

}  // namespace curbside
