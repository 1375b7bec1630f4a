#include "economy/LivesSave.h"

#include "engine/BitCast.h"
#include "engine/Log.h"

#include <algorithm>
#include <bit>

namespace curbside {

namespace {
constexpr const char* TAG = "[Lives Manager]";
constexpr std::int64_t TICKS = engine::DateTime::TICKS_PER_SECOND;
constexpr std::int64_t DAY_TICKS = 86400 * TICKS;
}  // namespace

void LivesSave::Flush() {
    // Without this check a Flush before Init would replace the loaded dateBinary with an unset
    // date.
    if (dateKnown) dateBinary = ToBinary(date);
}

// Stored with the UTC kind: a local time read back after the time zone or summer time has
// changed would name another instant, and give or take an hour of lives.
std::int64_t LivesSave::ToBinary(engine::DateTime instant) {
    return engine::BitCast<std::int64_t>(instant.ToUniversalTime().ToBinaryRaw());
}

engine::DateTime LivesSave::FromBinary(std::int64_t binary) {
    engine::DateTime stored = engine::DateTime::FromBinaryRaw(engine::BitCast<std::uint64_t>(binary));
    // A day's margin at both ends keeps the conversion by the zone offset inside the calendar.
    stored.ticks = std::clamp<std::int64_t>(stored.ticks, DAY_TICKS, engine::DateTime::MAX_TICKS - DAY_TICKS);
    return stored.ToUniversalTime();
}

void LivesSave::Init(const LivesData& data) {
    Init(data, engine::DateTime::UtcNow());
}

void LivesSave::Init(const LivesData& data, engine::DateTime now) {
    dateKnown = true;
    // A first run has no stored date to read: the count starts full and dateBinary is ignored.
    if (firstTime) {
        firstTime = false;
        livesCount = data.maxLivesCount;
        date = now;
        return;
    }
    date = FromBinary(dateBinary);
    // Has to come before CatchUp, which works out the lives still lacking from the count.
    ClampCount(data);
    if (infiniteLives)
        InitInfinite(data, now);
    else
        CatchUp(data, now);
}

void LivesSave::ClampCount(const LivesData& data) {
    int kept = std::clamp(livesCount, 0, data.maxLivesCount);
    if (kept == livesCount) return;
    engine::Log::Error("{0}: The stored lives count {1} is outside 0 to {2}; {3} is used.", TAG, livesCount,
                       data.maxLivesCount, kept);
    livesCount = kept;
}

void LivesSave::InitInfinite(const LivesData& data, engine::DateTime now) {
    livesCount = data.maxLivesCount;
    if (now >= date) {
        infiniteLives = false;
        // date changes its meaning here, from the end of the infinite period to the start of the
        // refill timer.
        date = now;
        return;
    }
    engine::DateTime latest = now.AddSeconds(static_cast<double>(MAX_INFINITE_LIVES_SECONDS));
    if (date <= latest) return;
    engine::Log::Warning("{0}: The stored end of infinite lives ({1}) lies too far ahead; it is brought to {2}.", TAG,
                         date.ToString(), latest.ToString());
    date = latest;
}

// A start ahead of the clock (the clock was moved back) is kept: moving the clock forward,
// spending the lives it refilled and moving it back must not pay for itself.
void LivesSave::CatchUp(const LivesData& data, engine::DateTime now) {
    if (date > now.AddSeconds(static_cast<double>(MAX_REFILL_AHEAD_SECONDS))) {
        engine::Log::Warning(
            "{0}: The stored refill time ({1}) lies more than a day ahead of the clock; the timer starts again now.",
            TAG, date.ToString());
        date = now;
    }
    if (livesCount >= data.maxLivesCount || date >= now) return;
    const std::int64_t duration = static_cast<std::int64_t>(data.oneLifeRestorationDuration) * TICKS;
    const std::int64_t periods = (now.ticks - date.ticks) / duration;
    const std::int64_t given = std::min<std::int64_t>(periods, data.maxLivesCount - livesCount);
    livesCount += static_cast<int>(given);
    date.ticks += given * duration;
}

}  // namespace curbside
