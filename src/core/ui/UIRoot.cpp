/*
 * Assembles the game scene's UI tree in code and wires the settings panel onto a tree read from a
 * layout. Build creates the root canvas and its controller, then the safe area with the settings
 * tree under it, and last the overlay. AttachSettingsPanel turns the settings tree into a working
 * panel: it takes the column's spacing, fills the column and hooks the gear. The state kept
 * between calls is the privacy address, which is read while the column is filled.
 */
#include "core/ui/UIRoot.h"

#include "core/ui/FadeOverlayPanel.h"
#include "core/ui/SettingsColourMarksToggleButton.h"
#include "core/ui/SettingsLinkButton.h"
#include "core/ui/SettingsNoAdsButton.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/SettingsRestoreButton.h"
#include "core/ui/SettingsScaleAnimation.h"
#include "core/ui/SettingsSoundToggleButton.h"
#include "core/ui/SettingsVibrationToggleButton.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace curbside {

ENGINE_REGISTER_STATICS(UIRoot);

namespace {
// Opaque; each channel is a byte divided by 255, so 0x2B (43) becomes about 0.169.
constexpr glm::vec4 OVERLAY_COLOUR{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};

// Toggle has to derive from SettingsButtonBase and carry the three fields set here. imageRef stays
// null when the node has no Icon child with an image.
template <typename Toggle>
SettingsButtonBase* AddToggle(engine::GameObject& node, const char* activeSprite, const char* disableSprite) {
    auto* toggle = node.AddComponent<Toggle>();
    toggle->imageRef = UiLayout::FindComponent<engine::ui::Image>(&node, "Icon");
    toggle->activeSprite = activeSprite;
    toggle->disableSprite = disableSprite;
    return toggle;
}

// The row numbers follow the order of COLUMN: 1 is Vibration in both. Moving or inserting a name
// there means renumbering the cases here, or a node gets another button's behaviour.
SettingsButtonBase* AddColumnButton(engine::GameObject& node, int row) {
    switch (row) {
        case 0:
            return AddToggle<SettingsSoundToggleButton>(node, "SoundOn", "SoundOff");
        case 1:
            return AddToggle<SettingsVibrationToggleButton>(node, "VibrationOn", "VibrationOff");
        case 2:
            return AddToggle<SettingsColourMarksToggleButton>(node, "Star", "Ring");
        case 3:
            return node.AddComponent<SettingsNoAdsButton>();
        case 4:
            return node.AddComponent<SettingsRestoreButton>();
        default: {
            auto* link = node.AddComponent<SettingsLinkButton>();
            // The address is read once, as the column is filled, so a later SetPrivacyPolicyUrl
            // does not reach this button.
            link->SetUrl(UIRoot::PrivacyPolicyUrl());
            return link;
        }
    }
}

// The column, top to bottom, by the layout's node names.
constexpr const char* COLUMN[] = {"Sound", "Vibration", "ColourMarks", "NoAds", "Restore", "Privacy"};

void FillColumn(SettingsPanel& panel, engine::GameObject* main) {
    for (int row = 0; row < static_cast<int>(std::size(COLUMN)); ++row) {
        engine::GameObject* node = UiLayout::Find(main, COLUMN[row]);
        SettingsButtonBase* button = nullptr;
        if (node) {
            if (!node->GetComponent<engine::ui::Button>()) node->AddComponent<engine::ui::Button>();
            button = AddColumnButton(*node, row);
        }
        // A row whose node is missing still gets an entry, with a null button, so an entry's index
        // equals its row and the rows below do not shift.
        panel.settingsButtonsInfo.push_back({button});
    }
}

// The column's spacing is the layout's: where its first two buttons stand.
void TakeColumnPositions(SettingsPanel& panel, engine::GameObject* main) {
    auto* first = UiLayout::FindComponent<engine::ui::RectTransform>(main, COLUMN[0]);
    auto* second = UiLayout::FindComponent<engine::ui::RectTransform>(main, COLUMN[1]);
    // Each value is taken only when its node exists; otherwise the panel keeps the value it
    // already had.
    if (first) {
        panel.xPanelPosition = first->anchoredPosition().x;
        panel.yPanelPosition = first->anchoredPosition().y;
    }
    // Positive when the second button stands below the first: at y -100 and -220 the space is 120.
    if (first && second) panel.elementSpace = first->anchoredPosition().y - second->anchoredPosition().y;
}

void HookGear(SettingsPanel& panel, engine::GameObject* main) {
    auto* gear = UiLayout::FindComponent<engine::ui::Button>(main, "Gear");
    if (!gear) {
        engine::Log::Error("[Settings Panel]: the layout has no Gear button; the column cannot be opened.");
        return;
    }
    // The listener holds a weak reference, so a press after the panel is gone finds null and does
    // nothing.
    engine::Weak<SettingsPanel> target(&panel);
    gear->AddListener([target] {
        if (auto* p = target.Get()) p->SettingsButton();
    });
}
}  // namespace

