// A source that ended one kind of stream and is reused for the other kind answers only to the
// controls of what it plays now.

#include "AudioControllerFixture.h"

using audiotest::AudioControllerFixture;
using curbside::AudioController;
using curbside::AudioType;

namespace {

// One order of reuse: a source plays first, is stopped, and then plays second.
struct ReuseCase {
    const char* name;
    AudioType first;
    AudioType second;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump bytes.
void PrintTo(const ReuseCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs each test once per ReuseCase. ReuseSource brings a source to the same starting point every
// time: playing the second kind with share 0.5 after having played the first.
class SourceReuseTest : public AudioControllerFixture, public ::testing::WithParamInterface<ReuseCase> {
protected:
    const engine::AudioClipPtr& ClipOf(AudioType type) const {
        return type == AudioType::Music ? settings->music.gameMusic : settings->sounds.clickSound;
    }
    curbside::AudioCase::Ptr PlaySmart(AudioType type, float share) const {
        return type == AudioType::Music ? AudioController::PlaySmartMusic(ClipOf(type), share)
                                        : AudioController::PlaySmartSound(ClipOf(type), share);
    }
    static void SetKindVolume(AudioType type, float value) {
        if (type == AudioType::Music)
            AudioController::SetMusicVolume(value);
        else
            AudioController::SetSoundsVolume(value);
    }
    static void ReleaseKind(AudioType type) {
        if (type == AudioType::Music)
            AudioController::ReleaseMusic();
        else
            AudioController::ReleaseSounds();
    }

    // Plays the first kind with share 0.8 and stops it, then the second kind with share 0.5 on
    // the source the first left.
    engine::AudioSource* ReuseSource() {
        const ReuseCase& c = GetParam();
        auto first = PlaySmart(c.first, 0.8f);
        EXPECT_NE(first, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so null is returned and the
        // tests assert on it.
        if (!first) return nullptr;
        engine::AudioSource* used = first->source();
        AudioController::StopStream(first);
        runtime->StepFrames(1);
        auto second = PlaySmart(c.second, 0.5f);
        EXPECT_NE(second, nullptr);
        if (!second) return nullptr;
        // The tests prove nothing unless the very same source comes back, so that is checked and
        // not assumed.
        EXPECT_EQ(second->source(), used);
        return used;
    }
};

TEST_P(SourceReuseTest, TheOtherKindsVolumeLeavesTheReusedSourceAlone) {
    engine::AudioSource* source = ReuseSource();
    ASSERT_NE(source, nullptr);
    // A source still tied to the first kind would fall to 0 here instead of keeping its 0.5.
    SetKindVolume(GetParam().first, 0);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

TEST_P(SourceReuseTest, ReleasingTheOtherKindLeavesTheReusedSourcePlaying) {
    engine::AudioSource* source = ReuseSource();
    ASSERT_NE(source, nullptr);
    // The first release must leave the source alone; the second, of its own kind, must stop it,
    // which shows that a release has an effect at all.
    ReleaseKind(GetParam().first);
    EXPECT_TRUE(source->isPlaying());
    ReleaseKind(GetParam().second);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(SourceReuseTest, MasterVolumeKeepsTheShareOfWhatPlaysNow) {
    engine::AudioSource* source = ReuseSource();
    ASSERT_NE(source, nullptr);
    AudioController::SetVolume(0.5f);
    // Share 0.5 times master volume 0.5 gives 0.25; the first stream's share of 0.8 would give
    // 0.4.
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

TEST_P(SourceReuseTest, ItsOwnKindsVolumeStillReachesIt) {
    engine::AudioSource* source = ReuseSource();
    ASSERT_NE(source, nullptr);
    SetKindVolume(GetParam().second, 0.3f);
    // Share 0.5 times 0.3 gives 0.15; a source that the second kind's control did not reach would
    // stay at 0.5.
    EXPECT_FLOAT_EQ(source->volume(), 0.15f);
}

// Both orders run, as a source could be left behind in either direction. The lambda names the
// runs, and GoogleTest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(BothDirections, SourceReuseTest,
                         ::testing::Values(ReuseCase{"SoundThenMusic", AudioType::Sound, AudioType::Music},
                                           ReuseCase{"MusicThenSound", AudioType::Music, AudioType::Sound}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
