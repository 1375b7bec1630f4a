/*
 * Exercises the audio controller through its static calls: source reuse, minimum delays, volumes,
 * music, smart and custom streams, fades and vibration. The fixture tests start from an
 * initialised controller and move time on with StepSeconds, so clip lengths and waits pass in
 * stepped frames. The tests of a missing or refused controller build their own log capture and
 * runtime instead.
 */
#include "AudioControllerFixture.h"

#include "core/audio/Vibration.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Vibrator.h"

using audiotest::AudioControllerFixture;
using audiotest::Tone;
using curbside::AudioCase;
using curbside::AudioController;
using curbside::AudioType;
using curbside::PrefsSettings;

TEST_F(AudioControllerFixture, StartsWithFourIdleSoundSourcesOnTheTarget) {
    AudioController* c = AudioController::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->AudioSources().size(), static_cast<std::size_t>(AudioController::AUDIO_SOURCES_AMOUNT));
    // Counting components shows that the sources sit on target itself, and the literal 4 makes a
    // change of AUDIO_SOURCES_AMOUNT show up here.
    EXPECT_EQ(target->GetComponents<engine::AudioSource>().size(), 4u);
    for (auto* s : c->AudioSources()) {
        EXPECT_FALSE(s->loop());
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    }
    EXPECT_NE(AudioController::Listener(), nullptr);
    // ToneSettings fills in one music clip, gameMusic.
    EXPECT_EQ(AudioController::MusicAudioClips().size(), 1u);
    EXPECT_TRUE(AudioController::IsAudioModuleEnabled());
}

TEST_F(AudioControllerFixture, SecondInitialiseIsRefused) {
    // SetUp has already initialised the controller on this target, so this is the second call.
    AudioController::Initialise(settings, target);
    EXPECT_TRUE(log.Contains("[Audio Controller]: Module already exists!"));
    EXPECT_EQ(target->GetComponents<AudioController>().size(), 1u);
}

// Does without the fixture, whose SetUp would already have made an instance, so that the null
// check at the end means something.
TEST(AudioControllerWithoutSettings, IsRefusedWithItsMessage) {
    engine::LogCapture log;
    engine::Runtime runtime;
    AudioController::Initialise(nullptr, engine::GameObject::Create("x"));
    EXPECT_TRUE(
        log.Contains("[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on "
                     "Audio Controller script."));
    EXPECT_EQ(AudioController::Instance(), nullptr);
}

TEST_F(AudioControllerFixture, NullClipIsLoggedAndIgnored) {
    AudioController::PlaySound(nullptr);
    EXPECT_EQ(AudioController::PlaySmartSound(nullptr), nullptr);
    AudioController::PlayMusic(nullptr);
    // Three calls give three messages: each entry point reports the null clip. PlaySmartSound also
    // returns null, so its callers must check before using the case.
    EXPECT_EQ(log.Count("[AudioController]: Audio clip is null"), 3);
    EXPECT_EQ(PlayingSources(), 0);
}

TEST_F(AudioControllerFixture, MinimumDelayDropsRepeatsUntilItHasPassed) {
    struct Case {
        float secondCallAfter;
        int expectedPlaying;
    };
    // With a delay of 0.5 s, repeats after 0 and 0.3 s are dropped and one after 0.75 s plays. The
    // clip lasts 2 s, so the first sound is still running then and the count reaches 2.
    for (const Case& c : std::vector<Case>{{0.0f, 1}, {0.3f, 1}, {0.75f, 2}}) {
        SCOPED_TRACE(c.secondCallAfter);
        // Stops what the previous case left playing; its 2 s clip would otherwise outlast the one
        // second step and be counted again.
        AudioController::ReleaseSounds();
        StepSeconds(1.0f);  // the previous case's entry has expired
        AudioController::PlaySound(settings->sounds.matchSound, 1, 1, 0.5f);
        StepSeconds(c.secondCallAfter);
        AudioController::PlaySound(settings->sounds.matchSound, 1, 1, 0.5f);
        EXPECT_EQ(PlayingSources(), c.expectedPlaying);
    }
}

