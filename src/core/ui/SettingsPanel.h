#pragma once
// The main menu's settings pop-out: a gear button and a column of round buttons (sound,
// vibration, colour marks, no ads, restore, privacy policy) under it. The gear brings the
// column out and puts it away; the menu pops the whole panel in and out with ShowPanel /
// HidePanel. Buttons that do not take part in the column (IsActive false) stay hidden and
// leave no gap.
//
// Authored fields are set while the panel's object is inactive; its first activation lays the
// column out (every button hidden until the gear is pressed).

#include "core/tween/UIScaleAnimation.h"
#include "core/ui/SettingsAnimation.h"
#include "engine/Behaviour.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace curbside {

class SettingsButtonBase;

class SettingsPanel final : public engine::Behaviour {
public:
    struct SettingsButtonInfo {
        SettingsButtonBase* settingsButton = nullptr;
    };
    static constexpr float POP_SCALE = 1.1f;
    static constexpr float POP_DURATION = 0.5f;

    // Authored.
    std::unique_ptr<SettingsAnimation> settingsAnimation;
    UIScaleAnimation mainRect;
    float xPanelPosition = 0.0f;
    float yPanelPosition = 0.0f;
    float elementSpace = 150.0f;
    std::vector<SettingsButtonInfo> settingsButtonsInfo;

    static SettingsPanel* Instance() { return instance; }
    static bool IsPanelActive() { return isPanelActive; }
    static void ShowPanel(bool immediately);
    static void HidePanel(bool immediately);

    // The gear button's click.
    void SettingsButton();
    void Show();
    void Hide(bool immediately);
    void InitPositions();
    void InitAnimation();
    void OnSettingButtonsHidden(bool immediately);

    UIScaleAnimation& MainRect() { return mainRect; }
    const std::vector<SettingsButtonInfo>& SettingsButtonsInfo() const { return settingsButtonsInfo; }
    const std::vector<glm::vec2>& ButtonPositions() const { return buttonPositions; }
    int ButtonCount() const { return static_cast<int>(settingsButtonsInfo.size()); }
    SettingsButtonBase* ButtonAt(int index) const;
    bool IsActiveSettingsButton() const { return isActiveSettingsButton; }
    bool IsAnimationActive() const { return isAnimationActive; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void StopColumnRoutine();
    void StopColumn();  // the routine and every button's tween
    void DeactivateButtons();

    static inline SettingsPanel* instance = nullptr;
    static inline bool isPanelActive = false;

    bool isActiveSettingsButton = false;
    bool isAnimationActive = false;
    std::vector<glm::vec2> buttonPositions;
    engine::RoutineHandle columnRoutine;
};

}  // namespace curbside
