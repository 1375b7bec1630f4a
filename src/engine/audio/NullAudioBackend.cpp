#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioBackend::NullAudioBackend(AudioMixer& mixer, int frequency)
    : mixer(mixer), frequency(frequency), scratch(2 * CHUNK_FRAMES, 0.0f) {
    mixer.SetFrequency(frequency);
}

void NullAudioBackend::Advance(double seconds) {
    if (!(seconds > 0)) return;
    // A long stall (a debugger, a slow load) must not turn into seconds of mixing at once.
    const double wanted = std::min(seconds, 1.0) * frequency + carry;
    long long frames = static_cast<long long>(std::floor(wanted));
    carry = wanted - static_cast<double>(frames);
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<long long>(frames, CHUNK_FRAMES));
        mixer.Mix(scratch.data(), chunk);
        frames -= chunk;
    }
}

}  // namespace engine
