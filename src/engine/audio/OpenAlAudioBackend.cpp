/*
 * Plays the mixer through one OpenAL source fed by a ring of queued buffers. Open acquires device,
 * context, source and buffers in that order, then fills the whole queue before starting playback.
 * After that, Advance refills the buffers the source has finished with, so mixing happens on the
 * thread that calls it.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(AudioMixer& mixer, int frequency, std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no OpenAL device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "no OpenAL context";
        return nullptr;
    }
    auto backend = std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(mixer, frequency));
    backend->device = device;
    backend->context = context;
    alGenSources(1, &backend->source);
    alGenBuffers(QUEUED_BUFFERS, backend->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        error = "OpenAL could not make its source and buffers";
        return nullptr;  // the destructor releases what was made
    }
    // The rate and both scratch arrays must be set before the first Fill, which mixes at that rate
    // and writes into them.
    mixer.SetFrequency(frequency);
    backend->mixed.resize(static_cast<std::size_t>(BUFFER_FRAMES) * 2);
    backend->samples.resize(static_cast<std::size_t>(BUFFER_FRAMES) * 2);
    for (unsigned buffer : backend->buffers) backend->Fill(buffer);
    alSourcePlay(backend->source);
    return backend;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (source) {
        // The source goes first, since OpenAL does not delete buffers that are still queued on
        // one.
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    if (buffers[0]) alDeleteBuffers(QUEUED_BUFFERS, buffers.data());
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(static_cast<ALCcontext*>(context));
    if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
}

void OpenAlAudioBackend::Fill(unsigned buffer) {
    mixer.Mix(mixed.data(), BUFFER_FRAMES);
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
    }
    // OpenAL copies the data, so one scratch array serves all the buffers.
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), frequency);
    alSourceQueueBuffers(source, 1, &buffer);
}

// The elapsed time is ignored: the number of buffers the device has played sets the pace.
void OpenAlAudioBackend::Advance(double) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        Fill(buffer);
    }
    // A source that ran dry (a long frame, a hidden tab) stops; it starts again with what is queued.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source);
}

}  // namespace engine
