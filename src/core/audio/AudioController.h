#pragma once
// The game's audio service: short sounds and music on a small set of reusable sources on one
// target object, suppression of rapid repeats, the master volume and the vibration switch kept
// in the settings preferences, and the listener.
//
// Start-up (the initialiser's audio module), once the engine's audio system is up:
//   engine::Audio::Init();  engine::Vibrator::Init();
//   AudioController::Initialise(AudioSettings::Load(), initialiserObject);
//   AudioController::PlayRandomMusic();  // when the module plays music
// Before Initialise every play call is a silent no-op, so subsystems run without audio in tests.

#include "core/audio/AudioCase.h"
#include "core/audio/AudioCaseCustom.h"
#include "core/audio/AudioMinDelayData.h"
#include "core/audio/AudioSettings.h"
#include "core/audio/AudioType.h"
#include "core/audio/CallbackEvent.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"

#include <memory>
#include <vector>

namespace curbside {

class AudioController final : public engine::Behaviour {
public:
    using AudioType = curbside::AudioType;
    static constexpr int AUDIO_SOURCES_AMOUNT = 4;
    static constexpr float MIN_DELAY_CHECK_INTERVAL = 0.1f;

    // Adds the controller and its sources to target. A second call, or null settings or target,
    // is refused with its log line.
    static void Initialise(std::shared_ptr<const AudioSettings> settings, engine::GameObject* target);
    static AudioController* Instance() { return instance; }

    static void PlaySound(const engine::AudioClipPtr& clip, float volumePercentage = 1, float pitch = 1,
                          float minDelay = 0);
    static AudioCase::Ptr PlaySmartSound(const engine::AudioClipPtr& clip, float volumePercentage = 1, float pitch = 1);
    static void PlayMusic(const engine::AudioClipPtr& clip, float volumePercentage = 1);
    static AudioCase::Ptr PlaySmartMusic(const engine::AudioClipPtr& clip, float volumePercentage = 1, float pitch = 1);
    // Music still being rendered (see AudioSettings::MusicRendering) starts once it is made.
    static void PlayRandomMusic();
    // Music recipes not rendered yet.
    static bool IsMusicPending() { return instance && !instance->musicJobs.empty(); }
    // Real time a frame may spend on rendering waiting music (at least one note a frame).
    static constexpr double MUSIC_RENDER_BUDGET = 0.004;
    static void SetMusicRenderBudget(double seconds) { musicRenderBudget = seconds; }

    static void StopSound(engine::AudioSource* source, float fadeTime = 0);
    static void StopMusic(engine::AudioSource* source, float fadeTime = 0);
    static void StopStream(const AudioCase::Ptr& audioCase, float fadeTime = 0);
    static void ReleaseStreams();  // music, sounds and lent sources
    static void ReleaseMusic();
    static void ReleaseSounds();
    static void ReleaseCustomStreams();

    // A source lent to the caller until ReleaseCustomSource (or its clip's end, with autoRelease).
    static std::shared_ptr<AudioCaseCustom> GetCustomSource(bool autoRelease, AudioType audioType);
    static void ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase, float fadeTime = 0);

    // Stores the master volume (clamped to [0, 1]) in the settings and applies it to every
    // source; a playing sound keeps its share of it.
    static void SetVolume(float volume);
    static float GetVolume() { return volume; }
    static void SetSoundsVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetVibrationState(bool state);
    static bool IsVibrationEnabled() { return vibrationState; }
    static bool IsAudioModuleEnabled() { return instance != nullptr; }
    static bool IsVibrationModuleEnabled() { return instance != nullptr; }

    static const Sounds& sounds() { return soundsRecord; }
    static const Music& music() { return musicRecord; }
    static const std::vector<engine::AudioClipPtr>& MusicAudioClips() { return musicAudioClips; }
    static CallbackEvent<float>& OnVolumeChanged() { return volumeChanged; }
    static CallbackEvent<bool>& OnVibrationChanged() { return vibrationChanged; }
    static const std::vector<AudioMinDelayData>& MinDelayQueue() { return minDelayQueue; }
    static engine::AudioListener* Listener() { return listener.Get(); }
    const std::vector<engine::AudioSource*>& AudioSources() const { return audioSources; }
    engine::GameObject* TargetGameObject() const { return targetGameObject.Get(); }

    static void ResetStatics();
    void Update() override;
    void OnDestroy() override;

    // The waits behind AudioCase::Play.
    static engine::RoutineHandle StartEndWait(AudioCase::Ptr audioCase, float seconds);
    static void StopEndWait(engine::RoutineHandle& handle);

private:
    struct ActiveSource {
        engine::AudioSource* source;
        float volumePercentage;
    };
    struct CustomSource {
        engine::AudioSource* source;
        bool inUse;
    };

    void Setup(std::shared_ptr<const AudioSettings> settings, engine::GameObject* target);
    engine::AudioSource* CreateSource(AudioType type);
    engine::AudioSource* GetAudioSource();
    void SetSourceDefaultSettings(engine::AudioSource* source, AudioType type) const;
    using engine::Behaviour::Start;  // the lifecycle's Start stays what the runtime calls
    engine::AudioSource* Start(const engine::AudioClipPtr& clip, AudioType type, float volumePercentage, float pitch);
    static bool AcceptMinDelay(const engine::AudioClipPtr& clip, float minDelay);
    static void SyncMinDelayQueue();
    static void StopSource(engine::AudioSource* source, float fadeTime);
    static void ApplyVolume(std::vector<ActiveSource>& list, float value);
    engine::Routine MinDelayRoutine();
    engine::Routine RenderMusicRoutine();
    static engine::Routine EndWait(AudioCase::Ptr audioCase, float seconds);

    static inline AudioController* instance = nullptr;
    static inline bool vibrationState = true;
    static inline float volume = 1;
    static inline std::vector<engine::AudioClipPtr> musicAudioClips;
    static inline Sounds soundsRecord;
    static inline Music musicRecord;
    static inline CallbackEvent<float> volumeChanged;
    static inline CallbackEvent<bool> vibrationChanged;
    static inline engine::Weak<engine::AudioListener> listener;
    static inline std::vector<AudioMinDelayData> minDelayQueue;
    static inline double lastLevelTime = 0;
    static inline double musicRenderBudget = MUSIC_RENDER_BUDGET;

    std::shared_ptr<const AudioSettings> settings;
    std::vector<engine::AudioClipPtr> fields;
    engine::Weak<engine::GameObject> targetGameObject;
    std::vector<engine::AudioSource*> audioSources;
    std::vector<ActiveSource> activeSoundSources;
    std::vector<ActiveSource> activeMusicSources;
    std::vector<CustomSource> customSources;
    std::vector<std::shared_ptr<AudioCaseCustom>> activeCustomSourcesCases;
    std::vector<std::unique_ptr<engine::SynthRenderJob>> musicJobs;
    bool musicRequested = false;  // PlayRandomMusic was asked for while the music was being made
};

}  // namespace curbside
