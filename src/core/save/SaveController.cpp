/*
 * Keeps one container of save records in memory, loaded from disk or started empty, and decides
 * when it is written back. Acquire hands out pointers into that container, and callers change the
 * objects in place and mark the change. Save and Update turn a mark into a write through
 * WriteFile, which either queues encoded bytes for the worker or writes at once. A failed write
 * comes back through the atomic saveWriteFailed, which CollectWriteResults turns into a new mark.
 * The rest of the state has no lock, so it must be used from one thread.
 */
#include "core/save/SaveController.h"

#include "core/save/AutoSaveRunner.h"
#include "core/save/BaseSaveWrapper.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SaveWriter.h"
#include "core/save/Serializer.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <utility>
#include <vector>

namespace curbside {

namespace {

struct ControllerState {
    std::unique_ptr<GlobalSave> globalSave;
    // Containers replaced by a clear start stay alive: their records may still be held.
    std::vector<std::unique_ptr<GlobalSave>> retired;
    // Also true after a failed load, because records are still handed out then.
    bool isSaveLoaded = false;
    bool isSaveRequired = false;
    // Once set it stays until ResetStatics, and Save and SaveCustom write nothing while it is.
    bool isSaveUnreadable = false;
    double markedAt = 0;        // real time of the first mark since the last save
    // Only Update respects this; a direct Save retries at once.
    double retryNotBefore = 0;  // real time

