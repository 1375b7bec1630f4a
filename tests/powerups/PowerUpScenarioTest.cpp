// The power-ups played the way a player plays them: the whole game headless with its shipped
// content, the test's own levels, and presses at the band's buttons where they are drawn.

#include "../flow/PagesWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelElementBehavior.h"
#include "board/SpawnerElementBehavior.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "economy/CurrenciesController.h"
#include "economy/UIIAPStore.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameController.h"
#include "flow/UIMainMenu.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUDatabase.h"
#include "powerups/PUSettings.h"
#include "powerups/PUUIBehavior.h"
#include "powerups/PUUIController.h"
#include "powerups/PUUIPurchasePanel.h"
#include "powerups/PUUndoBehavior.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

// Levels 0 to 2 stand before the level under test, which every shipped power-up is offered on.
constexpr int TEST_LEVEL = 3;
// One row of three reds and the red bus that takes them. It pads the list up to the level under
// test, and is itself the level under test where the buttons matter and the board does not.
const std::string FILLER = R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})";

// Play has to run first in a test that uses the helpers below, unless the test builds the world
// itself: they read the static controllers of the running game. The fixture is made anew for each
// test, so counts, dock and captured log start over.
class PowerUpScenarioTest : public ::testing::Test {
protected:
    // The level under test, from its menu, started by PLAY.
    void Play(const std::string& level, bool dockOnly = false) {
        // The list is counted from 0, so three fillers put the given level at index 3, which is
        // TEST_LEVEL. Adding or dropping a filler means changing that constant too.
        world.WriteLevels({FILLER, FILLER, FILLER, level});
        world.Start();
        // The level is preset between Start and Build, so that the scene already comes up on it
        // and PLAY starts the level under test.
        PagesWorld::PresetLevel(TEST_LEVEL);
        GameSceneOptions options;
        options.dockOnly = dockOnly;
        // A failed ASSERT returns from this helper and not from the test, which is why the tests
        // wrap Play and PressPowerUp in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(world.Build(options));
        world.Press(UIMainMenu::Instance()->playButton);
        ASSERT_TRUE(GameController::IsGameActive());
        world.Seconds(0.5);  // the buttons have popped in
    }
    // An ASSERT cannot stand in a function that returns a value, so an unknown kind is recorded as
    // a failure and null is handed back; Count and Button both check for it.
    static PUBehavior* Behavior(const char* kind) {
        PUBehavior* behavior = PUController::FindByKind(kind);
        EXPECT_NE(behavior, nullptr) << kind;
        return behavior;
    }
    // An unknown kind gives -1, which no stored amount is expected to equal, so the comparison in
    // the test fails as well.
    static int Count(const char* kind) {
        PUBehavior* behavior = Behavior(kind);
        return behavior ? behavior->Settings()->Amount() : -1;
    }
    // The band keys its buttons by the settings' type and not by the kind's text, so the way to a
    // button leads through its behavior.
    static PUUIBehavior* Button(const char* kind) {
        PUBehavior* behavior = Behavior(kind);
        return behavior ? PUController::PowerUpsUIController()->GetPanel(behavior->Settings()->type) : nullptr;
    }
    void PressPowerUp(const char* kind) {
        PUUIBehavior* button = Button(kind);
        ASSERT_NE(button, nullptr);
        // The whole chain of parents has to be active, not just the button's own flag: a tap on a
        // button in a hidden band would reach nothing.
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << kind << " is offered";
        Tap(button);
        // Tap leaves the press in the input queue; these frames let the game take it up. Checks
        // that follow a press therefore see the state two frames later, with longer animations
        // still running.
        world.Step(2);
    }
    // A tap at the button's centre as the band lays it out: headless, nothing has laid the band
    // out since it was shown unless a press went through it.
    void Tap(PUUIBehavior* button) {
        // The frame and the refresh come before the rectangle is read: a centre taken from an old
        // layout could lie beside the button.
        world.Step(1);
        engine::ui::UiSystem::Refresh();
        engine::Input::QueueTap(button->GetComponent<engine::ui::RectTransform>()->WorldRect().center());
    }
    static int Docked() {
        int docked = 0;
        for (const SlotBehavior* slot : DockBehavior::Slots()) docked += slot->IsOccupied() ? 1 : 0;
        return docked;
    }
    // Null stands both for no collecting bus and for one that cannot be entered yet, so StepUntil
    // can poll this until boarding is possible.
    static BusBehavior* OpenBus() {
        BusBehavior* bus = EnvironmentBehavior::CollectingBus();
        return bus && bus->IsAvailableToEnter() ? bus : nullptr;
    }

