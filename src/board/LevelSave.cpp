/*
 * Hands out the save system's progress record, or else a fallback built on first need and shared
 * until ResetStatics.
 */
#include "board/LevelSave.h"

#include "core/save/SaveController.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <memory>

namespace curbside {

ENGINE_REGISTER_STATICS(LevelSave);

namespace {
std::unique_ptr<LevelSave> unsavedRecord;
}

LevelSave& LevelSave::Acquire() {
    if (LevelSave* saved = SaveController::GetSaveObject<LevelSave>(SAVE_NAME)) return *saved;
    if (!unsavedRecord) {
        // Logged only when the fallback is built, not on every call.
        engine::Log::Error("[Level Save]: The level progress is not available from the save; play goes on unsaved.");
        unsavedRecord = std::make_unique<LevelSave>();
    }
    return *unsavedRecord;
}

// References to the fallback dangle after this.
void LevelSave::ResetStatics() {
    unsavedRecord.reset();
}

}  // namespace curbside
