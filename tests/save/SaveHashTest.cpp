/*
 * Pins down how a record's name becomes the 32-bit hash that save files store in its place.
 */
#include "core/save/SaveController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using curbside::SaveController;

struct HashCase {
    const char* name;
    std::int32_t hash;
};

class NameHashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(NameHashTest, MatchesTheStoredHashesOfEveryDevice) {
    // These values must not change: a record is found by its hash, so a different result would
    // lose records already saved.
    EXPECT_EQ(SaveController::GetHash(GetParam().name), GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Vectors, NameHashTest,
                         ::testing::Values(HashCase{"level", 1594891052}, HashCase{"Lives", -649854631},
                                           HashCase{"", 371857150}));

TEST(NameHash, Utf8NamesHashAsTheirUtf16Units) {
    // 16 bytes here and 13 units below: the accented letter takes two bytes but one unit, the
    // emoji four bytes and two units.
    const std::string utf8 = "Skin :caf\xc3\xa9-\xf0\x9f\x98\x80";
    const std::u16string utf16 = u"Skin :caf\u00e9-\U0001F600";
    EXPECT_EQ(SaveController::GetHash(utf8), SaveController::GetHash(utf16));
}

TEST(NameHash, AZeroUnitEndsTheName) {
    // Lengths 0 to 3 put the zero at even and odd positions, so both halves are tested.
    for (std::u16string prefix : {u"", u"a", u"ab", u"abc"}) {
        std::u16string withZero = prefix + std::u16string(1, u'\0') + u"tail";
        EXPECT_EQ(SaveController::GetHash(withZero), SaveController::GetHash(prefix)) << prefix.size();
    }
}

TEST(NameHash, EachPositionOfTheNameCounts) {
    // Neighbouring units go to different halves, so swapping them changes the hash.
    for (const char* pair : {"ab", "powerUp_Hint", "currency:0", "Product_NoAds"}) {
        std::string name = pair, swapped = name;
        // Each name starts with two different letters; with equal ones the swap would change
        // nothing.
        std::swap(swapped[0], swapped[1]);
        EXPECT_NE(SaveController::GetHash(name), SaveController::GetHash(swapped)) << name;
        EXPECT_NE(SaveController::GetHash(name), SaveController::GetHash(name + "x")) << name;
    }
}

}  // namespace
