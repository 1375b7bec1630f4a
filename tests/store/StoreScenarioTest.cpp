// The offer store played the way a player plays it: the whole game headless with its shipped
// content, presses where the page's buttons are drawn, a manual wall clock and restarts on the
// same data folder.

#include "../flow/PagesWorld.h"
#include "core/save/SimpleBoolSave.h"
#include "core/save/SimpleLongSave.h"
#include "core/ui/SettingsRestoreButton.h"
#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/FloatingCloud.h"
#include "economy/FreeCoinsTimerOffer.h"
#include "economy/IAPButton.h"
#include "economy/IAPCanvas.h"
#include "economy/IAPManager.h"
#include "economy/UIIAPStore.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/GameController.h"
#include "flow/UIMainMenu.h"
#include "flow/UINoAdsPopUp.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdNetwork.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

using engine::ui::Button;
using nlohmann::json;

// Drives the store page frame by frame and judges each purchase by the coin balance, the saved
// record, the card's state and the log. Launch builds the game, with a test wrapper if one is
// given, OpenStore goes in through the menu, and Tap stops on the frame where the button takes the
// press, so a test can look at a purchase halfway. Levels and changed content must be written
// before Launch, because the scene is built from them there. Expected amounts are mostly read from
// the shipped iap.json, so they follow its values.
const std::string FILLER = R"({"width": 3, "height": 1, "grid": ["RRR"], "busSpawnQueue": ["Block_Red"]})";

