/*
 * Builds a hidden one-line panel and animates it from a single countdown. The static ShowMessage
 * reaches the instance that Initialise registered, and Show sets the text and refills remaining;
 * Update then runs it down on unscaled time, and Apply derives both opacity and height from it.
 * Create alone does not register the object, so until Initialise is called messages are only
 * logged.
 */
#include "core/init/FloatingMessage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(FloatingMessage);

namespace {
constexpr glm::vec4 PANEL{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 0.85f};
constexpr float START_Y = -200.0f;
}  // namespace

FloatingMessage* FloatingMessage::Create(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, parent);
    if (!parent) engine::DontDestroyOnLoad(object);
    object->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = SORTING_ORDER;
    object->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    // Update leaves the panel alone while remaining is 0, so it has to start transparent or the
    // empty pill would show before the first message.
    group->alpha = 0;
    group->blocksRaycasts = false;

    engine::GameObject* line = engine::GameObject::Create("Message", object->transform());
    auto* rect = line->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({900, 120});
    rect->SetAnchoredPosition({0, START_Y});
    auto* panel = line->AddComponent<engine::ui::Image>();
    panel->SetSprite("Pill");
    panel->type = engine::ui::Image::Type::Sliced;
    panel->SetColor(PANEL);
    panel->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::Create("Text", line->transform());
    label->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetFontSize(52);
    text->raycastTarget = false;

    auto* message = object->AddComponent<FloatingMessage>();
    message->text = text;
    message->rect = rect;
    message->group = group;
    return message;
}

void FloatingMessage::Initialise() {
    instance = this;
}

bool FloatingMessage::ShowMessage(const std::string& message) {
    if (!instance) {
        engine::Log::Warning("[Floating Message]: no message service runs; \"{0}\" is not shown.", message);
        return false;
    }
    instance->Show(message);
    return true;
}

void FloatingMessage::Show(const std::string& message) {
    current = message;
    if (text) text->SetText(message);
    // A message that arrives while another is up restarts the full 1.6 + 0.4 = 2 s, so the line
    // drops back to its lowest point at full opacity.
    remaining = SHOW_SECONDS + FADE_SECONDS;
    Apply();
}

void FloatingMessage::Apply() {
    const float total = SHOW_SECONDS + FADE_SECONDS;
    const float age = total - remaining;
    // Full until the last 0.4 s, then linear: with 0.1 s left alpha is 0.1 / 0.4 = 0.25.
    if (group) group->alpha = std::clamp(remaining / FADE_SECONDS, 0.0f, 1.0f);
    // The rise spans the whole 2 s: at age 1 s y is -200 + 120 * 0.5 = -140, and it ends at -80.
    if (rect) rect->SetAnchoredPosition({0, START_Y + RISE * std::clamp(age / total, 0.0f, 1.0f)});
}

void FloatingMessage::Update() {
    if (remaining <= 0) return;
    // Stopping at exactly 0 gives Apply one last call with alpha 0 before the early return takes
    // over.
    remaining = std::max(0.0f, remaining - engine::Time::unscaledDeltaTime());
    Apply();
}

void FloatingMessage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FloatingMessage::ResetStatics() {
    instance = nullptr;
}

}  // namespace curbside
