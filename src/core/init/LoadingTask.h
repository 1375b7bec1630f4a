#pragma once
// A piece of work the loading screen waits for before the next scene loads. The loader
// activates tasks one at a time, in the order they were added; a task reports its end with
// CompleteTask (at once in Activate, or frames later).

#include <functional>

namespace curbside {

class LoadingTask {
public:
    virtual ~LoadingTask() = default;

    bool isActive = false;
    bool isFinished = false;
    std::function<void()> OnTaskCompleted;

    // Starts the task: marks it active and runs the task's own work.
    void Activate();
    // Marks the task finished (once) and tells the listener.
    void CompleteTask();

protected:
    virtual void OnActivate() = 0;
};

}  // namespace curbside