// Reads the shipped file itself and not a copy a test has written into its world. A file that
// can't be opened leaves the text empty, and parsing that throws, so the test fails there.
json ShippedJson(const std::string& name) {
    std::ifstream in(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The first offer with this node name counts. An unknown name gives -1, which makes a comparison
// such as before + amount fail when the balance has not moved or has grown.
int ShippedCoins(const std::string& node) {
    const json iap = ShippedJson("iap.json");
    for (const json& offer : iap["offers"])
        if (offer["node"] == node) return offer["coinsAmount"].get<int>();
    return -1;
}

// A billing service of the test's own: ready or not, counting what it is asked.
class RecordingWrapper final : public BaseIAPWrapper {
public:
    explicit RecordingWrapper(bool ready) : ready(ready) {}
    void Initialise(const IAPSettings&) override {
        // This call tells the manager that billing is up. A wrapper made with false never makes
        // it, and IAPManager::IsInitialised stays false.
        if (ready) IAPManager::OnModuleInitialised();
    }
    void RestorePurchases() override { ++restores; }
    void BuyProduct(ProductKeyType key) override { bought.push_back(key); }
    std::optional<ProductData> GetProductData(ProductKeyType key) override {
        // The item is looked up first because the lines below read through the pointer; a key the
        // manager has no item for gives no data at all.
        if (!IAPManager::GetIAPItem(key)) return std::nullopt;
        ProductData data;
        data.productType = IAPManager::GetIAPItem(key)->productType;
        // 199 cents in EUR shows as "EUR 1.99", while the dummy wrapper's label is "USD 0.00", so
        // the text on a card tells which wrapper priced it.
        data.priceCents = 199;
        data.isoCurrencyCode = "EUR";
        return data;
    }
    bool IsSubscribed(ProductKeyType) override { return false; }

    bool ready;
    // Both records are static because Launch moves the wrapper into the manager and the test keeps
    // no pointer to it. They outlive a test, so SetUp has to clear them.
    static inline int restores = 0;
    static inline std::vector<ProductKeyType> bought;
};

// The fixture is built anew for each test, so every scenario starts with its own world and its own
// log. The helpers that use ASSERT return only from themselves on a failure, so callers wrap them
// in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class StoreScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteLevels({FILLER, FILLER, FILLER});
        RecordingWrapper::restores = 0;
        RecordingWrapper::bought.clear();
    }
    // The menu of level 2, with the wrapper given (the dummy one when null).
    void Launch(std::unique_ptr<BaseIAPWrapper> wrapper = nullptr) {
        world.Start();
        // The index counts from 0, so 1 is the second of the three levels that SetUp wrote.
        PagesWorld::PresetLevel(1);
        // The wrapper goes in before Build, so the manager already holds it when the game comes
        // up.
        if (wrapper) IAPManager::UseWrapper(std::move(wrapper));
        ASSERT_TRUE(world.Build());
        world.Seconds(1.0);
    }
    static UIIAPStore* Store() { return UIController::GetPage<UIIAPStore>(); }
    // Through the menu's store button, until every card has popped in.
    void OpenStore() {
        ASSERT_NE(UIMainMenu::Instance(), nullptr);
        world.Press(UIMainMenu::Instance()->iapStoreButton.Button());
        ASSERT_TRUE(Store()->IsPageDisplayed());
        world.Seconds(1.0);
    }
    // A bought card is switched off, not taken out of the page, so the tests still expect to find
    // it here and read its activeSelf.
    static engine::GameObject* Card(const std::string& node) {
        return UiLayout::Find(Store()->gameObject(), std::string(UIIAPStore::CONTENT_PATH) + "/" + node);
    }
    // Gives null when the card is missing; Tap refuses a null button, so a wrong name ends the
    // test with a clear failure.
    static Button* StoreButton(const std::string& node, const std::string& button) {
        engine::GameObject* card = Card(node);
        return card ? UiLayout::FindComponent<Button>(card, button) : nullptr;
    }
    // Scrolls the list so that the card stands in the view: the top for the first cards, the
    // bottom for the others.
    void ScrollTo(const std::string& node) {
        const bool top = node == "StarterPack" || node == "NoAds" || node == "GoldSmall";
        // Only two positions are used, 1 for the top of the list and 0 for the bottom. A card
        // whose name is not listed above is looked for at the bottom.
        Store()->Scroll()->SetVerticalNormalizedPosition(top ? 1.0f : 0.0f);
        world.Step(2);
    }
    // A tap at the button's middle, and the frames until the button has taken it, no more.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        // The extra listener shows that the press really arrived at this button. It holds a
        // reference to the local counter, so it must be removed before the method returns.
        const int id = button->AddListener([&clicks] { ++clicks; });
        world.Step(1);
        // The layout and the rectangle are brought up to date before the centre is read; after a
        // scroll an old rectangle would send the tap to the wrong place.
        engine::ui::UiSystem::Refresh();
        auto* rect = button->GetComponent<engine::ui::RectTransform>();
        rect->RecomputeNow();
        engine::Input::QueueTap(rect->WorldRect().center());
        // At most four frames are run, and the loop ends with the first click. Stepping on would
        // let the purchase finish and hide the overlay that some tests look for.
        for (int frame = 0; frame < 4 && clicks == 0; ++frame) world.Step(1);
        button->RemoveListener(id);
        ASSERT_EQ(clicks, 1) << "the tap reached " << button->gameObject()->name();
    }
    static int Coins() { return CurrenciesController::Get(CurrencyType::Coins); }
    static bool Record(ProductKeyType key) {
        // The flag is read straight from the save, so a stored purchase can be told apart from a
        // card that is only hidden. No save object counts as not bought.
        auto* save = SaveController::GetSaveObject<SimpleBoolSave>(IAPManager::SaveName(key));
        return save && save->value;
    }

    PagesWorld world;
    // Constructed before SetUp runs, so it is already in place while the game launches.
    engine::LogCapture log;
};

// Follows one purchase through its three moments: the click puts the overlay up, the next frame
// completes the purchase, and the balance changes only when the coin cloud delivers.
TEST_F(StoreScenarioTest, BuyingASmallCoinPackShowsTheOverlayThenPaysWhenTheFirstCoinLands) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    const int before = Coins();
    Button* buy = StoreButton("GoldSmall", "BuyGoldSmall");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Text>(buy->gameObject(), "Price")->text(), "USD 0.00");
    ASSERT_NO_FATAL_FAILURE(Tap(buy));
    EXPECT_TRUE(IAPCanvas::IsLoadingShown()) << "the purchase runs behind the overlay";
    EXPECT_EQ(IAPCanvas::Instance()->errorMessageText->text(), "Payment in progress..");
    // A single frame separates the overlay from the finished purchase, so the overlay checks have
    // to stand above this step.
    world.Step(1);
    EXPECT_TRUE(log.Contains("[IAPManager]: Purchasing - GoldSmall is completed!"));
    EXPECT_FALSE(IAPCanvas::IsLoadingShown()) << "and closes once it went through";
    EXPECT_EQ(Coins(), before) << "the coins are still flying";
    ASSERT_FALSE(FloatingCloud::ActiveClouds().empty());
    EXPECT_EQ(FloatingCloud::ActiveClouds().back()->elementsAmount, 10);
    // Waits for any change of the balance, not for the right sum, so that a wrong amount is caught
    // by the comparison below.
    ASSERT_TRUE(world.StepUntil([&] { return Coins() != before; }, 300));
    EXPECT_EQ(Coins(), before + ShippedCoins("GoldSmall"));
    EXPECT_FALSE(FloatingCloud::ActiveClouds().empty()) << "paid as the first coin lands, not the last";
    // Gives the rest of the ten flying coins time to land; a payment for each landing would show
    // up in the next check.
    world.Seconds(2.0);
    EXPECT_EQ(Coins(), before + ShippedCoins("GoldSmall")) << "paid once";
    EXPECT_TRUE(Card("GoldSmall")->activeSelf()) << "a coin pack can be bought again";
}

