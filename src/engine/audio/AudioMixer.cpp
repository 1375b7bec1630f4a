/*
 * Keeps a pool of voices and sums the playing ones into stereo buffers. Callers hold an index and
 * a generation, and Find turns these into a slot or null, so a call on a released voice does
 * nothing. Setters only store state under the lock; Mix reads it later, advancing each voice's
 * position and easing its gain towards the current target. Positions are counted in the clip's own
 * frames, whatever the pitch or output rate.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}  // namespace

AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) {
    if (!voice || voice.index >= voices.size()) return nullptr;
    Voice& v = voices[voice.index];
    return v.inUse && v.generation == voice.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

VoiceHandle AudioMixer::CreateVoice() {
    Guard g(lock);
    std::uint32_t index;
    if (freeVoices.empty()) {
        index = static_cast<std::uint32_t>(voices.size());
        voices.emplace_back();
    } else {
        index = freeVoices.back();
        freeVoices.pop_back();
    }
    Voice& v = voices[index];
    // The generation outlives the return to defaults. If it fell back to 1, a handle from the
    // slot's first use would match again.
    const std::uint32_t generation = v.generation;
    v = Voice();
    v.generation = generation;
    v.inUse = true;
    return {index, generation};
}

void AudioMixer::ReleaseVoice(VoiceHandle voice) {
    Guard g(lock);
    Voice* v = Find(voice);
    if (!v) return;
    v->clip.reset();
    v->inUse = false;
    v->playing = false;
    // On overflow the count skips 0, which VoiceHandle takes to mean no voice.
    if (++v->generation == 0) v->generation = 1;
    freeVoices.push_back(voice.index);
}

void AudioMixer::SetClip(VoiceHandle voice, AudioClipPtr clip) {
    Guard g(lock);
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        // The old position could lie past the end of the new clip, and MixVoice reads at the
        // position before it checks the length.
        v->playing = false;
        v->paused = false;
        v->position = 0;
    }
}

void AudioMixer::SetVolume(VoiceHandle voice, float volume) {
    Guard g(lock);
    // std::clamp lets NaN through, so non-finite values are caught first; infinity also becomes
    // silence, not full volume.
    if (Voice* v = Find(voice)) v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioMixer::SetPitch(VoiceHandle voice, float pitch) {
    Guard g(lock);
    if (Voice* v = Find(voice)) v->pitch = std::isfinite(pitch) ? std::clamp(pitch, MIN_PITCH, MAX_PITCH) : 1.0f;
}

void AudioMixer::SetLoop(VoiceHandle voice, bool loop) {
    Guard g(lock);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void AudioMixer::SetMute(VoiceHandle voice, bool mute) {
    Guard g(lock);
    if (Voice* v = Find(voice)) v->mute = mute;
}

void AudioMixer::Play(VoiceHandle voice) {
    // A clip made on first use is made here, on the caller's thread, before the sound thread
    // mixes it.
    AudioClipPtr clip;
    {
        Guard g(lock);
        if (Voice* v = Find(voice)) clip = v->clip;
    }
    // Rendering may be slow, so it runs after the guard above is gone and Mix can go on. The lock
    // is recursive: a caller inside a Batch still holds it here.
    if (clip) clip->Prepare();
    Guard g(lock);
    // Looked up afresh, because while the lock was open the voice may have been released or the
    // vector may have moved its elements.
    Voice* v = Find(voice);
    // An empty clip must not start: MixVoice reads a frame before it compares the position with
    // the length.
    if (!v || !v->clip || v->clip->samples() == 0) return;
    if (v->playing) v->position = 0;  // a replay, paused or not, starts over
    v->playing = true;
    v->paused = false;
    // Starts at the target at once, so a gain left from an earlier play causes no ramp.
    v->appliedGain = TargetGain(*v);
}

void AudioMixer::Stop(VoiceHandle voice) {
    Guard g(lock);
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->paused = false;
        v->position = 0;
    }
}

void AudioMixer::SetPaused(VoiceHandle voice, bool pause) {
    Guard g(lock);
    if (Voice* v = Find(voice); v && v->playing) v->paused = pause;
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const {
    Guard g(lock);
    const Voice* v = Find(voice);
    return v && v->playing && !v->paused;
}

double AudioMixer::Time(VoiceHandle voice) const {
    Guard g(lock);
    const Voice* v = Find(voice);
    if (!v || !v->clip) return 0;
    return v->position / v->clip->frequency();
}

void AudioMixer::SetTime(VoiceHandle voice, double seconds) {
    Guard g(lock);
    Voice* v = Find(voice);
    if (!v || !v->clip || !std::isfinite(seconds)) return;
    const double frames = seconds * v->clip->frequency();
    // The last valid position is the last frame: 10 seconds into a clip of 48000 frames gives
    // 47999. The inner max keeps the upper bound at 0 for an empty clip, as std::clamp needs
    // ordered bounds.
    v->position = std::clamp(frames, 0.0, std::max(0.0, v->clip->samples() - 1.0));
}

void AudioMixer::SetMasterVolume(float volume) {
    Guard g(lock);
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::MasterVolume() const {
    Guard g(lock);
    return masterVolume;
}

void AudioMixer::SetPaused(bool pause) {
    Guard g(lock);
    paused = pause;
}

bool AudioMixer::Paused() const {
    Guard g(lock);
    return paused;
}

void AudioMixer::SetFrequency(int value) {
    Guard g(lock);
    frequency = std::clamp(value, AudioClip::MIN_FREQUENCY, AudioClip::MAX_FREQUENCY);
}

int AudioMixer::Frequency() const {
    Guard g(lock);
    return frequency;
}

int AudioMixer::VoiceCount() const {
    Guard g(lock);
    // A slot is either in use or on the free list, so the difference is the number in use.
    return static_cast<int>(voices.size() - freeVoices.size());
}

int AudioMixer::PlayingCount() const {
    Guard g(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.inUse && v.playing && !v.paused; }));
}

void AudioMixer::Reset() {
    Guard g(lock);
    for (Voice& v : voices) {
        v.clip.reset();
        if (++v.generation == 0) v.generation = 1;
    }
    voices.clear();
    freeVoices.clear();
    masterVolume = 1;
    paused = false;
    frequency = DEFAULT_FREQUENCY;
}

void AudioMixer::Mix(float* out, int frames) {
    Guard g(lock);
    // MixVoice adds to what is there, so the buffer starts at zero; this is also the silence given
    // while paused.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(std::max(frames, 0)));
    if (paused || frames <= 0) return;
    for (Voice& v : voices)
        if (v.inUse && v.playing && !v.paused && v.clip) MixVoice(v, out, frames);
    // Clamped after the whole sum, so that voices can cancel: 0.8 + 0.7 - 0.6 gives 0.9, where
    // clamping along the way would give 0.4.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int n = clip.samples();
    const int channels = clip.channels();
    const float* pcm = clip.data();
    // Clip frames per output frame: a 24000 Hz clip at pitch 2 into 48000 Hz output steps by 0.5 *
    // 2 = 1.
    const double step = static_cast<double>(clip.frequency()) / frequency * v.pitch;
    const float target = TargetGain(v);
    // Spreads a gain change evenly over the buffer; going from 1 to 0 in 512 frames takes 1/512
    // off per frame.
    const float gainStep = (target - v.appliedGain) / static_cast<float>(frames);
    float gain = v.appliedGain;
    double position = v.position;
    int i = 0;
    for (; i < frames; ++i) {
        const int at = static_cast<int>(position);
        // The frame to blend towards. After the last one a loop blends into frame 0, while a
        // one-shot holds its last frame.
        const int next = at + 1 < n ? at + 1 : (v.loop ? 0 : at);
        const float frac = static_cast<float>(position - at);
        const float* a = pcm + static_cast<std::ptrdiff_t>(at) * channels;
        const float* b = pcm + static_cast<std::ptrdiff_t>(next) * channels;
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        gain += gainStep;
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        position += step;
        if (position < n) continue;
        // A one-shot rewinds as it ends, so the next Play begins at the start; the rest of the
        // buffer keeps what other voices added.
        if (!v.loop) {
            v.playing = false;
            position = 0;
            break;
        }
        // A short clip can be passed several times in one step, so one subtraction is not enough:
        // with 2 frames, 4.5 becomes 0.5. The fraction is kept, so the loop stays in tune.
        position = std::fmod(position, static_cast<double>(n));
    }
    v.position = position;
    v.appliedGain = target;
}

}  // namespace engine
