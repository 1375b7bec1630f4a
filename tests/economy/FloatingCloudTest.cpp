// The flying-coin component on a headless UI: its registry, its pools of clones, and a burst of
// coins flying from a label into the balance panel.
#include "WidgetWorld.h"

#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "economy/CurrencyIcon.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/FloatingCloud.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace economytest {
namespace {

using curbside::CurrenciesController;
using curbside::CurrencyType;
using curbside::FloatingCloud;
using curbside::FloatingCloudSettings;

// Puts a reward label low on the canvas and a panel high up as the two ends of a flight, over
// currencies started at zero. The "Coins" case comes out of this set-up, so the tests can spawn
// coins without registering anything.
class FloatingCloudTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        StartCurrencies(0);
        source = Place("RewardLabel", {-300, -500}, {200, 100});
        target = Place("CoinsPanel", {300, 800}, {300, 110});
    }

    // The registry names a case's pool "FloatingCloud_" plus the case's name. The pool is looked
    // up on each call, so no pointer to it is held across a Clear.
    curbside::Pool* CoinsPool() const { return curbside::PoolManager::GetPoolByName("FloatingCloud_Coins"); }

    // The clones of a pool that are out flying now.
    std::vector<engine::GameObject*> Flying(curbside::Pool* pool) const {
        std::vector<engine::GameObject*> out;
        // A clone in use is an active one. Those waiting in the pool are inactive, and an entry
        // whose object is gone gives null and is skipped.
        for (const auto& clone : pool->pooledObjects())
            if (engine::GameObject* object = clone.Get(); object && object->activeSelf()) out.push_back(object);
        return out;
    }

    // Reads whichever transform target points at now, so a test that swaps in a real panel
    // measures that panel's pulse.
    float TargetScale() const { return target->transform()->localScale().x; }

    engine::ui::RectTransform* source = nullptr;
    engine::ui::RectTransform* target = nullptr;
};

TEST_F(FloatingCloudTest, EachCurrencyRegistersItsCaseWithAPoolOfTenCoinImages) {
    ASSERT_TRUE(FloatingCloud::IsRegistered("Coins"));
    curbside::Pool* pool = CoinsPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->size(), FloatingCloud::POOL_SIZE);
    EXPECT_TRUE(pool->autoSizeIncrement());
    // No radius was set for the currency's case, so it has the default one.
    EXPECT_EQ(FloatingCloud::GetCase("Coins")->cloudRadius, FloatingCloudSettings::DEFAULT_RADIUS);
    engine::GameObject* clone = pool->GetPooledObject(false);
    ASSERT_NE(clone, nullptr);
    auto* image = clone->GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "Coin");  // the record's "coin" names the atlas's coin
    EXPECT_EQ(image->color(), curbside::CurrencyIcon::Tint("Coin"));
    EXPECT_EQ(clone->GetComponent<engine::ui::RectTransform>()->sizeDelta(), glm::vec2(100, 100));
}

TEST_F(FloatingCloudTest, TheRegistryWorksBeforeTheComponentAndTheFirstOfANameWins) {
    // There is no component yet, and still the calls below register cases and make their pools:
    // the registry is static and doesn't wait for an instance.
    ASSERT_EQ(FloatingCloud::Instance(), nullptr);
    FloatingCloud::RegisterCase(FloatingCloudSettings("Gems", "Star", {80, 80}).SetRadius(150));
    FloatingCloud::Data second;
    second.name = "Gems";
    second.cloudRadius = 10;
    // The same name again is refused with a log line and changes nothing: the radius stays 150 and
    // doesn't become 10.
    FloatingCloud::RegisterCase(second);
    EXPECT_TRUE(log->Contains("Cloud Gems already registered!"));
    ASSERT_NE(FloatingCloud::GetCase("Gems"), nullptr);
    EXPECT_EQ(FloatingCloud::GetCase("Gems")->cloudRadius, 150);
    EXPECT_TRUE(curbside::PoolManager::PoolExists("FloatingCloud_Gems"));

    auto* component = engine::GameObject::Create("Cloud")->AddComponent<FloatingCloud>();
    FloatingCloud::Data authored;
    authored.name = "Hearts";
    authored.prefab = FloatingCloudSettings("Hearts", "Heart", {90, 90}).prefab;
    // Cases listed on the component are registered by Initialise, so the list has to be filled
    // before that call. Gems, registered earlier through the static call, must still be there
    // afterwards.
    component->floatingCloudCases.push_back(authored);
    component->Initialise();
    EXPECT_EQ(FloatingCloud::Instance(), component);
    EXPECT_TRUE(FloatingCloud::IsRegistered("Hearts"));
    EXPECT_TRUE(FloatingCloud::IsRegistered("Gems"));
}

