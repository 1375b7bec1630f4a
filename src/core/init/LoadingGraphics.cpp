/*
 * Draws the loading screen from simple UI shapes and uses a bus on a road as the progress bar.
 * Create builds the tree, and Initialise subscribes to GameLoading, whose messages change the text
 * while Update polls Progress for the bus. The finished event switches Update from following
 * progress to fading the whole canvas group on unscaled time, after which the object destroys
 * itself and OnDestroy removes both listeners.
 */
#include "core/init/LoadingGraphics.h"

#include "core/init/GameLoading.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(LoadingGraphics);

namespace {
constexpr glm::vec4 BACKGROUND{0x2F / 255.0f, 0x6F / 255.0f, 0xE4 / 255.0f, 1.0f};
constexpr glm::vec4 WHITE{1.0f};
constexpr glm::vec4 ROAD{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};
constexpr glm::vec4 BUS_BODY{0xFF / 255.0f, 0xC9 / 255.0f, 0x3C / 255.0f, 1.0f};
constexpr glm::vec4 WINDOW{0xBF / 255.0f, 0xE3 / 255.0f, 0xFF / 255.0f, 1.0f};

// Both anchors are the same point, so size is the node's full size and position its offset from
// that point of the parent; an anchor of {0.5, 0.62} is centred, 62% of the way up.
engine::ui::RectTransform* Node(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::ui::Image* Fill(engine::ui::RectTransform* rect, const char* sprite, const glm::vec4& colour) {
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    if (sprite) {
        image->SetSprite(sprite);
        image->type = engine::ui::Image::Type::Sliced;
    }
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

engine::ui::Text* Label(engine::ui::RectTransform* rect, const char* text, int size) {
    auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(WHITE);
    label->raycastTarget = false;
    return label;
}
}  // namespace

LoadingGraphics* LoadingGraphics::Create(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, parent);
    if (!parent) engine::DontDestroyOnLoad(object);
    object->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = SORTING_ORDER;
    auto* scaler = object->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    // Nothing under the screen may be pressed while it is up.
    object->AddComponent<engine::ui::GraphicRaycaster>();
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    auto* background = object->AddComponent<engine::ui::Image>();
    background->SetColor(BACKGROUND);
    // The one graphic here that takes raycasts: it covers the whole canvas and catches the
    // presses, while the shapes on top ignore them.
    background->raycastTarget = true;

    engine::Transform* root = object->transform();
    Label(Node("Name", root, {0.5f, 0.62f}, {0, 0}, {900, 220}), GAME_NAME, 150);
    engine::ui::RectTransform* road = Node("Road", root, {0.5f, 0.42f}, {0, 0}, {ROAD_WIDTH + 60, 44});
    Fill(road, "Pill", ROAD);
    // Six dashes 120 apart, centred on the road: x runs -300, -180, -60, 60, 180, 300.
    for (int i = 0; i < 6; ++i)
        Fill(Node("Dash", road->transform(), {0.5f, 0.5f}, {-300.0f + 120.0f * i, 0}, {56, 6}), nullptr, WHITE);
    // 62 is half the road's height plus half the bus's, 22 + 40, so with centred pivots the body
    // rests on the road's top edge. PlaceBus repeats the 62, so change both together.
    engine::ui::RectTransform* bus = Node("Bus", root, {0.5f, 0.42f}, {0, 62}, {BUS_WIDTH, 80});
    Fill(bus, "Panel", BUS_BODY);
    for (int i = 0; i < 3; ++i)
        Fill(Node("Window", bus->transform(), {0.5f, 0.5f}, {-44.0f + 40.0f * i, 12}, {30, 26}), "Panel", WINDOW);
    Fill(Node("Wheel", bus->transform(), {0.5f, 0.0f}, {-40, 0}, {34, 34}), "Circle", ROAD);
    Fill(Node("Wheel", bus->transform(), {0.5f, 0.0f}, {40, 0}, {34, 34}), "Circle", ROAD);
    engine::ui::Text* text = Label(Node("Loading", root, {0.5f, 0.34f}, {0, 0}, {800, 100}), DEFAULT_MESSAGE, 64);

    auto* graphics = object->AddComponent<LoadingGraphics>();
    graphics->loadingText = text;
    graphics->backgroundImage = background;
    graphics->canvasScaler = scaler;
    graphics->bus = bus;
    graphics->group = group;
    graphics->PlaceBus(0);
    return graphics;
}

void LoadingGraphics::Initialise() {
    instance = this;
    // Wide screens fit the height, tall ones the width.
    if (canvasScaler)
        canvasScaler->matchWidthOrHeight = engine::Screen::width() > engine::Screen::height() ? 1.0f : 0.0f;
    if (loadingText) loadingText->SetText(DEFAULT_MESSAGE);
    // The listeners sit in GameLoading's static list and are called from a copy of it, so a call
    // may come after this object is gone; the weak reference then makes it do nothing.
    engine::Weak<LoadingGraphics> self(this);
    loadingListener = GameLoading::AddLoadingListener([self](float, const std::string& message) {
        if (LoadingGraphics* g = self.Get(); g && g->enabled()) g->OnLoading(message);
    });
    // No enabled check here, unlike above: a disabled screen skips messages but still takes the
    // finish.
    finishedListener = GameLoading::AddFinishedListener([self] {
        if (LoadingGraphics* g = self.Get()) g->OnLoadingFinished();
    });
}

void LoadingGraphics::OnLoading(const std::string& message) {
    // GameLoading's message is empty until SetLoadingMessage is called; the default text stays up
    // until then.
    if (loadingText && !message.empty()) loadingText->SetText(message);
}

void LoadingGraphics::OnLoadingFinished() {
    fading = true;
    fadeElapsed = 0;
    if (group) group->blocksRaycasts = false;  // the game takes presses while the screen fades
    PlaceBus(1.0f);
}

void LoadingGraphics::PlaceBus(float progress) {
    busProgress = std::clamp(progress, 0.0f, 1.0f);
    // The travel is the road less one bus length, which keeps the body within the road's width:
    // progress 0 gives minus half that span, 0.5 the centre and 1 plus half.
    if (bus) bus->SetAnchoredPosition({(busProgress - 0.5f) * (ROAD_WIDTH - BUS_WIDTH), 62});
}

void LoadingGraphics::Update() {
    if (!fading) {
        PlaceBus(GameLoading::Progress());
        return;
    }
    fadeElapsed += engine::Time::unscaledDeltaTime();
    const float alpha = 1.0f - std::clamp(fadeElapsed / FADE_SECONDS, 0.0f, 1.0f);
    if (group) group->alpha = alpha;
    if (alpha <= 0.0f) engine::Destroy(gameObject());
}

void LoadingGraphics::OnDestroy() {
    GameLoading::RemoveListener(loadingListener);
    GameLoading::RemoveListener(finishedListener);
    // Another screen may have registered itself since; the old one must not clear its pointer.
    if (instance == this) instance = nullptr;
}

void LoadingGraphics::ResetStatics() {
    instance = nullptr;
}

}  // namespace curbside