TEST_F(AudioControllerFixture, WithoutMinimumDelayEveryCallPlays) {
    for (int i = 0; i < 3; ++i) AudioController::PlaySound(settings->sounds.matchSound);
    EXPECT_EQ(PlayingSources(), 3);
    // A call without a delay leaves no entry behind that could hold up a later one.
    EXPECT_TRUE(AudioController::MinDelayQueue().empty());
}

TEST_F(AudioControllerFixture, LoadingALevelForgetsDelaysMeasuredAgainstTheOldOne) {
    // Keeps target, and the controller on it, alive through the scene load below.
    engine::DontDestroyOnLoad(target);
    engine::SceneManager::RegisterScene("Next", [] {});
    StepSeconds(2.0f);
    AudioController::PlaySound(settings->sounds.matchSound, 1, 1, 30.0f);
    engine::SceneManager::LoadScene("Next");
    StepSeconds(0.5f);
    // Only about half a second has passed since the load, so a surviving entry with its 30 s delay
    // would drop this call.
    AudioController::PlaySound(settings->sounds.matchSound, 1, 1, 30.0f);
    // The two are the 2 s clip started before the load and the new one; the queue holds just the
    // new entry.
    EXPECT_EQ(PlayingSources(), 2);
    EXPECT_EQ(AudioController::MinDelayQueue().size(), 1u);
}

TEST_F(AudioControllerFixture, AFifthSoundGetsANewSourceWhenFourAreBusy) {
    for (int i = 0; i < 5; ++i) AudioController::PlaySound(settings->sounds.matchSound);
    EXPECT_EQ(AudioController::Instance()->AudioSources().size(), 5u);
    EXPECT_EQ(PlayingSources(), 5);
    // 2.5 s outlast the 2 s clip, so all five sources are idle before the next sound asks for one.
    StepSeconds(2.5f);
    EXPECT_EQ(PlayingSources(), 0);
    AudioController::PlaySound(settings->sounds.matchSound);
    EXPECT_EQ(AudioController::Instance()->AudioSources().size(), 5u);  // reused, not grown
}

TEST_F(AudioControllerFixture, VolumeChangeReachesPlayingSourcesKeepingTheirShare) {
    float announced = -1;
    AudioController::OnVolumeChanged().Subscribe([&](float v) { announced = v; });
    AudioController::PlaySound(settings->sounds.matchSound, 0.5f);
    engine::AudioSource* playing = AudioController::Instance()->AudioSources()[0];
    ASSERT_TRUE(playing->isPlaying());
    EXPECT_FLOAT_EQ(playing->volume(), 0.5f);

    AudioController::SetVolume(0.4f);
    // Share 0.5 times 0.4 gives 0.2 on the playing source, while the idle one below, with no share
    // of its own, takes the full 0.4.
    EXPECT_FLOAT_EQ(playing->volume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioController::Instance()->AudioSources()[1]->volume(), 0.4f);
    EXPECT_FLOAT_EQ(announced, 0.4f);
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(PrefsSettings::Key::Volume), 0.4f);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(), 0.4f);
}

TEST_F(AudioControllerFixture, VolumeOutsideTheRangeIsClamped) {
    // 1.5 comes back as 1 and -2 as 0; 0.25 shows that a value inside the range is left as it is.
    for (auto [asked, stored] : std::vector<std::pair<float, float>>{{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}}) {
        AudioController::SetVolume(asked);
        EXPECT_FLOAT_EQ(AudioController::GetVolume(), stored);
    }
}

