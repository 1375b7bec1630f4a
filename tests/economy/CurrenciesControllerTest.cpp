// Coins through the controller: the balance, the listeners, the save across a restart, and
// stored balances that cannot be right.
#include "EconomyWorld.h"

#include "core/save/SaveController.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyPrice.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace economytest {
namespace {

using curbside::CurrenciesController;
using curbside::CurrenciesDatabase;
using curbside::CurrencyType;

constexpr CurrencyType COINS = CurrencyType::Coins;

// Launching is left to each test, so that it can act before the currencies exist, plant a stored
// record, or start twice on one data folder.
class CurrenciesTest : public EconomyWorld {
protected:
    // The default amount goes in before Initialise, because that is when a balance is settled:
    // with 25 and no stored record, coins start at 25. A Restart ends the runtime the controller
    // lived in, so a test calls this again after one.
    CurrenciesController* Launch(int defaultAmount = 0) {
        auto* controller = engine::GameObject::Create("Scripts Holder")->AddComponent<CurrenciesController>();
        controller->currenciesDatabase = CurrenciesDatabase::Defaults();
        controller->currenciesDatabase.currencies[0].defaultAmount = defaultAmount;
        controller->Initialise();
        return controller;
    }
    // Writes a coin record as a stored earlier run would have, then starts again.
    void StoreAmountAndRestart(int amount) {
        // Changing the record through this pointer is enough, as Restart writes the save before it
        // quits and the next start loads it. No controller has to be running. The name ends in 0,
        // the number of the coin type.
        auto* record = curbside::SaveController::GetSaveObject<curbside::CurrencySave>("currency:0");
        ASSERT_NE(record, nullptr);
        record->amount = amount;
        Restart();
    }
};

TEST_F(CurrenciesTest, AFirstStartGivesTheDefaultAmount) {
    Launch(25);
    EXPECT_EQ(CurrenciesController::Get(COINS), 25);
    EXPECT_EQ(CurrenciesController::GetCurrency(COINS)->AmountFormatted(), "25");
}

TEST_F(CurrenciesTest, AddAndSpendChangeTheBalanceAndMarkTheSave) {
    Launch(0);
    // Saving first clears the save-required flag; without this the flag could already be up and
    // the check after Add would prove nothing.
    curbside::SaveController::Save(true);
    ASSERT_FALSE(curbside::SaveController::IsSaveRequired());
    CurrenciesController::Add(COINS, 40);
    EXPECT_TRUE(curbside::SaveController::IsSaveRequired());
    CurrenciesController::Add(COINS, 120);
    EXPECT_EQ(CurrenciesController::Get(COINS), 160);
    // The comparison includes the balance itself: with 40 + 120 = 160 coins, 160 can be paid and
    // 161 cannot.
    EXPECT_TRUE(CurrenciesController::HasAmount(COINS, 160));
    EXPECT_FALSE(CurrenciesController::HasAmount(COINS, 161));
    curbside::CurrencyPrice price(COINS, 60);
    ASSERT_TRUE(price.EnoughMoneyOnBalance());
    price.SubstractFromBalance();
    EXPECT_EQ(CurrenciesController::Get(COINS), 100);
    CurrenciesController::Set(COINS, 1500);
    // The price formats its own 60 and is not touched by the balance, which is now 1500 and reads
    // 1.5K.
    EXPECT_EQ(price.FormattedPrice(), "60");
    EXPECT_EQ(CurrenciesController::GetCurrency(COINS)->AmountFormatted(), "1.5K");
}

TEST_F(CurrenciesTest, ListenersHearEveryChangeWithItsDifference) {
    Launch(0);
    std::vector<int> own, global;
    curbside::Currency* coins = CurrenciesController::GetCurrency(COINS);
    // The listener is handed the very Currency object it was added to, not a copy, hence the
    // comparison of addresses.
    int ownId = coins->AddListener([&](curbside::Currency& c, int difference) {
        EXPECT_EQ(&c, coins);
        own.push_back(difference);
    });
    // Balance and difference are packed into one number, so a single list shows both. The first
    // Add gives 20 * 1000 + 20 = 20020, which also proves that the balance has already changed
    // when listeners run.
    int globalId = CurrenciesController::SubscribeGlobalCallback(
        [&](curbside::Currency& c, int difference) { global.push_back(c.Amount() * 1000 + difference); });
    CurrenciesController::Add(COINS, 20);
    CurrenciesController::Substract(COINS, 5);
    CurrenciesController::Set(COINS, 7);
    // Add and Substract report a signed difference, but Set reports 0 even though it moved the
    // balance from 15 to 7. A listener that sums differences would therefore drift from the real
    // balance after a Set.
    EXPECT_EQ(own, (std::vector<int>{20, -5, 0}));
    EXPECT_EQ(global, (std::vector<int>{20020, 15000 - 5, 7000}));
    coins->RemoveListener(ownId);
    CurrenciesController::UnsubscribeGlobalCallback(globalId);
    // With both listeners removed by their ids, this change must leave the two lists at three
    // entries.
    CurrenciesController::Add(COINS, 1);
    EXPECT_EQ(own.size(), 3u);
    EXPECT_EQ(global.size(), 3u);
}

// The first callback is kept and runs once during Launch, taking the count from 0 to 1. The second
// finds the currencies ready and runs inside the call itself, giving 2.
TEST_F(CurrenciesTest, ACallbackWaitsForInitialisationOrRunsAtOnce) {
    int calls = 0;
    CurrenciesController::InvokeOrSubcrtibe([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Launch(0);
    EXPECT_EQ(calls, 1);
    CurrenciesController::InvokeOrSubcrtibe([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(CurrenciesTest, TheBalancePersistsAcrossARestart) {
    Launch(10);
    CurrenciesController::Add(COINS, 40);
    Restart();
    // The second launch has the same default of 10, which must neither replace the stored balance
    // nor be added to it: 10 + 40 stays 50.
    Launch(10);
    EXPECT_EQ(CurrenciesController::Get(COINS), 50);
    EXPECT_EQ(StoredText("currency:0"), R"({"amount":50})");
}

// Spending more than there is, or more than an int holds, is a caller's bug: the balance stays
// within range and the listeners hear the change that was made.
TEST_F(CurrenciesTest, TheBalanceStaysWithinRange) {
    Launch(0);
    std::vector<int> heard;
    CurrenciesController::GetCurrency(COINS)->AddListener([&](curbside::Currency&, int d) { heard.push_back(d); });
    CurrenciesController::Add(COINS, 20);
    CurrenciesController::Substract(COINS, 30);
    EXPECT_EQ(CurrenciesController::Get(COINS), 0);
    CurrenciesController::Set(COINS, INT_MAX - 5);
    CurrenciesController::Add(COINS, 10);
    EXPECT_EQ(CurrenciesController::Get(COINS), INT_MAX);
    // The difference is what really changed, not what was asked for. Taking 30 from 20 stops at 0
    // and reports -20, Set reports 0, and adding 10 to INT_MAX - 5 stops at INT_MAX and reports 5.
    EXPECT_EQ(heard, (std::vector<int>{20, -20, 0, 5}));
    // One line for each of the two clamped operations; the Set in between is within range and logs
    // nothing.
    EXPECT_EQ(log->Count("[Currency Syste]: A balance of"), 2);
}

// One stored amount, the balance it should be read as, and how many complaints about it the log
// should hold.
struct StoredCase {
    const char* label;
    int stored;
    int expected;
    int logLines;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CurrenciesTest.
class StoredBalanceTest : public CurrenciesTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBalanceTest, IsReadAsASaneBalance) {
    // The record has to be on disk before Launch, since the stored balance is judged during
    // initialisation.
    StoreAmountAndRestart(GetParam().stored);
    Launch(30);
    EXPECT_EQ(CurrenciesController::Get(COINS), GetParam().expected);
    EXPECT_EQ(log->Count("[Currency Syste]: The stored balance"), GetParam().logLines);
}

// A stored -1 means no balance yet, so it gives the default 30 without a complaint. Other negative
// values become 0 and are logged once. A stored 0 is a real balance: a player who spent everything
// does not get the default again.
INSTANTIATE_TEST_SUITE_P(Records, StoredBalanceTest,
                         ::testing::Values(StoredCase{"never stored", -1, 30, 0}, StoredCase{"negative", -250, 0, 1},
                                           StoredCase{"most negative", INT_MIN, 0, 1}, StoredCase{"zero", 0, 0, 0},
                                           StoredCase{"large", INT_MAX, INT_MAX, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "never
                             // stored" becomes never_stored.
                             std::string name = info.param.label;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST_F(CurrenciesTest, ATypeListedTwiceKeepsTheFirstEntry) {
    auto* controller = engine::GameObject::Create("Scripts Holder")->AddComponent<CurrenciesController>();
    controller->currenciesDatabase = CurrenciesDatabase::Defaults();
    controller->currenciesDatabase.currencies.push_back(controller->currenciesDatabase.currencies[0]);
    // The defaults are set after the copy is made, so that 5 or 9 tells which entry won.
    controller->currenciesDatabase.currencies[0].defaultAmount = 5;
    controller->currenciesDatabase.currencies[1].defaultAmount = 9;
    controller->Initialise();
    EXPECT_TRUE(log->Contains("[Currency Syste]: Currency with type Coins added to database twice!"));
    // The pointer leads into the controller's own vector. Growing that vector after Initialise
    // could move its elements and leave such pointers dangling.
    EXPECT_EQ(CurrenciesController::GetCurrency(COINS), &controller->currenciesDatabase.currencies[0]);
    EXPECT_EQ(CurrenciesController::Get(COINS), 5);
}

TEST_F(CurrenciesTest, OperationsBeforeInitialisationAreRefused) {
    EXPECT_EQ(CurrenciesController::Get(COINS), 0);
    // Even an amount of 0 is refused here, although a balance of 0 would cover it once the
    // currencies are running.
    EXPECT_FALSE(CurrenciesController::HasAmount(COINS, 0));
    CurrenciesController::Add(COINS, 5);
    EXPECT_EQ(CurrenciesController::GetCurrency(COINS), nullptr);
    // Each of the four calls above logs one line: Get, HasAmount, Add and GetCurrency.
    EXPECT_EQ(log->Count("Currencies are not initialised"), 4);
}

}  // namespace
}  // namespace economytest
