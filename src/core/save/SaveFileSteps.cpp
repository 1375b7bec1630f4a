/*
 * Holds one process-wide observer behind a mutex and hands it each reported step on the reporting
 * thread; with none set, a report does nothing.
 */
#include "core/save/SaveFileSteps.h"

#include "engine/Statics.h"

#include <memory>
#include <mutex>

namespace curbside {

namespace {
struct StepsState {
    std::mutex mutex;
    std::shared_ptr<const SaveFileSteps::Observer> observer;
};
StepsState& State() {
    static StepsState state;
    return state;
}
}  // namespace

ENGINE_REGISTER_STATICS(SaveFileSteps);

void SaveFileSteps::SetObserver(Observer observer) {
    auto shared = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
    std::lock_guard lock(State().mutex);
    State().observer = std::move(shared);
}

void SaveFileSteps::Done(std::string_view step, const std::filesystem::path& path) {
    std::shared_ptr<const Observer> observer;
    {
        // Only the pointer is copied under the lock, so the observer may replace itself or report
        // a step without deadlock, and it stays alive through its call.
        std::lock_guard lock(State().mutex);
        observer = State().observer;
    }
    if (observer) (*observer)(step, path);
}

void SaveFileSteps::ResetStatics() {
    SetObserver(nullptr);
}

}  // namespace curbside
