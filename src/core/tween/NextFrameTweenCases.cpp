/*
 * Delays a callback by a number of passes: StartTween fixes the count to wait for, Invoke compares
 * it with the current count, and DefaultComplete runs the callback. The subclasses differ only in
 * the update method they set and the counter they read, and the two must belong to the same pass.
 */
#include "core/tween/NextFrameTweenCases.h"

#include "core/tween/Tween.h"

#include <limits>

namespace curbside::SystemTweenCases {

NextFrame::NextFrame(SimpleCallback cb, int offset) : callback(std::move(cb)), framesOffset(offset) {
    duration = std::numeric_limits<float>::max();
    TimingChanged();
    MarkAlwaysValid();
}

TweenCase::Ptr NextFrame::StartTween() {
    // Worked out here because a constructor cannot reach a subclass's CurrentFrame. With a count
    // of 10 and an offset of 2, the check first passes at 12.
    resultFrame = CurrentFrame() + framesOffset;
    return TweenCase::StartTween();
}

void NextFrame::Invoke(float) {
    if (CheckFrameState()) Complete();
}

void NextFrame::DefaultComplete() {
    if (callback) callback();
}

UpdateNextFrame::UpdateNextFrame(SimpleCallback cb, int offset) : NextFrame(std::move(cb), offset) {
    updateMethod = UpdateMethod::Update;
}
int UpdateNextFrame::CurrentFrame() const {
    return Tween::UpdateFramesCount();
}

FixedUpdateNextFrame::FixedUpdateNextFrame(SimpleCallback cb, int offset) : NextFrame(std::move(cb), offset) {
    updateMethod = UpdateMethod::FixedUpdate;
}
int FixedUpdateNextFrame::CurrentFrame() const {
    return Tween::FixedUpdateFramesCount();
}

LateUpdateNextFrame::LateUpdateNextFrame(SimpleCallback cb, int offset) : NextFrame(std::move(cb), offset) {
    updateMethod = UpdateMethod::LateUpdate;
}
int LateUpdateNextFrame::CurrentFrame() const {
    return Tween::LateUpdateFramesCount();
}

}  // namespace curbside::SystemTweenCases
