#pragma once
// The flying-coin effect every paying screen uses: named cases (each with a pool of UI elements,
// "FloatingCloud_" + name, 10 clones growing on demand) and the bursts running now. A burst
// spreads its elements around a source rectangle and flies them into a target rectangle, which
// pulses as each one lands; the screen pays in onCurrencyHittedTarget, at the first landing.
//
// The registry and the list of running bursts exist from program start, so a currency may
// register its case before the component is initialised; Clear() (when the UI goes) kills the
// bursts and forgets every case.

#include "core/tween/Callbacks.h"
#include "economy/FloatingCloudBurst.h"
#include "economy/FloatingCloudSettings.h"
#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "engine/Weak.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class Pool;
class FloatingCloudView;

class FloatingCloud final : public engine::Behaviour {
public:
    static constexpr int POOL_SIZE = 10;
    static constexpr int MAX_ELEMENTS = 64;  // more would only grow the pool, not the effect
    static constexpr const char* POOL_PREFIX = "FloatingCloud_";
    static constexpr float TEXT_SHOW_TIME = 0.3f;
    static constexpr float TEXT_FADE_TIME = 0.5f;
    static constexpr float TEXT_RISE = 60;  // reference units up while the label fades

    // One registered case.
    struct Data {
        std::string name;
        engine::Prefab prefab;
        engine::AudioClipPtr appearAudioClip;
        engine::AudioClipPtr collectAudioClip;
        float cloudRadius = FloatingCloudSettings::DEFAULT_RADIUS;
        Pool* pool = nullptr;  // made by Initialise

        // Makes the case's pool (reused when one of that name is still registered).
        void Initialise();
    };

    // One running burst.
    class Animation {
    public:
        Animation(Data* data, engine::ui::RectTransform* sourceRect, engine::ui::RectTransform* targetRectTransform,
                  int elementsAmount, SimpleCallback onCurrencyHittedTarget);
        ~Animation();
        Animation(const Animation&) = delete;
        Animation& operator=(const Animation&) = delete;

        void Play();
        // Stops the burst where it is and sends its elements back.
        void Kill();
        // After the last arrival: stops the burst's tweens and lets the target settle.
        void Finish();
        // Forgets the burst without touching objects or tweens (their runtime is gone).
        void Abandon();

        Data* floatingCloudData = nullptr;
        engine::Weak<engine::ui::RectTransform> sourceRect;
        engine::Weak<engine::ui::RectTransform> targetRectTransform;
        int elementsAmount = 0;
        SimpleCallback onCurrencyHittedTarget;
        std::shared_ptr<FloatingCloudBurst> burst;  // the timing (its tweens stand for the collection)

    private:
        std::unique_ptr<FloatingCloudView> view;
    };

    // Authored.
    std::vector<Data> floatingCloudCases;
    engine::ui::Text* floatingText = nullptr;  // the label the spawn shows when given a text

    static FloatingCloud* Instance() { return floatingCloud; }

    // Stores itself as the instance and registers every authored case.
    void Initialise();

    static void RegisterCase(const FloatingCloudSettings& settings);
    static void RegisterCase(Data data);
    static bool IsRegistered(std::string_view name);
    static const Data* GetCase(std::string_view name);
    static std::int32_t StringToHash(std::string_view name);

    // Flies elementsAmount elements from sourceRect to targetRectTransform; an unregistered name
    // shows nothing and never calls back. A non-empty text shows the floating label too.
    static void SpawnCurrency(std::string_view name, engine::ui::RectTransform* sourceRect,
                              engine::ui::RectTransform* targetRectTransform, int elementsAmount,
                              const std::string& text = {}, SimpleCallback onCurrencyHittedTarget = {});
    static void SpawnCurrency(std::int32_t hash, engine::ui::RectTransform* sourceRect,
                              engine::ui::RectTransform* targetRectTransform, int elementsAmount,
                              const std::string& text = {}, SimpleCallback onCurrencyHittedTarget = {});

    // Kills every burst, empties every case's pool and forgets the cases.
    static void Clear();
    static void OnAnimationFinished(Animation* animation);
    static const std::vector<std::unique_ptr<Animation>>& ActiveClouds() { return activeClouds; }

    void OnDestroy() override;
    static void ResetStatics();

private:
    void ShowText(const std::string& text, engine::ui::RectTransform* sourceRect,
                  engine::ui::RectTransform* targetRectTransform);

    engine::Weak<engine::ui::Text> ownLabel;  // made when no label was authored

    static inline FloatingCloud* floatingCloud = nullptr;
    static inline std::unordered_map<std::int32_t, Data> floatingCloudLink;
    static inline std::vector<std::unique_ptr<Animation>> activeClouds;
};

}  // namespace curbside
