/*
 * Keeps a registry of burst cases keyed by name hash and a list that owns the running bursts, both
 * static and so shared by all callers. SpawnCurrency finds the case, stores an Animation and plays
 * it; the Animation joins a view, which handles the elements, to a FloatingCloudBurst, which
 * handles the timing. The last arrival comes back through OnAnimationFinished, which takes the
 * Animation off the list. The component instance is needed only for the floating label. Running
 * bursts point into the registry and use its pools, so they have to stop before the cases are
 * dropped.
 */
#include "economy/FloatingCloud.h"

#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "core/tween/Ease.h"
#include "core/tween/GraphicTweenCases.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TransformTweenCases.h"
#include "economy/FloatingCloudView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(FloatingCloud);

namespace {
constexpr const char* TAG = "[Floating Cloud]";

// Makes the stand-by label for a component without an authored one. Overflow lets a text wider
// than the 600 units run on in one line, and with raycastTarget off the label does not take input
// meant for the controls under it.
engine::ui::Text* MakeLabel(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("FloatingText", parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({600, 120});
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontSize(72);
    label->SetHorizontalOverflow(engine::ui::Text::HorizontalOverflow::Overflow);
    label->outline = true;
    label->raycastTarget = false;
    return label;
}
}  // namespace

// ---- Data ----

void FloatingCloud::Data::Initialise() {
    // A failed pool is logged but the case still gets registered, so its pool can be null for as
    // long as it exists.
    pool = PoolManager::AddPool(PoolSettings(POOL_PREFIX + name, prefab, POOL_SIZE, true));
    if (!pool) engine::Log::Error("{0}: Cloud {1} has no pool; its bursts show nothing.", TAG, name);
}

// ---- Animation ----

FloatingCloud::Animation::Animation(Data* data, engine::ui::RectTransform* source, engine::ui::RectTransform* target,
                                    int amount, SimpleCallback onHit)
    : floatingCloudData(data),
      sourceRect(source),
      targetRectTransform(target),
      elementsAmount(amount),
      onCurrencyHittedTarget(std::move(onHit)) {}

// Does nothing after Finish or Abandon, which leave burst and view empty. In other cases it stops
// the tweens before the object that onFinished points to is gone.
FloatingCloud::Animation::~Animation() {
    Kill();
}

// The view is made first because the burst keeps a plain pointer to it. The onFinished callback
// captures this, which stays valid while the list grows, since activeClouds holds pointers and the
// Animation itself does not move.
void FloatingCloud::Animation::Play() {
    view = std::make_unique<FloatingCloudView>(floatingCloudData->pool, sourceRect.Get(), targetRectTransform.Get(),
                                               elementsAmount);
    FloatingCloudBurst::Settings settings;
    settings.elementsAmount = elementsAmount;
    settings.cloudRadius = floatingCloudData->cloudRadius;
    settings.appearAudioClip = floatingCloudData->appearAudioClip;
    settings.collectAudioClip = floatingCloudData->collectAudioClip;
    settings.onCurrencyHittedTarget = onCurrencyHittedTarget;
    settings.onFinished = [this] { FloatingCloud::OnAnimationFinished(this); };
    burst = FloatingCloudBurst::Play(std::move(settings), view.get());
}

// The burst goes first: once killed it no longer writes to the view, so the elements and the scale
// set here are not changed again by a late tween.
void FloatingCloud::Animation::Kill() {
    if (burst) {
        burst->Kill();
        burst.reset();
    }
    if (!view) return;
    // A burst cut short leaves no coin hanging in the air and no panel half pulsed.
    view->ReturnAll();
    view->SetTargetScale(1);
    view.reset();
}

void FloatingCloud::Animation::Finish() {
    // The last pulse belongs to a view that goes with this animation: the panel settles back on
    // a tween of its own instead.
    if (burst) {
        burst->Kill();
        burst.reset();
    }
    // The target is held weakly and may have been destroyed during the flight. ReturnAll is not
    // called here, because each element has already been through the view's Collect.
    if (engine::ui::RectTransform* target = targetRectTransform.Get())
        DOScale(target->transform(), 1.0f, FloatingCloudBurst::PULSE_DOWN_TIME, 0, true);
    view.reset();
}

void FloatingCloud::Animation::Abandon() {
    burst.reset();
    view.reset();
}

// ---- FloatingCloud ----

void FloatingCloud::Initialise() {
    // Authored cases join those registered earlier by other code; where a name is taken already,
    // the earlier case stays and the authored one is logged as an error.
    floatingCloud = this;
    for (const Data& data : floatingCloudCases) RegisterCase(data);
}

void FloatingCloud::RegisterCase(const FloatingCloudSettings& settings) {
    Data data;
    data.name = settings.name;
    data.prefab = settings.prefab;
    data.appearAudioClip = settings.appearAudioClip;
    data.collectAudioClip = settings.collectAudioClip;
    data.cloudRadius = settings.cloudRadius;
    RegisterCase(std::move(data));
}

void FloatingCloud::RegisterCase(Data data) {
    const std::int32_t hash = StringToHash(data.name);
    if (floatingCloudLink.contains(hash)) {
        engine::Log::Error("{0}", "Cloud " + data.name + " already registered!");
        return;
    }
    data.pool = nullptr;
    data.Initialise();
    floatingCloudLink.emplace(hash, std::move(data));
}

bool FloatingCloud::IsRegistered(std::string_view name) {
    return floatingCloudLink.contains(StringToHash(name));
}

// The pointer stays valid while other cases are added, as an unordered_map does not move its
// elements when it rehashes. Clear and ResetStatics end its life. Running animations rely on the
// same rule for their case data.
const FloatingCloud::Data* FloatingCloud::GetCase(std::string_view name) {
    auto found = floatingCloudLink.find(StringToHash(name));
    return found == floatingCloudLink.end() ? nullptr : &found->second;
}

// 32-bit FNV-1a: stable for the run (and across runs), cheap for short names.
std::int32_t FloatingCloud::StringToHash(std::string_view name) {
    // The XOR comes before the multiplication, which is what makes it the 1a variant, and the
    // unsigned arithmetic wraps by definition. The name "a" gives 3826002220, which is -468965076
    // once cast. Reading bytes as unsigned char keeps the result the same on platforms where char
    // is signed.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void FloatingCloud::SpawnCurrency(std::string_view name, engine::ui::RectTransform* sourceRect,
                                  engine::ui::RectTransform* targetRectTransform, int elementsAmount,
                                  const std::string& text, SimpleCallback onCurrencyHittedTarget) {
    SpawnCurrency(StringToHash(name), sourceRect, targetRectTransform, elementsAmount, text,
                  std::move(onCurrencyHittedTarget));
}

void FloatingCloud::SpawnCurrency(std::int32_t hash, engine::ui::RectTransform* sourceRect,
                                  engine::ui::RectTransform* targetRectTransform, int elementsAmount,
                                  const std::string& text, SimpleCallback onCurrencyHittedTarget) {
    auto found = floatingCloudLink.find(hash);
    if (found == floatingCloudLink.end()) {
        engine::Log::Error("Cloud with hash {0} isn't registered!", hash);
        return;
    }
    if (!targetRectTransform) {
        engine::Log::Error("{0}: Cloud {1} was given no target; nothing flies.", TAG, found->second.name);
        return;
    }
    // A request for 0 becomes 1 and one for 100 becomes 64. The lower bound matters: a burst
    // without elements has no arrival, so it would neither call back nor leave activeClouds.
    if (elementsAmount <= 0 || elementsAmount > MAX_ELEMENTS) {
        engine::Log::Warning("{0}: {1} elements asked of cloud {2}; {3} fly.", TAG, elementsAmount, found->second.name,
                             std::clamp(elementsAmount, 1, MAX_ELEMENTS));
        elementsAmount = std::clamp(elementsAmount, 1, MAX_ELEMENTS);
    }
    // Stored before it plays, because OnAnimationFinished recognises a burst by searching this
    // list.
    activeClouds.push_back(std::make_unique<Animation>(&found->second, sourceRect, targetRectTransform, elementsAmount,
                                                       std::move(onCurrencyHittedTarget)));
    activeClouds.back()->Play();
    if (!text.empty() && floatingCloud) floatingCloud->ShowText(text, sourceRect, targetRectTransform);
}

void FloatingCloud::ShowText(const std::string& text, engine::ui::RectTransform* sourceRect,
                             engine::ui::RectTransform* targetRectTransform) {
    // One label serves successive calls. The own label is held weakly because it is parented to a
    // target and can be destroyed with it, in which case a new one is made.
    engine::ui::Text* label = floatingText ? floatingText : ownLabel.Get();
    if (!label) {
        label = MakeLabel(targetRectTransform->transform());
        ownLabel = label;
    }
    engine::GameObject* object = label->gameObject();
    object->SetActive(true);
    label->SetText(text);
    engine::Transform* transform = object->transform();
    transform->SetLocalScale(glm::vec3(0.0f));
    transform->SetParent(targetRectTransform->transform(), false);
    transform->SetAsLastSibling();
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::ui::RectTransform>();
    // Both anchors sit on the target's pivot, so the start point and the later rise are offsets
    // from that pivot.
    rect->SetAnchors(targetRectTransform->pivot(), targetRectTransform->pivot());
    // A view without pool or elements, used only to work out the source point, so the label starts
    // from the same calculation as a burst's view.
    FloatingCloudView placement(nullptr, sourceRect, targetRectTransform, 0);
    const glm::vec2 start = placement.SourcePoint();
    rect->SetAnchoredPosition(start);
    // The previous showing ended with the alpha at 0.
    label->SetAlpha(1);
    engine::Weak<engine::ui::Text> weakLabel(label);
    engine::Weak<engine::ui::RectTransform> weakRect(rect);
    // The label grows for 0.3 s, then fades and rises for 0.5 s, 0.8 s in all. From a start of (0,
    // -300) it ends at (0, -240) and is switched off for reuse. The weak handles are checked at
    // each stage because the label may be destroyed in between.
    DOScale(transform, 1.0f, TEXT_SHOW_TIME, 0, true)
        ->SetEasing(Ease::Type::CubicOut)
        ->OnComplete([weakLabel, weakRect, start] {
            engine::ui::Text* shown = weakLabel.Get();
            engine::ui::RectTransform* shownRect = weakRect.Get();
            if (!shown || !shownRect) return;
            DOFade(shown, 0, TEXT_FADE_TIME, 0, true)->SetEasing(Ease::Type::ExpoIn);
            DOAnchoredPosition(shownRect, start + glm::vec2(0, TEXT_RISE), TEXT_FADE_TIME, 0, true)
                ->SetEasing(Ease::Type::QuadIn)
                ->OnComplete([weakLabel] {
                    if (engine::ui::Text* done = weakLabel.Get()) done->gameObject()->SetActive(false);
                });
        });
}

// The list is swapped out first, so nothing that runs during a kill can change the vector being
// walked. Elements go back to their pools before those pools are destroyed, and the cases the
// animations point to are dropped last.
void FloatingCloud::Clear() {
    std::vector<std::unique_ptr<Animation>> running;
    running.swap(activeClouds);
    for (auto& animation : running) animation->Kill();
    running.clear();
    for (auto& [hash, data] : floatingCloudLink)
        if (data.pool) PoolManager::DestroyPool(data.pool);
    floatingCloudLink.clear();
}

void FloatingCloud::OnAnimationFinished(Animation* animation) {
    auto found = std::find_if(activeClouds.begin(), activeClouds.end(),
                              [animation](const std::unique_ptr<Animation>& a) { return a.get() == animation; });
    // An animation that Clear has already taken off the list is left to Clear.
    if (found == activeClouds.end()) return;
    // Called from the burst's last arrival, which touches nothing of the animation afterwards.
    std::unique_ptr<Animation> finished = std::move(*found);
    activeClouds.erase(found);
    finished->Finish();
}

// A later instance may have taken the place of this one; its pointer must survive.
void FloatingCloud::OnDestroy() {
    if (floatingCloud == this) floatingCloud = nullptr;
}

// Abandon has to come before clear(), because destroying an Animation calls Kill, which would
// reach for tweens and elements.
void FloatingCloud::ResetStatics() {
    // The runtime that held the clones and the tweens is gone or going: forget, touch nothing.
    for (auto& animation : activeClouds) animation->Abandon();
    activeClouds.clear();
    floatingCloudLink.clear();
    floatingCloud = nullptr;
}

}  // namespace curbside
