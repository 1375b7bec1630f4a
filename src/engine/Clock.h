#pragma once
// The local clock (date and time), injectable so that tests can set "now". Dates are kept as
// 100-ns ticks since 0001-01-01 00:00 with a kind, the form the save file stores.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime Now();     // local time
    static DateTime UtcNow();
    static DateTime FromUnixSeconds(double seconds);  // UTC
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);

    // The 64-bit binary form: ticks in the low 62 bits, the kind in the top two. A kind of 3
    // (local, in an ambiguous daylight-saving hour) reads as local.
    std::uint64_t ToBinaryRaw() const;
    static DateTime FromBinaryRaw(std::uint64_t raw);

    DateTime ToUniversalTime() const;  // Unspecified is taken as local, as the save's peers do
    DateTime ToLocalTime() const;
    double ToUnixSeconds() const;  // of the UTC instant
    DateTime AddSeconds(double seconds) const;
    double SecondsSince(const DateTime& earlier) const;  // plain tick difference

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"

    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

// Where "now" comes from. The default reads the system clock and the machine's time zone.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::int64_t UtcTicks() = 0;
    // Offset of local time from UTC, in seconds, at the given UTC instant.
    virtual std::int64_t UtcOffsetSeconds(std::int64_t utcTicks) = 0;
};

// A clock for tests: time stands still until set or advanced.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(std::int64_t utcTicks = DateTime::FromCivil(2026, 1, 1).ticks, std::int64_t offsetSeconds = 0)
        : now(utcTicks), offset(offsetSeconds) {}
    std::int64_t UtcTicks() override { return now; }
    std::int64_t UtcOffsetSeconds(std::int64_t) override { return offset; }
    void SetUtc(DateTime utc) { now = utc.ticks; }
    void Advance(double seconds) { now += static_cast<std::int64_t>(seconds * DateTime::TICKS_PER_SECOND); }
    void SetOffset(std::int64_t seconds) { offset = seconds; }

private:
    std::int64_t now;
    std::int64_t offset;
};

class Clock {
public:
    static void SetSource(std::shared_ptr<ClockSource> source);  // null restores the system clock
    static ClockSource& Source();
    static std::int64_t UnixSeconds();
    static void ResetStatics();
};

}  // namespace engine
