/*
 * Gathers the state of the running level from the board, dock, buses and power-ups into one JSON
 * object. Capture asks a small helper for each field and keeps nothing between calls, so a report
 * shows the moment it was taken. Write puts that same object into a file, while the browser probe
 * embeds it in its own answer.
 */
#include "game/StateReport.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "board/LevelElementBehavior.h"
#include "board/LevelGridLegend.h"
#include "board/UnknownCharacterSpecialEffect.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/Files.h"
#include "flow/GameController.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

namespace game {

namespace {
using curbside::ElementPosition;
using curbside::LevelController;
using curbside::LevelElement;

const char* ResultName(curbside::GameController::LevelResult result) {
    switch (result) {
        case curbside::GameController::LevelResult::Won:
            return "won";
        case curbside::GameController::LevelResult::Lost:
            return "lost";
        case curbside::GameController::LevelResult::Playing:
            break;
    }
    // Reached by Playing, and by a value outside the three cases, so the caller gets a valid
    // string either way.
    return "playing";
}

// A cell without an element, or an element whose effect is absent or of another kind, gives a null
// crate and so false. A crate that is still attached but no longer active counts as open.
bool UnderClosedCrate(ElementPosition cell) {
    curbside::LevelElementBehavior* element = LevelController::GetLevelElement(cell);
    auto* crate = element ? dynamic_cast<curbside::UnknownCharacterSpecialEffect*>(element->SpecialEffect()) : nullptr;
    return crate && crate->IsActive();
}

nlohmann::json Grid() {
    const curbside::ElementTypeMap& map = LevelController::LevelMap();
    nlohmann::json rows = nlohmann::json::array();
    for (int y = 0; y < map.Height(); ++y) {
        std::string row;
        for (int x = 0; x < map.Width(); ++x) {
            LevelElement::Type type = map.Get(x, y);
            auto effect =
                UnderClosedCrate({x, y}) ? curbside::SpecialEffectType::Hidden : curbside::SpecialEffectType::None;
            // The crate changes only the effect passed on; the type underneath is still the real
            // one, so the report shows what a closed crate hides from the player.
            row += curbside::LevelGridLegend::ToChar(type, effect);
        }
        rows.push_back(row);
    }
    return rows;
}

nlohmann::json Dock() {
    nlohmann::json slots = nlohmann::json::array();
    for (const curbside::SlotBehavior* slot : curbside::DockBehavior::Slots()) {
        const curbside::SlotCase* held = slot ? slot->GetSlotCase() : nullptr;
        // A null slot, an empty one and a case without a behaviour all become JSON null rather
        // than being left out, which keeps each index in the array equal to the slot's index.
        if (held && held->Behavior())
            slots.push_back(LevelElement::TypeName(held->Behavior()->ElementType()));
        else
            slots.push_back(nullptr);
    }
    return slots;
}

// Each registered power-up's count under its behaviour's name in lower case ("undo").
nlohmann::json PowerUps() {
    // Starting from an explicit object makes the result {} rather than null when no power-up is
    // registered.
    nlohmann::json counts = nlohmann::json::object();
    for (const curbside::PUBehavior* behavior : curbside::PUController::ActivePowerUps()) {
        std::string kind = behavior->Settings()->KindName();
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char can hold.
        for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        counts[kind] = behavior->Settings()->Amount();
    }
    return counts;
}

// Adds the queue's length to the buses at the stop that still have a seat: with 2 queued and 2 at
// the stop, one of them full, the result is 3.
int BusesLeft() {
    int left = static_cast<int>(curbside::EnvironmentBehavior::BusTypeQueue().size());
    for (const curbside::BusBehavior* bus : curbside::EnvironmentBehavior::ActiveBuses())
        if (bus->HasAvailableSit()) ++left;
    return left;
}
}  // namespace

nlohmann::json StateReport::Capture() {
    return {{"result", ResultName(curbside::GameController::Result())},
            {"grid", Grid()},
            {"dock", Dock()},
            {"busesLeft", BusesLeft()},
            {"powerUps", PowerUps()}};
}

bool StateReport::Write(const std::filesystem::path& file, std::string& error) {
    // Indented by two spaces and closed with a newline; a failed write leaves its reason in error.
    return engine::Files::WriteAtomic(file, Capture().dump(2) + "\n", error);
}

}  // namespace game
