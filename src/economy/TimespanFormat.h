#pragma once
// Durations written with a composite pattern such as "{0:mm\:ss}": text outside braces as it
// stands ("{{" and "}}" for braces), and in the placeholder the custom duration fields d (days),
// h/hh, m/mm, s/ss (the components, one or two digits), f to fffffff (fractions of a second),
// literals quoted with ' or " or escaped with a backslash. "{0}" alone gives [d.]hh:mm:ss.
//
// Without a day field, hh counts every whole hour (a two-day period shows 48, not 00).
// Negative durations show as zero: the timers never count below it.

#include <optional>
#include <string>
#include <string_view>

namespace curbside {

class TimespanFormat {
public:
    static constexpr std::size_t MAX_PATTERN_LENGTH = 64;

    // The text, or nothing when the pattern is not one of the form above.
    static std::optional<std::string> Format(std::string_view pattern, double seconds);
    static bool IsValid(std::string_view pattern) { return Format(pattern, 0).has_value(); }

private:
    struct Parts {
        long long days, hours, totalHours, minutes, seconds, ticks;
    };
    static Parts Split(double seconds);
    static bool AppendCustom(std::string_view custom, const Parts& parts, std::string& out);
    static bool AppendField(char field, std::size_t width, const Parts& parts, bool hasDays, std::string& out);
    static void AppendNumber(long long value, std::size_t width, std::string& out);
};

}  // namespace curbside