// A null layoutRoot also ends at the Main check, because Find returns null for it. That early
// return comes before the object is switched off, so its active state is left as it was.
SettingsPanel* UIRoot::AttachSettingsPanel(engine::GameObject* layoutRoot) {
    engine::GameObject* main = UiLayout::Find(layoutRoot, "Main");
    if (!main) {
        engine::Log::Error("[Settings Panel]: the layout has no Main node; no settings panel.");
        return nullptr;
    }
    // Filled while inactive, so that the panel wakes with its authored fields set.
    layoutRoot->SetActive(false);
    // Added while the object is off; the fields, the column and the gear must all be in place
    // before SetActive(true) below.
    auto* panel = layoutRoot->AddComponent<SettingsPanel>();
    auto* mainRect = main->GetComponent<engine::ui::RectTransform>();
    panel->mainRect = UIScaleAnimation(mainRect);
    // Hidden until the menu pops it in.
    main->transform()->SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    auto animation = std::make_unique<SettingsScaleAnimation>();
    animation->elementDelay = 0.05f;
    animation->elementMovementDuration = 0.25f;
    panel->settingsAnimation = std::move(animation);
    TakeColumnPositions(*panel, main);
    FillColumn(*panel, main);
    HookGear(*panel, main);
    layoutRoot->SetActive(true);
    return panel;
}

void UIRoot::BuildOverlay(engine::GameObject* root) {
    engine::GameObject* overlay = engine::GameObject::Create(OVERLAY_NAME, root->transform());
    overlay->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = overlay->AddComponent<engine::ui::Canvas>();
    // The overlay sorts by its own order instead of its place in the tree, so later siblings with
    // lower orders do not cover it.
    canvas->overrideSorting = true;
    canvas->sortingOrder = OVERLAY_SORTING_ORDER;
    overlay->AddComponent<engine::ui::GraphicRaycaster>();
    overlay->AddComponent<engine::ui::Image>()->SetColor(OVERLAY_COLOUR);
    overlay->AddComponent<FadeOverlayPanel>();
}

UIController* UIRoot::Build() {
    engine::GameObject* root = engine::GameObject::Create(ROOT_NAME);
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    root->AddComponent<engine::ui::GraphicRaycaster>();
    auto* controller = root->AddComponent<UIController>();
    engine::GameObject* safeArea = engine::GameObject::Create(SAFE_AREA_NAME, root->transform());
    auto* safeRect = safeArea->AddComponent<engine::ui::RectTransform>();
    safeRect->Stretch();
    // The controller is given the safe area's rectangle, and the settings tree hangs below it, so
    // whatever moves or resizes that rectangle carries the settings along.
    controller->notchSaveArea.safePanels.push_back(safeRect);
    // The gear is checked inside UiLayout::Build, before AttachSettingsPanel scales Main to zero;
    // checked afterwards, it would count as too small to press. Without a tree the root is still
    // completed, just with no settings panel.
    if (engine::GameObject* settings = UiLayout::Build(SETTINGS_LAYOUT, safeArea->transform(), SETTINGS_MAIN_BUTTONS))
        AttachSettingsPanel(settings);
    BuildOverlay(root);
    return controller;
}

void UIRoot::OpenSettings() {
    SettingsPanel::ShowPanel(true);
    SettingsPanel* panel = SettingsPanel::Instance();
    // The button is pressed only while the column is not yet out, so calling this again does not
    // press it a second time. Without a panel nothing happens.
    if (panel && !panel->IsActiveSettingsButton()) panel->SettingsButton();
}

}  // namespace curbside