TEST_F(StoreScenarioTest, RemovingAdsTakesTheOfferAndTheBannerAtOnceAndForGood) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    EXPECT_FALSE(ManagerAds::IsNoAdsOwned());
    // Without a banner on the screen here, the later check that none is visible would pass without
    // proving anything.
    ASSERT_NE(LocalAdNetwork::VisibleBanner(), nullptr) << "a banner for the purchase to take";
    ASSERT_NO_FATAL_FAILURE(Tap(StoreButton("NoAds", "BuyNoAds")));
    world.Step(2);
    EXPECT_FALSE(Card("NoAds")->activeSelf()) << "the offer goes";
    EXPECT_TRUE(Record(ProductKeyType::NoAds));
    EXPECT_TRUE(ManagerAds::IsNoAdsOwned()) << "the ad manager reads the record at once";
    EXPECT_TRUE(log.Contains("Destroy Banner"));
    EXPECT_EQ(LocalAdNetwork::VisibleBanner(), nullptr);
    // The argument is the time the game stays closed, in seconds. After the restart the ownership
    // can come only from what was saved.
    ASSERT_TRUE(world.Restart(60));
    world.Seconds(1.0);
    EXPECT_TRUE(ManagerAds::IsNoAdsOwned());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    EXPECT_FALSE(Card("NoAds")->activeSelf()) << "still gone after a restart";
    // A second card that is still there shows that the page has its offers and only the bought one
    // is gone.
    EXPECT_TRUE(Card("GoldSmall")->activeSelf());
}

TEST_F(StoreScenarioTest, TheStarterPackGivesLivesPowerUpsAndCoinsAndHidesTheAdOfferForThisRunOnly) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    // The offer is returned by value because the parsed file lives only inside the lambda. If the
    // node is not found the result is a null json, and reading a field of it throws.
    const json starter = [] {
        const json iap = ShippedJson("iap.json");
        for (const json& offer : iap["offers"])
            if (offer["node"] == "StarterPack") return offer;
        return json();
    }();
    // Each power-up is kept with its own starting amount, since the pack must add the same number
    // to every one, whatever the player had.
    std::vector<std::pair<PUSettings*, int>> before;
    for (PUBehavior* behavior : PUController::ActivePowerUps())
        before.push_back({behavior->Settings(), behavior->Settings()->Amount()});
    const int coins = Coins();
    ASSERT_NO_FATAL_FAILURE(Tap(StoreButton("StarterPack", "BuyStarterPack")));
    world.Step(1);
    EXPECT_TRUE(LivesManager::IsInfinite());
    // The end of the infinite lives minus now, turned from seconds into hours. The tolerance of
    // 0.01 hours is 36 seconds, room for the frames that have run since the purchase.
    const double hours = LivesManager::LivesDate().SecondsSince(engine::DateTime::UtcNow()) / 3600.0;
    EXPECT_NEAR(hours, starter["infiniteLifeDuration"].get<int>(), 0.01);
    for (const auto& [settings, amount] : before)
        EXPECT_EQ(settings->Amount(), amount + starter["powerUpsAmount"].get<int>()) << settings->name;
    ASSERT_FALSE(FloatingCloud::ActiveClouds().empty());
    EXPECT_EQ(FloatingCloud::ActiveClouds().back()->elementsAmount, 15);
    // Lives and power-ups are checked after one frame, but the coins wait for the cloud, as with a
    // plain coin pack.
    ASSERT_TRUE(world.StepUntil([&] { return Coins() != coins; }, 300));
    EXPECT_EQ(Coins(), coins + starter["coinsAmount"].get<int>());
    EXPECT_FALSE(Card("StarterPack")->activeSelf());
    EXPECT_FALSE(Card("NoAds")->activeSelf()) << "the pack hides the ad offer";
    EXPECT_FALSE(Record(ProductKeyType::NoAds)) << "without removing the ads";
    EXPECT_FALSE(ManagerAds::IsNoAdsOwned());
    // The ad offer was hidden without a record, so a new start has nothing to hide it by, while
    // the starter pack stays away.
    ASSERT_TRUE(world.Restart(60));
    world.Seconds(1.0);
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    EXPECT_TRUE(Card("NoAds")->activeSelf()) << "the next start offers it again";
    EXPECT_FALSE(Card("StarterPack")->activeSelf()) << "the pack is bought once";
}

