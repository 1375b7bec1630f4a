/*
 * Plays sounds and music through a growing set of sources on one game object and keeps their
 * volume in step with the player's setting. Initialise adds the component and Setup fills it;
 * after that the static calls go through instance and do nothing to sources when there is none.
 * Start takes an idle source, configures and plays it, and records it with its volume share in the
 * sound or music list, which volume changes and releases walk. Sources lent to callers are kept
 * apart with an in-use flag. Routines render deferred music, expire minimum delays and time the
 * end of cases.
 */
#include "core/audio/AudioController.h"

#include "engine/audio/Audio.h"

#include "core/audio/Vibration.h"
#include "core/save/PrefsSettings.h"
#include "core/tween/Tween.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace curbside {

ENGINE_REGISTER_STATICS(AudioController);

namespace {

float Sanitised(float value, float fallback) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}

// Identifies a clip by its address, so two clip objects with the same samples count as different.
// The mask keeps the result non-negative.
int ClipHash(const engine::AudioClipPtr& clip) {
    return static_cast<int>(std::hash<const void*>{}(clip.get()) & 0x7fffffff);
}

bool NotPlaying(engine::AudioSource* source) {
    return !source->isPlaying();
}

}  // namespace

void AudioController::ResetStatics() {
    musicRenderBudget = MUSIC_RENDER_BUDGET;
    instance = nullptr;
    vibrationState = true;
    volume = 1;
    musicAudioClips.clear();
    soundsRecord = {};
    musicRecord = {};
    volumeChanged.Clear();
    vibrationChanged.Clear();
    listener.Reset();
    minDelayQueue.clear();
    lastLevelTime = 0;
}

// All checks come before AddComponent, so a refused call leaves the target untouched and an
// existing controller in charge.
void AudioController::Initialise(std::shared_ptr<const AudioSettings> settings, engine::GameObject* target) {
    if (instance) {
        engine::Log::Error("[Audio Controller]: Module already exists!");
        return;
    }
    if (!settings) {
        engine::Log::Error(
            "[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on Audio Controller "
            "script.");
        return;
    }
    if (!target) {
        engine::Log::Error("[AudioController]: There is no target object to carry the audio sources.");
        return;
    }
    target->AddComponent<AudioController>()->Setup(std::move(settings), target);
}

void AudioController::Setup(std::shared_ptr<const AudioSettings> audioSettings, engine::GameObject* target) {
    instance = this;
    settings = std::move(audioSettings);
    targetGameObject = target;
    fields = settings->music.Fields();
    musicAudioClips = fields;
    // The records are copied because the settings are const and RenderMusicRoutine later fills in
    // the music record.
    soundsRecord = settings->sounds;
    musicRecord = settings->music;
    // The stored volume has to be read before the sources are made below, since CreateSource
    // copies it into each one.
    if (PrefsSettings::Instance()) {
        vibrationState = PrefsSettings::GetBool(PrefsSettings::Key::Vibration);
        volume = Sanitised(PrefsSettings::GetFloat(PrefsSettings::Key::Volume), 1.0f);
    } else {
        engine::Log::Warning("[AudioController]: Settings preferences are not initialised; default volume is used.");
    }
    for (int i = 0; i < AUDIO_SOURCES_AMOUNT; ++i) audioSources.push_back(CreateSource(AudioType::Sound));
    if (!engine::AudioListener::Instance()) target->AddComponent<engine::AudioListener>();
    listener = engine::AudioListener::Instance();
    lastLevelTime = engine::Time::timeSinceLevelLoad();
    StartRoutine(MinDelayRoutine());
    // The jobs are queued before the routine starts, because it walks this list and then clears
    // it.
    for (const auto& [name, recipe] : settings->pendingMusic)
        musicJobs.push_back(std::make_unique<engine::SynthRenderJob>(name, recipe, engine::Audio::FREQUENCY));
    if (!musicJobs.empty()) StartRoutine(RenderMusicRoutine());
}

// Renders the queued music in slices, giving up the rest of the frame whenever a step leaves a job
// unfinished. Only when every job is done are the playable clips replaced, and a PlayRandomMusic
// call that came too early is then carried out.
engine::Routine AudioController::RenderMusicRoutine() {
    for (auto& job : musicJobs) {
        while (!job->Step(musicRenderBudget)) co_await engine::WaitForNextFrame{};
        // Only gameMusic is deferred today; a further field would be set here by its name.
        musicRecord.gameMusic = job->Clip();
    }
    musicJobs.clear();
    musicAudioClips = musicRecord.Fields();
    fields = musicAudioClips;
    if (musicRequested) {
        // Cleared before the call, because PlayRandomMusic sets it again if music still counts as
        // pending.
        musicRequested = false;
        PlayRandomMusic();
    }
}

