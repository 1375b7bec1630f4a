#pragma once
// A second tween engine, for tests only: the core rules written out as plainly as they can be,
// with no regard for speed, so that a reader can check each line against the rules and the real
// engine can be checked against it. It keeps three fixed-capacity arrays of plain pointers, a
// live count and the reorganisation marks per list, compacts a marked list at the start of its
// pass or before a registration, and walks indices 0 .. count-1 re-reading the count every time.
//
// It owns nothing: the caller keeps the ModelTween objects (at stable addresses) and supplies
// what a real tween type would do through the three hooks.

#include <functional>
#include <string>
#include <vector>

namespace tweenmodel {

enum ListId : int { UPDATE = 0, FIXED = 1, LATE = 2 };

struct ModelTween {
    int activeID = 0;
    bool isActive = false;
    float currentDelay = 0;
    float delay = 0;
    float state = 0;
    int updateMethod = UPDATE;
    float duration = 0;
    bool isPaused = false;
    bool isUnscaled = false;
    bool isCompleted = false;
    bool isKilling = false;

    std::function<bool()> validate;         // empty: always valid
    std::function<void(float)> invoke;      // empty: applies nothing
    std::function<void()> defaultComplete;  // empty: no final value
    std::vector<std::function<void()>> tweenCompleted;
};

class TweenModel {
public:
    struct List {
        std::string name;
        std::vector<ModelTween*> tweens;
        int count = 0;
        bool hasActiveTweens = false;
        bool requiresActiveReorganization = false;
        int reorganizeFromID = -1;
        int maxActiveLookupID = -1;
        std::vector<ModelTween*> killingTweens;
        int framesCount = 0;
    };

    TweenModel(int updateCount, int fixedCount, int lateCount);

    void AddTween(ModelTween& tween, int list);
    void StartTween(ModelTween& tween) { AddTween(tween, tween.updateMethod); }
    void RemoveActiveTween(ModelTween& tween);

    // The typed setters, as they change the fields.
    static void SetDelay(ModelTween& tween, float delay);
    static void SetDuration(ModelTween& tween, float duration) { tween.duration = duration; }

    void Kill(ModelTween& tween);
    static void Complete(ModelTween& tween);
    static void Pause(ModelTween& tween) { tween.isPaused = true; }
    static void Resume(ModelTween& tween) { tween.isPaused = false; }
    static void Reset(ModelTween& tween) { tween.state = 0; }
    bool KillActive(ModelTween* tween);
    static bool CompleteActive(ModelTween* tween);

    void PauseList(int list);
    void ResumeList(int list);
    void RemoveList(int list);
    void PauseAll();
    void ResumeAll();

    // One pass of a list. dt and udt are the pass's scaled and unscaled deltas; timeScale is the
    // engine's, which stops scaled tweens when it is exactly 0.
    void RunPass(int list, float dt, float udt, float timeScale);

    const List& Get(int list) const { return lists[list]; }
    int FramesCount(int list) const { return lists[list].framesCount; }
    // The growth warnings, in order.
    const std::vector<std::string>& Warnings() const { return warnings; }

private:
    static constexpr int GROWTH_STEP = 50;

    void Reorganize(List& list);
    void Step(List& list, ModelTween& tween, float dt, float udt, float timeScale);
    static void Notify(ModelTween& tween);

    List lists[3];
    std::vector<std::string> warnings;
};

}  // namespace tweenmodel
