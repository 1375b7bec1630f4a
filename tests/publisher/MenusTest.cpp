// The publisher's UI kit: named panels, the options panel's switches, the sound player, the
// purchase buttons and the self-removing balance popup.

#include "BootWorld.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/ButtonPurchase.h"
#include "publisher/ManagerAudio.h"
#include "publisher/ManagerIAP.h"
#include "publisher/ManagerSave.h"
#include "publisher/PublisherMenus.h"
#include "publisher/UIElement_PopUpBalance.h"
#include "publisher/UI_Menu.h"
#include "publisher/UI_Options.h"

namespace boottest {

namespace {

using curbside::UI_Menu;

// Builds a panel that is asleep until its name is set, because waking is when it registers;
// activating it earlier would register it without the name. The returned menu belongs to its
// object.
UI_Menu* Panel(const char* objectName, const char* menuName) {
    engine::GameObject* object = engine::GameObject::Create(objectName);
    object->SetActive(false);
    auto* menu = object->AddComponent<UI_Menu>();
    menu->menuName = menuName;
    object->SetActive(true);  // wakes: registers and hides
    return menu;
}

}  // namespace

TEST_F(BootTest, PanelsOfOneNameOpenTogetherAndTheOthersClose) {
    UI_Menu* a = Panel("A", "Shop");
    UI_Menu* b = Panel("B", "Shop");
    UI_Menu* c = Panel("C", "Options");
    for (UI_Menu* m : {a, b, c}) EXPECT_FALSE(m->gameObject()->activeSelf()) << "hidden at creation";
    // Options is opened first so that opening Shop has a panel to close.
    UI_Menu::Open("Options");
    UI_Menu::Open("Shop");
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(UI_Menu::CurrentMenu(), "Shop");
    // Each panel that opens shifts current to previous. The first Shop panel leaves Options as
    // previous, then the second pushes Shop itself into that place.
    EXPECT_EQ(UI_Menu::PreviousMenu(), "Shop") << "the second panel of the name opened after the first";
    // When several panels share a name, GetMenu answers with the one created first.
    EXPECT_EQ(UI_Menu::GetMenu("Shop"), a);
    // An unknown name still closes whatever is open, so the screen ends up with no panel at all,
    // and the name is logged.
    UI_Menu::Open("Nowhere");
    for (UI_Menu* m : {a, b, c}) EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(UI_Menu::GetMenu("Nowhere"), nullptr);
    EXPECT_TRUE(log->Contains("No menu found for : Nowhere"));
}

// An empty menuName falls back to the object's name, both for looking the panel up and for opening
// it.
TEST_F(BootTest, APanelWithoutANameIsFoundByItsObjectsName) {
    UI_Menu* unnamed = Panel("Settings Panel", "");
    EXPECT_EQ(UI_Menu::GetMenu("Settings Panel"), unnamed);
    int played = 0;
    // The hook is attached after the panel has woken, so the count covers the opening alone. It
    // writes to a local, which has to outlive every call.
    unnamed->animSelf = [&played] { ++played; };
    UI_Menu::Open("Settings Panel");
    EXPECT_TRUE(unnamed->gameObject()->activeSelf());
    EXPECT_EQ(played, 1);
}

TEST_F(BootTest, TheOptionsKnobsStartOffAndSlideAcrossInSixFixedTicksThenSnap) {
    // Build reads the panel's layout from the test's own root, so the shipped file is copied there
    // first; copy_file does not create folders, so root/ui has to exist already.
    std::filesystem::copy_file(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "ui" / "options.json",
                               root / "ui" / "options.json");
    curbside::UI_Options* options = curbside::PublisherMenus::Build();
    ASSERT_NE(options, nullptr);
    UI_Menu::Open("Options");
    for (engine::ui::RectTransform* knob : {options->hapticsRound, options->soundRound}) {
        ASSERT_NE(knob, nullptr);
        // A knob at -KNOB_X stands for off, and both switches are off until the player changes
        // them.
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -curbside::UI_Options::KNOB_X);
        EXPECT_EQ(knob->GetComponent<engine::ui::Image>()->color(), options->deactivatedColor);
    }
    // One fixed tick a frame.
    const float tick = engine::Time::fixedDeltaTime();
    options->OnClickSound();
    // The first sample is taken before any frame runs and shows that the click itself does not
    // move the knob.
    std::vector<float> xs{options->soundRound->anchoredPosition().x};
    for (int i = 0; i < 8; ++i) {
        runtime->StepFrames(1, tick);
        xs.push_back(options->soundRound->anchoredPosition().x);
    }
    // The way from -48 to 48 is 96 units, covered in six ticks of 16. The last two samples check
    // that the knob stays at 48 and does not overshoot.
    const std::vector<float> expected = {-48, -32, -16, 0, 16, 32, 48, 48, 48};
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4) << "tick " << i;
    EXPECT_EQ(options->soundRound->GetComponent<engine::ui::Image>()->color(), options->activatedColor);
    // Clicking one switch must leave the other knob where it was.
    EXPECT_FLOAT_EQ(options->hapticsRound->anchoredPosition().x, -curbside::UI_Options::KNOB_X);

    // After a restart the switch reads on.
    Launch();
    std::filesystem::create_directories(root / "ui");
    // Only the switch that was clicked has been saved; the other still gives the default passed
    // in.
    EXPECT_TRUE(curbside::ManagerSave::GetBool(curbside::UI_Options::AUDIO_VARIABLE, false));
    EXPECT_FALSE(curbside::ManagerSave::GetBool(curbside::UI_Options::HAPTICS_VARIABLE, false));
    // The panel is built anew after the launch, and the pointer is replaced because the old one
    // refers to the earlier run.
    options = curbside::PublisherMenus::Build();
    ASSERT_NE(options, nullptr);
    options->OpenMenu();
    // No frame runs between OpenMenu and this check, so an opening panel puts its knobs straight
    // at the saved state without sliding.
    EXPECT_FLOAT_EQ(options->soundRound->anchoredPosition().x, curbside::UI_Options::KNOB_X);
}

