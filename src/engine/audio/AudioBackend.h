#pragma once
// Where the mixer's output goes: a sound device that pulls frames on its own thread, or the null
// backend that mixes on the game thread, frame by frame, and throws the sound away - so that
// playback positions, "is playing" and clip ends behave the same without a device.

namespace engine {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool IsDevice() const = 0;
    virtual int Frequency() const = 0;
    // Called once per game frame with the frame's real duration.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace engine
