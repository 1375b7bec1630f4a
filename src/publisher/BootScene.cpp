/*
 * Builds the boot scene in code: a canvas with the loading panel, a safe area holding the cookie
 * notice and the debug label, and last the Loader. The order matters, because the Loader is given
 * pointers to the panels and the label and must have them before it wakes. The helpers above Build
 * create rects, texts and buttons of one style.
 */
#include "publisher/BootScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/DontDestroy.h"
#include "publisher/Loader.h"
#include "publisher/SafeArea.h"
#include "publisher/UI_Cookie.h"

namespace curbside {

namespace {
constexpr glm::vec4 BLUE{0x2F / 255.0f, 0x6F / 255.0f, 0xE4 / 255.0f, 1.0f};
constexpr glm::vec4 DARK{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};

// Both anchors share one point, so size is absolute and position is measured from that point. The
// title's anchor {0.5, 0.62} puts it 62% of the way up the panel on a screen of any height.
engine::GameObject* Rect(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

// The text does not catch raycasts, so a press on a button's label still lands on the button's
// image below it.
engine::ui::Text* AddText(engine::GameObject* object, const char* text, int size) {
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->raycastTarget = false;
    return label;
}

// The button sits on the parent's vertical centre line and y moves it from the middle: -40 is just
// below it. The stretched label child fills the 640 by 120 pill.
engine::ui::Button* AddButton(const char* name, engine::Transform* parent, float y, const char* label) {
    engine::GameObject* object = Rect(name, parent, {0.5f, 0.5f}, {0, y}, {640, 120});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite("Pill");
    image->type = engine::ui::Image::Type::Sliced;
    image->SetColor(BLUE);
    auto* button = object->AddComponent<engine::ui::Button>();
    engine::GameObject* text = engine::GameObject::Create("Label", object->transform());
    text->AddComponent<engine::ui::RectTransform>()->Stretch();
    AddText(text, label, 50);
    return button;
}

// Creates the notice with its UI_Cookie component and three buttons that call into it. The panel
// is returned so that Build can hand it to the Loader.
engine::GameObject* BuildCookiePanel(engine::Transform* parent) {
    engine::GameObject* panel = Rect("Cookie", parent, {0.5f, 0.5f}, {0, 0}, {900, 700});
    auto* background = panel->AddComponent<engine::ui::Image>();
    background->SetSprite("Panel");
    background->type = engine::ui::Image::Type::Sliced;
    background->SetColor(DARK);
    AddText(Rect("Text", panel->transform(), {0.5f, 1.0f}, {0, -170}, {800, 240}),
            "This game uses cookies to keep your progress and show adverts.", 44);
    auto* cookie = panel->AddComponent<UI_Cookie>();
    // Each callback holds the component weakly, so a press after the panel is destroyed does
    // nothing.
    engine::Weak<UI_Cookie> self(cookie);
    AddButton("Accept", panel->transform(), -40, "Accept")->AddListener([self] {
        if (auto* c = self.Get()) c->OnClickAccept();
    });
    engine::ui::Button* next = AddButton("Continue", panel->transform(), -190, "Continue");
    next->AddListener([self] {
        if (auto* c = self.Get()) c->OnClickContinue();
    });
    // The component keeps the Continue object itself, so the field can be filled only after that
    // button exists.
    cookie->buttonContinue = next->gameObject();
    AddButton("PrivacyPolicy", panel->transform(), -320, "Privacy policy")->AddListener([self] {
        if (auto* c = self.Get()) c->OnClickPP();
    });
    return panel;
}
}  // namespace

Loader* BootScene::Build() {
    engine::GameObject* canvasObject = engine::GameObject::Create("Boot Canvas");
    canvasObject->AddComponent<engine::ui::RectTransform>()->Stretch();
    canvasObject->AddComponent<engine::ui::Canvas>();
    canvasObject->AddComponent<engine::ui::CanvasScaler>()->referenceResolution =
        engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();

    // Created before the safe area, so the loading panel is the earlier sibling and draws beneath
    // the cookie notice and the debug label.
    engine::GameObject* loading = engine::GameObject::Create("Loading", canvasObject->transform());
    loading->AddComponent<engine::ui::RectTransform>()->Stretch();
    loading->AddComponent<engine::ui::Image>()->SetColor(BLUE);
    AddText(Rect("Name", loading->transform(), {0.5f, 0.62f}, {0, 0}, {900, 220}), TITLE, 150);

    // The notice and the debug label go under the SafeArea object, while the loading panel stays
    // outside it and fills the whole canvas.
    engine::GameObject* safe = engine::GameObject::Create("Safe Area", canvasObject->transform());
    safe->AddComponent<engine::ui::RectTransform>()->Stretch();
    safe->AddComponent<SafeArea>();
    engine::GameObject* cookie = BuildCookiePanel(safe->transform());
    engine::GameObject* debug = Rect("Debug", safe->transform(), {0.5f, 0.0f}, {0, 40}, {1000, 60});
    // Starts empty; the Loader receives this label below and can write to it.
    engine::ui::Text* debugText = AddText(debug, "", 30);

    // Inactive while it is filled, so that it wakes with its fields set.
    engine::GameObject* loaderObject = engine::GameObject::Create(Loader::OBJECT_NAME);
    loaderObject->SetActive(false);
    loaderObject->AddComponent<DontDestroy>();
    auto* loader = loaderObject->AddComponent<Loader>();
    // These point into the canvas built above, which is why the Loader comes last. They must be
    // set before SetActive(true), which lets it wake.
    loader->debugText = debugText;
    loader->menuCookie = cookie;
    loader->menuLoading = loading;
    loaderObject->SetActive(true);
    return loader;
}

}  // namespace curbside
