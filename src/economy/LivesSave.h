#pragma once
// The lives counter and its timestamp, kept in the save under "Lives". date is the instant the
// refill timer last started or paid out, or, during infinite lives, when they end; the file
// holds it in dateBinary in the 64-bit binary date form, written by Flush.
//
// date is kept, and stored, as a UTC instant (kind 1 in the binary form), so that a change of
// time zone or summer time is not taken for time passing or going back. A stored local time
// (kind 2) is read too.

#include "core/save/ISaveObject.h"
#include "core/save/SaveFields.h"
#include "economy/LivesData.h"
#include "engine/Clock.h"

#include <cstdint>

namespace curbside {

class LivesSave : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "Lives";
    // The longest infinite-lives period an end time may lie ahead; a later one (a clock that
    // went back, or a broken record) is brought to this.
    static constexpr std::int64_t MAX_INFINITE_LIVES_SECONDS = 30LL * 24 * 3600;
    // How far ahead of the clock the refill timer's start may lie and still be kept (a clock
    // moved back): no life comes until the clock has passed it and a whole period has run. One
    // further ahead cannot come from a clock moved back in earnest and is taken as damaged.
    static constexpr std::int64_t MAX_REFILL_AHEAD_SECONDS = 24LL * 3600;

    int livesCount = 0;
    bool infiniteLives = false;
    bool firstTime = true;
    std::int64_t dateBinary = 0;
    engine::DateTime date;  // not stored as such; see dateBinary

    void Flush() override;
    void SetDate(engine::DateTime instant) {
        date = instant;
        dateKnown = true;
    }

    // Reads date back and catches up with the time the game was closed: whole restoration
    // durations give lives back, the rest stays in date; an infinite period that ended is
    // cleared. Out-of-range values are brought within range with one log line each.
    void Init(const LivesData& data);
    void Init(const LivesData& data, engine::DateTime now);

    // The stored instant as UTC; ticks outside the calendar are brought within it.
    static engine::DateTime FromBinary(std::int64_t binary);
    static std::int64_t ToBinary(engine::DateTime instant);

    CURBSIDE_SAVE_FIELDS(LivesSave, livesCount, infiniteLives, firstTime, dateBinary)

private:
    bool dateKnown = false;  // date has been read back or set: until then Flush keeps dateBinary
    void ClampCount(const LivesData& data);
    void InitInfinite(const LivesData& data, engine::DateTime now);
    void CatchUp(const LivesData& data, engine::DateTime now);
};

}  // namespace curbside
