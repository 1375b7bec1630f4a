#include "TweenModel.h"

#include <algorithm>

namespace tweenmodel {

TweenModel::TweenModel(int updateCount, int fixedCount, int lateCount) {
    const int counts[3] = {updateCount, fixedCount, lateCount};
    const char* names[3] = {"update", "fixed", "late"};
    for (int i = 0; i < 3; ++i) {
        lists[i].name = names[i];
        lists[i].tweens.assign(static_cast<std::size_t>(std::max(counts[i], 0)), nullptr);
    }
}

// Registration: grow a full list, compact a marked one, append at the live count; then (for any
// list value) join the collection being gathered, which the model has none of.
void TweenModel::AddTween(ModelTween& tween, int listId) {
    if (listId < 0 || listId > 2) return;
    List& list = lists[listId];
    if (list.count >= static_cast<int>(list.tweens.size())) {
        list.tweens.resize(list.tweens.size() + GROWTH_STEP, nullptr);
        warnings.push_back("[Tween]: The amount of the tweens (" + list.name + ") was adjusted. Current size - " +
                           std::to_string(list.tweens.size()) +
                           ". Change the default amount to prevent performance leak!");
    }
    if (list.requiresActiveReorganization) Reorganize(list);
    tween.isActive = true;
    const int index = list.count;
    list.tweens[static_cast<std::size_t>(index)] = &tween;
    tween.activeID = index;
    list.maxActiveLookupID = index;
    list.hasActiveTweens = true;
    ++list.count;
}

void TweenModel::RemoveActiveTween(ModelTween& tween) {
    List& list = lists[tween.updateMethod];
    const int index = tween.activeID;
    tween.activeID = -1;
    list.tweens[static_cast<std::size_t>(index)] = nullptr;
    --list.count;
    list.hasActiveTweens = list.count > 0;
    list.requiresActiveReorganization = true;
    if (list.reorganizeFromID == -1 || list.reorganizeFromID > index) list.reorganizeFromID = index;
}

void TweenModel::Reorganize(List& list) {
    if (list.count <= 0) {
        list.reorganizeFromID = -1;
        list.maxActiveLookupID = -1;
    } else if (list.reorganizeFromID == list.maxActiveLookupID) {
        list.maxActiveLookupID -= 1;
        list.reorganizeFromID = -1;
    } else {
        int write = list.reorganizeFromID;
        int lastWritten = list.reorganizeFromID - 1;
        for (int read = list.reorganizeFromID + 1; read <= list.maxActiveLookupID; ++read) {
            ModelTween* entry = list.tweens[static_cast<std::size_t>(read)];
            if (!entry) continue;
            list.tweens[static_cast<std::size_t>(read)] = nullptr;
            list.tweens[static_cast<std::size_t>(write)] = entry;
            entry->activeID = write;
            lastWritten = write;
            ++write;
        }
        list.maxActiveLookupID = lastWritten;
        list.reorganizeFromID = -1;
    }
    list.requiresActiveReorganization = false;
}

void TweenModel::SetDelay(ModelTween& tween, float delay) {
    tween.delay = delay;
    tween.currentDelay = 0;
}

void TweenModel::Kill(ModelTween& tween) {
    if (tween.isKilling) return;
    tween.isActive = false;
    lists[tween.updateMethod].killingTweens.push_back(&tween);
    tween.isKilling = true;
}

void TweenModel::Complete(ModelTween& tween) {
    tween.isPaused = false;
    tween.state = 1;
    tween.isCompleted = true;
}

bool TweenModel::KillActive(ModelTween* tween) {
    if (!tween || !tween->isActive) return false;
    Kill(*tween);
    return true;
}

bool TweenModel::CompleteActive(ModelTween* tween) {
    if (!tween || tween->isCompleted) return false;
    Complete(*tween);
    return true;
}

// Every non-empty entry. (Between a removal and the next compaction a live tween may sit at or
// above the live count, and it is paused all the same.)
void TweenModel::PauseList(int list) {
    for (ModelTween* tween : lists[list].tweens)
        if (tween) Pause(*tween);
}

void TweenModel::ResumeList(int list) {
    for (ModelTween* tween : lists[list].tweens)
        if (tween) Resume(*tween);
}

void TweenModel::RemoveList(int list) {
    for (std::size_t i = 0; i < lists[list].tweens.size(); ++i)
        if (ModelTween* tween = lists[list].tweens[i]) Kill(*tween);
}

void TweenModel::PauseAll() {
    for (int list = 0; list < 3; ++list) PauseList(list);
}

void TweenModel::ResumeAll() {
    for (int list = 0; list < 3; ++list) ResumeList(list);
}

void TweenModel::RunPass(int listId, float dt, float udt, float timeScale) {
    List& list = lists[listId];
    list.framesCount += 1;
    if (!list.hasActiveTweens) return;
    if (list.requiresActiveReorganization) Reorganize(list);
    // The count and the array are read again every time: listeners register tweens (which are
    // stepped in this pass) and growing the array moves it.
    for (int i = 0; i < list.count; ++i) {
        ModelTween* tween = list.tweens[static_cast<std::size_t>(i)];
        if (!tween) continue;
        Step(list, *tween, dt, udt, timeScale);
    }
    for (int k = static_cast<int>(list.killingTweens.size()) - 1; k >= 0; --k)
        RemoveActiveTween(*list.killingTweens[static_cast<std::size_t>(k)]);
    list.killingTweens.clear();
}

void TweenModel::Step(List& list, ModelTween& tween, float dt, float udt, float timeScale) {
    if (tween.validate && !tween.validate()) {
        Kill(tween);
        return;
    }
    if (!tween.isActive || tween.isPaused) return;
    if (!tween.isUnscaled && timeScale == 0) return;
    const float delta = tween.isUnscaled ? udt : dt;
    const bool delayStage = &list == &lists[UPDATE];
    if (delayStage && tween.delay > 0 && tween.delay > tween.currentDelay) {
        tween.currentDelay += delta;
    } else {
        // A duration of 0 finishes on the first step with a positive delta: the step is capped
        // at 1 (and 0 / 0 would be no number at all).
        const float step = tween.duration > 0 ? delta / tween.duration : (delta > 0 ? 1.0f : 0.0f);
        tween.state += std::min(step, 1.0f);
        if (tween.state >= 1) tween.isCompleted = true;
        if (tween.invoke) tween.invoke(delta);
    }
    if (tween.isCompleted) {
        if (tween.defaultComplete) tween.defaultComplete();
        Notify(tween);
        Kill(tween);
    }
}

void TweenModel::Notify(ModelTween& tween) {
    // A copy: a listener may start tweens, and nothing it does may disturb this call.
    const std::vector<std::function<void()>> listeners = tween.tweenCompleted;
    for (const auto& listener : listeners)
        if (listener) listener();
}

}  // namespace tweenmodel
