#pragma once
// The stored balance of one currency, kept in the save under "currency:" and the type's number.

#include "core/save/ISaveObject.h"
#include "core/save/SaveFields.h"
#include "economy/CurrencyType.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace curbside {

class CurrencySave : public ISaveObject {
public:
    // A new record's mark for "nothing stored yet": initialisation gives the authored default.
    static constexpr int NOT_STORED = -1;

    int amount = NOT_STORED;
    // Not saved. The stored amount as it was written, when it was a number that no int holds
    // exactly (beyond the range, or a fraction); amount then holds it brought within range, and
    // the controller names it in its log line.
    std::string unfitStoredAmount;

    void Flush() override {}

    static std::string SaveName(CurrencyType type) { return "currency:" + std::to_string(static_cast<int>(type)); }

    CURBSIDE_SAVE_FIELDS(CurrencySave, amount)

    // A stored text is outside input, and converting a number beyond the int range to an int
    // is undefined: these take the place of the listed fields' reading (a function beats the
    // template of the same signature) for the JSON types the container reads with.
    friend void from_json(const nlohmann::json& j, CurrencySave& save) { ReadStored(j, save); }
    friend void from_json(const nlohmann::ordered_json& j, CurrencySave& save) { ReadStored(j, save); }

private:
    // As the listed fields read: a missing amount keeps NOT_STORED, and a text that is not an
    // object or an amount that is not a number throws the library's type error.
    template <typename Json>
    static void ReadStored(const Json& j, CurrencySave& save) {
        save.amount = NOT_STORED;
        save.unfitStoredAmount.clear();
        Json stored = j.value("amount", Json(NOT_STORED));
        if (!stored.is_number()) {
            save.amount = stored.template get<int>();
            return;
        }
        bool fits = true;
        save.amount = FitAmount(stored, fits);
        if (!fits) save.unfitStoredAmount = stored.dump();
    }

    // The int nearest to a stored number within the int range, a fraction cut toward zero.
    template <typename Json>
    static int FitAmount(const Json& number, bool& fits) {
        constexpr int LOWEST = std::numeric_limits<int>::min(), HIGHEST = std::numeric_limits<int>::max();
        if (number.is_number_unsigned()) {
            auto value = number.template get<unsigned long long>();
            fits = value <= static_cast<unsigned long long>(HIGHEST);
            return fits ? static_cast<int>(value) : HIGHEST;
        }
        if (number.is_number_integer()) {
            auto value = number.template get<long long>();
            fits = value >= LOWEST && value <= HIGHEST;
            return static_cast<int>(std::clamp<long long>(value, LOWEST, HIGHEST));
        }
        double value = number.template get<double>();
        if (std::isnan(value)) {
            fits = false;
            return 0;
        }
        double kept = std::clamp(std::trunc(value), static_cast<double>(LOWEST), static_cast<double>(HIGHEST));
        fits = kept == value;
        return static_cast<int>(kept);
    }
};

}  // namespace curbside
