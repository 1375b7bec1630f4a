#pragma once
// The UI root's controller: the registry of pages by class, the page events and the one
// pending page-closed callback, the tablet rule, and the screen point of a world object.
//
//   controller->Initialise();        // the registry (the game controller calls both, in order)
//   controller->InitialisePages();   // safe area, each page's Initialise, all pages hidden
//   UIController::ShowPage<UIComplete>();
//   UIController::HidePage<UIGame>([] { ... });  // called once the page has hidden
//
// Exactly one page per class: a second page of a class already registered is refused (logged)
// and left out. A class that was never registered is logged and treated as a hidden page.
// The in-game page and the coin cloud live in layers above this one: the scene names them
// through gamePageClass and currencyCloud; while it does not, the controller runs without them
// (logged once each) and SetGameUIInputState does nothing.

#include "core/audio/CallbackEvent.h"
#include "core/tween/Callbacks.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIPage.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Weak.h"

#include <glm/vec3.hpp>

#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
}  // namespace engine::ui

namespace curbside {

class IPopupWindow;

class UIController final : public engine::Behaviour {
public:
    // Width over height of a 9:16 phone; anything wider is laid out as a tablet.
    static constexpr float TABLET_ASPECT_RATIO = 0.5625f;
    // Pop-ups draw, and take presses, above every page (the HUD among them) and above the
    // settings gear and column; advert cards, the banner and the loading overlay stay above them.
    static constexpr int POP_UP_SORTING_ORDER = 500;

    using PageEvent = CallbackEvent<UIPage*, std::type_index>;
    using PopupWindowEvent = CallbackEvent<IPopupWindow*, bool>;

    // The flying-coin effect's start and clear; it belongs to a layer above, so the controller
    // knows it only through these two calls.
    struct CurrencyCloud {
        SimpleCallback initialise;
        SimpleCallback clear;
    };

    // Authored: the panels kept clear of notches and of the banner strip.
    NotchSaveArea notchSaveArea;
    // Authored by the game scene: the coin cloud, and the class of the in-game page (the screens
    // sit above the core, so the controller cannot name it itself). Either may be left empty.
    CurrencyCloud currencyCloud;
    std::optional<std::type_index> gamePageClass;

    void Initialise();
    void InitialisePages();

    template <typename T>
    static void ShowPage() {
        ShowPage(typeid(T));
    }
    template <typename T>
    static void HidePage(SimpleCallback onPageClosed = {}) {
        HidePage(typeid(T), std::move(onPageClosed));
    }
    template <typename T>
    static T* GetPage() {
        return dynamic_cast<T*>(FindPage(typeid(T)));
    }
    static void ShowPage(std::type_index pageClass);
    static void HidePage(std::type_index pageClass, SimpleCallback onPageClosed);

    // Called by a page when its show / hide animation has finished.
    static void OnPageOpened(UIPage* page);
    static void OnPageClosed(UIPage* page);
    static void OnPopupWindowOpened(IPopupWindow* window);
    static void OnPopupWindowClosed(IPopupWindow* window);

    // Lifts a pop-up's root (active only while it is open, its dimmer its first child) into the
    // pop-up layer. It takes presses only while the page it belongs to does.
    static void RegisterPopUp(engine::GameObject* popUpRoot);
    // A registered pop-up is open: the settings column stays in and the gear is not pressed.
    static bool IsPopUpOpen();

    static void ResetPages();
    // Switches the in-game page's input; does nothing while there is no such page.
    static void SetGameUIInputState(bool state);
    // The screen point (pixels, z 0) over a world object, kept in front of the camera.
    static glm::vec3 FixUIElementToWorld(const engine::Transform* target, const glm::vec3& offset);

    static PageEvent& OnPageOpenedEvent() { return pageOpenedEvent; }
    static PageEvent& OnPageClosedEvent() { return pageClosedEvent; }
    static PopupWindowEvent& OnPoupWindowStateChanged() { return popupWindowEvent; }

    static UIController* Instance() { return uiController; }
    static bool IsTablet() { return isTablet; }
    static engine::ui::Canvas* MainCanvas() { return mainCanvas; }
    static engine::ui::CanvasScaler* CanvasScaler() { return canvasScaler; }
    static UIPage* GamePage() { return gamePage; }
    static const std::vector<UIPage*>& Pages() { return pages; }
    // The tablet rule for a screen of the given size in pixels.
    static bool IsTabletScreen(float width, float height);

    // Follows a change of the safe area or of the screen (a resized window, a turned phone).
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static UIPage* FindPage(std::type_index pageClass);
    static UIPage* RegisteredPage(std::type_index pageClass);
    void CollectPages();
    static void ApplyScreenRule(engine::Camera* camera);
    // The screen the tablet rule was last applied for: a resized window (or a turned device)
    // gets it again, so a phone-shaped layout is not kept on a wide screen.
    int ruleWidth = 0, ruleHeight = 0;
    static void ForgetRegistry();

    static inline UIController* uiController = nullptr;
    static inline std::vector<UIPage*> pages;
    static inline std::unordered_map<std::type_index, UIPage*> pagesLink;
    static inline bool isTablet = false;
    static inline engine::ui::Canvas* mainCanvas = nullptr;
    static inline engine::ui::CanvasScaler* canvasScaler = nullptr;
    static inline UIPage* gamePage = nullptr;
    static inline engine::Weak<engine::Camera> mainCamera;
    static inline SimpleCallback localPageClosedCallback;
    static inline PageEvent pageOpenedEvent;
    static inline PageEvent pageClosedEvent;
    static inline PopupWindowEvent popupWindowEvent;
    struct PopUp {
        engine::Weak<engine::GameObject> root;
        engine::Weak<engine::ui::GraphicRaycaster> own;   // the pop-up layer's
        engine::Weak<engine::ui::GraphicRaycaster> page;  // its page's, which it follows
    };
    static void FollowPageInput();
    static inline std::vector<PopUp> popUps;
    static inline bool gamePageAbsenceLogged = false;
    static inline bool coinCloudAbsenceLogged = false;
};

}  // namespace curbside
