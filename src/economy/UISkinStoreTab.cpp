/*
 * Connects one tab's button, caption and masks to its TabData: BindLayout finds the parts, then
 * Init supplies the data and the callback a press reports to.
 */
#include "economy/UISkinStoreTab.h"

#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/PageTools.h"

namespace curbside {

void UISkinStoreTab::BindLayout() {
    engine::GameObject* root = gameObject();
    button = root->GetComponent<engine::ui::Button>();
    backImage = root->GetComponent<engine::ui::Image>();
    text = PageTools::Text(root, "Label");
    enabledMask = PageTools::Image(root, "EnabledMask");
    disabledMask = PageTools::Image(root, "DisabledMask");
    // The click handler holds only a weak reference, so a press after the tab is destroyed does
    // nothing.
    engine::Weak<UISkinStoreTab> self(this);
    PageTools::OnClick(button, [self] {
        if (auto* tab = self.Get()) tab->OnClicked();
    });
}

void UISkinStoreTab::Init(TabData* value, TabData::SimpleTabDelegate callback) {
    data = value;
    onTabSelected = std::move(callback);
    if (data) PageTools::SetText(text, data->name);
    // Reapplied because the background colour comes from data, and SetSelectedStatus skips it
    // while data is null.
    SetSelectedStatus(isSelected);
}

void UISkinStoreTab::SetSelectedStatus(bool selected) {
    isSelected = selected;
    if (enabledMask) enabledMask->SetEnabled(selected);
    if (disabledMask) disabledMask->SetEnabled(!selected);
    if (backImage && data) backImage->SetColor(selected ? data->tabActiveColor : data->tabDisabledColor);
    PageTools::SetInteractable(button, !selected);
}

// Leaves isSelected alone; the look changes only through SetSelectedStatus.
void UISkinStoreTab::OnClicked() {
    PageTools::PlayButtonSound();
    if (onTabSelected && data) onTabSelected(data);
}

}  // namespace curbside
