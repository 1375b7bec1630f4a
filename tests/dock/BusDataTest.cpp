/*
 * Checks that a colour finds its bus prefab in the table of a skin. One parameterised test
 * searches a table that repeats one colour and lacks others, and a second looks at the component
 * in its untouched state. The prefabs are told apart by name alone, and no test here instantiates
 * them.
 */
#include "dock/BusData.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside {
namespace {

using Type = LevelElement::Type;

engine::Prefab Named(const std::string& name) {
    return engine::Prefab(name, [](engine::Transform* parent) { return engine::GameObject::Create("Bus", parent); });
}

struct LookupCase {
    Type type;
    const char* prefab;  // null: no entry
};

class BusDataLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(BusDataLookupTest, FindsTheFirstEntryOfTheColour) {
    BusData data;
    // Red is listed twice to pin the order of the search: "RedBus" must win and "SecondRedBus"
    // must not come back.
    data.busData = {{Named("RedBus"), Type::Block_Red},
                    {Named("BlueBus"), Type::Block_Blue},
                    {Named("SecondRedBus"), Type::Block_Red}};
    const BusData::BusPrefab* entry = data.GetBusPrefab(GetParam().type);
    // An absent colour must give null, and the checks below would dereference it.
    if (!GetParam().prefab) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->prefab.name(), GetParam().prefab);
    EXPECT_EQ(entry->type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Colours, BusDataLookupTest,
                         testing::Values(LookupCase{Type::Block_Red, "RedBus"}, LookupCase{Type::Block_Blue, "BlueBus"},
                                         LookupCase{Type::Block_Green, nullptr}, LookupCase{Type::Empty, nullptr}));

TEST(BusDataTest, StartsEmptyAndSitsOnASkinTemplate) {
    engine::Runtime runtime;
    engine::GameObject* skin = engine::GameObject::Create("Skin");
    BusData* data = skin->AddComponent<BusData>();
    EXPECT_TRUE(data->busData.empty());
    EXPECT_EQ(data->GetBusPrefab(Type::Block_Red), nullptr);
    EXPECT_EQ(skin->GetComponent<BusData>(), data);
    EXPECT_EQ(BusData::BusPrefab{}.type, Type::Empty);
}

}  // namespace
}  // namespace curbside
