#include "economy/CurrenciesHelper.h"

#include <fmt/format.h>

#include <cmath>

namespace curbside {

std::string CurrenciesHelper::Format(int value) {
    if (value < 1000) return std::to_string(value);
    // Single precision, divided step by step, so that the rounding matches what players have
    // always been shown (999999 stays "999K", 9999 becomes "10K").
    float scaled = static_cast<float>(value);
    int index = 0;
    while (scaled >= 1000.0f) {
        scaled /= 1000.0f;
        ++index;
    }
    return FormatScaled(scaled) + std::string(GetDigits(index));
}

std::string_view CurrenciesHelper::GetDigits(int index) {
    if (index < 0 || index >= static_cast<int>(DIGITS.size())) return "";
    return DIGITS[static_cast<std::size_t>(index)];
}

std::string CurrenciesHelper::FormatScaled(float scaled) {
    if (scaled >= 100.0f) return fmt::format("{:.0f}", std::floor(scaled));
    if (scaled >= 10.0f) {
        std::string text = fmt::format("{:.1f}", scaled);
        DropTrailingZero(text, 2);
        return text;
    }
    std::string text = fmt::format("{:.2f}", scaled);
    DropTrailingZero(text, 1);
    DropTrailingZero(text, 2);
    return text;
}

// Drops count characters when the text ends in "0" (one: the last decimal; two: the separator
// and the only decimal left).
void CurrenciesHelper::DropTrailingZero(std::string& text, std::size_t count) {
    if (text.size() > count && text.back() == '0') text.resize(text.size() - count);
}

}  // namespace curbside
