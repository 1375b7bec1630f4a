/*
 * Plays a list of board taps and button presses by queuing screen taps with engine::Input. Each
 * Update first judges the taps made earlier, then performs the step at next once the pace or a
 * settled board allows it. A cell becomes a screen point through the main camera and a physics
 * ray, a button through the UI entries and the event system's own top hit. The counters
 * idleFrames, framesSinceLast and pressDueSince belong to the current step and are reset together
 * when next moves on. AimAtCell and PressableButtons also serve the browser probe.
 */
#include "game/TapScript.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>

namespace game {

using curbside::ElementPosition;
using curbside::LevelController;
using curbside::LevelElement;

namespace {

// Heights above a passenger's feet to aim at: its middle first; its head when the passenger at
// its back hides the middle from the camera behind the board.
constexpr float AIM_HEIGHTS[] = {0.5f, 0.9f, 1.2f, 1.5f, 0.2f};

// What a press at an object reaches, as the event system finds it: the first click handler on
// the object or above it.
engine::ui::IPointerClickHandler* ClickHandlerOf(engine::GameObject* object) {
    // A null object skips the loop and gives null. Inactive or disabled behaviours are passed
    // over, so the search goes on to the parents.
    for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& owned : t->gameObject()->Components()) {
            engine::Behaviour* behaviour = owned->AsBehaviour();
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<engine::ui::IPointerClickHandler*>(behaviour)) return handler;
        }
    }
    return nullptr;
}

}  // namespace

void TapScript::Update() {
    // Comes before the finished check so that the taps of the last steps are still judged after
    // the script has run out.
    CheckTapsMade();
    if (IsFinished()) return;
    const Step& step = steps[next];
    // A fast player starts as soon as the board is there, bus or no bus, and keeps the pace.
    const bool paced = gapFrames > 0;
    // The frame counter moves only while the stage is loaded, because the || stops before the
    // increment otherwise. With a gap of 3, two calls after a step return here and the third goes
    // on.
    if (paced && (!LevelController::IsStageLoaded() || ++framesSinceLast < gapFrames)) return;
    // A negative value means the wait has not begun. The clock starts before the step is ready, so
    // without a pace the time the board takes to settle counts towards the timeout.
    if (step.kind == Step::Kind::Press && pressDueSince < 0) pressDueSince = engine::Time::time();
    bool ready = paced;
    if (!paced) {
        // One busy frame sets the count back to 0, so the board must stay idle for SETTLE_FRAMES +
        // 1 calls in a row.
        idleFrames = LevelController::IsBoardIdle() ? idleFrames + 1 : 0;
        ready = idleFrames > SETTLE_FRAMES;
    }
    // Perform returns false only for a button that cannot be pressed yet; the step then stays
    // current and is tried again on a later frame.
    if (ready && Perform(step)) {
        ++next;
        idleFrames = 0;
        framesSinceLast = 0;
        pressDueSince = -1;
        return;
    }
    if (step.kind == Step::Kind::Press && engine::Time::time() - pressDueSince >= PRESS_TIMEOUT) {
        engine::Log::Warning(
            "[Tap Script]: the button {0} was not shown or could not be pressed within {1} s; skipped.", step.button,
            PRESS_TIMEOUT);
        ++next;
        idleFrames = 0;
        framesSinceLast = 0;
        pressDueSince = -1;
    }
}

bool TapScript::Perform(const Step& step) {
    if (step.kind == Step::Kind::Press) return PressButton(step.button);
    // Looked up before the tap is queued, so that the later check asks the passenger that stood
    // here even if it has left the cell by then. Contains guards the lookup against a cell off the
    // board.
    auto* passenger = dynamic_cast<curbside::BaseCharacterBehavior*>(
        LevelController::LevelMap().Contains(step.cell) ? LevelController::GetLevelElement(step.cell) : nullptr);
    if (PressCell(step.cell)) tapsMade.push_back({step.cell, passenger, engine::Time::frameCount()});
    // True even when PressCell refused the tap: a bad cell is logged and passed over instead of
    // holding up the script.
    return true;
}

void TapScript::CheckTapsMade() {
    // A tap queued now is taken at the start of the next frame; by the one after, the passenger
    // it reached has left its cell, or it refused.
    const std::uint64_t frame = engine::Time::frameCount();
    std::erase_if(tapsMade, [frame](const TapMade& tap) {
        // A tap queued in frame 100 is kept in frame 101 and judged in 102. It then leaves the
        // list whether it worked or not, so it is reported at most once.
        if (frame < tap.frame + 2) return false;
        if (!tap.passenger || !tap.passenger->IsSubmitted())
            engine::Log::Warning(
                "[Tap Script]: the tap at {0} was refused (no passenger there that could go, or no slot of the dock "
                "left for it); skipped.",
                tap.cell.ToString());
        return true;
    });
}

