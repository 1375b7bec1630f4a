#pragma once
// The ears of the scene: the master volume and the global pause. There is one; a second
// listener is logged and has no effect. The mixer keeps the values, so they hold with or without
// a listener in the scene.

#include "engine/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]
    static bool pause();
    static void SetPause(bool paused);
    static AudioListener* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void ResetStatics();

private:
    static inline AudioListener* instance = nullptr;
};

}  // namespace engine