TEST_F(AudioControllerFixture, MusicLoopsOnItsOwnSource) {
    AudioController::PlayRandomMusic();
    AudioController::PlaySound(settings->sounds.clickSound);
    engine::AudioSource* music = nullptr;
    // The settings hold a single music clip, so the random choice must be gameMusic and its source
    // can be found by that clip.
    for (auto* s : AudioController::Instance()->AudioSources())
        if (s->clip() == settings->music.gameMusic) music = s;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    // The clip is 2 s long, so a source still playing after 5 s must have looped.
    StepSeconds(5.0f);
    EXPECT_TRUE(music->isPlaying());
    AudioController::ReleaseMusic();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioControllerFixture, SmartSoundReportsItsEndAfterTheClipsLength) {
    int ended = 0;
    AudioCase::Ptr c = AudioController::PlaySmartSound(settings->sounds.clickSound, 1, 1);  // 0.5 s
    ASSERT_NE(c, nullptr);
    c->OnComplete([&] { ++ended; });
    // The 0.5 s clip is looked at after 0.4 s and again after 0.6 s, on either side of its end, so
    // the test does not hang on the exact frame. Counting the calls also shows a callback that
    // runs twice by then.
    StepSeconds(0.4f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(c->IsPlaying());
    StepSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(c->IsPlaying());
}

TEST_F(AudioControllerFixture, FadeOutStopsTheStreamAtTheEnd) {
    AudioCase::Ptr c = AudioController::PlaySmartMusic(settings->music.gameMusic, 1, 1);
    engine::AudioSource* s = c->source();
    AudioController::StopStream(c, 0.5f);
    // Half way through the 0.5 s fade the stream must still play at a lowered volume; the wide
    // bounds leave the curve of the fade open. The next step brings the total to 0.6 s, past the
    // end.
    StepSeconds(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->volume(), 0.2f);
    EXPECT_LT(s->volume(), 0.8f);
    StepSeconds(0.35f);
    EXPECT_FALSE(s->isPlaying());
}

// A case can outlive its stream. Once the 0.5 s click is over, its source goes to another sound,
// and calls on the old case must no longer touch it.
TEST_F(AudioControllerFixture, AStaleCaseLeavesTheSourcesNextSoundAlone) {
    AudioCase::Ptr old = AudioController::PlaySmartSound(settings->sounds.clickSound);
    engine::AudioSource* s = old->source();
    StepSeconds(0.6f);  // over: the source is free again
    AudioController::PlaySound(settings->sounds.matchSound);
    // Had the new sound gone to another source, the checks below would say nothing about a stale
    // case.
    ASSERT_EQ(s->clip(), settings->sounds.matchSound);
    old->Stop();
    old->FadeOut(0, 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
}

TEST_F(AudioControllerFixture, CustomSourceIsLentAndComesBackOnItsOwnWithAutoRelease) {
    for (bool autoRelease : {true, false}) {
        SCOPED_TRACE(autoRelease);
        auto c = AudioController::GetCustomSource(autoRelease, AudioType::Sound);
        ASSERT_NE(c, nullptr);
        c->source()->SetClip(settings->sounds.clickSound);
        c->Play();
        // 0.7 s outlast the 0.5 s click: with autoRelease the case has been given back by then,
        // without it the case stays lent until ReleaseCustomSource.
        StepSeconds(0.7f);
        EXPECT_EQ(c->IsReleased(), autoRelease);
        if (!autoRelease) AudioController::ReleaseCustomSource(c);
        EXPECT_TRUE(c->IsReleased());
        // Asking for music on a source last lent for a sound shows that looping is set anew for
        // each loan.
        auto again = AudioController::GetCustomSource(false, AudioType::Music);
        EXPECT_EQ(again->source(), c->source());  // reused, not a new one
        EXPECT_TRUE(again->source()->loop());
        // Gives back the second loan too, so the next pass starts with no custom source lent.
        AudioController::ReleaseCustomStreams();
    }
}

TEST_F(AudioControllerFixture, VibrationFollowsTheSwitchAndEachIntensityTaps15Milliseconds) {
    using curbside::Vibration;
    bool announced = true;
    AudioController::OnVibrationChanged().Subscribe([&](bool s) { announced = s; });
    for (auto intensity : {Vibration::VibrationIntensity::Light, Vibration::VibrationIntensity::Medium,
                           Vibration::VibrationIntensity::Hard}) {
        // The request count runs on across calls, so each pass compares with its own starting
        // value.
        const int before = engine::Vibrator::RequestCount();
        Vibration::Vibrate(intensity);
        EXPECT_EQ(engine::Vibrator::RequestCount(), before + 1);
        EXPECT_EQ(engine::Vibrator::LastRequestMilliseconds(), 15);
    }
    AudioController::SetVibrationState(false);
    EXPECT_FALSE(announced);
    EXPECT_FALSE(PrefsSettings::GetBool(PrefsSettings::Key::Vibration));
    const int before = engine::Vibrator::RequestCount();
    // With the switch off neither an intensity nor an explicit length of 500 ms may reach the
    // motor, so the count must not move.
    Vibration::Vibrate(Vibration::VibrationIntensity::Hard);
    Vibration::Vibrate(500);
    EXPECT_EQ(engine::Vibrator::RequestCount(), before);
}

TEST_F(AudioControllerFixture, VibrationPatternTurnsTheMotorOnForEachOnStep) {
    using curbside::Vibration;
    const int before = engine::Vibrator::RequestCount();
    // The leading wait of 0 starts the first 50 ms run at once, so the request is counted before
    // any frame is stepped.
    Vibration::Vibrate({0, 50, 50, 80}, -1);  // off, on, off, on
    EXPECT_EQ(engine::Vibrator::RequestCount(), before + 1);
    EXPECT_EQ(engine::Vibrator::LastRequestMilliseconds(), 50);
    // The pattern takes 50 + 50 + 80 = 180 ms, so 0.5 s cover the rest of it: one more request, of
    // 80 ms, and then its end.
    StepSeconds(0.5f);
    EXPECT_EQ(engine::Vibrator::RequestCount(), before + 2);
    EXPECT_EQ(engine::Vibrator::LastRequestMilliseconds(), 80);
    EXPECT_FALSE(Vibration::IsPatternRunning());

    Vibration::Vibrate({100, 20}, 0);  // repeats until cancelled
    // One round takes 120 ms, so runs start at about 100, 220, 340 and 460 ms. With the two from
    // the first pattern that makes six; the check below asks for five, which leaves room for frame
    // rounding.
    StepSeconds(0.5f);
    EXPECT_TRUE(Vibration::IsPatternRunning());
    EXPECT_GE(engine::Vibrator::RequestCount(), before + 5);
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::IsPatternRunning());
}

// Stores its values in BeforeInitialise, after SetUp has made the default preferences and before
// the controller starts; set any later, they would not test what is read at start.
class StoredSettingsFixture : public AudioControllerFixture {
protected:
    void BeforeInitialise() override {
        PrefsSettings::SetFloat(PrefsSettings::Key::Volume, 0.3f);
        PrefsSettings::SetBool(PrefsSettings::Key::Vibration, false);
    }
};

TEST_F(StoredSettingsFixture, StoredVolumeAndVibrationAreReadAtStart) {
    EXPECT_FLOAT_EQ(AudioController::GetVolume(), 0.3f);
    EXPECT_FALSE(AudioController::IsVibrationEnabled());
    // No test code calls SetVolume here, so the sources must have taken the stored volume while
    // the controller started.
    for (auto* s : AudioController::Instance()->AudioSources()) EXPECT_FLOAT_EQ(s->volume(), 0.3f);
}

// A runtime exists but Initialise is not called. The play calls must do nothing, the ones that
// return a case must give null, and the mixer's count shows that no sound was started.
TEST(AudioControllerWithoutInitialise, PlayCallsAreSilentNoOps) {
    engine::LogCapture log;
    engine::Runtime runtime;
    auto clip = Tone("t", 0.1f);
    AudioController::PlaySound(clip);
    AudioController::PlayRandomMusic();
    EXPECT_EQ(AudioController::PlaySmartSound(clip), nullptr);
    EXPECT_EQ(AudioController::GetCustomSource(true, AudioType::Sound), nullptr);
    EXPECT_EQ(engine::Audio::Mixer().PlayingCount(), 0);
    EXPECT_FALSE(AudioController::IsAudioModuleEnabled());
}
