#pragma once
// The publisher's sound player: clips by id, played on one audio source when the player
// variable "audio" is on.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace curbside {

class ManagerAudio : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerAudio";
    static constexpr const char* SOURCE_OBJECT_NAME = "AudioSource";

    struct SoundData {
        std::string soundID;
        engine::AudioClipPtr soundClip;
    };

    std::vector<SoundData> soundData;

    static ManagerAudio* Current();
    static void PlaySound(const std::string& soundID);
    // The first clip of that id, or null.
    engine::AudioClipPtr GetSound(const std::string& soundID) const;
    static engine::AudioSource* MainSource() { return mainSource; }

    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline ManagerAudio* current = nullptr;
    static inline engine::AudioSource* mainSource = nullptr;
};

}  // namespace curbside
