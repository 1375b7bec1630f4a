/*
 * Checks the level record without reading any file: how raw kind numbers are classified and named,
 * how elements are counted, how a spawner finds its data, and what fresh and placeholder records
 * answer. The counting and lookup tests share one small level from MixedLevel, built so that a
 * count which ignores the kind or the effect gives a different total. Each test gets its own copy
 * and may change it freely.
 */
#include "board/LevelData.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using Type = LevelElement::Type;
using Effect = SpecialEffectType;

// The values sit on both sides of each limit: 16 is the last block, 17 is still a character but no
// block, and 100 is neither. The -10 case catches a test that looks only at the size of the
// number.
TEST(LevelElementKinds, BlocksAreTenToSixteenCharactersTenToNinetyNine) {
    const struct {
        int value;
        bool block, character;
    } cases[] = {{0, false, false}, {1, false, false}, {9, false, false},   {10, true, true},   {16, true, true},
                 {17, false, true}, {99, false, true}, {100, false, false}, {-10, false, false}};
    for (const auto& c : cases) {
        auto type = static_cast<Type>(c.value);
        EXPECT_EQ(LevelData::IsBlock(type), c.block) << c.value;
        EXPECT_EQ(LevelElement::IsCharacterElement(type), c.character) << c.value;
    }
}

// A kind without a name prints as its number, so 42 gives "42". Parsing is case-sensitive, and 17
// has no name although it counts as a character.
TEST(LevelElementKinds, NamesRoundTrip) {
    for (int value : {0, 1, 10, 11, 12, 13, 14, 15, 16, 100}) {
        auto type = static_cast<Type>(value);
        ASSERT_TRUE(LevelElement::IsNamedType(value));
        EXPECT_EQ(LevelElement::ParseTypeName(LevelElement::TypeName(type)), type);
    }
    EXPECT_EQ(LevelElement::TypeName(Type::Block_Red), "Block_Red");
    EXPECT_EQ(LevelElement::TypeName(static_cast<Type>(42)), "42");
    EXPECT_FALSE(LevelElement::ParseTypeName("block_red").has_value());
    EXPECT_FALSE(LevelElement::IsNamedType(17));
}

LevelData MixedLevel() {
    LevelData level;
    level.width = level.height = 4;
    // Hidden is set on a wall, a spawner and the unnamed colour 17 as well as on two blocks, so
    // counting crates by effect alone would give 5 instead of 2.
    level.elementsData = {
        {Type::Block_Red, {0, 0}, Effect::Hidden},    {Type::Block_Blue, {1, 0}, Effect::None},
        {Type::Wall, {2, 0}, Effect::Hidden},         {Type::Spawner, {3, 0}, Effect::Hidden},
        {Type::Block_Purple, {0, 1}, Effect::Hidden}, {static_cast<Type>(17), {1, 1}, Effect::Hidden},
        {Type::Spawner, {2, 1}, Effect::None},
    };
    return level;
}

TEST(LevelDataCounts, CratesAreHiddenPassengersOnly) {
    LevelData level = MixedLevel();
    EXPECT_EQ(level.GetCratesAmount(), 2);  // red and purple; not the wall, spawner or colour 17
    EXPECT_EQ(level.GetBlocksAmount(), 3);
    EXPECT_EQ(level.GetSpawnersAmount(), 2);
    LevelData empty;
    EXPECT_EQ(empty.GetCratesAmount() + empty.GetBlocksAmount() + empty.GetSpawnersAmount(), 0);
}

TEST(LevelDataExtraData, OnlySpawnersGetTheirFirstMatchingData) {
    LevelData level = MixedLevel();
    SpawnerData first{{3, 0}, Direction::Back, {Type::Block_Red}};
    SpawnerData second{{3, 0}, Direction::Left, {Type::Block_Blue}};
    SpawnerData onWall{{2, 0}, Direction::Back, {}};
    // Two records share cell (3:0), and first stands before second, so the Back direction below
    // proves that list order decides. The record on the wall matches by position but must be
    // ignored because of the element's kind.
    level.spawnerData = {onWall, first, second};

    const SpawnerData* found = level.GetExtraData({3, 0}, LevelElement(Type::Spawner, "Spawner"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->SpawnDirection(), Direction::Back);
    EXPECT_EQ(level.GetExtraData({2, 0}, LevelElement(Type::Wall, "Wall")), nullptr);
    // A spawner stands at (2:1), but no record names that cell, so the answer is null and callers
    // have to check for it.
    EXPECT_EQ(level.GetExtraData({2, 1}, LevelElement(Type::Spawner, "Spawner")), nullptr);
    EXPECT_EQ(level.GetExtraData({3, 0}, LevelElement(Type::Block_Red, "Block_Red")), nullptr);
}

TEST(LevelDataDefaults, FreshRecord) {
    LevelData level;
    EXPECT_EQ(level.CoinsReward(), 20);
    EXPECT_TRUE(level.UseInRandomizer());
    EXPECT_FLOAT_EQ(LevelData::BLOCK_Z_OFFSET, 3.0f);
    EXPECT_FLOAT_EQ(LevelData::BLOCK_OVERLAY_Z_OFFSET, -0.1f);
    EXPECT_TRUE(level.IsPlayable());
    EXPECT_EQ(level.SourceName(), "");
}

TEST(LevelDataPlaceholder, IsEmptyUnplayableAndNeverDrawnButKeepsItsName) {
    LevelData placeholder = LevelData::Placeholder("level_07.json");
    EXPECT_FALSE(placeholder.IsPlayable());
    EXPECT_FALSE(placeholder.UseInRandomizer());
    EXPECT_EQ(placeholder.SourceName(), "level_07.json");
    EXPECT_TRUE(placeholder.ElementsData().empty());
    // The product is 0 as soon as one side is 0, so this asks for a board without cells and not
    // for a particular width or height.
    EXPECT_EQ(placeholder.Width() * placeholder.Height(), 0);
}

}  // namespace
}  // namespace curbside
