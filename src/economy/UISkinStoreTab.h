#pragma once
// One tab pill of the skin store: its caption, a mask shown while it is the open tab and one
// while it is not, and a press that opens it (disabled while it is open).

#include "economy/TabData.h"
#include "engine/Behaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace curbside {

class UISkinStoreTab final : public engine::Behaviour {
public:
    // Authored.
    engine::ui::Button* button = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Image* enabledMask = nullptr;
    engine::ui::Image* disabledMask = nullptr;
    engine::ui::Image* backImage = nullptr;

    void BindLayout();
    void Init(TabData* data, TabData::SimpleTabDelegate onTabSelected);
    void SetSelectedStatus(bool isSelected);
    void OnClicked();

    TabData* Data() const { return data; }
    bool IsSelected() const { return isSelected; }

private:
    TabData* data = nullptr;
    TabData::SimpleTabDelegate onTabSelected;
    bool isSelected = false;
};

}  // namespace curbside
