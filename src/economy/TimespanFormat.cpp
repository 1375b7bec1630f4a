/*
 * Writes a number of seconds as text by a pattern. Format splits the seconds once into their
 * parts, then walks the pattern, copying outside text and handing what follows "0:" in a
 * placeholder to AppendCustom. That goes through the letter runs and literals, with AppendField
 * choosing the part and AppendNumber padding it. They append to one string, which is dropped as
 * soon as a step fails.
 */
#include "economy/TimespanFormat.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {
constexpr long long TICKS_PER_SECOND = 10'000'000;

bool IsField(char c) {
    return c == 'd' || c == 'h' || c == 'm' || c == 's' || c == 'f';
}

std::size_t MaxWidth(char field) {
    switch (field) {
        case 'd':
            return 8;
        case 'f':
            return 7;
        default:
            return 2;
    }
}
}  // namespace

TimespanFormat::Parts TimespanFormat::Split(double seconds) {
    // Capped far beyond any timer, so that the tick count cannot overflow.
    double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e11) : 0.0;
    // The cap gives at most 1e18 ticks, which fits in 64 bits. The cast cuts off any fraction of a
    // tick.
    auto ticks = static_cast<long long>(clamped * TICKS_PER_SECOND);
    long long whole = ticks / TICKS_PER_SECOND;
    // 93784.5 seconds give 1 day, 2 hours, 26 total hours, 3 minutes, 4 seconds and 5000000 ticks.
    return {whole / 86400, whole / 3600 % 24, whole / 3600, whole / 60 % 60, whole % 60, ticks % TICKS_PER_SECOND};
}

std::optional<std::string> TimespanFormat::Format(std::string_view pattern, double seconds) {
    if (pattern.size() > MAX_PATTERN_LENGTH) return std::nullopt;
    const Parts parts = Split(seconds);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces have to be tried first, or "{{" would be read as the start of a
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') return std::nullopt;
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        if (item == "0") {
            // The short form is replaced by a written-out one and takes the same path; the day
            // field appears from one whole day on.
            item = parts.days ? "0:d\\.hh\\:mm\\:ss" : "0:hh\\:mm\\:ss";
        }
        if (item.substr(0, 2) != "0:" || !AppendCustom(item.substr(2), parts, out)) return std::nullopt;
        i = close;
    }
    return out;
}

bool TimespanFormat::AppendCustom(std::string_view custom, const Parts& parts, std::string& out) {
    // Settled before the walk, since an hour field may stand ahead of the day field.
    const bool hasDays = custom.find('d') != std::string_view::npos;
    for (std::size_t i = 0; i < custom.size();) {
        char c = custom[i];
        if (c == '\\') {
            if (i + 1 >= custom.size()) return false;
            out += custom[i + 1];
            i += 2;
        } else if (c == '\'' || c == '"') {
            std::size_t end = custom.find(c, i + 1);
            if (end == std::string_view::npos) return false;
            out += custom.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (IsField(c)) {
            // A run of one letter is a single field, so "mm" is minutes with width 2.
            std::size_t width = 1;
            while (i + width < custom.size() && custom[i + width] == c) ++width;
            if (!AppendField(c, width, parts, hasDays, out)) return false;
            i += width;
        } else {
            return false;
        }
    }
    // An empty custom part, as in "{0:}", is refused.
    return !custom.empty();
}

bool TimespanFormat::AppendField(char field, std::size_t width, const Parts& parts, bool hasDays, std::string& out) {
    if (width > MaxWidth(field)) return false;
    switch (field) {
        case 'd':
            AppendNumber(parts.days, width, out);
            break;
        case 'h':
            AppendNumber(hasDays ? parts.hours : parts.totalHours, width, out);
            break;
        case 'm':
            AppendNumber(parts.minutes, width, out);
            break;
        case 's':
            AppendNumber(parts.seconds, width, out);
            break;
        default: {
            long long scale = 1;
            // Drops the digits beyond the width: for "fff" the scale is 10000, and 5000000 ticks
            // give 500.
            for (std::size_t k = width; k < 7; ++k) scale *= 10;
            AppendNumber(parts.ticks / scale, width, out);
        }
    }
    return true;
}

void TimespanFormat::AppendNumber(long long value, std::size_t width, std::string& out) {
    std::string digits = std::to_string(value);
    // The width is a minimum: 5 at width 2 gives "05", while 100 hours stay "100".
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace curbside