    PagesWorld world;
    // Declared after the world and so destroyed before it.
    engine::LogCapture log;
};

TEST_F(PowerUpScenarioTest, AFirstLaunchHoldsTheDefaultsAndALaterOneKeepsWhatWasStoredEvenZero) {
    ASSERT_NO_FATAL_FAILURE(Play(FILLER));
    ASSERT_EQ(PUController::ActivePowerUps().size(), 3u);
    // A second copy, loaded apart from the running game, supplies the expected amounts, so a game
    // that had changed its own defaults would not be compared with itself.
    const PUDatabase shipped = PUDatabase::Load();
    for (const auto& settings : shipped.PowerUps()) {
        EXPECT_GE(settings->defaultAmount, 1) << "a new player holds at least one " << settings->name;
        EXPECT_EQ(Count(settings->KindName()), settings->defaultAmount) << settings->name;
        PUUIBehavior* button = Button(settings->KindName());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gameObject()->name(), std::string("PowerUpButton_") + settings->KindName());
        EXPECT_EQ(button->amountText->text(), std::to_string(settings->defaultAmount));
    }
    // Zero is the value that is easily mistaken for "nothing stored". If the load treated it so,
    // the restart would hand the default amount out again.
    PUController::SetPowerUpAmount(Behavior("undo")->Settings()->type, 0);
    ASSERT_TRUE(world.Restart(60));
    EXPECT_EQ(Count("undo"), 0) << "a stored 0 is not a fresh record";
    // The hint's amount was not touched, so it shows that the restart brings back the other
    // records unchanged. The behavior is looked up again, since the restart may have replaced the
    // one from before.
    EXPECT_EQ(Count("hint"), Behavior("hint")->Settings()->defaultAmount);
}

TEST_F(PowerUpScenarioTest, EachButtonIsHiddenBeforeItsLevelAndUndoIsOfferedFirst) {
    world.WriteLevels({FILLER, FILLER, FILLER, FILLER});
    // Indexed in the order of the kinds listed in the loop: 0 is undo, 1 hint, 2 shuffle. -1 means
    // not offered so far.
    int firstOffered[3] = {-1, -1, -1};
    for (int level = 0; level <= TEST_LEVEL; ++level) {
        // The world is started and built again for each level, and PLAY is not pressed: what is
        // tested is the state the buttons are given when the scene is built.
        world.Start();
        PagesWorld::PresetLevel(level);
        ASSERT_TRUE(world.Build());
        world.Seconds(0.5);
        int i = 0;
        for (const char* kind : {"undo", "hint", "shuffle"}) {
            // With no level started the band above the button may itself be hidden, so the
            // button's own flag is asked for here.
            const bool shown = Button(kind)->gameObject()->activeSelf();
            // The required level itself is included: a power-up requiring level 2 is hidden on 0
            // and 1 and shown on 2 and 3.
            EXPECT_EQ(shown, Behavior(kind)->Settings()->requiredLevel <= level) << kind << " on level " << level;
            if (shown && firstOffered[i] < 0) firstOffered[i] = level;
            ++i;
        }
    }
    EXPECT_GE(firstOffered[0], 0);
    // This also fails if the hint was not offered on any level up to TEST_LEVEL: its entry would
    // still be -1, below the undo's, which has just been checked to be 0 or more.
    EXPECT_LE(firstOffered[0], firstOffered[1]) << "Undo comes before Hint";
    EXPECT_LE(firstOffered[0], firstOffered[2]) << "Undo comes before Shuffle";
}