TEST_F(BootTest, SoundsPlayOnlyWithAudioOnAndAMissingIdPlaysNothing) {
    engine::GameObject* object = engine::GameObject::Create(curbside::ManagerAudio::OBJECT_NAME);
    auto* audio = object->AddComponent<curbside::ManagerAudio>();
    // 800 mono samples at 8000 Hz make a clip of 0.1 seconds.
    auto clip = engine::AudioClip::Create("click", 8000, 1, std::vector<float>(800, 0.1f));
    ASSERT_NE(clip, nullptr);
    audio->soundData = {{"click", clip}};
    curbside::ManagerAudio::PlaySound("click");
    // The main source comes into being with the first sound that really plays, so a null source
    // proves that nothing was played.
    EXPECT_EQ(curbside::ManagerAudio::MainSource(), nullptr) << "audio is off on a fresh install";
    // The player reads the same saved variable that the options panel's sound switch writes.
    curbside::ManagerSave::SetBool(curbside::UI_Options::AUDIO_VARIABLE, true, true);
    // Audio is now on, so a source that is still missing can only be due to the unknown id.
    curbside::ManagerAudio::PlaySound("nothing");
    EXPECT_EQ(curbside::ManagerAudio::MainSource(), nullptr);
    curbside::ManagerAudio::PlaySound("click");
    ASSERT_NE(curbside::ManagerAudio::MainSource(), nullptr);
    EXPECT_EQ(curbside::ManagerAudio::MainSource()->clip(), clip);
    EXPECT_EQ(curbside::ManagerAudio::MainSource()->gameObject()->name(), "AudioSource");
}

