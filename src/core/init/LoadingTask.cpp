/*
 * Each flag is set before its callback runs, so a repeated or nested call returns at once.
 */
#include "core/init/LoadingTask.h"

namespace curbside {

void LoadingTask::Activate() {
    if (isActive) return;
    isActive = true;
    OnActivate();
}

void LoadingTask::CompleteTask() {
    if (isFinished) return;
    isFinished = true;
    if (OnTaskCompleted) OnTaskCompleted();
}

}  // namespace curbside