TEST_F(StoreScenarioTest, FreeCoinsAreReadyOnAFirstStartThenCountDownInMinutesAndSeconds) {
    // The wait is set to 30 minutes in the world's own copy, so the times below do not depend on
    // the shipped value. The coin amount is left as shipped, which is why ShippedCoins still fits.
    json iap = ShippedJson("iap.json");
    for (json& offer : iap["offers"])
        if (offer["node"] == "FreeCoins") offer["timerDurationInMinutes"] = 30;
    world.Write("iap.json", iap.dump());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    ScrollTo("FreeCoins");
    Button* claim = StoreButton("FreeCoins", FreeCoinsTimerOffer::BUTTON_NAME);
    ASSERT_NE(claim, nullptr);
    auto* timer = UiLayout::FindComponent<engine::ui::Text>(claim->gameObject(), "Timer");
    EXPECT_EQ(timer->text(), "Get!");
    EXPECT_TRUE(claim->interactable);
    const int coins = Coins();
    ASSERT_NO_FATAL_FAILURE(Tap(claim));
    world.Step(1);
    EXPECT_FALSE(claim->interactable);
    EXPECT_EQ(timer->text(), "30:00");
    ASSERT_TRUE(world.StepUntil([&] { return Coins() != coins; }, 300));
    EXPECT_EQ(Coins(), coins + ShippedCoins("FreeCoins"));
    // What the timer shows is the time left, counted down as the clock goes.
    auto shown = [&] {
        const std::string text = timer->text();
        EXPECT_EQ(text.size(), 5u) << text;
        // Turns the label back into seconds: "28:59" gives 28 * 60 + 59 = 1739. A label of another
        // length gives -1, which is far from any time left. The lambda holds the timer variable by
        // reference, so it reads the new label once the variable is set again after the restart.
        return text.size() == 5 ? std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2)) : -1;
    };
    auto left = [&](FreeCoinsTimerOffer* offer) {
        // The full 1800 seconds less those gone since the saved start; 61 seconds after the claim
        // this is 1739.
        return 30 * 60 - engine::DateTime::UtcNow().SecondsSince(offer->TimerStartTime());
    };
    auto* offer = Card("FreeCoins")->GetComponent<FreeCoinsTimerOffer>();
    // One second more than a minute, so the label must have dropped below 29:00, which is 1740
    // seconds. The tolerance of one second above covers a label that shows whole seconds.
    world.Seconds(61.0);
    EXPECT_NEAR(shown(), left(offer), 1.0);
    EXPECT_LT(shown(), 29 * 60);
    // The tap is queued by hand because Tap demands a click, and a disabled button must not give
    // one.
    engine::Input::QueueTap(claim->GetComponent<engine::ui::RectTransform>()->WorldRect().center());
    world.Seconds(2.0);
    EXPECT_EQ(Coins(), coins + ShippedCoins("FreeCoins")) << "a disabled button gives nothing";
    // The wait goes on while the game is closed.
    ASSERT_TRUE(world.Restart(20 * 60));
    world.Seconds(1.0);
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    ScrollTo("FreeCoins");
    // The restart built a new scene, so the button, the label and the offer are all fetched again;
    // the old pointers belong to the closed one.
    claim = StoreButton("FreeCoins", FreeCoinsTimerOffer::BUTTON_NAME);
    timer = UiLayout::FindComponent<engine::ui::Text>(claim->gameObject(), "Timer");
    offer = Card("FreeCoins")->GetComponent<FreeCoinsTimerOffer>();
    EXPECT_FALSE(claim->interactable);
    EXPECT_NEAR(shown(), left(offer), 1.0);
    // 1800 less 1200 seconds closed and at least 61 played leaves no more than 539, just under the
    // 540 of nine minutes.
    EXPECT_LT(shown(), 9 * 60) << "the 20 minutes closed count";
}

