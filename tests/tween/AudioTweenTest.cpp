// Volume tweens on sound sources.

#include "TweenFixture.h"

#include "core/tween/AudioTweenCases.h"
#include "engine/audio/AudioSource.h"

namespace tweentest {
namespace {

struct VolumeCase {
    float start;
    float result;
    bool unscaled;
};

// The parameter comes in through WithParamInterface because TweenFixture already supplies the test
// base class. TestWithParam would bring in a second one.
class VolumeTweenTest : public TweenFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTweenTest, FadesTheVolumeEvenWhileTimeIsStoppedIfUnscaled) {
    const VolumeCase& c = GetParam();
    auto* source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    source->SetVolume(c.start);
    // At time scale 0 scaled time stands still, so only a tween that really runs on unscaled time
    // can reach the values below.
    if (c.unscaled) engine::Time::SetTimeScale(0);
    curbside::DOVolume(source, c.result, 1, 0, c.unscaled);
    // Four frames are half of the one-second tween: from 0 to 0.8 the volume is then 0.4.
    Frames(4);
    EXPECT_NEAR(source->volume(), c.start + (c.result - c.start) * 0.5f, 1e-6f);
    Frames(4);
    EXPECT_FLOAT_EQ(source->volume(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Fades, VolumeTweenTest,
                         ::testing::Values(VolumeCase{1, 0, false}, VolumeCase{0, 0.8f, true},
                                           VolumeCase{0.2f, 0.6f, false}));

TEST_F(TweenFixture, ARemovedSourceEndsItsVolumeTween) {
    auto* object = engine::GameObject::Create("Music");
    auto* source = object->AddComponent<engine::AudioSource>();
    bool listened = false;
    curbside::DOVolume(source, 0, 1)->OnComplete([&] { listened = true; });
    Frames(1);
    // Only the component goes, so the tween has to watch the source itself and not the object that
    // carried it. The ten frames that follow are more than the tween had left, so a surviving one
    // would have completed and called the listener.
    engine::Destroy(source);  // the object stays
    Frames(10);
    EXPECT_FALSE(listened);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

}  // namespace
}  // namespace tweentest
