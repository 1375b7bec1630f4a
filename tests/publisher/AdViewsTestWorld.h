#pragma once
// The ad tests' headless game with the views built over it: the shipped ad layouts and tween
// settings copied into the test's content folder, the tween engine running (the views animate in
// unscaled time), a 540 x 960 screen, and helpers that press the screen as a player would.

#include "AdsTestWorld.h"
#include "core/init/TweenInitModule.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "publisher/AdBannerView.h"
#include "publisher/AdCardView.h"
#include "publisher/AdViews.h"

#include <filesystem>

namespace adstest {

// A point over the board (the screen's lower middle, clear of the banner strip).
inline constexpr glm::vec2 BOARD_POINT{270.0f, 330.0f};

class AdViewsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        const std::filesystem::path shipped = CURBSIDE_TEST_CONTENT_DIR;
        std::filesystem::create_directories(root / "ui");
        for (const char* name : {"ad_card.json", "ad_banner.json", "coffee_break.json"})
            std::filesystem::copy_file(shipped / "ui" / name, root / "ui" / name);
        std::filesystem::copy_file(shipped / "tween.json", root / "tween.json");
        engine::Screen::SetSize(540, 960);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        curbside::TweenInitModule::Load().CreateComponent(services);
    }

    // Ads started and loaded, views built.
    void StartWithViews() {
        Start();
        curbside::AdViews::Build();
        StepSeconds(1);
    }
    static curbside::AdCardView& CardView() { return *curbside::AdViews::Card(); }
    static curbside::AdBannerView& BannerView() { return *curbside::AdViews::Banner(); }

    static engine::ui::UiRect RectOf(engine::GameObject* object) {
        engine::ui::UiSystem::Refresh();
        auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return {};
        rect->RecomputeNow();  // an inactive button keeps the place it will appear at
        return rect->WorldRect();
    }
    // A real press and release at a screen point, with the frames the click needs.
    void Tap(glm::vec2 point) {
        engine::Input::QueueTap(point);
        runtime->StepFrames(1, FRAME);
    }
    void TapAndSettle(glm::vec2 point) {
        Tap(point);
        runtime->StepFrames(3, FRAME);
    }
    glm::vec2 CloseButtonCentre() const {
        auto* close = CardView().CloseButton();
        return RectOf(close ? close->gameObject() : nullptr).center();
    }
};

}  // namespace adstest