TEST_F(PowerUpScenarioTest, BuyingWithExactlyThePriceLeavesNoCoinsClosesThePopUpAndShowsTheNewCount) {
    ASSERT_NO_FATAL_FAILURE(Play(FILLER));
    // A reference to the game's live settings, so undo.Amount() below follows the purchase without
    // another lookup.
    PUSettings& undo = *Behavior("undo")->Settings();
    PUController::SetPowerUpAmount(undo.type, 0);
    world.Step(1);
    PUUIBehavior* button = Button("undo");
    EXPECT_FALSE(button->amountContainerObject->activeSelf());
    EXPECT_TRUE(button->amountPurchaseObject->activeSelf()) << "the buy badge at 0";

    // One coin short: nothing changes and the pop-up stays.
    CurrenciesController::Set(CurrencyType::Coins, undo.price - 1);
    // With none left, the press opens the purchase pop-up instead of using the power-up.
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("undo"));
    PUUIPurchasePanel* panel = PUController::PowerUpsUIController()->PowerUpPurchasePanel();
    ASSERT_TRUE(panel->IsOpened());
    EXPECT_EQ(panel->powerUpPurchaseAmountText->text(), fmt::format("x{0}", undo.purchaseAmount));
    EXPECT_EQ(panel->powerUpPurchasePriceText->text(), std::to_string(undo.price));
    EXPECT_EQ(panel->powerUpPurchaseIcon->sprite()->name, "Coin");
    world.Press(panel->purchaseButton);
    EXPECT_TRUE(panel->IsOpened());
    // A refused purchase must take nothing: neither the coins nor the amount may have moved when
    // the store opens.
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), undo.price - 1);
    EXPECT_EQ(undo.Amount(), 0);
    // The store opened over the pop-up to sell the coins; closing it leaves the pop-up.
    UIIAPStore* store = UIController::GetPage<UIIAPStore>();
    ASSERT_TRUE(store && store->IsPageDisplayed());
    world.Seconds(1.0);
    world.Press(store->closeButton);
    world.Seconds(0.5);
    ASSERT_FALSE(store->IsPageDisplayed());
    EXPECT_TRUE(panel->IsOpened());

    // Exactly the price is the boundary case: a check asking for more coins than the price would
    // refuse here, and a wrong deduction would not end at 0.
    CurrenciesController::Set(CurrencyType::Coins, undo.price);
    world.Press(panel->purchaseButton);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 0);
    EXPECT_EQ(undo.Amount(), undo.purchaseAmount);
    EXPECT_TRUE(button->amountContainerObject->activeSelf());
    EXPECT_EQ(button->amountText->text(), std::to_string(undo.purchaseAmount));
}

// No cell has been played, so there is no last passenger to bring back when the press comes.
TEST_F(PowerUpScenarioTest, AnUndoWithNothingToUndoSpendsNothingAndFloatsNoMessage) {
    ASSERT_NO_FATAL_FAILURE(Play(FILLER));
    const int before = Count("undo");
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("undo"));
    world.Step(2);
    EXPECT_EQ(Count("undo"), before);
    // The log line proves that the press arrived. Without it, an unchanged count would also pass
    // if the tap had missed the button.
    EXPECT_TRUE(log.Contains("Undo declined"));
    EXPECT_FALSE(log.Contains("Undo used"));
    EXPECT_FALSE(PUController::PowerUpsUIController()->floatingTextRectTransform->gameObject()->activeSelf());
}

