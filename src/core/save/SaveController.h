#pragma once
// The save system's facade. Subsystems fetch their records by name, change them directly and
// call MarkAsSaveIsRequired; Save writes the file when asked and a change is pending, and Update
// writes a marked change on its own less than a second after it was marked. The flush and the
// encoding run on the main thread; one worker writes the bytes, one write at a time, and a save
// asked for during a write is written after it. A write that fails leaves the change marked.

#include "core/save/GlobalSave.h"
#include "core/save/SaveRecordType.h"
#include "engine/Clock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace curbside {

class SaveController {
public:
    static constexpr const char* SAVE_FILE_NAME = "save";
    static constexpr int SAVE_DELAY = 30;
    // Real seconds from the first mark of a change to its write: whatever is marked within them
    // goes into one write, and a crash loses no more than that (plus the write itself).
    static constexpr double MARKED_SAVE_DELAY = 0.8;
    // After a failed write, Update tries again no sooner than this; focus loss and quit do at once.
    static constexpr double RETRY_DELAY = 5.0;

    // Loads "save" from the data folder (or, with clearSave, starts empty) unless a save is
    // already loaded; useAutoSave starts a routine that calls Save(false) every SAVE_DELAY
    // seconds. overrideTime -1: the current engine time.
    static void Initialise(bool useAutoSave, bool clearSave, float overrideTime = -1);

    // The record of that name, created with T's parameterless constructor when the save has
    // none (unless the wrapper finds it lost from the file and recovers it from an earlier copy). Null (and an error
    // line) before Initialise, or when the name is already bound to another record type in this run. The object lives
    // until the save system is reset.
    template <typename T>
    static T* GetSaveObject(const std::string& uniqueName) {
        return static_cast<T*>(Acquire(GetHash(uniqueName), SaveRecordType::Of<T>(), uniqueName));
    }
    template <typename T>
    static T* GetSaveObject(int hash) {
        return static_cast<T*>(Acquire(static_cast<std::int32_t>(hash), SaveRecordType::Of<T>(), {}));
    }

    static void MarkAsSaveIsRequired();
    static void Save(bool forceSave = false);
    // Once a frame on the main thread: hands a change marked MARKED_SAVE_DELAY ago to the
    // worker. Never waits for the worker.
    static void Update();
    static void UpdateTime(float time);
    // Development aids: write a given container to "save", or the current one to another file.
    static void SaveCustom(GlobalSave& globalSave);
    static void PresetsSave(const std::string& fileName);
    static void DeleteSaveFile();
    // A separate copy of "save", initialised with the current engine time; the container in use
    // is not touched.
    static std::unique_ptr<GlobalSave> GetGlobalSave();
    static void Info();

    static bool IsSaveLoaded();
    static bool IsSaveRequired();
    static float GameTime();
    static engine::DateTime LastExitTime();

    // Raised once, after the file has been loaded (not for a clear start).
    static int AddOnSaveLoaded(std::function<void()> callback);
    static void RemoveOnSaveLoaded(int id);

    // Blocks until the worker has written everything asked for so far (call it at quit). A
    // write that failed meanwhile marks its change again.
    static void WaitForPendingWrites();
    // The save file exists but could not be read: nothing is written, and the game must stop.
    static bool IsSaveUnreadable();
    // The hash of a save name: the name's UTF-16 units folded in two interleaved streams.
    static std::int32_t GetHash(std::string_view uniqueName);
    static std::int32_t GetHash(std::u16string_view uniqueName);

    static void ResetStatics();  // also lets pending writes finish and joins the worker

private:
    // name: for the log only; empty when the record was asked for by its hash.
    static ISaveObject* Acquire(std::int32_t hash, const SaveRecordType& type, std::string_view name);
    static SavedDataContainer* AddMissing(std::int32_t hash, const SaveRecordType& type, std::string_view name);
    static void Load(float time);
    static void InitClear(float time);
    static void StartAutoSave();
    static bool WriteFile(GlobalSave& globalSave, const std::string& fileName, bool isTheSave);
    static void CollectWriteResults();
};

}  // namespace curbside