void AudioController::OnDestroy() {
    // Another controller may have taken over as instance; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void AudioController::Update() {
    Vibration::Update();
}

engine::AudioSource* AudioController::CreateSource(AudioType type) {
    engine::GameObject* target = targetGameObject.Get();
    if (!target) return nullptr;
    auto* source = target->AddComponent<engine::AudioSource>();
    SetSourceDefaultSettings(source, type);
    return source;
}

// Wipes whatever the last user left on the source, the clip included, so callers have to set clip,
// share and pitch after it. Only music loops.
void AudioController::SetSourceDefaultSettings(engine::AudioSource* source, AudioType type) const {
    source->SetClip(nullptr);
    source->SetVolume(volume);
    source->SetPitch(1);
    source->SetSpatialBlend(0);
    source->SetMute(false);
    source->SetPlayOnAwake(false);
    source->SetLoop(type == AudioType::Music);
}

// Reuses the first idle source and adds one when all are busy, so overlapping sounds do not cut
// each other off. Null means that the target object is gone.
engine::AudioSource* AudioController::GetAudioSource() {
    for (engine::AudioSource* source : audioSources)
        if (!source->isPlaying()) return source;
    engine::AudioSource* source = CreateSource(AudioType::Sound);
    if (source) audioSources.push_back(source);
    return source;
}

engine::AudioSource* AudioController::Start(const engine::AudioClipPtr& clip, AudioType type, float volumePercentage,
                                            float pitch) {
    engine::AudioSource* source = GetAudioSource();
    if (!source) return nullptr;
    auto& list = type == AudioType::Music ? activeMusicSources : activeSoundSources;
    // Finished entries are dropped here so the list does not grow with every sound. The chosen
    // source is idle, so its own old entry goes too and it is not listed twice.
    std::erase_if(list, [](const ActiveSource& a) { return NotPlaying(a.source); });
    // The source may have last played the other kind: its entry there is stale and would let the
    // other kind's volume and release reach what it plays now.
    auto& other = type == AudioType::Music ? activeSoundSources : activeMusicSources;
    std::erase_if(other, [source](const ActiveSource& a) { return a.source == source; });
    SetSourceDefaultSettings(source, type);
    source->SetClip(clip);
    // The share is stored with the source so that a later volume change can be scaled again:
    // volume 0.5 with share 0.4 plays at 0.2, and raising the volume to 1 gives 0.4.
    const float share = Sanitised(volumePercentage, 1.0f);
    source->SetVolume(volume * share);
    source->SetPitch(pitch);
    source->Play();
    list.push_back({source, share});
    return source;
}

void AudioController::SyncMinDelayQueue() {
    const double now = engine::Time::timeSinceLevelLoad();
    // A level load restarts the clock: delays measured against the old level no longer mean
    // anything and would hold their clips back for as long as that level ran.
    if (now < lastLevelTime) minDelayQueue.clear();
    lastLevelTime = now;
}

// Says whether the clip may play now and, if so, bars it for minDelay. A clip is refused for as
// long as its entry is queued; a refused call adds nothing, so repeated tries do not lengthen the
// wait.
bool AudioController::AcceptMinDelay(const engine::AudioClipPtr& clip, float minDelay) {
    // Zero, negative and NaN delays mean no limit, and leave no entry.
    if (!(minDelay > 0)) return true;
    SyncMinDelayQueue();
    const int hash = ClipHash(clip);
    for (const AudioMinDelayData& entry : minDelayQueue)
        if (entry.audioHash == hash) return false;
    minDelayQueue.push_back({hash, static_cast<float>(engine::Time::timeSinceLevelLoad()) + minDelay});
    return true;
}

// Entries leave the queue only at these checks, so a clip can stay barred up to about one interval
// longer than asked. With an enable time of 10.5, the first check at or after 10.5 frees it.
engine::Routine AudioController::MinDelayRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{MIN_DELAY_CHECK_INTERVAL};
        // The clock has to be compared before the entries are, or those from an earlier level
        // would be judged by the new level's time.
        SyncMinDelayQueue();
        const float now = static_cast<float>(engine::Time::timeSinceLevelLoad());
        std::erase_if(minDelayQueue, [now](const AudioMinDelayData& e) { return e.enableTime <= now; });
    }
}

void AudioController::PlaySound(const engine::AudioClipPtr& clip, float volumePercentage, float pitch, float minDelay) {
    if (!clip) {
        engine::Log::Error("[AudioController]: Audio clip is null");
        return;
    }
    // The instance is tested first: AcceptMinDelay records the clip, and a sound that cannot play
    // must not bar later ones.
    if (!instance || !AcceptMinDelay(clip, minDelay)) return;
    instance->Start(clip, AudioType::Sound, volumePercentage, pitch);
}

