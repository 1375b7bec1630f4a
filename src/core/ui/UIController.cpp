/*
 * Keeps a static registry of pages and pop-ups and drives showing, hiding and input through it.
 * Initialise collects the pages from the root's direct children and has to run before
 * InitialisePages, which goes through that list. ShowPage and HidePage start a page's animation;
 * OnPageClosed later disables the canvas, raises the event and runs the stored callback. Where a
 * page's raycaster is switched here, FollowPageInput then copies its state to the pop-ups, and
 * Update repeats that copy each frame besides watching the screen size.
 */
#include "core/ui/UIController.h"

#include "core/ui/Overlay.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

#include <glm/geometric.hpp>

namespace curbside {

ENGINE_REGISTER_STATICS(UIController);

namespace {
void SetRaycaster(UIPage* page, bool state) {
    if (page && page->graphicRaycaster()) page->graphicRaycaster()->SetEnabled(state);
}
}  // namespace

// The comparison is strict: 1080 by 1920 gives exactly 0.5625 and stays a phone, while 1536 by
// 2048 gives 0.75 and is a tablet. A height of zero reads as a phone instead of dividing.
bool UIController::IsTabletScreen(float width, float height) {
    return height > 0 && width / height > TABLET_ASPECT_RATIO;
}

void UIController::ApplyScreenRule(engine::Camera* camera) {
    float aspect = camera ? camera->aspect()
                          : static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    isTablet = aspect > TABLET_ASPECT_RATIO;
    // A phone is as wide as the reference; a tablet's extra width is room to the sides.
    if (canvasScaler) canvasScaler->matchWidthOrHeight = isTablet ? 1.0f : 0.0f;
}

// The order matters: the scaler is fetched before the screen rule writes to it, and the pages are
// collected before the in-game page is looked up among them.
void UIController::Initialise() {
    uiController = this;
    mainCanvas = GetComponent<engine::ui::Canvas>();
    canvasScaler = GetComponent<engine::ui::CanvasScaler>();
    mainCamera = engine::Camera::main();
    ApplyScreenRule(mainCamera.Get());
    CollectPages();
    // Looked up without FindPage, which would log an error for a page that is allowed to be
    // absent.
    gamePage = gamePageClass ? RegisteredPage(*gamePageClass) : nullptr;
    if (!gamePage && !gamePageAbsenceLogged) {
        gamePageAbsenceLogged = true;
        engine::Log::Info("[UI Controller]: no in-game page yet; running without one (no stand-in pages).");
    }
    Overlay::Initialise(this);
}

void UIController::CollectPages() {
    pages.clear();
    pagesLink.clear();
    for (engine::Transform* child : transform()->Children()) {
        auto* page = child->gameObject()->GetComponent<UIPage>();
        if (!page) continue;
        // Dereferencing gives the page's most derived class, so ShowPage and GetPage must name
        // that exact class; asking for a base class finds nothing.
        std::type_index pageClass(typeid(*page));
        if (pagesLink.contains(pageClass)) {
            engine::Log::Error("[UI Controller]: a second page of class {0} ('{1}') is left out.", pageClass.name(),
                               child->gameObject()->name());
            continue;
        }
        page->CacheComponents();
        pagesLink.emplace(pageClass, page);
        pages.push_back(page);
    }
}

void UIController::InitialisePages() {
    notchSaveArea.Initialise();
    if (currencyCloud.initialise) {
        currencyCloud.initialise();
    } else if (!coinCloudAbsenceLogged) {
        coinCloudAbsenceLogged = true;
        engine::Log::Info("[UI Controller]: no coin cloud yet; running without one (no stand-in pages).");
    }
    for (UIPage* page : pages) {
        page->Initialise();
        page->DisableCanvas();
    }
}

UIPage* UIController::RegisteredPage(std::type_index pageClass) {
    auto found = pagesLink.find(pageClass);
    return found == pagesLink.end() ? nullptr : found->second;
}

UIPage* UIController::FindPage(std::type_index pageClass) {
    UIPage* page = RegisteredPage(pageClass);
    if (!page) engine::Log::Error("[UI Controller]: page {0} isn't registered.", pageClass.name());
    return page;
}

void UIController::ShowPage(std::type_index pageClass) {
    UIPage* page = FindPage(pageClass);
    if (!page || page->IsPageDisplayed()) return;
    // Started before the canvas shows, in the same frame, so the first drawn frame is animated.
    page->PlayShowAnimation();
    page->EnableCanvas();
    SetRaycaster(page, true);
    FollowPageInput();
}

void UIController::HidePage(std::type_index pageClass, SimpleCallback onPageClosed) {
    UIPage* page = FindPage(pageClass);
    // With no hide animation to wait for, the callback runs before this call returns, and one
    // still pending from another page keeps its slot.
    if (!page || !page->IsPageDisplayed()) {
        if (onPageClosed) onPageClosed();
        return;
    }
    // The single slot is overwritten by each hide that gets this far, even with an empty callback,
    // so let one page close before hiding the next.
    localPageClosedCallback = std::move(onPageClosed);
    SetRaycaster(page, false);
    FollowPageInput();
    page->PlayHideAnimation();
}

void UIController::OnPageOpened(UIPage* page) {
    if (!page) return;
    pageOpenedEvent.Invoke(page, std::type_index(typeid(*page)));
}

void UIController::OnPageClosed(UIPage* page) {
    if (!page) return;
    page->DisableCanvas();
    // Listeners run before the stored callback and find the canvas already disabled.
    pageClosedEvent.Invoke(page, std::type_index(typeid(*page)));
    // Emptied before the call: the callback may hide the next page and fill the slot again.
    SimpleCallback callback = std::move(localPageClosedCallback);
    // A moved-from callback is not guaranteed to be empty, hence the explicit null.
    localPageClosedCallback = nullptr;
    if (callback) callback();
}

void UIController::OnPopupWindowOpened(IPopupWindow* window) {
    popupWindowEvent.Invoke(window, true);
}

void UIController::OnPopupWindowClosed(IPopupWindow* window) {
    popupWindowEvent.Invoke(window, false);
}

// Existing components are reused and an earlier entry for the same root is replaced, so
// registering a pop-up again is harmless.
void UIController::RegisterPopUp(engine::GameObject* popUpRoot) {
    if (!popUpRoot) return;
    auto* canvas = popUpRoot->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = popUpRoot->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = POP_UP_SORTING_ORDER;
    auto* own = popUpRoot->GetComponent<engine::ui::GraphicRaycaster>();
    if (!own) own = popUpRoot->AddComponent<engine::ui::GraphicRaycaster>();
    engine::ui::GraphicRaycaster* page = nullptr;
    // The search starts at the parent so that the raycaster just put on the root is not taken for
    // the page's.
    if (engine::Transform* parent = popUpRoot->transform()->parent())
        page = parent->gameObject()->GetComponentInParent<engine::ui::GraphicRaycaster>();
    // Also drops entries whose root is gone; the other methods only skip those.
    std::erase_if(popUps, [popUpRoot](const PopUp& p) { return !p.root.Get() || p.root.Get() == popUpRoot; });
    popUps.push_back({engine::Weak<engine::GameObject>(popUpRoot), engine::Weak<engine::ui::GraphicRaycaster>(own),
                      engine::Weak<engine::ui::GraphicRaycaster>(page)});
    FollowPageInput();
}

// Tests the whole hierarchy: a root left active under an inactive parent does not count as open.
bool UIController::IsPopUpOpen() {
    for (const PopUp& p : popUps)
        if (engine::GameObject* root = p.root.Get(); root && root->activeInHierarchy()) return true;
    return false;
}

// A page that stops taking presses (hiding, or the game's input switched off) stops them for
// its pop-ups too, as when they were drawn within it.
void UIController::FollowPageInput() {
    for (const PopUp& p : popUps) {
        engine::ui::GraphicRaycaster* own = p.own.Get();
        if (!own) continue;
        const engine::ui::GraphicRaycaster* page = p.page.Get();
        // A pop-up that has no page raycaster to follow, or whose page's has gone, keeps taking
        // presses.
        const bool enabled = !page || page->enabled();
        if (own->enabled() != enabled) own->SetEnabled(enabled);
    }
}

void UIController::ResetPages() {
    if (!uiController) return;
    for (UIPage* page : pages)
        if (page->IsPageDisplayed()) page->Unload();
}

void UIController::SetGameUIInputState(bool state) {
    SetRaycaster(gamePage, state);
    FollowPageInput();
}

glm::vec3 UIController::FixUIElementToWorld(const engine::Transform* target, const glm::vec3& offset) {
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!target || !camera) return glm::vec3(0.0f);
    glm::vec3 point = target->position() + offset;
    glm::vec3 forward = camera->transform()->forward();
    glm::vec3 eye = camera->transform()->position();
    // A point behind the plane one unit in front of the eye is pulled onto it, so that an
    // object passing behind the camera never mirrors across the screen.
    float ahead = glm::dot(forward, point - (eye + forward));
    // With the eye at the origin looking along +z, the point (2, 1, -3) has ahead = -4 and moves
    // to (2, 1, 1); its sideways offset is kept.
    if (ahead < 0) point -= forward * ahead;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    return {screen.x, screen.y, 0.0f};
}

