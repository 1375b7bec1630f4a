#pragma once
// A level's tutorial: follows the player's taps through the level's steps and keeps the pointer
// over the passenger to tap next. The pointer waits on a step until its passenger can leave;
// tapping the pointed passenger moves it on, tapping another leaves it where it is, and a step
// whose passenger was tapped out of order is skipped. It only guides: no tap is ever refused.
// Nothing of it is stored; a replay of the level starts its steps again.

#include "board/ElementPosition.h"
#include "board/TutorialStep.h"
#include "board/TutorialStepCase.h"

#include <vector>

namespace curbside {

class LevelElementBehavior;

class LevelTutorial {
public:
    // The pointer's tip sits this high above the passenger's cell, over its head.
    static constexpr float POINTER_HEIGHT = 1.5f;

    // After the board is built and the passengers that can leave are known.
    void Initialise(const std::vector<TutorialStep>& tutorialSteps);
    // A passenger that is allowed to go was tapped.
    void OnElementClicked(LevelElementBehavior* element, ElementPosition position);
    // A passenger left its cell; the map and the highlights already say so.
    void OnElementSubmitted(LevelElementBehavior* element, ElementPosition position);
    // Hides the pointer.
    void Unload();

    int StepIndex() const { return stepIndex; }
    const std::vector<TutorialStepCase>& Steps() const { return steps; }

private:
    void ShowPointer(int index);

    int stepIndex = 0;
    // One per authored step, in order; a step whose cell held nothing at load has no element.
    std::vector<TutorialStepCase> steps;
};

}  // namespace curbside