TEST_F(PowerUpScenarioTest, HintSeatsTheBoardsRedAndOneFromASpawnersQueueInABusHoldingOne) {
    // The spawner's front is a wall: its queue only ever gives to the Hint.
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 3, "height": 3, "grid": ["RRB", "B#B", ".S."],
        "spawnerData": [{"elementPosition": {"x": 1, "y": 2}, "direction": "Forward",
                         "spawnQueue": ["Block_Blue", "Block_Red", "Block_Blue"]}],
        "busSpawnQueue": ["Block_Red", "Block_Blue"]})"));
    // A passenger tapped before a bus is open would go to the dock, and the test needs the first
    // red seated in the bus.
    ASSERT_TRUE(world.StepUntil([] { return OpenBus() != nullptr; }, 600));
    ASSERT_TRUE(world.Play({{0, 0}}));
    BusBehavior* bus = OpenBus();
    ASSERT_NE(bus, nullptr);
    // One red is seated, so two of the three seats are left for the hint: one for the red at (1,
    // 0), one for the red in the middle of the spawner's queue.
    ASSERT_EQ(bus->SeatedCount(), 1);
    auto spawners = LevelController::GetLevelElementsByType(LevelElement::Type::Spawner);
    ASSERT_EQ(spawners.size(), 1u);
    auto* spawner = dynamic_cast<SpawnerElementBehavior*>(spawners[0]);
    ASSERT_NE(spawner, nullptr);
    // Taken before the press, since the index is compared relative to this value: handing over one
    // queued passenger has to lower it by exactly one.
    const int queued = spawner->CurrentElementIndex();
    const int before = Count("hint");

    ASSERT_NO_FATAL_FAILURE(PressPowerUp("hint"));
    world.Seconds(0.35);  // the two have shrunk away and sat down
    EXPECT_EQ(Count("hint"), before - 1);
    EXPECT_TRUE(log.Contains(fmt::format("Hint used, {0} left", before - 1)));
    EXPECT_EQ(bus->SeatedCount(), 3) << "the board's red and the spawner's red are seated";
    EXPECT_TRUE(LevelController::GetLevelElementsByType(LevelElement::Type::Block_Red).empty());
    // The map has to be cleared along with the passenger, or the cell would go on blocking the
    // others.
    EXPECT_EQ(LevelController::GetElementType({1, 0}), LevelElement::Type::Empty);
    EXPECT_EQ(spawner->CurrentElementIndex(), queued - 1) << "the spawner gave up its queued red";
    // The red is taken out of the middle of blue, red, blue; the two blues around it stay in the
    // queue.
    EXPECT_EQ(spawner->SpawnQueue(),
              (std::vector<LevelElement::Type>{LevelElement::Type::Block_Blue, LevelElement::Type::Block_Blue}));
    EXPECT_EQ(Docked(), 0) << "nobody went through the dock";
    // Three seated fill the bus, so another one, or none, has to become the collecting bus within
    // 600 steps.
    ASSERT_TRUE(world.StepUntil([bus] { return EnvironmentBehavior::CollectingBus() != bus; }, 600))
        << "the full bus leaves";
}

// The crated red stands at (1, 1) and the other at (2, 2), both closed in by walls, so neither
// could be played by a tap. The hint is not bound by that.
TEST_F(PowerUpScenarioTest, HintTakesARedUnderACrateOpeningItAndOneBehindAWall) {
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 3, "height": 3, "grid": ["B##", "#r#", "##R"],
        "busSpawnQueue": ["Block_Red", "Block_Blue"]})"));
    ASSERT_TRUE(world.StepUntil([] { return OpenBus() != nullptr; }, 600));
    // The pointers are kept across the press, so that the crate is looked for on the same
    // passenger before and after.
    std::vector<LevelElementBehavior*> reds = LevelController::GetLevelElementsByType(LevelElement::Type::Block_Red);
    ASSERT_EQ(reds.size(), 2u);
    ASSERT_NE(reds[0]->SpecialEffect(), nullptr) << "the first red stands under a crate";
    EXPECT_FALSE(reds[1]->IsHighlighted()) << "the second cannot leave";
    BusBehavior* bus = OpenBus();
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("hint"));
    // Checked straight after the press and before the wait: the crate goes when the passenger is
    // chosen, not when it sits down.
    EXPECT_EQ(reds[0]->SpecialEffect(), nullptr) << "the crate opens as the hint takes it";
    world.Seconds(0.35);
    // The empty bus has room for three, but the level holds two reds. A group that cannot be
    // completed is still seated as far as it goes.
    EXPECT_EQ(bus->SeatedCount(), 2) << "both sit in the bus, which waits for a third";
    EXPECT_TRUE(LevelController::GetLevelElementsByType(LevelElement::Type::Block_Red).empty());
}

