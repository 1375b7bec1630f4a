#pragma once
// The stored balance of one currency, kept in the save under "currency:" and the type's number.

#include "core/save/ISaveObject.h"
#include "core/save/SaveFields.h"
#include "economy/CurrencyType.h"

#include <string>

namespace curbside {

class CurrencySave : public ISaveObject {
public:
    // A new record's mark for "nothing stored yet": initialisation gives the authored default.
    static constexpr int NOT_STORED = -1;

    int amount = NOT_STORED;

    void Flush() override {}

    static std::string SaveName(CurrencyType type) { return "currency:" + std::to_string(static_cast<int>(type)); }

    CURBSIDE_SAVE_FIELDS(CurrencySave, amount)
};

}  // namespace curbside
