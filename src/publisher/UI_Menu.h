#pragma once
// The publisher's named panels. Every panel registers once when it is created and hides;
// Open(name) shows the panels of that name and hides every other. A panel without an authored
// name goes by its object's name.

#include "engine/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace curbside {

class UI_Menu : public engine::Behaviour {
public:
    std::string menuName;            // empty: the object's name
    std::function<void()> animSelf;  // the appearance animation, optional

    const std::string& MenuName() const;

    static void Open(const std::string& name);
    // The first registered panel of that name, or null (logged).
    static UI_Menu* GetMenu(const std::string& name);

    virtual void OpenMenu();
    void CloseMenu();

    static const std::vector<UI_Menu*>& MenuList() { return menuList; }
    static const std::string& CurrentMenu() { return currentMenu; }
    static const std::string& PreviousMenu() { return previousMenu; }

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    bool registered = false;
    static inline std::vector<UI_Menu*> menuList;
    static inline std::string currentMenu;
    static inline std::string previousMenu;
};

}  // namespace curbside
