/*
 * Builds clips behind checks and renders deferred ones on demand. Both factories answer bad
 * arguments with a log entry and an empty mono clip, so a caller gets a usable pointer either way.
 * A deferred clip knows its frame count from the start; its samples come from a callback that
 * Prepare runs once, when data or an in-range Sample first needs them.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : clipName(std::move(name)),
      rate(frequency),
      channelCount(channels),
      frameCount(static_cast<int>(samples.size() / static_cast<std::size_t>(channels))),
      pcm(std::move(samples)) {}

AudioClipPtr AudioClip::Create(std::string name, int frequency, int channels, std::vector<float> samples) {
    const bool goodRate = frequency >= MIN_FREQUENCY && frequency <= MAX_FREQUENCY;
    const bool goodChannels = channels == 1 || channels == 2;
    // The divisor falls back to 1 for a bad channel count, so a count of 0 cannot reach the
    // modulo. Seven samples in two channels leave 1 over and are refused.
    if (!goodRate || !goodChannels || samples.size() % static_cast<std::size_t>(goodChannels ? channels : 1) != 0) {
        Log::Error("[Audio]: Clip {0} refused: {1} Hz, {2} channels, {3} samples", name, frequency, channels,
                   samples.size());
        return std::make_shared<const AudioClip>(std::move(name), goodRate ? frequency : 48000, 1,
                                                 std::vector<float>());
    }
    return std::make_shared<const AudioClip>(std::move(name), frequency, channels, std::move(samples));
}

AudioClip::AudioClip(Deferred, std::string name, int frequency, int frames, Renderer render)
    : clipName(std::move(name)), rate(frequency), channelCount(1), frameCount(frames), pending(std::move(render)) {}

AudioClipPtr AudioClip::CreateDeferred(std::string name, int frequency, int frames, Renderer render) {
    if (frequency < MIN_FREQUENCY || frequency > MAX_FREQUENCY || frames < 0 || !render) {
        Log::Error("[Audio]: Clip {0} refused: {1} Hz, {2} frames", name, frequency, frames);
        return std::make_shared<const AudioClip>(std::move(name), 48000, 1, std::vector<float>());
    }
    return std::make_shared<const AudioClip>(Deferred{}, std::move(name), frequency, frames, std::move(render));
}

void AudioClip::Prepare() const {
    std::call_once(rendered, [this] {
        if (!pending) return;
        pcm = pending();
        // Sample and the mixer index up to frameCount without looking at the vector's size, so the
        // two must agree.
        pcm.resize(static_cast<std::size_t>(frameCount), 0.0f);
        pending = nullptr;
    });
}

bool AudioClip::IsRendered() const {
    return !pending;
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frameCount || channel < 0) return 0.0f;
    Prepare();
    // A channel past the last reads the last one, so channel 1 of a mono clip gives its only
    // channel.
    const int c = channel < channelCount ? channel : channelCount - 1;
    return pcm[static_cast<std::size_t>(frame) * channelCount + c];
}

}  // namespace engine
