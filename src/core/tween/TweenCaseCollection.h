#pragma once
// A group of tweens that reports once, when the last of them has completed. Killed members
// never report, so a killed group stays silent.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"

#include <memory>
#include <vector>

namespace curbside {

class TweenCaseCollection : public std::enable_shared_from_this<TweenCaseCollection> {
public:
    TweenCaseCollection() = default;

    void AddTween(const TweenCase::Ptr& tween);
    // True when empty or when every member has completed.
    bool IsComplete() const;
    void Complete();
    void Kill();
    void OnComplete(SimpleCallback callback);
    const std::vector<TweenCase::Ptr>& TweenCases() const { return tweenCases; }

private:
    void OnTweenCompleted();

    std::vector<TweenCase::Ptr> tweenCases;
    std::vector<SimpleCallback> tweensCompleted;
    int completedTweensCount = 0;
    int tweensCount = 0;
};

// collection + tween adds the tween and gives back the collection.
const std::shared_ptr<TweenCaseCollection>& operator+(const std::shared_ptr<TweenCaseCollection>& collection,
                                                      const TweenCase::Ptr& tween);

}  // namespace curbside
