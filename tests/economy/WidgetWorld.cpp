/*
 * Builds the world that widget tests run in, on top of the base economy world. SetUp makes the
 * screen, content folder, pool manager and root canvas; the Start helpers then add a controller or
 * manager when a test asks for one, and Place hangs rectangles on that canvas. They load records
 * and use the canvas, so they must be called after SetUp. The log is shared by Errors and
 * TearDown.
 */
#include "WidgetWorld.h"

#include "economy/CurrenciesDatabase.h"
#include "economy/LivesData.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace economytest {

void WidgetWorld::SetUp() {
    EconomyWorld::SetUp();
    engine::Screen::SetSize(1080, 1920);
    engine::ContentFolder::Set(CURBSIDE_TEST_CONTENT_DIR);
    engine::GameObject::Create("Pools")->AddComponent<curbside::PoolManager>();
    canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::CanvasScaler>();
    canvas->AddComponent<engine::ui::GraphicRaycaster>();
}

void WidgetWorld::TearDown() {
    // Setting this environment variable prints warnings and worse to stderr, a help when a test
    // fails for no visible reason.
    if (std::getenv("WIDGETS_DUMP_LOG"))
        for (const auto& entry : log->Entries())
            if (entry.level >= engine::LogLevel::Warning) std::fprintf(stderr, "LOG %s\n", entry.message.c_str());
    EconomyWorld::TearDown();
}

std::vector<std::string> WidgetWorld::Errors() const {
    std::vector<std::string> out;
    // Only entries at exactly the Error level are copied, so warnings do not fail a test that
    // expects an empty list.
    for (const auto& entry : log->Entries())
        if (entry.level == engine::LogLevel::Error) out.push_back(entry.message);
    return out;
}

curbside::CurrenciesController* WidgetWorld::StartCurrencies(int balance) {
    auto* controller = engine::GameObject::Create("Currencies")->AddComponent<curbside::CurrenciesController>();
    // The database is assigned before Initialise, and the balance is set last, once the controller
    // is initialised.
    controller->currenciesDatabase = curbside::CurrenciesDatabase::Load();
    controller->Initialise();
    curbside::CurrenciesController::Set(curbside::CurrencyType::Coins, balance);
    return controller;
}

curbside::LivesManager* WidgetWorld::StartLives() {
    auto* manager = engine::GameObject::Create("Lives")->AddComponent<curbside::LivesManager>();
    // The tuning is assigned before the first frame runs, so the manager has it by then.
    manager->data = curbside::LivesData::Load();
    Frames(1);
    return manager;
}

engine::ui::RectTransform* WidgetWorld::Place(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto* object = engine::GameObject::Create(name, canvas->transform());
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot keep their defaults; the centre is passed on as the anchored position.
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace economytest
