/*
 * Supplies the current time through a replaceable source and does calendar arithmetic on 100-ns
 * ticks. UtcNow, Now, UnixSeconds and the zone conversions all ask Clock::Source(), so replacing
 * the source changes them together. Calendar fields are not stored: FromCivil packs them into
 * ticks through DaysFromCivil, and the accessors unpack them again through CivilFromDays.
 */
#include "engine/Clock.h"


#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {


namespace {

class SystemClock : public ClockSource {
public:
    std::int64_t UtcTicks() override {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        return DateTime::UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    }
    std::int64_t UtcOffsetSeconds(std::int64_t utcTicks) override {
        // The zone lookup works in whole Unix seconds, so the fraction is dropped. The resulting
        // tm_gmtoff includes daylight saving in force at that instant.
        std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND);
        std::tm local{};
        localtime_r(&t, &local);
        return local.tm_gmtoff;
    }
};

std::shared_ptr<ClockSource>& CurrentSource() {
    static std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
    return source;
}

constexpr std::int64_t TICKS_PER_DAY = 86400 * DateTime::TICKS_PER_SECOND;
constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;

// Days since 0001-01-01 (proleptic Gregorian) from a civil date, and back.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment makes
    // the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. The fraction reproduces the 31 and 30 day pattern: 1
    // March gives 0 and 1 April gives 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days separate 0000-03-01 from 1970-01-01. For that date era is 4 and doe 135080, so
    // 584388 + 135080 - 719468 = 0.
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(std::int64_t days0001, int& y, int& m, int& d) {
    std::int64_t z = days0001 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term keeps the final day of an era,
    // doe 146096, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get the year
    // back here.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    // The old source is freed here if nobody else shares it, so a reference obtained from Source()
    // must not be kept across this call.
    CurrentSource() = source ? std::move(source) : std::make_shared<SystemClock>();
}

ClockSource& Clock::Source() { return *CurrentSource(); }

std::int64_t Clock::UnixSeconds() {
    return (Source().UtcTicks() - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND;
}

void Clock::ResetStatics() { SetSource(nullptr); }

DateTime DateTime::UtcNow() { return {Clock::Source().UtcTicks(), DateTimeKind::Utc}; }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixSeconds(double seconds) {
    return {UNIX_EPOCH_TICKS + static_cast<std::int64_t>(std::llround(seconds * TICKS_PER_SECOND)), DateTimeKind::Utc};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // The time of day is simply added, so hour 24 gives midnight of the following day.
    std::int64_t t = DaysFromCivil(year, month, day) * TICKS_PER_DAY +
                     (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TICKS_PER_SECOND;
    return {t, kind};
}

std::uint64_t DateTime::ToBinaryRaw() const {
    // The mask keeps the ticks out of the two top bits, which hold the kind.
    return (static_cast<std::uint64_t>(ticks) & TICKS_MASK) | (static_cast<std::uint64_t>(kind) << 62);
}

DateTime DateTime::FromBinaryRaw(std::uint64_t raw) {
    unsigned k = static_cast<unsigned>(raw >> 62);
    DateTimeKind kind = k == 0 ? DateTimeKind::Unspecified : k == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
    return {static_cast<std::int64_t>(raw & TICKS_MASK), kind};
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // Local to UTC: the offset is looked up at the instant itself, corrected once.
    std::int64_t guess = ticks - Clock::Source().UtcOffsetSeconds(ticks) * TICKS_PER_SECOND;
    // The first lookup treats local ticks as UTC and can land on the wrong side of a clock change.
    // If the offset goes from 1 to 2 hours at 01:00 UTC, local 01:30 first yields 2 hours and a
    // guess of 23:30 the day before; the lookup there yields 1 hour, hence 00:30 UTC.
    std::int64_t utc = ticks - Clock::Source().UtcOffsetSeconds(guess) * TICKS_PER_SECOND;
    return {utc, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    // Unspecified ticks are read as UTC here, whereas ToUniversalTime reads them as local.
    return {ticks + Clock::Source().UtcOffsetSeconds(ticks) * TICKS_PER_SECOND, DateTimeKind::Local};
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ToUniversalTime().ticks - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return {ticks + static_cast<std::int64_t>(std::llround(seconds * TICKS_PER_SECOND)), kind};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Kinds are not compared or converted, so both values should be of the same kind.
    return static_cast<double>(ticks - earlier.ticks) / TICKS_PER_SECOND;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / TICKS_PER_DAY, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / TICKS_PER_DAY, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / TICKS_PER_DAY, y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(ticks % TICKS_PER_DAY / (3600 * TICKS_PER_SECOND)); }
// The remainder drops whole hours before dividing: 01:02:03 is 3723 seconds, which leaves 123, or
// 2 minutes.
int DateTime::Minute() const { return static_cast<int>(ticks % (3600 * TICKS_PER_SECOND) / (60 * TICKS_PER_SECOND)); }
int DateTime::Second() const { return static_cast<int>(ticks % (60 * TICKS_PER_SECOND) / TICKS_PER_SECOND); }

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

}  // namespace engine