TEST_F(PowerUpScenarioTest, HintWhileTheBussThirdPassengerStillWalksToTheDoorDeclines) {
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 4, "height": 1, "grid": ["RRRR"],
        "busSpawnQueue": ["Block_Red"]})"));
    ASSERT_TRUE(world.StepUntil([] { return OpenBus() != nullptr; }, 600));
    ASSERT_TRUE(world.Play({{0, 0}, {1, 0}}));
    // A bare tap, with no wait for the passenger to arrive: the third has to be still on its way
    // when the hint is pressed.
    PagesWorld::TapCell({2, 0});
    // The moment sought lies between two counters: a passenger is counted in PassengersCount
    // before it is in SeatedCount, so 3 against fewer than 3 means the last seat is taken but its
    // owner still walks.
    ASSERT_TRUE(world.StepUntil(
        [] {
            BusBehavior* bus = OpenBus();
            return bus && bus->PassengersCount() == 3 && bus->SeatedCount() < 3;
        },
        600));
    const int before = Count("hint");
    // PressPowerUp is not used here: it steps one frame before the tap and two after, in which the
    // third could sit down and the case be lost.
    engine::ui::UiSystem::Refresh();
    engine::Input::QueueTap(Button("hint")->GetComponent<engine::ui::RectTransform>()->WorldRect().center());
    world.Step(1);
    // Guards the test itself: had the third sat down already, the refusal would prove nothing
    // about a passenger who is still walking.
    ASSERT_LT(EnvironmentBehavior::CollectingBus()->SeatedCount(), 3) << "the press came while the third walked";
    world.Seconds(0.5);
    EXPECT_EQ(Count("hint"), before) << "a full bus needs nobody: nothing is spent";
    EXPECT_TRUE(log.Contains("Hint declined"));
    // Four reds less the three on the bus leave one; a hint counting only seated passengers would
    // have taken it.
    EXPECT_EQ(LevelController::GetLevelElementsByType(LevelElement::Type::Block_Red).size(), 1u)
        << "the fourth red stays on the board";
}

TEST_F(PowerUpScenarioTest, HintInDockOnlyModeAddsTheMissingRedAndTheTriplePops) {
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 3, "height": 3, "grid": ["RRB", "#R#", "#R#"]})", true));
    // There are no buses in this mode, so the tapped red, red and blue all stay in the dock, one
    // short of a triple of reds.
    ASSERT_TRUE(world.Play({{0, 0}, {1, 0}, {2, 0}}));
    ASSERT_EQ(Docked(), 3);
    const int before = Count("hint");
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("hint"));
    ASSERT_TRUE(world.StepUntil([] { return LevelController::IsBoardIdle(); }, 600));
    EXPECT_EQ(Count("hint"), before - 1);
    // The two reds in the dock make the group: the Hint adds the first red of the board, (1, 1),
    // the three pop, and the blue is left in the dock; the last red stays on the board.
    ASSERT_EQ(Docked(), 1);
    // The blue was picked third and is now found in slot 0: the dock closes up once the three reds
    // are gone.
    EXPECT_EQ(DockBehavior::Slots()[0]->GetSlotCase()->Behavior()->ElementType(), LevelElement::Type::Block_Blue);
    ASSERT_EQ(LevelController::GetLevelElementsByType(LevelElement::Type::Block_Red).size(), 1u);
    EXPECT_EQ(LevelController::GetLevelElementsByType(LevelElement::Type::Block_Red)[0]->GetElementPosition(),
              (ElementPosition{1, 2}));
}