TEST_F(StoreScenarioTest, CoinsForAVideoArePaidWhenTheVideoEndsAndAgainForTheNextOne) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    ScrollTo("MoneyForAds");
    Button* watch = StoreButton("MoneyForAds", "WatchForCoins");
    const int coins = Coins();
    // The second round shows that the offer is not used up: it needs a newly loaded ad and pays
    // the same amount on top.
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(world.StepUntil([] { return ManagerAds::IsRewardedAdReady(); }, 600));
        ASSERT_NO_FATAL_FAILURE(Tap(watch));
        ASSERT_TRUE(ManagerAds::IsShowingFullScreen());
        // In round 1 the balance must still be the starting one, in round 2 the starting one plus
        // a single reward.
        EXPECT_EQ(Coins(), coins + (video - 1) * ShippedCoins("MoneyForAds")) << "nothing before the end";
        // CurrentCard is read without a null check, which holds because the ad was just seen to be
        // showing full screen.
        ASSERT_TRUE(world.StepUntil([] { return LocalAdNetwork::CurrentCard()->HasReachedEnd(); }, 400));
        ASSERT_TRUE(LocalAdNetwork::CurrentCard()->Close());
        // Waits for the exact sum, so a reward that is too small or paid twice in one frame never
        // meets the condition.
        ASSERT_TRUE(world.StepUntil([&] { return Coins() == coins + video * ShippedCoins("MoneyForAds"); }, 300));
    }
    EXPECT_TRUE(log.Contains("MANAGER ADS REWARD"));
}

TEST_F(StoreScenarioTest, CoinsStillInTheAirWhenThePlayerQuitsArePaidAndKept) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    const int before = Coins();
    ASSERT_NO_FATAL_FAILURE(Tap(StoreButton("GoldSmall", "BuyGoldSmall")));
    world.Step(1);
    ASSERT_TRUE(log.Contains("Purchasing - GoldSmall is completed!"));
    // The purchase must be complete and the coins unpaid at this point, or the quit would not cut
    // through a flight.
    ASSERT_EQ(Coins(), before) << "the coins are on their way";
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(Coins(), before + ShippedCoins("GoldSmall")) << "a bought pack is never lost with a quit";
}

