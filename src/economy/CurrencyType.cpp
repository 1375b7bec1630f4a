/*
 * Converts between currency types and their names or numbers; both parsing routes end in
 * CurrencyTypeFromNumber or the literal name, so an unknown value gives nullopt.
 */
#include "economy/CurrencyType.h"

#include <charconv>

namespace curbside {

const char* CurrencyTypeName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coins:
            return "Coins";
    }
    return "Unknown";
}

std::optional<CurrencyType> CurrencyTypeFromNumber(long long number) {
    if (number == static_cast<int>(CurrencyType::Coins)) return CurrencyType::Coins;
    return std::nullopt;
}

std::optional<CurrencyType> ParseCurrencyType(std::string_view text) {
    if (text == "Coins") return CurrencyType::Coins;
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "0" gives Coins, while "", "0x" and " 0" are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return CurrencyTypeFromNumber(number);
}

}  // namespace curbside