// Like PlaySound without a minimum delay, but returns a case through which the caller can fade,
// stop or await the sound. Null comes back for a null clip, without a controller or without a
// source.
AudioCase::Ptr AudioController::PlaySmartSound(const engine::AudioClipPtr& clip, float volumePercentage, float pitch) {
    if (!clip) {
        engine::Log::Error("[AudioController]: Audio clip is null");
        return nullptr;
    }
    if (!instance) return nullptr;
    engine::AudioSource* source = instance->Start(clip, AudioType::Sound, volumePercentage, pitch);
    if (!source) return nullptr;
    auto audioCase = std::make_shared<AudioCase>(source, AudioType::Sound);
    // Start has already set the source up; the case plays it again so that it holds the serial of
    // the current play and its end wait is running.
    audioCase->Play();
    return audioCase;
}

void AudioController::PlayMusic(const engine::AudioClipPtr& clip, float volumePercentage) {
    if (!clip) {
        engine::Log::Error("[AudioController]: Audio clip is null");
        return;
    }
    if (instance) instance->Start(clip, AudioType::Music, volumePercentage, 1);
}

AudioCase::Ptr AudioController::PlaySmartMusic(const engine::AudioClipPtr& clip, float volumePercentage, float pitch) {
    if (!clip) {
        engine::Log::Error("[AudioController]: Audio clip is null");
        return nullptr;
    }
    if (!instance) return nullptr;
    engine::AudioSource* source = instance->Start(clip, AudioType::Music, volumePercentage, pitch);
    if (!source) return nullptr;
    // The entry Start made in the music list stays, so SetMusicVolume and ReleaseMusic reach this
    // source as well as the case does.
    auto audioCase = std::make_shared<AudioCase>(source, AudioType::Music);
    audioCase->Play();
    return audioCase;
}

void AudioController::PlayRandomMusic() {
    if (!instance) return;
    if (IsMusicPending()) {
        // Only a flag is kept, so several early requests lead to a single start once rendering is
        // done.
        instance->musicRequested = true;
        return;
    }
    if (musicAudioClips.empty()) {
        engine::Log::Warning("[AudioController]: There is no music to play.");
        return;
    }
    PlayMusic(musicAudioClips[engine::Random::Range(0, static_cast<int>(musicAudioClips.size()))]);
}

// Stops at once, or fades to silence and then stops. The fade is tied to the play that was running
// when it began.
void AudioController::StopSource(engine::AudioSource* source, float fadeTime) {
    if (!source) return;
    if (!(fadeTime > 0)) {
        source->Stop();
        return;
    }
    // The source may be reused before the fade ends. With the serial remembered, neither the
    // volume steps nor the final stop touch the newer sound.
    const std::uint64_t serial = source->playSerial();
    engine::Weak<engine::AudioSource> weak(source);
    auto owns = [weak, serial] { return weak.Get() && weak->playSerial() == serial; };
    auto fade = Tween::DoFloat(
        source->volume(), 0, fadeTime,
        [weak, owns](float v) {
            if (owns()) weak->SetVolume(v);
        },
        0, true);
    if (fade)
        fade->OnComplete([weak, owns] {
            if (owns()) weak->Stop();
        });
}

void AudioController::StopSound(engine::AudioSource* source, float fadeTime) {
    StopSource(source, fadeTime);
    // The entry goes at once, even while a fade is running, so SetSoundsVolume cannot raise the
    // volume of a sound that is fading out.
    if (instance)
        std::erase_if(instance->activeSoundSources, [&](const ActiveSource& a) { return a.source == source; });
}

void AudioController::StopMusic(engine::AudioSource* source, float fadeTime) {
    StopSource(source, fadeTime);
    if (instance)
        std::erase_if(instance->activeMusicSources, [&](const ActiveSource& a) { return a.source == source; });
}

void AudioController::StopStream(const AudioCase::Ptr& audioCase, float fadeTime) {
    if (!audioCase) return;
    if (fadeTime > 0)
        audioCase->FadeOut(0, fadeTime, true);
    else
        audioCase->Stop();
}

// Stops listed music without a fade. Music on lent sources is not in this list and is ended by
// ReleaseCustomStreams.
void AudioController::ReleaseMusic() {
    if (!instance) return;
    for (auto& a : instance->activeMusicSources) a.source->Stop();
    instance->activeMusicSources.clear();
}

void AudioController::ReleaseSounds() {
    if (!instance) return;
    for (auto& a : instance->activeSoundSources) a.source->Stop();
    instance->activeSoundSources.clear();
}