void UIController::Update() {
    // The static state belongs to the controller that initialised last; any other leaves it alone.
    if (uiController != this) return;
    // The stored size starts at 0 by 0, so the first update applies the rule again even if the
    // window has not changed since Initialise.
    if (engine::Screen::width() != ruleWidth || engine::Screen::height() != ruleHeight) {
        ruleWidth = engine::Screen::width();
        ruleHeight = engine::Screen::height();
        ApplyScreenRule(mainCamera.Get());
    }
    if (NotchSaveArea::Instance() == &notchSaveArea) NotchSaveArea::Refresh(false);
    FollowPageInput();
}

void UIController::OnDestroy() {
    if (currencyCloud.clear) currencyCloud.clear();
    Overlay::Clear();
    // If another controller has initialised meanwhile, the registry is that one's and must survive
    // this destruction.
    if (uiController == this) ForgetRegistry();
}

// Leaves event listeners, pop-up entries and the logged-once flags as they are; only ResetStatics
// clears those.
void UIController::ForgetRegistry() {
    uiController = nullptr;
    pages.clear();
    pagesLink.clear();
    mainCanvas = nullptr;
    canvasScaler = nullptr;
    gamePage = nullptr;
    mainCamera.Reset();
    localPageClosedCallback = nullptr;
}

void UIController::ResetStatics() {
    ForgetRegistry();
    popUps.clear();
    isTablet = false;
    pageOpenedEvent.Clear();
    pageClosedEvent.Clear();
    popupWindowEvent.Clear();
    gamePageAbsenceLogged = false;
    coinCloudAbsenceLogged = false;
}

}  // namespace curbside