// A purchase has two halves: BuyProduct records the kind and tells the hook, and
// InvokePurchaseResult, which takes no argument, grants the recorded kind. Calling them out of
// step would grant the wrong product.
TEST_F(BootTest, APurchaseRecordsItsKindAndItsResultGrantsItInThePlayerVariables) {
    curbside::ManagerIAP* iap = curbside::ManagerIAP::Find();
    ASSERT_NE(iap, nullptr);
    std::vector<curbside::PurchaseRef> sent;
    curbside::ManagerIAP::SetPurchaseHook([&sent](curbside::PurchaseRef kind) { sent.push_back(kind); });
    struct Case {
        curbside::PurchaseRef kind;
        int skipIt;  // "SkipIt" after the grant
    };
    // The counter carries over from case to case, so the order matters. From -1 the grants add 8,
    // 20 and 500, giving 7, 27 and 527; the two premium kinds set flags and leave the counter
    // alone.
    const Case cases[] = {{curbside::PurchaseRef::SkipIt1, 7},
                          {curbside::PurchaseRef::SkipIt2, 27},
                          {curbside::PurchaseRef::SkipIt6, 527},
                          {curbside::PurchaseRef::PremiumSkipIt, 527},
                          {curbside::PurchaseRef::PremiumNoAds, 527}};
    for (const Case& c : cases) {
        curbside::ManagerIAP::BuyProduct(c.kind);
        EXPECT_EQ(curbside::ManagerIAP::RefCurrent(), c.kind);
        curbside::ManagerIAP::InvokePurchaseResult();
        EXPECT_EQ(curbside::ManagerSave::GetInt("SkipIt", -1), c.skipIt);  // a new counter starts at -1
    }
    // The hook hears of each BuyProduct once, and the later result does not call it again.
    EXPECT_EQ(sent.size(), 5u);
    EXPECT_TRUE(curbside::ManagerSave::GetBool("PremiumNoAds", false));
    EXPECT_TRUE(curbside::ManagerSave::GetBool("PremiumSkipIt", false));
    EXPECT_TRUE(log->Contains("Penser à intégrer le Destroy Banner"));
    // The list's first stands in for a kind it lacks.
    iap->purchases = {{"Skip 8", curbside::PurchaseRef::SkipIt1}, {"No ads", curbside::PurchaseRef::PremiumNoAds}};
    // A kind that is in the list is found even when it is not the first entry.
    EXPECT_EQ(iap->GetPurchase(curbside::PurchaseRef::PremiumNoAds)->purchaseName, "No ads");
    EXPECT_EQ(iap->GetPurchase(curbside::PurchaseRef::SkipIt6)->purchaseName, "Skip 8");
    // Before the store is marked as initialized a restore request passes without this message; the
    // same call after SetInitialized logs it.
    curbside::ManagerIAP::ManualRestorePurchases();
    EXPECT_FALSE(log->Contains("Restore purchases not supported"));
    curbside::ManagerIAP::SetInitialized(true);
    curbside::ManagerIAP::ManualRestorePurchases();
    EXPECT_TRUE(log->Contains("Restore purchases not supported on this platform."));
}

TEST_F(BootTest, PurchaseButtonsShowTheirPriceAndBuyTheirKind) {
    engine::GameObject* object = engine::GameObject::Create("Buy");
    engine::GameObject* price = engine::GameObject::Create("Price", object->transform());
    // Nothing hands this label to the button component, so it has to find the text among its own
    // children, under Price and then TextPrice.
    engine::GameObject* label = engine::GameObject::Create("TextPrice", price->transform());
    auto* text = label->AddComponent<engine::ui::Text>();
    auto* button = object->AddComponent<curbside::ButtonPurchase>();
    button->purchase = curbside::PurchaseRef::SkipIt3;
    // UpdatePrices is static and takes no button, so it has to reach the existing buttons by
    // itself. No price is supplied in this test, which leaves the text at 0.0.
    curbside::ButtonPurchase::UpdatePrices();
    EXPECT_EQ(text->text(), "0.0");
    button->OnClickPurchase();
    EXPECT_EQ(curbside::ManagerIAP::RefCurrent(), curbside::PurchaseRef::SkipIt3);
}

TEST_F(BootTest, TheBalancePopupRemovesItselfAfterThreeSeconds) {
    engine::GameObject* popup = engine::GameObject::Create("Balance");
    popup->AddComponent<curbside::UIElement_PopUpBalance>();
    // The weak reference does not keep the popup alive and reads as null once it is destroyed, so
    // the check never touches a dead object.
    engine::Weak<engine::GameObject> weak(popup);
    // The cast rounds down to whole frames, so this stops at or just under 2.9 seconds; the second
    // run carries the time past three.
    runtime->StepFrames(static_cast<int>(2.9 / FRAME), FRAME);
    EXPECT_NE(weak.Get(), nullptr);
    runtime->StepFrames(static_cast<int>(0.2 / FRAME), FRAME);
    EXPECT_EQ(weak.Get(), nullptr);
}

}  // namespace boottest
