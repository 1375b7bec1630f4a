#pragma once
// A stand-alone "LEVEL N" label that follows every level load while it is enabled. One per
// scene, reached statically; a ready helper that the current screens do not show.

#include "core/tween/UIScaleAnimation.h"
#include "engine/Behaviour.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace curbside {

class UILevelNumberText final : public engine::Behaviour {
public:
    // Authored.
    UIScaleAnimation uIScalableObject;

    static UILevelNumberText* Instance() { return instance; }
    static bool IsDisplayed() { return isDisplayed; }
    static UIScaleAnimation* UIScalableObject() { return instance ? &instance->uIScalableObject : nullptr; }

    static void Show(bool immediately);
    static void Hide(bool immediately);
    void UpdateLevelNumber();
    engine::ui::Text* LevelNumberText() const { return levelNumberText; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    engine::ui::Text* levelNumberText = nullptr;
    int levelChangedListener = 0;

    static inline UILevelNumberText* instance = nullptr;
    static inline bool isDisplayed = false;
};

}  // namespace curbside