TEST_F(StoreScenarioTest, SixOffersPopInAFewHundredthsApartAndThePageOpensWithTheSixth) {
    json layout = ShippedJson("ui/store.json");
    // The list is reached by position in the layout file, so the name is checked first; a
    // rearranged file stops the test here.
    json& scroll = layout["children"][1]["children"][0];
    ASSERT_EQ(scroll["name"], "Scroll");
    json& cards = scroll["children"][0]["children"];
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [](const json& c) { return c["name"] == "MoneyForAds" || c["name"] == "FreeCoins"; }),
                cards.end());
    // The shipped page has eight cards; without the two free offers six are left.
    ASSERT_EQ(cards.size(), 6u);
    world.Write("ui/store.json", layout.dump());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_EQ(Store()->Offers().size(), 6u);
    double openedAfter = -1, elapsed = 0;
    bool showing = false;
    // Subscribed before the press so that the opening can't be missed. The starting value of -1
    // means not opened yet, and only the first opening is noted. The time is added after each
    // step, so an opening is dated to the start of its frame.
    UIController::OnPageOpenedEvent().Subscribe([&](UIPage*, std::type_index type) {
        if (type == typeid(UIIAPStore) && openedAfter < 0) openedAfter = elapsed;
    });
    world.Press(UIMainMenu::Instance()->iapStoreButton.Button());
    ASSERT_TRUE(Store()->IsPageDisplayed());
    std::vector<float> scales;
    for (int frame = 0; frame < 90 && openedAfter < 0; ++frame) {
        world.Step(1);
        elapsed += PagesWorld::FRAME;
        // Picks the frame nearest to 0.2 s, within half a frame either way, and the flag makes
        // sure the scales are taken only once.
        if (!showing && std::abs(elapsed - 0.2) < PagesWorld::FRAME / 2) {
            showing = true;
            for (IIAPStoreOffer* offer : Store()->Offers())
                scales.push_back(offer->OfferObject()->transform()->localScale().x);
        }
    }
    // The press's frames have run a little of the show already.
    EXPECT_NEAR(openedAfter, 0.55, 0.06);
    ASSERT_EQ(scales.size(), 6u);
    // At one moment an earlier card must be at least as far along as the next, so the scales may
    // only stay equal or fall.
    for (std::size_t i = 0; i + 1 < scales.size(); ++i) EXPECT_GE(scales[i], scales[i + 1]) << i;
    EXPECT_GT(scales[0], 0.5f);
    // Five gaps of 0.05 s lie before the sixth card, so at about 0.2 s it has not begun to grow.
    EXPECT_EQ(scales[5], 0.0f) << "the sixth starts after 0.25 s";
    const float list = Store()->ListHeight();
    EXPECT_FLOAT_EQ(Store()->content->sizeDelta().y, list + UIIAPStore::EXTRA_CONTENT_HEIGHT);
}

TEST_F(StoreScenarioTest, TheListLosesTheHeightOfABoughtOfferAndItsSpacing) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    const float before = Store()->ListHeight();
    // The height is taken from the second offer in the list, so the sum below relies on that being
    // the ad offer.
    const float card = Store()->Offers()[1]->Height();
    // With a height of zero the list would lose only the spacing, and the check would say nothing
    // about the card.
    ASSERT_GT(card, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Tap(StoreButton("NoAds", "BuyNoAds")));
    world.Step(2);
    EXPECT_FLOAT_EQ(Store()->ListHeight(), before - card - Store()->layout->spacing);
    // The page is closed and opened again before the content's height is compared with the
    // shortened list.
    world.Press(Store()->closeButton);
    world.Seconds(1.0);
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    EXPECT_FLOAT_EQ(Store()->content->sizeDelta().y, Store()->ListHeight() + UIIAPStore::EXTRA_CONTENT_HEIGHT);
}

TEST_F(StoreScenarioTest, BuyingBeforeTheStoreIsReadyTellsThePlayerAndGivesNothing) {
    ASSERT_NO_FATAL_FAILURE(Launch(std::make_unique<RecordingWrapper>(false)));
    EXPECT_FALSE(IAPManager::IsInitialised());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    const int before = Coins();
    ASSERT_NO_FATAL_FAILURE(Tap(StoreButton("GoldSmall", "BuyGoldSmall")));
    EXPECT_TRUE(IAPCanvas::IsMessageShown());
    EXPECT_EQ(IAPCanvas::Instance()->messageText->text(), "Network error. Please try again later");
    EXPECT_TRUE(RecordingWrapper::bought.empty()) << "the wrapper is not asked";
    // 1.4 s and then 0.2 s more put the two looks on either side of the 1.5 s for which the
    // message stays.
    world.Seconds(1.4);
    EXPECT_TRUE(IAPCanvas::IsMessageShown());
    world.Seconds(0.2);
    EXPECT_FALSE(IAPCanvas::IsMessageShown()) << "1.5 s";
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Record(ProductKeyType::GoldSmall));
}

TEST_F(StoreScenarioTest, ASecondPressWhileAPurchaseIsOnItsWayPaysOnce) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    const int before = Coins();
    Button* buy = StoreButton("GoldSmall", "BuyGoldSmall");
    // A second tap on the same spot while the overlay is up, and a second request in the same
    // frame as the first (as a double tap faster than a frame would make).
    ASSERT_NO_FATAL_FAILURE(Tap(buy));
    engine::Input::QueueTap(buy->GetComponent<engine::ui::RectTransform>()->WorldRect().center());
    // Called directly, with no frame since the click, so the first purchase is still under way
    // when this request comes in.
    IAPManager::BuyProduct(ProductKeyType::GoldSmall);
    world.Step(1);
    ASSERT_TRUE(world.StepUntil([&] { return Coins() != before; }, 300));
    // Leaves time for a second payment to arrive if there were one; the log count then shows that
    // only one purchase was completed.
    world.Seconds(3.0);
    EXPECT_EQ(Coins(), before + ShippedCoins("GoldSmall"));
    EXPECT_EQ(log.Count("Purchasing - GoldSmall is completed!"), 1);
}

