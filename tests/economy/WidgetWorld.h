#pragma once
// The economy's headless game with a UI on a 1080 x 1920 screen: the shipped content folder (the
// widgets' layouts, the ad network's file), a pool registry, a root canvas, and short ways to
// start the currencies and the lives manager as the game scene does.

#include "EconomyWorld.h"

#include "core/pool/PoolManager.h"
#include "economy/CurrenciesController.h"
#include "economy/LivesManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace economytest {

class WidgetWorld : public EconomyWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // The error lines logged so far.
    std::vector<std::string> Errors() const;

    // Coins from the shipped record, with this balance.
    curbside::CurrenciesController* StartCurrencies(int balance = 0);
    // The lives manager with the shipped tuning, after its first frame.
    curbside::LivesManager* StartLives();
    // A plain rectangle on the canvas, its centre at (x, y) from the canvas's centre.
    engine::ui::RectTransform* Place(const std::string& name, glm::vec2 centre, glm::vec2 size);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

    engine::GameObject* canvas = nullptr;
};

}  // namespace economytest