// Ten coins fly; the first to land pays (the panel shows the new balance at once), each landing
// plays the collect sound a step higher and pulses the panel, and the burst is gone after the tenth.
TEST_F(FloatingCloudTest, TenCoinsPayOnTheFirstHitWithARisingPitchAndAPulse) {
    // A real panel takes the place of the plain rectangle, at the same position, because this test
    // also reads the balance text.
    curbside::CurrencyUIPanelSimple* panel = curbside::CurrencyUIPanelSimple::Build(canvas->transform());
    ASSERT_NE(panel, nullptr);
    panel->RectTransform()->SetAnchoredPosition({300, 800});
    target = panel->RectTransform();
    Frames(1);
    ASSERT_EQ(panel->Text()->text(), "0");

    int hits = 0;
    // Minus one means that the callback hasn't run, which keeps it apart from a real reading of
    // zero landed coins.
    int landedAtHit = -1;
    // The callback captures this pointer by reference, and it is filled only after SpawnCurrency
    // has returned. That works because the callback runs on a later frame, when the first coin
    // lands.
    std::shared_ptr<curbside::FloatingCloudBurst> burst;
    FloatingCloud::SpawnCurrency("Coins", source, target, 10, "", [&] {
        ++hits;
        landedAtHit = burst->FinishedCount();
        CurrenciesController::Add(CurrencyType::Coins, 40);
    });
    ASSERT_EQ(FloatingCloud::ActiveClouds().size(), 1u);
    burst = FloatingCloud::ActiveClouds()[0]->burst;

    // Every coin starts on the label, in the panel's units from its pivot.
    const glm::vec4 gold = curbside::CurrencyIcon::Tint("Coin");
    std::vector<engine::GameObject*> flying = Flying(CoinsPool());
    ASSERT_EQ(flying.size(), 10u);
    // The label at (-300, -500) less the panel at (300, 800) gives (-600, -1300), the place where
    // each coin has to start as a child of the panel.
    const glm::vec2 start = source->anchoredPosition() - target->anchoredPosition();
    for (engine::GameObject* coin : flying) {
        EXPECT_EQ(coin->transform()->parent(), target->transform());
        glm::vec2 at = coin->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, start.x, 0.5f);
        EXPECT_NEAR(at.y, start.y, 0.5f);
        // Coins start in their tint but fully transparent; the fade-in is complete by the next
        // check.
        EXPECT_EQ(coin->GetComponent<engine::ui::Image>()->color(), glm::vec4(glm::vec3(gold), 0.0f));
    }

    Seconds(0.55);  // still spreading: inside the cloud's radius around the label, faded in
    for (engine::GameObject* coin : Flying(CoinsPool())) {
        glm::vec2 at = coin->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
        EXPECT_LE(glm::distance(at, start), FloatingCloudSettings::DEFAULT_RADIUS + 0.5f);
        EXPECT_EQ(coin->GetComponent<engine::ui::Image>()->alpha(), 1.0f);
    }
    EXPECT_EQ(hits, 0);

    float biggest = 1;
    // Stepping one frame at a time checks the pitch against the landed count after each frame. The
    // limit of 120 frames ends the loop if the burst never finishes, and the assertion after it
    // then fails.
    for (int frame = 0; frame < 120 && !burst->IsFinished(); ++frame) {
        Frames(1);
        biggest = std::max(biggest, TargetScale());
        // The pitch starts at 0.9 and rises by 0.01 with each landing, so after three coins it is
        // 0.93.
        EXPECT_NEAR(burst->CurrentPitch(), 0.9f + 0.01f * burst->FinishedCount(), 1e-4f);
        if (hits == 1) {
            EXPECT_EQ(panel->Text()->text(), "40");
        }
    }
    ASSERT_TRUE(burst->IsFinished());
    EXPECT_EQ(hits, 1);
    // The payment comes before the landing coin is counted, so the callback sees zero finished
    // coins.
    EXPECT_EQ(landedAtHit, 0);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 40);
    EXPECT_NEAR(burst->CurrentPitch(), 1.0f, 1e-4f);  // ten sounds at 0.90 ... 0.99
    // Landings can overlap, but their pulses don't add up: the scale goes visibly above 1 and
    // never past 1.2.
    EXPECT_GT(biggest, 1.05f);
    EXPECT_LE(biggest, 1.2f + 1e-4f);
    EXPECT_TRUE(FloatingCloud::ActiveClouds().empty());
    EXPECT_TRUE(Flying(CoinsPool()).empty());
    // The last pulse may still be running when the burst finishes; half a second brings the panel
    // back to its normal size.
    Seconds(0.5);
    EXPECT_NEAR(TargetScale(), 1.0f, 1e-4f);
    EXPECT_EQ(CoinsPool()->pooledObjects().size(), 10u);  // the same ten clones, none made on the way
}

