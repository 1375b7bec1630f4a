#pragma once
// The run-time state of one tutorial step: the element found at its cell, whether the pointer
// is shown on it and whether the player has tapped it.

namespace curbside {

class LevelElementBehavior;

class TutorialStepCase {
public:
    TutorialStepCase() = default;
    explicit TutorialStepCase(LevelElementBehavior* element) : levelElementBehavior(element) {}

    LevelElementBehavior* ElementBehavior() const { return levelElementBehavior; }
    bool IsActive() const { return isActive; }
    void SetActive(bool value) { isActive = value; }
    bool IsPicked() const { return isPicked; }
    void SetPicked(bool value) { isPicked = value; }

private:
    LevelElementBehavior* levelElementBehavior = nullptr;  // owned by its pool, lives for the run
    bool isActive = false;
    bool isPicked = false;
};

}  // namespace curbside
