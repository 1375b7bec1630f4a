#pragma once
// One-shots behind Tween::NextFrame: each fires when its list's pass counter reaches the value
// it had at registration plus framesOffset. They never finish by progress.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"

namespace curbside::SystemTweenCases {

class NextFrame : public TweenCase {
public:
    Ptr StartTween() override;
    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
    bool CheckFrameState() const { return resultFrame <= CurrentFrame(); }

protected:
    NextFrame(SimpleCallback callback, int framesOffset);
    virtual int CurrentFrame() const = 0;

private:
    SimpleCallback callback;
    int resultFrame = 0;
    int framesOffset;
};

class UpdateNextFrame final : public NextFrame {
public:
    UpdateNextFrame(SimpleCallback callback, int framesOffset);

protected:
    int CurrentFrame() const override;
};

class FixedUpdateNextFrame final : public NextFrame {
public:
    FixedUpdateNextFrame(SimpleCallback callback, int framesOffset);

protected:
    int CurrentFrame() const override;
};

class LateUpdateNextFrame final : public NextFrame {
public:
    LateUpdateNextFrame(SimpleCallback callback, int framesOffset);

protected:
    int CurrentFrame() const override;
};

}  // namespace curbside::SystemTweenCases
