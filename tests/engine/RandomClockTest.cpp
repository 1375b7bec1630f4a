/*
 * Checks that seeded random draws repeat and keep their bounds, and that dates convert to ticks,
 * binary form and text. The generator is shared state behind static calls, so the random tests
 * seed it with InitState before drawing. The last test hands a ManualClock to a Runtime and moves
 * time by hand.
 */
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;

TEST(Random, SameSeedSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> v;
        for (int i = 0; i < 20; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(Random, RangesKeepTheirBounds) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = Random::Range(-2, 3);
        EXPECT_GE(r, -2);
        EXPECT_LT(r, 3);  // the upper bound is exclusive
        seen.insert(r);
        float f = Random::Range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
        EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
    }
    // Five values, -2 to 2. In 2000 draws each is all but sure to turn up, and the fixed seed
    // makes the outcome repeatable.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);  // empty range gives its minimum
    // With the bounds reversed the first argument is returned, not the smaller one.
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(Clock, CivilDatesAndTicksAgree) {
    struct Case {
        int y, m, d, h, mi, s;
        std::int64_t ticks;
    };
    // Ticks count from the start of year 1 at 10,000,000 a second, so the last second of 9999
    // begins 9,999,999 before MAX_TICKS. The 2000 row is a century year with a leap day.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, DateTime::UNIX_EPOCH_TICKS},
        {2000, 2, 29, 12, 30, 15, 630'874'242'150'000'000},
        {9999, 12, 31, 23, 59, 59, DateTime::MAX_TICKS - 9'999'999},
    };
    for (const Case& c : cases) {
        DateTime t = DateTime::FromCivil(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks, c.ticks);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23, 9, 5, 7).ToString(), "2026-12-23 09:05:07");
}

TEST(Clock, BinaryFormKeepsTheKindInTheTopBits) {
    DateTime local = DateTime::FromCivil(2026, 12, 23, 10, 0, 0, DateTimeKind::Local);
    std::uint64_t raw = local.ToBinaryRaw();
    // Local is 2 in the top two bits; the low 62 bits hold the ticks.
    EXPECT_EQ(raw >> 62, 2u);
    EXPECT_EQ(static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFull), local.ticks);
    DateTime back = DateTime::FromBinaryRaw(raw);
    EXPECT_EQ(back.ticks, local.ticks);
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    // Setting both bits turns the 2 into a 3, which reads as Local too.
    EXPECT_EQ(DateTime::FromBinaryRaw(raw | (3ull << 62)).kind, DateTimeKind::Local);  // ambiguous hour
    EXPECT_EQ(DateTime::FromBinaryRaw(1ull << 62).kind, DateTimeKind::Utc);
}

TEST(Clock, AnInjectedClockDrivesNowAndLocalTime) {
    // The offset is 3600 seconds, so 23:30 UTC reads 00:30 on the next day. The test keeps its own
    // share of the clock to advance it while the runtime uses it.
    auto clock = std::make_shared<ManualClock>(DateTime::FromCivil(2026, 12, 23, 23, 30, 0).ticks, 3600);
    RuntimeOptions o;
    o.clock = clock;
    Runtime rt(o);
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    EXPECT_EQ(now.ToString(), "2026-12-24 00:30:00");  // one hour ahead of UTC
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2026-12-23 23:30:00");
    EXPECT_EQ(now.ToUniversalTime().ticks, DateTime::UtcNow().ticks);
    clock->Advance(90);
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-24 00:31:30");
    EXPECT_EQ(Clock::UnixSeconds(), static_cast<std::int64_t>(DateTime::UtcNow().ToUnixSeconds()));
}
