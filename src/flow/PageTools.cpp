/*
 * Turns layout files into page roots and gives the screens lookups and setters that put up with
 * missing nodes. BuildLayout makes the root first; the typed lookups then go through Node, which
 * does the searching and the reporting. A failed lookup comes back as null or as an animation over
 * nothing, and the setters skip null, so a page can bind and run without checking each pointer. No
 * state is kept between calls.
 */
#include "flow/PageTools.h"

#include "core/audio/AudioController.h"
#include "core/ui/UiLayout.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace curbside {

engine::GameObject* PageTools::BuildLayout(std::string_view fileName, const char* rootName, engine::Transform* parent,
                                           std::span<const UiLayout::MainButton> mainButtons) {
    engine::GameObject* root = UiLayout::Build(fileName, parent, mainButtons);
    if (!root) {
        engine::Log::Error("[Game Screens]: {0} is built without its layout {1}.", rootName, fileName);
        root = engine::GameObject::Create(rootName, parent);
        root->AddComponent<engine::ui::RectTransform>()->Stretch();
    }
    if (!root->GetComponent<engine::ui::Canvas>()) root->AddComponent<engine::ui::Canvas>();
    if (!root->GetComponent<engine::ui::GraphicRaycaster>()) root->AddComponent<engine::ui::GraphicRaycaster>();
    return root;
}

// The search behind the typed lookups. A null root gives null with no log line, so lookups can be
// chained on a node that was itself missing.
engine::GameObject* PageTools::Node(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::GameObject* node = UiLayout::Find(root, path);
    // A page without its layout (already reported) has no nodes at all: no line for each.
    if (!node && !root->transform()->Children().empty())
        engine::Log::Error("[Game Screens]: {0} has no node {1}.", root->name(), path);
    return node;
}

engine::ui::RectTransform* PageTools::Rect(engine::GameObject* root, std::string_view path) {
    engine::GameObject* node = Node(root, path);
    return node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::ui::Button* PageTools::Button(engine::GameObject* root, std::string_view path) {
    engine::GameObject* node = Node(root, path);
    if (!node) return nullptr;
    auto* button = node->GetComponent<engine::ui::Button>();
    // A node that has no button gets one, so null here means the node itself is missing. Rect,
    // Text and Image add nothing and also return null when the node lacks that component.
    return button ? button : node->AddComponent<engine::ui::Button>();
}

engine::ui::Text* PageTools::Text(engine::GameObject* root, std::string_view path) {
    engine::GameObject* node = Node(root, path);
    return node ? node->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* PageTools::Image(engine::GameObject* root, std::string_view path) {
    engine::GameObject* node = Node(root, path);
    return node ? node->GetComponent<engine::ui::Image>() : nullptr;
}

UIScaleAnimation PageTools::Scale(engine::GameObject* root, std::string_view path) {
    return UIScaleAnimation(Rect(root, path));
}

UIFadeAnimation PageTools::Fade(engine::GameObject* root, std::string_view path) {
    engine::GameObject* node = Node(root, path);
    if (!node) return UIFadeAnimation();
    auto* group = node->GetComponent<engine::ui::CanvasGroup>();
    // Fading needs a group to act on, so one is added if the layout has none. A missing node gives
    // a default animation instead.
    return UIFadeAnimation(group ? group : node->AddComponent<engine::ui::CanvasGroup>());
}

void PageTools::PlayButtonSound() {
    // Scenes built without the audio module (tools, tests) stay silent.
    if (AudioController::IsAudioModuleEnabled()) AudioController::PlaySound(AudioController::sounds().buttonSound);
}

void PageTools::SetText(engine::ui::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void PageTools::SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void PageTools::SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

std::string PageTools::LevelLabel(int displayLevelNumber) {
    // Display levels count from zero and the player's from one: 4 becomes "LEVEL 5". fmt::runtime
    // moves the check of the pattern to run time, so a malformed LEVEL_LABEL would throw here
    // rather than fail to compile.
    return fmt::format(fmt::runtime(LEVEL_LABEL), displayLevelNumber + 1);
}

void PageTools::AddListener(engine::ui::Button* button, std::function<void()> listener) {
    if (button) button->AddListener(std::move(listener));
}

}  // namespace curbside
