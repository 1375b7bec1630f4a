// The economy's records are written with their members in declaration order, as the save file
// is read; a record whose to_json would sort its members is refused when it is compiled.
#include "EconomyWorld.h"

#include "core/save/SaveController.h"
#include "core/save/SaveRecordType.h"
#include "economy/CurrencySave.h"
#include "economy/LivesSave.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace economytest {
namespace {

// Written through nlohmann::json alone: its members would come out as "a", "z".
struct SortedRecord : curbside::ISaveObject {
    int z = 1;
    int a = 2;
    void Flush() override {}
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(SortedRecord, z, a)
};

// The same members through a to_json for any JSON type keep their order.
struct OrderedRecord : curbside::ISaveObject {
    int z = 1;
    int a = 2;
    void Flush() override {}
    template <typename Json>
    friend void to_json(Json& j, const OrderedRecord& r) {
        j = Json{{"z", r.z}, {"a", r.a}};
    }
    template <typename Json>
    friend void from_json(const Json& j, OrderedRecord& r) {
        r.z = j.value("z", 1);
        r.a = j.value("a", 2);
    }
};

TEST(SaveRecordOrder, ARecordThatWouldSortItsMembersIsRefused) {
    using curbside::detail::WritesInDeclarationOrder;
    static_assert(!WritesInDeclarationOrder<SortedRecord>());
    static_assert(WritesInDeclarationOrder<OrderedRecord>());
    static_assert(WritesInDeclarationOrder<curbside::CurrencySave>());
    static_assert(WritesInDeclarationOrder<curbside::LivesSave>());
    std::string text;
    curbside::SaveRecordType::Of<OrderedRecord>().toJson(OrderedRecord{}, text);
    EXPECT_EQ(text, R"({"z":1,"a":2})");
}

class EconomyRecordTextTest : public EconomyWorld {};

TEST_F(EconomyRecordTextTest, TheCoinAndLivesRecordsKeepTheirMemberOrder) {
    auto* coins = curbside::SaveController::GetSaveObject<curbside::CurrencySave>("currency:0");
    auto* lives = curbside::SaveController::GetSaveObject<curbside::LivesSave>("Lives");
    ASSERT_TRUE(coins && lives);
    coins->amount = 120;
    lives->livesCount = 3;
    lives->firstTime = false;
    const engine::DateTime date = engine::DateTime::FromCivil(2026, 3, 14, 14, 0, 0, engine::DateTimeKind::Utc);
    lives->SetDate(date);
    const std::int64_t binary = curbside::LivesSave::ToBinary(date);
    EXPECT_EQ(StoredText("currency:0"), R"({"amount":120})");
    EXPECT_EQ(StoredText("Lives"), R"({"livesCount":3,"infiniteLives":false,"firstTime":false,"dateBinary":)" +
                                       std::to_string(binary) + "}");
    // The binary form with the UTC kind (1) in the top bits; a local one (2) reads as the same instant.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 1u);
    EXPECT_EQ(engine::DateTime::FromBinaryRaw(static_cast<std::uint64_t>(binary)).ticks, date.ticks);
    EXPECT_EQ(curbside::LivesSave::FromBinary(binary), date);
    const engine::DateTime local = date.ToLocalTime();
    EXPECT_EQ(local.ticks, date.ticks + 3600 * engine::DateTime::TICKS_PER_SECOND);
    EXPECT_EQ(curbside::LivesSave::FromBinary(static_cast<std::int64_t>(local.ToBinaryRaw())), date);
}

}  // namespace
}  // namespace economytest
