/*
 * Keeps the wrapper in use behind a mutex: a read fills an empty slot with the default, and
 * setting null, as ResetStatics does, empties it until the next read.
 */
#include "core/save/BaseSaveWrapper.h"

#include "core/save/DefaultSaveWrapper.h"
#include "engine/Statics.h"

#include <mutex>
#include <utility>

namespace curbside {

namespace {
struct ActiveState {
    std::mutex mutex;
    std::shared_ptr<BaseSaveWrapper> wrapper;
};
ActiveState& State() {
    static ActiveState state;
    return state;
}
}  // namespace

ENGINE_REGISTER_STATICS(BaseSaveWrapper);

std::shared_ptr<BaseSaveWrapper> BaseSaveWrapper::ActiveWrapper() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.wrapper) s.wrapper = std::make_shared<DefaultSaveWrapper>();
    // The returned copy holds its own reference, taken while the lock is still held.
    return s.wrapper;
}

void BaseSaveWrapper::SetActiveWrapper(std::shared_ptr<BaseSaveWrapper> wrapper) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.wrapper = std::move(wrapper);
}

void BaseSaveWrapper::ResetStatics() {
    SetActiveWrapper(nullptr);
}

}  // namespace curbside
