#pragma once
// What every game screen does the same way: builds its layout from content/ui (or the game's
// built-in copy, when the file would leave one of the page's main buttons unpressable), finds
// its nodes by name (a missing node is logged once and left null, so the page still works
// without it), plays the button sound and writes the level label.

#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class PageTools {
public:
    static constexpr const char* LEVEL_LABEL = "LEVEL {0}";

    // The layout under parent with a canvas and a raycaster on its root; mainButtons are the
    // buttons the player needs to go on from the page (UiLayout::Build). Without any layout
    // (logged) an empty full-screen object named rootName stands in.
    static engine::GameObject* BuildLayout(std::string_view fileName, const char* rootName, engine::Transform* parent,
                                           std::span<const UiLayout::MainButton> mainButtons = {});

    // Nodes below root by path; null, with one error line naming the layout, when absent.
    static engine::GameObject* Node(engine::GameObject* root, std::string_view path);
    static engine::ui::RectTransform* Rect(engine::GameObject* root, std::string_view path);
    static engine::ui::Button* Button(engine::GameObject* root, std::string_view path);
    static engine::ui::Text* Text(engine::GameObject* root, std::string_view path);
    static engine::ui::Image* Image(engine::GameObject* root, std::string_view path);
    static UIScaleAnimation Scale(engine::GameObject* root, std::string_view path);
    // The node's CanvasGroup (added when the layout gave it none).
    static UIFadeAnimation Fade(engine::GameObject* root, std::string_view path);

    static void PlayButtonSound();
    static void SetText(engine::ui::Text* text, std::string value);
    static void SetInteractable(engine::ui::Button* button, bool interactable);
    static void SetActive(engine::GameObject* object, bool active);
    // "LEVEL 1" for display level 0.
    static std::string LevelLabel(int displayLevelNumber);
    // Adds onClick to the button (nothing when the button is missing).
    template <typename F>
    static void OnClick(engine::ui::Button* button, F&& onClick);

private:
    static void AddListener(engine::ui::Button* button, std::function<void()> listener);
};

template <typename F>
void PageTools::OnClick(engine::ui::Button* button, F&& onClick) {
    AddListener(button, std::function<void()>(std::forward<F>(onClick)));
}

}  // namespace curbside
