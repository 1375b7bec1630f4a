#pragma once
// The one formatter of amounts shown to the player: below 1000 the plain number, above it at
// most three significant digits and a suffix (1500 as "1.5K", 1250000 as "1.25M"). The decimal
// separator is always a point.

#include <array>
#include <string>
#include <string_view>

namespace curbside {

class CurrenciesHelper {
public:
    static constexpr std::array<std::string_view, 6> DIGITS{"", "K", "M", "B", "T", "Qa"};

    static std::string Format(int value);
    // DIGITS[index], or "" for an index outside the table.
    static std::string_view GetDigits(int index);

private:
    static std::string FormatScaled(float scaled);
    static void DropTrailingZero(std::string& text, std::size_t count);
};

}  // namespace curbside
