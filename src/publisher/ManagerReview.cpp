#include "publisher/ManagerReview.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerReview);

void ManagerReview::Init() {
    // The store's review service joins here.
    isInit = true;
    engine::Log::Info("[Review]: no review service in this build; the prompt is never shown.");
}

void ManagerReview::TryCallReview() {
    // The review request joins here.
    ++reviewCalls;
    engine::Log::Info("[Review]: a review prompt is asked for (no review service in this build).");
}

void ManagerReview::ResetStatics() {
    isInit = false;
    reviewCalls = 0;
}

}  // namespace curbside
