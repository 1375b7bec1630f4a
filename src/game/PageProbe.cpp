// What the browser page can ask the running game, for its own checks and the browser test: the
// state a play-test leaves behind (StateReport), the level, where each passenger of the board
// and each pressable button is on the canvas (CSS pixels from the canvas's top-left corner, as
// the page's pointer events have them), and the last frame's cost.
#include "game/GameSetup.h"
#include "game/StateReport.h"
#include "game/TapScript.h"

#include "board/LevelController.h"
#include "board/LevelElement.h"
#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "engine/platform/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

// clang-format off
// Whether the page's sound is playing: its Web Audio context runs once the player has pressed.
EM_JS(int, curbside_sound_running, (), {
    if (typeof AL === "undefined" || !AL.contexts) return 0;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === "running") return 1;
    }
    return 0;
});
// clang-format on

using curbside::LevelController;
using curbside::LevelElement;

nlohmann::json CanvasPoint(glm::vec2 screen) {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(engine::platform::WebApp::CANVAS, &cssWidth, &cssHeight);
    const engine::platform::WebApp* app = engine::platform::WebApp::Current();
    if (!app || app->Width() <= 0 || app->Height() <= 0) return {{"x", screen.x}, {"y", screen.y}};
    const double sx = cssWidth / app->Width(), sy = cssHeight / app->Height();
    return {{"x", screen.x * sx}, {"y", (app->Height() - screen.y) * sy}};
}

nlohmann::json Passengers() {
    nlohmann::json list = nlohmann::json::array();
    const curbside::ElementTypeMap& map = LevelController::LevelMap();
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            const LevelElement::Type type = map.Get(x, y);
            if (!LevelElement::IsCharacterElement(type)) continue;
            glm::vec2 aim(0.0f);
            if (!game::TapScript::AimAtCell({x, y}, aim)) continue;
            nlohmann::json entry = CanvasPoint(aim);
            entry["cell"] = {x, y};
            entry["type"] = LevelElement::TypeName(type);
            list.push_back(std::move(entry));
        }
    }
    return list;
}

// The buses at the stop: each one's colour and the passengers it has taken (counted from the
// moment they leave the dock for its door).
nlohmann::json Buses() {
    nlohmann::json list = nlohmann::json::array();
    for (const curbside::BusBehavior* bus : curbside::EnvironmentBehavior::ActiveBuses()) {
        list.push_back({{"passengers", bus->PassengersCount()}, {"seated", bus->SeatedCount()}});
    }
    return list;
}

nlohmann::json Buttons() {
    nlohmann::json list = nlohmann::json::array();
    for (const game::TapScript::Pressable& p : game::TapScript::PressableButtons()) {
        nlohmann::json entry = CanvasPoint(p.aim);
        entry["name"] = p.name;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_probe() {
    static std::string text;
    nlohmann::json probe;
    probe["booted"] = game::GameSetup::IsBootDone();
    if (probe["booted"]) {
        probe["level"] = LevelController::DisplayLevelNumber() + 1;  // as the HUD shows it
        probe["state"] = game::StateReport::Capture();
        probe["passengers"] = Passengers();
        probe["buttons"] = Buttons();
        probe["buses"] = Buses();
    }
    probe["soundRunning"] = curbside_sound_running() != 0;
    if (const engine::platform::WebApp* app = engine::platform::WebApp::Current()) {
        probe["frameMs"] = app->LastFrameMilliseconds();
        probe["canvas"] = {app->Width(), app->Height()};
    }
    text = probe.dump();
    return text.c_str();
}
