#pragma once
// The kinds of currency. Coins is the only one; the number is what the save name carries
// ("currency:0").

#include <optional>
#include <string_view>

namespace curbside {

enum class CurrencyType : int { Coins = 0 };

// "Coins"; "Unknown" for a value outside the enumeration.
const char* CurrencyTypeName(CurrencyType type);
// By name ("Coins") or, for authored records written by number, by its decimal number.
std::optional<CurrencyType> ParseCurrencyType(std::string_view text);
std::optional<CurrencyType> CurrencyTypeFromNumber(long long number);

}  // namespace curbside