void AudioController::ReleaseCustomStreams() {
    if (!instance) return;
    auto cases = instance->activeCustomSourcesCases;  // releasing edits the list
    for (auto& c : cases) ReleaseCustomSource(c, 0);
}

void AudioController::ReleaseStreams() {
    ReleaseMusic();
    ReleaseSounds();
    ReleaseCustomStreams();
}

// Lends out a source that no caller holds, making one when all are in use. The controller keeps
// the case in its list until release, so it lives on even if the caller drops it.
std::shared_ptr<AudioCaseCustom> AudioController::GetCustomSource(bool autoRelease, AudioType audioType) {
    if (!instance) return nullptr;
    auto& custom = instance->customSources;
    auto it = std::find_if(custom.begin(), custom.end(), [](const CustomSource& c) { return !c.inUse; });
    if (it == custom.end()) {
        engine::AudioSource* source = instance->CreateSource(audioType);
        if (!source) return nullptr;
        custom.push_back({source, false});
        // Taken again because push_back may have moved the storage and left the old iterator
        // invalid.
        it = custom.end() - 1;
    }
    it->inUse = true;
    // A reused source may have served the other audio type, so its loop flag and the rest are set
    // anew.
    instance->SetSourceDefaultSettings(it->source, audioType);
    auto audioCase = std::make_shared<AudioCaseCustom>(it->source, audioType, autoRelease);
    instance->activeCustomSourcesCases.push_back(audioCase);
    return audioCase;
}

// Takes a lent source back, with an optional fade. A null or already released case is ignored, so
// a caller's release and the automatic one can both happen.
void AudioController::ReleaseCustomSource(const std::shared_ptr<AudioCaseCustom>& audioCase, float fadeTime) {
    if (!audioCase || audioCase->released || !instance) return;
    // Set before anything else, so that a second release of the same case returns at the top.
    audioCase->released = true;
    engine::AudioSource* source = audioCase->source();
    auto& cases = instance->activeCustomSourcesCases;
    std::erase(cases, audioCase);
    for (auto& c : instance->customSources)
        if (c.source == source) c.inUse = false;
    if (fadeTime > 0)
        audioCase->FadeOut(0, fadeTime, true);
    else
        audioCase->Stop();
}

void AudioController::ApplyVolume(std::vector<ActiveSource>& list, float value) {
    for (const ActiveSource& a : list) a.source->SetVolume(value * a.volumePercentage);
}

// Stores the new volume, applies it to the sources and tells the listeners. A NaN or infinite
// value keeps the current volume, and the listeners are still called.
void AudioController::SetVolume(float value) {
    volume = Sanitised(value, volume);
    if (PrefsSettings::Instance()) PrefsSettings::SetFloat(PrefsSettings::Key::Volume, volume);
    if (instance) {
        // The plain volume goes to every source first, and the active lists then put the shares
        // back. The other order would leave a sound with share 0.4 at full volume.
        for (engine::AudioSource* s : instance->audioSources) s->SetVolume(volume);
        for (const CustomSource& c : instance->customSources) c.source->SetVolume(volume);
        ApplyVolume(instance->activeSoundSources, volume);
        ApplyVolume(instance->activeMusicSources, volume);
    }
    volumeChanged.Invoke(volume);
}

// Changes only sounds already listed. The value is not stored: new sounds start from the general
// volume, and the next SetVolume overrides it.
void AudioController::SetSoundsVolume(float value) {
    if (instance) ApplyVolume(instance->activeSoundSources, Sanitised(value, volume));
}

void AudioController::SetMusicVolume(float value) {
    if (instance) ApplyVolume(instance->activeMusicSources, Sanitised(value, volume));
}

void AudioController::SetVibrationState(bool state) {
    vibrationState = state;
    if (PrefsSettings::Instance()) PrefsSettings::SetBool(PrefsSettings::Key::Vibration, state);
    vibrationChanged.Invoke(state);
}

// The routine holds the case by shared pointer, so the end is reported even if the caller has let
// go of the case. The wait uses real time and is not affected by a scaled or paused game clock.
engine::Routine AudioController::EndWait(AudioCase::Ptr audioCase, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    audioCase->Finish();
}

// The wait runs on the controller, so without one an empty handle comes back and the case's end is
// not reported.
engine::RoutineHandle AudioController::StartEndWait(AudioCase::Ptr audioCase, float seconds) {
    if (!instance || !audioCase) return {};
    return instance->StartRoutine(EndWait(std::move(audioCase), seconds));
}

void AudioController::StopEndWait(engine::RoutineHandle& handle) {
    if (instance && handle) instance->StopRoutine(handle);
    // Cleared even without a controller, so the case does not keep a handle to a wait that is
    // gone.
    handle = {};
}

}  // namespace curbside