TEST_F(FloatingCloudTest, TwoBurstsOfOneCaseFlyTheirOwnCoinsAndBothPay) {
    int first = 0, second = 0;
    FloatingCloud::SpawnCurrency("Coins", source, target, 10, "", [&] { ++first; });
    Seconds(0.3);
    FloatingCloud::SpawnCurrency("Coins", source, target, 10, "", [&] { ++second; });
    // The first ten are still out after 0.3 seconds, so the pool of ten has to grow for the second
    // burst instead of taking coins from the first.
    EXPECT_EQ(Flying(CoinsPool()).size(), 20u);
    Seconds(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(FloatingCloud::ActiveClouds().empty());
    EXPECT_TRUE(Flying(CoinsPool()).empty());
}

TEST_F(FloatingCloudTest, AnUnregisteredNameShowsNothingAndNeverPays) {
    int hits = 0;
    // The callback isn't run at all for an unknown name, so a reward that is paid only there is
    // not paid.
    FloatingCloud::SpawnCurrency("Rubies", source, target, 10, "+10", [&] { ++hits; });
    EXPECT_TRUE(
        log->Contains(fmt::format("Cloud with hash {0} isn't registered!", FloatingCloud::StringToHash("Rubies"))));
    EXPECT_TRUE(FloatingCloud::ActiveClouds().empty());
    Seconds(2);
    EXPECT_EQ(hits, 0);
}

TEST_F(FloatingCloudTest, ClearKillsTheBurstsSendsTheCoinsBackAndForgetsTheCases) {
    int hits = 0;
    FloatingCloud::SpawnCurrency("Coins", source, target, 10, "", [&] { ++hits; });
    Seconds(0.3);
    FloatingCloud::Clear();
    EXPECT_TRUE(FloatingCloud::ActiveClouds().empty());
    EXPECT_FALSE(FloatingCloud::IsRegistered("Coins"));
    EXPECT_FALSE(curbside::PoolManager::IsNameRegistered("FloatingCloud_Coins"));
    EXPECT_EQ(TargetScale(), 1.0f);
    // Long enough for a full flight, so a tween that outlived Clear would have landed a coin and
    // paid by now.
    Seconds(2);
    EXPECT_EQ(hits, 0);
    // The pool can't be found by name any more, so the coins are looked for among the panel's
    // children, where flying ones are parented.
    for (engine::Transform* child : target->transform()->Children())
        EXPECT_FALSE(child->gameObject()->activeSelf()) << child->gameObject()->name();

    // The name is free again.
    FloatingCloud::RegisterCase(FloatingCloudSettings("Coins", "Coin", {100, 100}));
    EXPECT_TRUE(FloatingCloud::IsRegistered("Coins"));
    EXPECT_FALSE(log->Contains("already registered"));
}

TEST_F(FloatingCloudTest, ATextRisesFromTheSourceAndGoes) {
    auto* component = engine::GameObject::Create("Cloud")->AddComponent<FloatingCloud>();
    component->Initialise();
    FloatingCloud::SpawnCurrency("Coins", source, target, 3, "+40");
    // The label is added to the panel after the coins, which makes it the last child right after
    // the spawn.
    auto* label = target->transform()->Children().back()->gameObject()->GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+40");
    EXPECT_EQ(label->gameObject()->transform()->localScale().x, 0.0f);
    // Read before any frame runs, so the rise is measured from the label's first position. The
    // label grows from nothing to full size within 0.4 seconds and is hidden, not destroyed, by
    // one second.
    const glm::vec2 start = label->rectTransform()->anchoredPosition();
    Seconds(0.4);
    EXPECT_NEAR(label->gameObject()->transform()->localScale().x, 1.0f, 1e-4f);
    Seconds(0.6);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_NEAR(label->rectTransform()->anchoredPosition().y - start.y, FloatingCloud::TEXT_RISE, 0.5f);
    EXPECT_EQ(label->alpha(), 0.0f);
}

TEST_F(FloatingCloudTest, ARunThatEndsMidFlightLeavesNoBurstBehind) {
    auto* component = engine::GameObject::Create("Cloud")->AddComponent<FloatingCloud>();
    component->Initialise();
    FloatingCloud::SpawnCurrency("Coins", source, target, 10, "+40");
    Seconds(0.9);  // some coins on their way in, the label fading
    ASSERT_EQ(FloatingCloud::ActiveClouds().size(), 1u);
    // A weak pointer watches the burst without owning it, so after Stop it expires only if no
    // tween or callback still holds the shared pointer.
    std::weak_ptr<curbside::FloatingCloudBurst> burst = FloatingCloud::ActiveClouds().front()->burst;
    ASSERT_FALSE(burst.expired());
    Stop();  // the runtime goes with the component, the pools and the tweens
    EXPECT_TRUE(burst.expired()) << "a tween of the burst kept it alive";
    Start();
}

TEST_F(FloatingCloudTest, AnAmountOutsideTheRangeFliesWithinIt) {
    struct Case {
        int asked, flown;
    };
    // Zero and negative amounts become one coin and 1000 becomes MAX_ELEMENTS. The callback still
    // runs once for each, so an odd amount doesn't lose the payment.
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{1000, FloatingCloud::MAX_ELEMENTS}}) {
        SCOPED_TRACE(c.asked);
        int hits = 0;
        FloatingCloud::SpawnCurrency("Coins", source, target, c.asked, "", [&] { ++hits; });
        EXPECT_EQ(static_cast<int>(Flying(CoinsPool()).size()), c.flown);
        // The burst must be over before the next case spawns, or its coins would be counted with
        // the new ones.
        Seconds(2);
        EXPECT_EQ(hits, 1);
    }
}

}  // namespace
}  // namespace economytest
