// A coin record whose stored amount is a number no int holds (an edited save, or one written by
// something else): the balance comes out within range, and the log line names what was stored.
#include "EconomyWorld.h"

#include "core/save/ISaveObject.h"
#include "core/save/SaveController.h"
#include "core/save/SaveFields.h"
#include "economy/CurrenciesController.h"
#include "engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace economytest {
namespace {

using curbside::CurrenciesController;
using curbside::CurrencyType;

// Stands in for the coin record of an earlier run: its amount may be any JSON value.
struct AnyAmountSave : curbside::ISaveObject {
    nlohmann::json amount;
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(AnyAmountSave, amount)
};

class StoredBalanceTextTest : public EconomyWorld {
protected:
    void StoreAndRestart(const nlohmann::json& amount) {
        auto* record = curbside::SaveController::GetSaveObject<AnyAmountSave>("currency:0");
        ASSERT_NE(record, nullptr);
        record->amount = amount;
        Restart();
    }
    void Launch(int defaultAmount) {
        auto* controller = engine::GameObject::Create("Scripts Holder")->AddComponent<CurrenciesController>();
        controller->currenciesDatabase = curbside::CurrenciesDatabase::Defaults();
        controller->currenciesDatabase.currencies[0].defaultAmount = defaultAmount;
        controller->Initialise();
    }
};

TEST_F(StoredBalanceTextTest, ANumberNoBalanceHoldsIsBroughtWithinRangeAndNamed) {
    struct Case {
        const char* label;
        nlohmann::json stored;
        int expected;
        const char* named;  // the stored value as the log line must show it; empty: no line
    };
    const Case cases[] = {
        {"one past the largest int", 2147483648u, INT_MAX, "2147483648"},
        {"far beyond as a whole number", 18446744073709551615u, INT_MAX, "18446744073709551615"},
        {"far beyond as a fraction", 1e308, INT_MAX, "1e+308"},
        {"below the smallest int", -3000000000LL, 0, "-3000000000"},
        {"far below as a fraction", -1e308, 0, "-1e+308"},
        {"a fraction within range", 12.5, 12, "12.5"},
        {"a whole number written as a fraction", 40.0, 40, ""},
        {"the largest int", INT_MAX, INT_MAX, ""},
        {"never stored", -1, 30, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StoreAndRestart(c.stored);
        Launch(30);
        EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), c.expected);
        if (*c.named) {
            EXPECT_EQ(log->Count("[Currency Syste]: The stored balance"), 1);
            EXPECT_TRUE(log->Contains(std::string("The stored balance of Coins is ") + c.named))
                << "the line names the stored value";
        } else {
            EXPECT_EQ(log->Count("[Currency Syste]: The stored balance"), 0);
        }
        // What is kept is an ordinary balance from now on.
        Restart();
        Launch(30);
        EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), c.expected);
        EXPECT_EQ(log->Count("[Currency Syste]: The stored balance"), 0);
        EXPECT_EQ(StoredText("currency:0"), "{\"amount\":" + std::to_string(c.expected) + "}");
        Restart();
    }
}

}  // namespace
}  // namespace economytest
