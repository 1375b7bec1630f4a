/*
 * Keeps a static list of named panels and switches between them. A panel joins the list when it
 * wakes and leaves it when destroyed, so Open and GetMenu see only panels that have woken.
 */
#include "publisher/UI_Menu.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(UI_Menu);

const std::string& UI_Menu::MenuName() const {
    return menuName.empty() ? gameObject()->name() : menuName;
}

void UI_Menu::Awake() {
    // The flag keeps a panel from being listed twice if this runs again.
    if (!registered) {
        registered = true;
        menuList.push_back(this);
    }
    gameObject()->SetActive(false);
}

void UI_Menu::OnDestroy() {
    // A panel that is gone cannot be opened; the others keep their order.
    std::erase(menuList, this);
}

void UI_Menu::Open(const std::string& name) {
    // Walks a copy, because showing a panel can run code that adds to menuList, which would
    // invalidate the loop.
    const std::vector<UI_Menu*> panels = menuList;
    for (UI_Menu* menu : panels) {
        if (menu->MenuName() != name) {
            menu->CloseMenu();
            continue;
        }
        // Opening "A" and then "B" leaves "A" as previous and "B" as current. A name that no panel
        // has hides them all and changes neither.
        previousMenu = currentMenu;
        currentMenu = name;
        menu->OpenMenu();
    }
}

UI_Menu* UI_Menu::GetMenu(const std::string& name) {
    for (UI_Menu* menu : menuList)
        if (menu->MenuName() == name) return menu;
    engine::Log::Error("No menu found for : " + name);
    return nullptr;
}

void UI_Menu::OpenMenu() {
    gameObject()->SetActive(true);
    if (animSelf) animSelf();
}

void UI_Menu::CloseMenu() {
    gameObject()->SetActive(false);
}

void UI_Menu::ResetStatics() {
    menuList.clear();
    currentMenu.clear();
    previousMenu.clear();
}

}  // namespace curbside
