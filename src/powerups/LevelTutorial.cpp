/*
 * Walks a pointer through an ordered list of steps, each tied at load to the element on its cell.
 * A click marks the steps of that element as picked and moves stepIndex past the pointed one; a
 * submission then searches from stepIndex onward for a step to show. Initialise fills the list the
 * other calls work on, and after Unload empties it they find nothing to do.
 */
#include "powerups/LevelTutorial.h"

#include "board/LevelController.h"
#include "board/LevelElementBehavior.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "powerups/TutorialCanvasController.h"

namespace curbside {

void LevelTutorial::Initialise(const std::vector<TutorialStep>& tutorialSteps) {
    // Blank cases come first so that indices keep matching the authored steps: if the second of
    // three cells holds nothing, steps[1] simply stays without an element.
    steps.assign(tutorialSteps.size(), TutorialStepCase());
    stepIndex = 0;
    for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
        ElementPosition cell = tutorialSteps[i].Position();
        if (LevelElementBehavior* element = LevelController::GetLevelElement(cell))
            steps[i] = TutorialStepCase(element);
        else
            engine::Log::Warning("[Tutorial]: Tutorial step {0} points at {1}, which holds nothing; it is skipped.",
                                 i + 1, cell.ToString());
    }
    if (!steps.empty() && steps[0].ElementBehavior() && steps[0].ElementBehavior()->IsHighlighted()) ShowPointer(0);
}

void LevelTutorial::OnElementClicked(LevelElementBehavior* element, ElementPosition) {
    if (steps.empty() || !element) return;
    for (TutorialStepCase& step : steps)
        if (step.ElementBehavior() == element) step.SetPicked(true);
    // The increment below can bring stepIndex to steps.size(), after which there is no current
    // step to read.
    if (stepIndex >= static_cast<int>(steps.size())) return;
    TutorialStepCase& current = steps[static_cast<std::size_t>(stepIndex)];
    if (current.ElementBehavior() == element && current.IsActive()) {
        TutorialCanvasController::ResetPointer();
        ++stepIndex;
    }
}

void LevelTutorial::OnElementSubmitted(LevelElementBehavior*, ElementPosition) {
    for (int i = stepIndex; i < static_cast<int>(steps.size()); ++i) {
        const TutorialStepCase& step = steps[static_cast<std::size_t>(i)];
        LevelElementBehavior* element = step.ElementBehavior();
        if (!element || !element->IsHighlighted() || step.IsPicked()) continue;
        // Still on the step it points at: the tap goes on undisturbed.
        if (i == stepIndex && step.IsActive() && TutorialCanvasController::IsPointerShown()) return;
        ShowPointer(i);
        return;
    }
}

// The index must be in range and its step must have an element; both callers check this first.
void LevelTutorial::ShowPointer(int index) {
    TutorialStepCase& step = steps[static_cast<std::size_t>(index)];
    glm::vec3 position = step.ElementBehavior()->transform()->position();
    position.y = POINTER_HEIGHT;
    TutorialCanvasController::ActivatePointer(position, TutorialCanvasController::POINTER_DEFAULT);
    step.SetActive(true);
    stepIndex = index;
}

void LevelTutorial::Unload() {
    TutorialCanvasController::ResetPointer();
    // The elements go back to their pools and come out again as other passengers.
    steps.clear();
    stepIndex = 0;
}

}  // namespace curbside