TEST_F(PowerUpScenarioTest, UndoWalksTheLastPassengerBackToItsCellWhereItCanBeTappedAgain) {
    // The one bus is green, so the red cannot board and has to wait in the dock, from where it can
    // be taken back.
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 3, "height": 2, "grid": ["RB.", "G.."],
        "busSpawnQueue": ["Block_Green"]})"));
    ASSERT_TRUE(world.Play({{0, 0}}));
    ASSERT_EQ(Docked(), 1);
    // Kept so that the checks below can tell this very passenger from another red put in its
    // place.
    BaseCharacterBehavior* red = DockBehavior::LastPickedObject();
    ASSERT_NE(red, nullptr);
    const int before = Count("undo");
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("undo"));
    EXPECT_EQ(Count("undo"), before - 1);
    EXPECT_EQ(Docked(), 0) << "its slot is free at once";
    // The slot is freed and the amount spent at the press, but the walk back takes time; until it
    // ends the power-up stays busy, and the map is checked only after that.
    EXPECT_TRUE(Behavior("undo")->IsBusy());
    ASSERT_TRUE(world.StepUntil([] { return !PUController::AnyBusy(); }, 600));
    EXPECT_EQ(LevelController::GetLevelElement({0, 0}), red);
    EXPECT_EQ(LevelController::GetElementType({0, 0}), LevelElement::Type::Block_Red);
    // Being back on the cell is not enough: a passenger still marked as submitted could not be
    // sent off again.
    EXPECT_FALSE(red->IsSubmitted());
    EXPECT_TRUE(red->IsHighlighted()) << "it can leave again";
    EXPECT_NEAR(glm::distance(red->transform()->position(), LevelController::GetPosition({0, 0})), 0.0f, 0.06f);

    ASSERT_TRUE(world.Play({{0, 0}}));
    EXPECT_EQ(Docked(), 1) << "a tap sends it off again";
    EXPECT_EQ(DockBehavior::LastPickedObject(), red);
}

// The spawner at (0, 1) faces the red's cell. As soon as the red leaves, the queued blue steps in,
// so there is no free cell to return to and the undo must leave dock, cell and amount alone.
TEST_F(PowerUpScenarioTest, UndoDeclinesWhenASpawnerHasFilledTheVacatedCell) {
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 3, "height": 2, "grid": ["R..", "S.."],
        "spawnerData": [{"elementPosition": {"x": 0, "y": 1}, "direction": "Forward",
                         "spawnQueue": ["Block_Blue"]}],
        "busSpawnQueue": ["Block_Green"]})"));
    ASSERT_TRUE(world.Play({{0, 0}}));
    ASSERT_EQ(LevelController::GetElementType({0, 0}), LevelElement::Type::Block_Blue) << "the spawner filled it";
    const int before = Count("undo");
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("undo"));
    world.Step(2);
    EXPECT_EQ(Count("undo"), before);
    EXPECT_TRUE(log.Contains("Undo declined"));
    EXPECT_EQ(Docked(), 1) << "the red stays in the dock";
}

// Two full rows of four passengers, with no empty cell and no wall, so the shuffle can only trade
// places. The cells are recorded first and compared once the animation has ended.
TEST_F(PowerUpScenarioTest, ShuffleMovesThePassengersAmongTheirCellsAndKeepsTheMapInStep) {
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 4, "height": 2, "grid": ["RGBY", "PTUR"],
        "busSpawnQueue": ["Block_Green"]})"));
    std::vector<ElementPosition> cells;
    for (LevelElementBehavior* p : LevelController::GetActiveBlocks(true)) cells.push_back(p->GetElementPosition());
    const int before = Count("shuffle");
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("shuffle"));
    EXPECT_EQ(Count("shuffle"), before - 1);
    world.Seconds(1.2);
    std::vector<ElementPosition> after;
    for (LevelElementBehavior* p : LevelController::GetActiveBlocks(true)) {
        after.push_back(p->GetElementPosition());
        // A passenger's own position and the map are two records of the same thing; the shuffle
        // has to change both, or later taps would work on the wrong type.
        EXPECT_EQ(LevelController::GetElementType(p->GetElementPosition()), p->ElementType());
        EXPECT_NEAR(glm::distance(p->transform()->position(), LevelController::GetPosition(p->GetElementPosition())),
                    0.0f, 1e-3f);
        EXPECT_NEAR(p->transform()->localScale().x, 1.0f, 1e-3f) << "grown back";
    }
    // Orders by row, then by column. The list may come back in another order after the shuffle,
    // and comparing needs both sorted alike.
    auto byCell = [](ElementPosition a, ElementPosition b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(cells.begin(), cells.end(), byCell);
    std::sort(after.begin(), after.end(), byCell);
    EXPECT_EQ(after, cells) << "the same cells hold passengers";
    EXPECT_FALSE(PUController::AnyBusy());
}