// True means only that a tap was queued; whether the passenger went is found out by CheckTapsMade.
// The bounds test must come first, since the map is indexed right after it.
bool TapScript::PressCell(ElementPosition cell) {
    const curbside::ElementTypeMap& map = LevelController::LevelMap();
    if (!map.Contains(cell)) {
        engine::Log::Warning("[Tap Script]: the tap at {0} is off the board ({1} x {2}); skipped.", cell.ToString(),
                             map.Width(), map.Height());
        return false;
    }
    if (map[cell] == LevelElement::Type::Empty) {
        engine::Log::Warning("[Tap Script]: the tap at {0} is on an empty cell; skipped.", cell.ToString());
        return false;
    }
    glm::vec2 screen(0.0f);
    if (!AimAtCell(cell, screen)) {
        engine::Log::Error("[Tap Script]: there is no main camera to tap through.");
        return false;
    }
    engine::Log::Info("[Tap Script]: tap at {0}", cell.ToString());
    engine::Input::QueueTap(screen);
    return true;
}

bool TapScript::AimAtCell(curbside::ElementPosition cell, glm::vec2& aim) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const curbside::LevelElementBehavior* target = LevelController::GetLevelElement(cell);
    // The fallback aim, at the first height, used when the cell has no element or no height gives
    // a clear hit.
    glm::vec3 screen =
        camera->WorldToScreenPoint(LevelController::GetPosition(cell) + glm::vec3(0.0f, AIM_HEIGHTS[0], 0.0f));
    for (float height : AIM_HEIGHTS) {
        glm::vec3 point =
            camera->WorldToScreenPoint(LevelController::GetPosition(cell) + glm::vec3(0.0f, height, 0.0f));
        engine::RaycastHit hit;
        // The hit must be on the element's own object, so a neighbour in front rejects this height
        // and the next one is tried.
        if (target && engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y}), hit) && hit.collider &&
            hit.collider->gameObject() == target->gameObject()) {
            screen = point;
            break;
        }
    }
    aim = glm::vec2(screen.x, screen.y);
    return true;
}

std::vector<TapScript::Pressable> TapScript::PressableButtons() {
    std::vector<Pressable> found;
    if (!engine::ui::EventSystem::Enabled()) return found;
    engine::ui::UiSystem::Refresh();
    const auto& entries = engine::ui::UiSystem::Entries();
    // Top-most first, as a finger meets them.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->hittable || it->alpha <= 0.0f || !it->graphic) continue;
        // The nearest handler decides: if it is not a Button, the cast gives null and the graphic
        // is skipped, even with a Button further up.
        auto* button = dynamic_cast<engine::ui::Button*>(ClickHandlerOf(it->graphic->gameObject()));
        if (!button || !button->IsInteractable()) continue;
        // Aims at the middle of the visible part: a graphic from x 0 to 100 clipped to 60 to 100
        // is pressed at 80.
        engine::ui::UiRect area = it->clipped ? it->rect.Intersect(it->clip) : it->rect;
        if (area.width() <= 0.0f || area.height() <= 0.0f) continue;
        glm::vec2 point = area.center();
        // Something drawn over the middle would take the press instead.
        engine::ui::Graphic* top = engine::ui::EventSystem::RaycastTop(point);
        // Compares handlers, not graphics, so a button's own label over its background does not
        // rule it out. A button with several graphics can therefore be listed more than once.
        if (!top || ClickHandlerOf(top->gameObject()) != button) continue;
        found.push_back({button->gameObject()->name(), point, button});
    }
    return found;
}

// Among buttons of the same name the top-most wins; aim is left untouched when none matches.
engine::ui::Button* TapScript::FindPressable(const std::string& name, glm::vec2& aim) {
    for (const Pressable& p : PressableButtons()) {
        if (p.name != name) continue;
        aim = p.aim;
        return p.button;
    }
    return nullptr;
}

bool TapScript::PressButton(const std::string& name) {
    glm::vec2 aim(0.0f);
    if (!FindPressable(name, aim)) return false;
    engine::Log::Info("[Tap Script]: pressed {0}", name);
    engine::Input::QueueTap(aim);
    return true;
}

}  // namespace game
