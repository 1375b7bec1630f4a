/*
 * Plays clips by id through a single audio source, while the clip list belongs to the component
 * that Current finds and caches. PlaySound checks the player variable, then asks Current for the
 * component and GetSound for the clip, and returns silently when either is missing. OnDestroy
 * clears the cached component so that the next call searches again.
 */
#include "publisher/ManagerAudio.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/audio/AudioSource.h"
#include "publisher/ManagerSave.h"
#include "publisher/UI_Options.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerAudio);

ManagerAudio* ManagerAudio::Current() {
    if (!current)
        if (engine::GameObject* object = engine::GameObject::Find(OBJECT_NAME))
            current = object->GetComponent<ManagerAudio>();
    return current;
}

engine::AudioClipPtr ManagerAudio::GetSound(const std::string& soundID) const {
    for (const SoundData& sound : soundData)
        if (sound.soundID == soundID) return sound.soundClip;
    return nullptr;
}

void ManagerAudio::PlaySound(const std::string& soundID) {
    if (!ManagerSave::GetBool(UI_Options::AUDIO_VARIABLE, false)) return;
    ManagerAudio* audio = Current();
    engine::AudioClipPtr clip = audio ? audio->GetSound(soundID) : nullptr;
    if (!clip) return;
    // Made on the first sound that plays and kept across scene loads, so the static pointer
    // outlasts the scene that made it.
    if (!mainSource) {
        engine::GameObject* object = engine::GameObject::Create(SOURCE_OBJECT_NAME);
        engine::DontDestroyOnLoad(object);
        mainSource = object->AddComponent<engine::AudioSource>();
    }
    mainSource->Stop();
    mainSource->SetClip(clip);
    mainSource->Play();
}

void ManagerAudio::OnDestroy() {
    if (current == this) current = nullptr;
}

void ManagerAudio::ResetStatics() {
    current = nullptr;
    mainSource = nullptr;
}

}  // namespace curbside