    std::vector<std::pair<int, std::function<void()>>> onSaveLoaded;
    int nextCallbackId = 1;
};

ControllerState& S() {
    static ControllerState state;
    return state;
}

// Set by the worker when a write of the save failed; the main thread marks the change again.
std::atomic<bool> saveWriteFailed{false};

double Now() {
    return engine::Time::realtimeSinceStartup();
}

// The old container is moved aside, not destroyed, because pointers returned by Acquire lead into
// it.
void Replace(std::unique_ptr<GlobalSave> next) {
    auto& s = S();
    if (s.globalSave) s.retired.push_back(std::move(s.globalSave));
    s.globalSave = std::move(next);
}

// The demangler allocates its result with malloc, hence the free; when it fails, the mangled name
// is returned.
std::string TypeName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

// UTF-8 to UTF-16 units; a malformed sequence stands as one U+FFFD, as the peers decode it.
std::u16string Utf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Number of continuation bytes the lead byte announces; -1 for a byte that cannot start a
        // sequence.
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        char32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Smallest code point each length may encode. The bytes C0 80 decode to 0, below 0x80, so
        // this overlong form is rejected, as are surrogates and values past 0x10FFFF.
        static constexpr char32_t MIN_OF[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= MIN_OF[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            units.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // D83D and DE00.
        if (cp >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return units;
}

void RaiseSaveLoaded() {
    auto callbacks = S().onSaveLoaded;  // a callback may remove itself
    for (auto& [id, callback] : callbacks)
        if (callback) callback();
}

}  // namespace

ENGINE_REGISTER_STATICS(SaveController);

// A clear start replaces the container even when a save is already loaded, whereas Load then
// returns without doing anything.
void SaveController::Initialise(bool useAutoSave, bool clearSave, float overrideTime) {
    Serializer::Initialise();
    const float time = overrideTime == -1 ? static_cast<float>(engine::Time::time()) : overrideTime;
    if (clearSave)
        InitClear(time);
    else
        Load(time);
    if (useAutoSave) StartAutoSave();
}

void SaveController::Load(float time) {
    auto& s = S();
    if (s.isSaveLoaded) return;
    auto opened = BaseSaveWrapper::ActiveWrapper()->Open(SAVE_FILE_NAME);
    if (!opened.save) {
        // Records are still handed out, so that nothing breaks before the game stops.
        engine::Log::Error("[Save Controller]: {0}; it is left as it is and nothing is saved", opened.problem);
        Replace(std::make_unique<GlobalSave>());
        s.globalSave->Init(time);
        s.isSaveUnreadable = true;
        s.isSaveLoaded = true;
        return;
    }
    // Init and the loaded flag come before the callbacks, so that a callback can already fetch
    // records.
    Replace(std::move(opened.save));
    s.globalSave->Init(time);
    engine::Log::Info("[Save Controller]: Save is loaded!");
    s.isSaveLoaded = true;
    RaiseSaveLoaded();
}

void SaveController::InitClear(float time) {
    Replace(std::make_unique<GlobalSave>());
    S().globalSave->Init(time);
    engine::Log::Info("[Save Controller]: Created clear save!");
    S().isSaveLoaded = true;
}

void SaveController::StartAutoSave() {
    AutoSaveRunner::Ensure();
}

// The first request for a record binds its type: a container read from the file holds only text
// until Restore builds the object. The container keeps ownership of what is returned.
ISaveObject* SaveController::Acquire(std::int32_t hash, const SaveRecordType& type, std::string_view name) {
    auto& s = S();
    if (!s.isSaveLoaded || !s.globalSave) {
        engine::Log::Error("Save controller has not been initialized");
        return nullptr;
    }
    SavedDataContainer* container = s.globalSave->Find(hash);
    if (!container) container = AddMissing(hash, type, name);
    // A container that already has its object is not restored again, so later callers share that
    // object and its unsaved changes.
    if (!container->Restored() || !container->SaveObject()) container->Restore(type);
    // GetSaveObject casts the result to T without a check, so a record of another type must not
    // get through.
    if (container->RecordType()->type != type.type) {
        engine::Log::Error("[Save Controller]: Save object {0} is a {1}; it cannot be read as a {2}", hash,
                           TypeName(container->RecordType()->name), TypeName(type.name));
        return nullptr;
    }
    return container->SaveObject();
}

// A fresh record, or the one the file lost, as the wrapper recovered it (not yet restored).
SavedDataContainer* SaveController::AddMissing(std::int32_t hash, const SaveRecordType& type, std::string_view name) {
    auto& s = S();
    auto recovered =
        s.isSaveUnreadable ? std::nullopt : BaseSaveWrapper::ActiveWrapper()->Recover(hash, SAVE_FILE_NAME);
    if (!recovered) return s.globalSave->Add(std::make_shared<SavedDataContainer>(hash, type.create(), type));
    engine::Log::Warning("[Save Controller]: Save object \"{0}\" ({1}) was not found in {2}; restored from {3}", name,
                         hash, recovered->lacking, recovered->from);
    return s.globalSave->Add(std::make_shared<SavedDataContainer>(hash, std::move(recovered->json)));
}

void SaveController::MarkAsSaveIsRequired() {
    auto& s = S();
    if (!s.isSaveRequired) s.markedAt = Now();
    s.isSaveRequired = true;
}

// Earlier failures are collected first, so this call writes their change again. Even forceSave
// writes nothing without a container or with an unreadable save.
void SaveController::Save(bool forceSave) {
    CollectWriteResults();
    auto& s = S();
    if (!(forceSave || s.isSaveRequired) || !s.globalSave || s.isSaveUnreadable) return;
    // Cleared before the write, because a write failing on this thread sets the mark again just
    // below; clearing it afterwards would lose that.
    s.isSaveRequired = false;
    WriteFile(*s.globalSave, SAVE_FILE_NAME, true);
    CollectWriteResults();  // a write on this thread has already reported
}

// Both times must have passed. A failure collected at 20.0 with nothing else marked is due by its
// mark at 20.8, but is held until 25.0.
void SaveController::Update() {
    CollectWriteResults();
    auto& s = S();
    const double now = Now();
    if (s.isSaveRequired && now - s.markedAt >= MARKED_SAVE_DELAY && now >= s.retryNotBefore) Save(false);
}

void SaveController::CollectWriteResults() {
    // The exchange reads and clears in one step, so a failure the worker reports just afterwards
    // is kept for the next call.
    if (!saveWriteFailed.exchange(false)) return;
    auto& s = S();
    if (!s.isSaveRequired) s.markedAt = Now();
    s.isSaveRequired = true;
    s.retryNotBefore = Now() + RETRY_DELAY;
}

// False when a write on this thread failed; a threaded write reports through saveWriteFailed.
bool SaveController::WriteFile(GlobalSave& globalSave, const std::string& fileName, bool isTheSave) {
    // The encoder writes the containers' stored texts, not their live objects, so the flush has to
    // come first.
    globalSave.Flush();
    auto wrapper = BaseSaveWrapper::ActiveWrapper();
    // Only writes of the current container report. A failed custom or preset write must not mark
    // the save as changed.
    auto report = [isTheSave](bool written) {
        if (!isTheSave) return;
        if (written)
            engine::Log::Info("[Save Controller]: Game is saved!");
        else
            saveWriteFailed = true;
    };
    if (wrapper->UseThreads()) {
        // Encoding happens before the hand-over, so the worker gets finished bytes and records may
        // change while it writes.
        SaveWriter::Submit(wrapper, fileName, SaveFileCodec::Encode(globalSave), report);
        // Means queued, not written.
        return true;
    }
    const bool written = wrapper->Save(globalSave, fileName);
    report(written);
    return written;
}

void SaveController::UpdateTime(float time) {
    if (S().globalSave) S().globalSave->SetTime(time);
}

void SaveController::SaveCustom(GlobalSave& globalSave) {
    if (!S().isSaveUnreadable) WriteFile(globalSave, SAVE_FILE_NAME, false);
}

void SaveController::PresetsSave(const std::string& fileName) {
    if (!S().globalSave || !Serializer::IsPlainFileName(fileName)) return;
    WriteFile(*S().globalSave, fileName, false);
}

void SaveController::DeleteSaveFile() {
    // A write still queued or running would bring the file back after the deletion.
    SaveWriter::CancelPending(SAVE_FILE_NAME);
    SaveWriter::WaitIdle();
    // The container in memory and its mark stay, so a later save creates the file again.
    BaseSaveWrapper::ActiveWrapper()->Delete(SAVE_FILE_NAME);
}

// Waits for the worker first, so the copy includes writes already submitted; changes only marked
// so far are not in it.
std::unique_ptr<GlobalSave> SaveController::GetGlobalSave() {
    SaveWriter::WaitIdle();
    Serializer::Initialise();
    auto copy = BaseSaveWrapper::ActiveWrapper()->Load(SAVE_FILE_NAME);
    copy->Init(static_cast<float>(engine::Time::time()));
    return copy;
}

void SaveController::Info() {
    if (!S().globalSave) return;
    std::string text;
    for (auto& container : S().globalSave->saveObjectsList) {
        // Without this, a record not yet restored would be logged with the previous record's text.
        text.clear();
        if (container->SaveObject()) container->RecordType()->toJson(*container->SaveObject(), text);
        engine::Log::Info("[Save Controller]: Hash: {0} Save Object: {1}", container->hash, text);
    }
}

bool SaveController::IsSaveLoaded() {
    return S().isSaveLoaded;
}
bool SaveController::IsSaveRequired() {
    return S().isSaveRequired;
}
float SaveController::GameTime() {
    return S().globalSave ? S().globalSave->GameTime() : 0.0f;
}
engine::DateTime SaveController::LastExitTime() {
    return S().globalSave ? S().globalSave->lastExitTime : engine::DateTime{};
}

// A callback added after the load is not called for it. Ids start at 1 and are not reused before
// ResetStatics.
int SaveController::AddOnSaveLoaded(std::function<void()> callback) {
    int id = S().nextCallbackId++;
    S().onSaveLoaded.emplace_back(id, std::move(callback));
    return id;
}

void SaveController::RemoveOnSaveLoaded(int id) {
    std::erase_if(S().onSaveLoaded, [id](const auto& entry) { return entry.first == id; });
}

std::int32_t SaveController::GetHash(std::string_view uniqueName) {
    return GetHash(Utf16(uniqueName));
}

// Even positions feed h1 and odd ones h2, wrapping at 32 bits; a zero unit ends the name. For
// "abc", h1 becomes 177604 and h2 177607, then "c" takes h1 to 5860903. Records are found in the
// file by this value, so any change here would lose them.
std::int32_t SaveController::GetHash(std::u16string_view name) {
    std::uint32_t h1 = 5381, h2 = 5381;
    for (std::size_t i = 0; i < name.size() && name[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ name[i];
        if (i + 1 >= name.size() || name[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ name[i + 1];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

// Collecting after the wait only marks a failed change again; writing it takes another Save.
void SaveController::WaitForPendingWrites() {
    SaveWriter::WaitIdle();
    CollectWriteResults();
}

bool SaveController::IsSaveUnreadable() {
    return S().isSaveUnreadable;
}

// The writer goes first, since a write finishing there may still set saveWriteFailed, which is
// then cleared last.
void SaveController::ResetStatics() {
    SaveWriter::ResetStatics();
    S() = ControllerState{};
    saveWriteFailed = false;
}

}  // namespace curbside
