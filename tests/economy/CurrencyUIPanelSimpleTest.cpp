// The balance panel built from its layout: what it shows, and that it follows its currency.
#include "WidgetWorld.h"

#include "economy/CurrencyUIPanelSimple.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace economytest {
namespace {

using curbside::CurrenciesController;
using curbside::CurrencyType;
using curbside::CurrencyUIPanelSimple;

// Currencies are not started by the fixture, because some tests need a panel that exists before
// them.
class CurrencyUIPanelSimpleTest : public WidgetWorld {
protected:
    // The check is an EXPECT because gtest's ASSERT macros can only be used in functions returning
    // void. A null panel is therefore still handed to the caller.
    CurrencyUIPanelSimple* Build() {
        CurrencyUIPanelSimple* panel = CurrencyUIPanelSimple::Build(canvas->transform());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
};

TEST_F(CurrencyUIPanelSimpleTest, TheLayoutGivesTheLabelTheCoinAndTheAddButton) {
    CurrencyUIPanelSimple* panel = Build();
    // The parts are asserted, not expected, since the sprite check below dereferences the icon and
    // a null would crash the whole run.
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Text(), nullptr);
    ASSERT_NE(panel->Icon(), nullptr);
    ASSERT_NE(panel->AddButton(), nullptr);
    ASSERT_NE(panel->RectTransform(), nullptr);
    EXPECT_EQ(panel->Icon()->sprite()->name, "Coin");
    EXPECT_FALSE(log->Contains("ui/coins_panel.json"));  // the shipped layout reads without a complaint
}

// A panel made before the currencies waits for them; one made after starts on its first frame.
TEST_F(CurrencyUIPanelSimpleTest, APanelInitialisesOnceTheCurrenciesAre) {
    CurrencyUIPanelSimple* early = Build();
    Frames(2);
    // Frames alone do not initialise the panel. StartCurrencies below does it at once, with no
    // further frame needed.
    EXPECT_FALSE(early->IsInitialised());
    StartCurrencies(1500);
    EXPECT_TRUE(early->IsInitialised());
    EXPECT_EQ(early->Text()->text(), "1.5K");
    CurrencyUIPanelSimple* late = Build();
    // Being built after the currencies is not enough: the panel picks up its currency and writes
    // its label on the next frame.
    EXPECT_FALSE(late->IsInitialised());
    Frames(1);
    EXPECT_TRUE(late->IsInitialised());
    EXPECT_EQ(late->Currency(), CurrenciesController::GetCurrency(CurrencyType::Coins));
    EXPECT_EQ(late->Text()->text(), "1.5K");
}

TEST_F(CurrencyUIPanelSimpleTest, EveryChangeRedrawsTheFormattedAmountOrThePlainOne) {
    StartCurrencies(0);
    CurrencyUIPanelSimple* formatted = Build();
    CurrencyUIPanelSimple* plain = Build();
    // The flag is set before the first frame, so the panel already draws plain digits when it
    // initialises.
    plain->useFormattedAmount = false;
    Frames(1);
    struct Case {
        int balance;
        const char* formatted;
    };
    for (Case c : {Case{999, "999"}, Case{1000, "1K"}, Case{1010, "1.01K"}, Case{12345, "12.3K"},
                   Case{1250000, "1.25M"}, Case{0, "0"}}) {
        // One Set reaches both panels at once, without a frame between the change and the new
        // text. For 12345 one shows 12.3K and the other 12345.
        CurrenciesController::Set(CurrencyType::Coins, c.balance);
        EXPECT_EQ(formatted->Text()->text(), c.formatted) << c.balance;
        EXPECT_EQ(plain->Text()->text(), std::to_string(c.balance));
    }
    // The loop ended on a balance of 0, so adding 40 and taking 15 gives 40 and then 25.
    CurrenciesController::Add(CurrencyType::Coins, 40);
    EXPECT_EQ(formatted->Text()->text(), "40");
    CurrenciesController::Substract(CurrencyType::Coins, 15);
    EXPECT_EQ(formatted->Text()->text(), "25");
}

TEST_F(CurrencyUIPanelSimpleTest, ADisabledPanelKeepsItsNumberUntilActivatedAgain) {
    StartCurrencies(10);
    CurrencyUIPanelSimple* panel = Build();
    Frames(1);
    panel->Disable();
    // The balance is now 15 while the label stays at 10, because a disabled panel has stopped
    // listening.
    CurrenciesController::Add(CurrencyType::Coins, 5);
    EXPECT_EQ(panel->Text()->text(), "10");
    panel->Activate();
    panel->Activate();  // once is enough
    CurrenciesController::Add(CurrencyType::Coins, 5);
    // Both additions count, 10 + 5 + 5, although the panel heard only the second: the label is
    // drawn from the balance and not by adding up differences.
    EXPECT_EQ(panel->Text()->text(), "20");
    EXPECT_EQ(panel->Currency()->HasListeners(), true);
    panel->Disable();
    // A single Disable has to undo both Activate calls. Had the second one added another listener,
    // it would be left behind here.
    EXPECT_FALSE(panel->Currency()->HasListeners());
    // SetAmount writes the label directly, so it works while the panel is disabled and listens to
    // nothing.
    panel->SetAmount(2500, true);
    EXPECT_EQ(panel->Text()->text(), "2.5K");
}

TEST_F(CurrencyUIPanelSimpleTest, APanelThatIsGoneHearsNothing) {
    StartCurrencies(10);
    CurrencyUIPanelSimple* panel = Build();
    Frames(1);
    // The currency is fetched now because the panel cannot be asked for it once it is destroyed.
    // The currency belongs to the controller and outlives the panel.
    curbside::Currency* coins = panel->Currency();
    engine::Destroy(panel->gameObject());
    Frames(1);
    EXPECT_FALSE(coins->HasListeners());
    CurrenciesController::Add(CurrencyType::Coins, 5);  // would reach a freed panel otherwise
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 15);
}

}  // namespace
}  // namespace economytest
