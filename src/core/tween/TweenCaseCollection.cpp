#include "core/tween/TweenCaseCollection.h"

#include "core/tween/TweenCase.h"

namespace curbside {

void TweenCaseCollection::AddTween(const TweenCase::Ptr& tween) {
    if (!tween) return;
    // The members keep the collection alive, as a caller often keeps only the tweens; a member's
    // listeners are dropped when it leaves its list (removed or let go by a reset), or when it is
    // killed holding no slot, which breaks the cycle. One that can never run again takes none.
    if (auto self = weak_from_this().lock())
        tween->OnComplete([self] { self->OnTweenCompleted(); });
    else
        tween->OnComplete([this] { OnTweenCompleted(); });
    tweenCases.push_back(tween);
    ++tweensCount;
}

void TweenCaseCollection::OnTweenCompleted() {
    ++completedTweensCount;
    if (completedTweensCount != tweensCount) return;
    auto listeners = std::move(tweensCompleted);
    tweensCompleted.clear();
    for (auto& listener : listeners) listener();
}

bool TweenCaseCollection::IsComplete() const {
    if (tweensCount < 1) return true;
    for (const auto& tween : tweenCases)
        if (!tween->IsCompleted()) return false;
    return true;
}

void TweenCaseCollection::Complete() {
    for (const auto& tween : tweenCases) tween->Complete();
}

void TweenCaseCollection::Kill() {
    // A member that holds no slot drops its listeners at once, and with them its share of this
    // collection, which may be the last.
    auto self = weak_from_this().lock();
    for (const auto& tween : tweenCases) tween->Kill();
}

void TweenCaseCollection::OnComplete(SimpleCallback callback) {
    if (callback) tweensCompleted.push_back(std::move(callback));
}

const std::shared_ptr<TweenCaseCollection>& operator+(const std::shared_ptr<TweenCaseCollection>& collection,
                                                      const TweenCase::Ptr& tween) {
    if (collection) collection->AddTween(tween);
    return collection;
}

}  // namespace curbside