TEST_F(PowerUpScenarioTest, AUsedPowerUpsMessageRisesFiftyUnitsAndASecondRestartsTheRise) {
    ASSERT_NO_FATAL_FAILURE(Play(FILLER));
    PUUIController* band = PUController::PowerUpsUIController();
    engine::ui::RectTransform* message = band->floatingTextRectTransform;
    // Read before any message has been shown, so it is the resting place that each rise should
    // begin from.
    const glm::vec2 start = message->anchoredPosition();
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("shuffle"));
    ASSERT_TRUE(message->gameObject()->activeSelf());
    EXPECT_EQ(band->floatingText->text(), Behavior("shuffle")->Settings()->floatingMessage);
    world.Seconds(0.5);
    // At an even pace about half of the 50 units, 25, would be covered by now; being above that
    // shows the quick start of the easing.
    EXPECT_GT(message->anchoredPosition().y, start.y + 25.0f) << "rising, eased out";
    band->SpawnFloatingText("AGAIN");
    // No frame is stepped between the call and this check, so the positions can be compared
    // exactly. Without the reset the second message would start from halfway up.
    EXPECT_EQ(message->anchoredPosition(), start) << "the second rise starts where the first did";
    // Close to the end of the rise, where easing out leaves it within one unit of the full height;
    // the further 0.2 s carry it past the end.
    world.Seconds(0.95);
    EXPECT_NEAR(message->anchoredPosition().y, start.y + PUUIController::FLOATING_TEXT_RISE, 1.0f);
    world.Seconds(0.2);
    EXPECT_FALSE(message->gameObject()->activeSelf()) << "gone at the end of its rise";
}

TEST_F(PowerUpScenarioTest, ALevelLeftWhileUndoWalksBackLeavesNoStrayWalker) {
    ASSERT_NO_FATAL_FAILURE(Play(R"({"width": 3, "height": 2, "grid": ["RB.", "G.."],
        "busSpawnQueue": ["Block_Green"]})"));
    ASSERT_TRUE(world.Play({{0, 0}}));
    // A weak reference, since the level is torn down while the passenger is still under way and a
    // plain pointer could be left dangling.
    engine::Weak<BaseCharacterBehavior> red(DockBehavior::LastPickedObject());
    ASSERT_NO_FATAL_FAILURE(PressPowerUp("undo"));
    // Makes sure the level is left in the middle of the walk; with the undo already finished the
    // test would pass without testing anything.
    ASSERT_TRUE(PUController::AnyBusy());
    GameController::SetGameActive(false);
    GameController::RefreshLevelDev();
    world.Seconds(1.0);
    EXPECT_FALSE(PUController::AnyBusy());
    BaseCharacterBehavior* walker = red.Get();
    ASSERT_NE(walker, nullptr);
    // The object may lie inactive or have been used again for the new level. Both are fine, but if
    // it is active it has to be listed among the new board's elements.
    if (walker->gameObject()->activeInHierarchy()) {
        const auto& elements = LevelController::LevelElements();
        EXPECT_NE(std::find(elements.begin(), elements.end(), walker), elements.end())
            << "an active passenger stands on the new board, not on the way back to the old one";
    }
    // The reloaded level holds its red, blue and green again, whatever was in the dock when the
    // old one was left.
    EXPECT_EQ(LevelController::GetActiveBlocks(false).size(), 3u);
}

TEST_F(PowerUpScenarioTest, APlayTestOffersEveryPowerUpWhateverItsLevel) {
    // A single level in the list, so the play-test cannot borrow a later level's right to the
    // power-ups.
    world.WriteLevels({FILLER});
    world.Write("play.json", FILLER);
    world.Start();
    GameSceneOptions options;
    // The level comes from this file instead of the list, and it is this option that lifts the
    // required levels.
    options.levelFile = engine::ContentFolder::Path() / "play.json";
    ASSERT_TRUE(world.Build(options));
    world.Seconds(0.5);
    for (const char* kind : {"hint", "shuffle", "undo"})
        EXPECT_TRUE(Button(kind)->gameObject()->activeSelf()) << kind << " on a play-test of level 1";
}

}  // namespace
}  // namespace curbside::test