TEST_F(StoreScenarioTest, TheCoinPanelsPlusOpensTheStoreAndClosingItBringsTheMenuBack) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    UIMainMenu* menu = UIMainMenu::Instance();
    world.Press(menu->coinsPanel->AddButton());
    EXPECT_TRUE(Store()->IsPageDisplayed());
    world.Seconds(1.0);
    EXPECT_FALSE(menu->IsPageDisplayed()) << "the menu hides under the store";
    // The store has the same kind of coin panel as the menu, but here its plus would lead to the
    // page already open, so it is switched off.
    EXPECT_FALSE(Store()->coinsUI->AddButton()->gameObject()->activeSelf()) << "no way to the page it is on";
    world.Press(Store()->closeButton);
    world.Seconds(1.0);
    EXPECT_FALSE(Store()->IsPageDisplayed());
    EXPECT_TRUE(menu->IsPageDisplayed());
}

TEST_F(StoreScenarioTest, ThePowerUpPopUpsBuyOpensTheStoreOverItWhenCoinsAreShort) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    PUBehavior* undo = PUController::ActivePowerUps().front();
    CurrenciesController::Set(CurrencyType::Coins, 0);
    // With no coins the purchase is refused, and the same call brings the store up, with no press
    // in between.
    EXPECT_FALSE(PUController::PurchasePowerUp(undo->Settings()->type));
    world.Step(2);
    ASSERT_TRUE(Store()->IsPageDisplayed());
    world.Seconds(1.0);
    // Whatever is under the store's close button, the press goes to the store.
    Button* close = Store()->closeButton;
    auto* rect = close->GetComponent<engine::ui::RectTransform>();
    rect->RecomputeNow();
    engine::ui::UiSystem::Refresh();
    engine::ui::Graphic* top = engine::ui::EventSystem::RaycastTop(rect->WorldRect().center());
    ASSERT_NE(top, nullptr);
    // The topmost graphic may be a picture inside the button and not the button itself, so being
    // part of its hierarchy is enough.
    EXPECT_TRUE(top->gameObject()->transform()->IsChildOf(close->transform()));
}

TEST_F(StoreScenarioTest, TheNoAdsPopUpBuysTheRemovalOfAds) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    UIMainMenu* menu = UIMainMenu::Instance();
    // The pop-up is another way to the same product, so the saved record and the ad manager must
    // end up as after buying from the store card.
    menu->NoAdButton();
    // The pop-up needs a moment to open before its button can be pressed.
    world.Seconds(0.6);
    ASSERT_TRUE(UIMainMenu::IsNoAdsPopUpOpened());
    world.Press(menu->NoAdsPopUp()->removeAdsButton);
    world.Step(2);
    EXPECT_TRUE(Record(ProductKeyType::NoAds));
    EXPECT_TRUE(ManagerAds::IsNoAdsOwned());
    EXPECT_FALSE(UIMainMenu::IsNoAdsPopUpOpened()) << "the bought offer goes";
}

TEST_F(StoreScenarioTest, TheSettingsRestoreAsksThePurchaseManager) {
    ASSERT_NO_FATAL_FAILURE(Launch(std::make_unique<RecordingWrapper>(true)));
    // The argument true includes inactive objects; the settings are not open here, so the click is
    // called directly and not tapped.
    auto* restore = UIController::Instance()->gameObject()->GetComponentInChildren<SettingsRestoreButton>(true);
    ASSERT_NE(restore, nullptr);
    restore->OnClick();
    EXPECT_EQ(RecordingWrapper::restores, 1);
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    EXPECT_EQ(
        UiLayout::FindComponent<engine::ui::Text>(StoreButton("GoldBig", "BuyGoldBig")->gameObject(), "Price")->text(),
        "EUR 1.99")
        << "prices are the wrapper's";
}

}  // namespace
}  // namespace curbside::test
