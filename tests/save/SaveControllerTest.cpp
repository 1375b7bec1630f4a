/*
 * Drives the static save controller through whole runs of the game against real files in a test
 * folder: first start, load, change, save, restart, shutdown. Records fetched by name are live
 * objects that a test edits in place; a save takes a snapshot of them, and a worker writes it
 * through the active wrapper. Because of that worker, a check on written data has to come after
 * WaitForPendingWrites, Stop or Restart. Results are read from three places: the decoded save
 * file, the captured log and a wrapper that counts writes and can hold them back.
 */
#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleIntSave.h"
#include "core/save/SimpleStringSave.h"
#include "core/save/WebGLSaveWrapper.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace savetest {
namespace {

using curbside::BaseSaveWrapper;
using curbside::SaveController;
using curbside::SimpleIntSave;
using curbside::SimpleStringSave;
namespace fs = std::filesystem;

// A failed decode is recorded as a non-fatal failure and gives back null, so a test that goes on
// to use the result asserts on it first or dereferences it at once.
std::unique_ptr<curbside::GlobalSave> DecodeFile(const fs::path& path) {
    std::string error;
    auto save = curbside::SaveFileCodec::Decode(ReadFile(path), error);
    EXPECT_TRUE(save) << error;
    return save;
}

// Scans for the name's hash, as containers are compared by hash and not by name. The result points
// into the given save, so that save has to outlive it; null means there is no such record.
const curbside::SavedDataContainer* Stored(const curbside::GlobalSave& save, const std::string& name) {
    for (auto& c : save.saveObjects)
        if (c->hash == SaveController::GetHash(name)) return c.get();
    return nullptr;
}

// Called before Initialise by the tests that use it, so that the load and the writes after it go
// through the counter. The test shares ownership with the controller and can read the counts
// afterwards.
std::shared_ptr<CountingWrapper> InstallCounter() {
    auto wrapper = std::make_shared<CountingWrapper>();
    BaseSaveWrapper::SetActiveWrapper(wrapper);
    return wrapper;
}

using SaveControllerTest = SaveTest;

// Neither losing focus nor an unforced save may create a file here: fetching a record makes a
// fresh one but does not count as a change.
TEST_F(SaveControllerTest, FirstStartGivesFreshRecordsAndWritesNothingUntilAChangeIsMarked) {
    SaveController::Initialise(false, false, -1);
    EXPECT_TRUE(log->Contains("[Save Controller]: Save is loaded!"));
    auto* progress = SaveController::GetSaveObject<ProgressSave>("level");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->zLevel, 1);
    EXPECT_EQ(progress->name, "fresh");
    EXPECT_EQ(SaveController::LastExitTime(), engine::DateTime{});
    EXPECT_EQ(SaveController::GameTime(), 0.0f);

    runtime->SetFocus(false);
    SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_FALSE(log->Contains("Game is saved!"));
}

TEST_F(SaveControllerTest, AMarkedChangeIsWrittenOnceAndAnUnmarkedSaveWritesNothing) {
    auto counter = InstallCounter();
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<ProgressSave>("level")->zLevel = 7;
    SaveController::MarkAsSaveIsRequired();
    // The first call uses up the mark, so the other two find nothing to do. The log count of 1
    // shows they were skipped, not merged into one write.
    for (int i = 0; i < 3; ++i) SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 1);
    EXPECT_EQ(log->Count("[Save Controller]: Game is saved!"), 1);
    EXPECT_FALSE(SaveController::IsSaveRequired());
    auto stored = DecodeFile(SavePath());
    ASSERT_TRUE(stored && Stored(*stored, "level"));
    // The whole record is stored, not just the changed field: zLevel is 7 and the rest keep their
    // fresh values, in this exact order and spacing.
    EXPECT_EQ(*Stored(*stored, "level")->json, R"({"zLevel":7,"name":"fresh","stars":[3,2],"aRatio":0.5})");
}

// No record is requested, so this also shows that a container without records makes a file that
// can be decoded.
TEST_F(SaveControllerTest, ForcedSaveWritesWithoutAMark) {
    auto counter = InstallCounter();
    SaveController::Initialise(false, false, -1);
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 1);
    EXPECT_TRUE(DecodeFile(SavePath()));
}

// Even a forced save is refused while no container exists. The mark has to stay set, or the change
// it stands for would be forgotten once the controller is initialised.
TEST_F(SaveControllerTest, SaveBeforeInitialiseDoesNothingAndKeepsTheMark) {
    SaveController::MarkAsSaveIsRequired();
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(SaveController::IsSaveRequired());
}

TEST_F(SaveControllerTest, ARecordNotRequestedInThisRunSurvivesASaveUnchanged) {
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<ProgressSave>("level")->zLevel = 4;
    SaveController::GetSaveObject<SimpleStringSave>("Skin Store Type: World")->value = "forest";
    SaveController::Save(true);
    // Nothing waits for the write here; the checks rely on Restart having finished it before the
    // next Initialise reads the file.
    Restart();
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<ProgressSave>("level")->zLevel = 5;
    SaveController::Save(true);
    Restart();
    SaveController::Initialise(false, false, -1);
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>("level")->zLevel, 5);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleStringSave>("Skin Store Type: World")->value, "forest");
    // The file is still the one from the second run, since the third run has not saved. That run
    // requested "level" alone, so the stored flag is true for it and false for the skin record,
    // which was carried over as JSON.
    auto stored = DecodeFile(SavePath());
    ASSERT_TRUE(stored);
    EXPECT_FALSE(Stored(*stored, "Skin Store Type: World")->Restored());
    EXPECT_TRUE(Stored(*stored, "level")->Restored());
}

TEST_F(SaveControllerTest, ASecondInitialiseKeepsTheContainerInUse) {
    SaveController::Initialise(false, false, -1);
    auto* progress = SaveController::GetSaveObject<ProgressSave>("level");
    progress->zLevel = 9;
    // A second read would show up in four ways: another loaded message, a save.corrupt file, a
    // different record pointer and the value 9 lost.
    WriteFile(SavePath(), "not a save");  // must not be read again
    SaveController::Initialise(false, false, -1);
    EXPECT_EQ(log->Count("Save is loaded!"), 1);
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>("level"), progress);
    EXPECT_EQ(progress->zLevel, 9);
    EXPECT_FALSE(fs::exists(folder / "save.corrupt"));
}

TEST_F(SaveControllerTest, RequestsBeforeInitialiseAndWithAnotherTypeGiveNothing) {
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>("level"), nullptr);
    EXPECT_TRUE(log->Contains("Save controller has not been initialized"));
    SaveController::Initialise(false, false, -1);
    // The name and its hash have to lead to the same object, since owners keep the raw pointer and
    // edit through it. Asking with another type gives null and a log entry, not a cast.
    auto* first = SaveController::GetSaveObject<ProgressSave>("level");
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>("level"), first);
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>(SaveController::GetHash("level")), first);
    EXPECT_EQ(SaveController::GetSaveObject<OtherSave>("level"), nullptr);
    EXPECT_TRUE(log->Contains("cannot be read as a savetest::OtherSave"));
}

TEST_F(SaveControllerTest, ARestoredRecordOfAnotherTypeIsRefusedAfterARestart) {
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<OtherSave>("Lives")->on = false;
    SaveController::Save(true);
    Restart();
    SaveController::Initialise(false, false, -1);
    // The right type is asked for first, so the refusal below is tested on a record already
    // rebuilt from the file in this run.
    ASSERT_NE(SaveController::GetSaveObject<OtherSave>("Lives"), nullptr);
    EXPECT_FALSE(SaveController::GetSaveObject<OtherSave>("Lives")->on);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("Lives"), nullptr);
}

// Three runs: the first stores 300 coins, the second starts clear and sees 0, the third loads 300
// again. The clear start therefore leaves the file alone as long as nothing is saved.
TEST_F(SaveControllerTest, ClearStartIgnoresTheFileAndDoesNotRaiseLoaded) {
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 300;
    SaveController::Save(true);
    Restart();
    int raised = 0;
    SaveController::AddOnSaveLoaded([&] { ++raised; });
    SaveController::Initialise(false, true, -1);
    EXPECT_TRUE(log->Contains("[Save Controller]: Created clear save!"));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("coins")->value, 0);
    Restart();
    // The listener added before the restart must be gone by now, or raised would reach 2. The
    // second Initialise must not raise the event again either.
    const int id = SaveController::AddOnSaveLoaded([&] { ++raised; });
    SaveController::Initialise(false, false, -1);
    SaveController::Initialise(false, false, -1);
    EXPECT_EQ(raised, 1);
    // The listener holds a reference to the local counter, so it is taken off before the test
    // returns.
    SaveController::RemoveOnSaveLoaded(id);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("coins")->value, 300);
}

TEST_F(SaveControllerTest, ClearStartKeepsRecordsHandedOutAlive) {
    SaveController::Initialise(false, false, -1);
    auto* before = SaveController::GetSaveObject<ProgressSave>("level");
    SaveController::Initialise(false, true, -1);
    before->zLevel = 3;  // the owner still holds it; it must not have been freed
    EXPECT_NE(SaveController::GetSaveObject<ProgressSave>("level"), nullptr);
    // The new container has its own record: the 3 written through the old pointer does not appear
    // in it, and zLevel is the fresh 1.
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>("level")->zLevel, 1);
}

TEST_F(SaveControllerTest, FlushCallsEveryLiveRecordAndStampsTheLocalTime) {
    SaveController::Initialise(false, false, 2.0f);
    auto* progress = SaveController::GetSaveObject<ProgressSave>("level");
    // The clock starts at 2 and moves to 12, so the game time is 0 + (12 - 2) = 10. Saving moves
    // the flush time to 12 as well, so the span since then is 0 and the total stays 10 instead of
    // counting those seconds twice.
    SaveController::UpdateTime(12.0f);
    EXPECT_FLOAT_EQ(SaveController::GameTime(), 10.0f);
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(progress->flushes, 1);
    EXPECT_FLOAT_EQ(SaveController::GameTime(), 10.0f);
    const engine::DateTime expected = engine::DateTime::Now();
    EXPECT_EQ(SaveController::LastExitTime(), expected);
    auto stored = DecodeFile(SavePath());
    ASSERT_TRUE(stored);
    // The stamp is local time, one hour (3600 seconds) ahead of the test clock's UTC. The clock
    // has to stand still between the save and these checks for the equality to hold.
    EXPECT_EQ(stored->lastExitTime.ticks, clock->UtcTicks() + 3600 * engine::DateTime::TICKS_PER_SECOND);
    EXPECT_EQ(stored->lastExitTime.kind, engine::DateTimeKind::Local);
    EXPECT_FLOAT_EQ(stored->gameTime, 10.0f);
    EXPECT_FLOAT_EQ(stored->lastFlushTime, 12.0f);
}

TEST_F(SaveControllerTest, AnUnreadableFileIsKeptAsideAndPlayGoesOnWithAFreshContainer) {
    const std::string broken = "\x00\x01\x00\x00\x00garbage that is not a save";
    WriteFile(SavePath(), broken);
    SaveController::Initialise(false, false, -1);
    // Both messages are expected: the failed read is reported, and loading still completes, with a
    // fresh container.
    EXPECT_TRUE(log->Contains("could not be read"));
    EXPECT_TRUE(log->Contains("Save is loaded!"));
    EXPECT_EQ(ReadFile(folder / "save.corrupt"), broken);
    EXPECT_EQ(SaveController::GetSaveObject<ProgressSave>("level")->zLevel, 1);
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_TRUE(DecodeFile(SavePath()));
    EXPECT_EQ(ReadFile(folder / "save.corrupt"), broken);
}

// The clean-up goes by the save file's own name: a leftover of ".save" goes, while one of ".other"
// in the same folder stays.
TEST_F(SaveControllerTest, LeftoverTemporaryFilesAreRemovedAtLoad) {
    WriteFile(folder / ".save.tmp-AbC123", "half a write");
    WriteFile(folder / ".other.tmp-AbC123", "not ours");
    SaveController::Initialise(false, false, -1);
    EXPECT_FALSE(fs::exists(folder / ".save.tmp-AbC123"));
    EXPECT_TRUE(fs::exists(folder / ".other.tmp-AbC123"));
}

TEST_F(SaveControllerTest, ASaveAskedForDuringAWriteIsWrittenAfterItOneAtATime) {
    auto counter = InstallCounter();
    SaveController::Initialise(false, false, -1);
    auto* coins = SaveController::GetSaveObject<SimpleIntSave>("coins");
    counter->Hold();
    for (int value : {1, 2, 3, 4}) {
        coins->value = value;
        SaveController::Save(true);
        // Without this wait the worker might not have picked up value 1 before 2 replaced it, and
        // the number of writes would depend on timing. With it, 1 is being written while 2, 3 and
        // 4 each take the place of the one queued before, which leaves two writes and 4 in the
        // file.
        if (value == 1) counter->WaitStarted(1);  // the first write is now in progress
    }
    counter->Release();
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->maxInFlight, 1);
    EXPECT_EQ(counter->writes, 2);  // the first, then the newest of those asked for during it
    auto stored = DecodeFile(SavePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*Stored(*stored, "coins")->json, R"({"value":4})");
}

TEST_F(SaveControllerTest, TheWriterWritesTheSnapshotTakenAtSaveNotLaterChanges) {
    auto counter = InstallCounter();
    SaveController::Initialise(false, false, -1);
    auto* coins = SaveController::GetSaveObject<SimpleIntSave>("coins");
    counter->Hold();
    coins->value = 10;
    SaveController::Save(true);
    counter->WaitStarted(1);
    coins->value = 99;  // changed while the worker writes, without a new save
    counter->Release();
    SaveController::WaitForPendingWrites();
    // The file holds 10 because the record was turned into data when Save was called; the worker
    // does not look at the live object that the game goes on changing.
    EXPECT_EQ(*Stored(*DecodeFile(SavePath()), "coins")->json, R"({"value":10})");
}

TEST_F(SaveControllerTest, PendingWritesFinishWhenTheEngineShutsDown) {
    auto counter = InstallCounter();
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 77;
    counter->Hold();
    SaveController::Save(true);
    counter->WaitStarted(1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 78;
    SaveController::Save(true);
    // The hold has to end before Stop, which waits for both writes on this same thread; nothing
    // else could release it afterwards. The second write carries 78, so finishing just the one in
    // progress would not be enough.
    counter->Release();
    Stop();
    EXPECT_EQ(counter->writes, 2);
    EXPECT_EQ(*Stored(*DecodeFile(SavePath()), "coins")->json, R"({"value":78})");
    // Starts the engine again, so that the fixture ends the test in the state it began in.
    Start();
}

TEST_F(SaveControllerTest, DeleteSaveFileDropsQueuedWritesAndRemovesTheFile) {
    auto counter = InstallCounter();
    SaveController::Initialise(false, false, -1);
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    ASSERT_TRUE(fs::exists(SavePath()));
    counter->Hold();
    SaveController::Save(true);
    // The count covers the whole test: the earlier save was write 1, so the held one is write 2.
    counter->WaitStarted(2);
    SaveController::Save(true);  // queued behind the held write
    // Once released, the queued write may or may not have begun when the deletion is asked for.
    // The file has to be gone in either case, and no late write may bring it back.
    counter->Release();
    SaveController::DeleteSaveFile();
    SaveController::WaitForPendingWrites();
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_FALSE(fs::exists(folder / "save.bak"));                       // else the next start would play from it
    EXPECT_TRUE(SaveController::GetSaveObject<SimpleIntSave>("coins"));  // the container in use stays
}

TEST_F(SaveControllerTest, PresetsAndCopiesStayInsideTheDataFolder) {
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 5;
    SaveController::PresetsSave("preset_rich");
    // The name is refused and logged, and nothing is written outside the folder. The valid preset
    // goes to a file of its own, so the normal save file does not appear.
    SaveController::PresetsSave("../escape");
    SaveController::WaitForPendingWrites();
    EXPECT_TRUE(fs::exists(folder / "preset_rich"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape"));
    EXPECT_TRUE(log->Contains("is not a plain file name"));
    EXPECT_FALSE(fs::exists(SavePath()));

    SaveController::Save(true);
    // The copy can be taken without waiting for the write. It carries the record as JSON text, not
    // as a live object, so using it cannot change the game's own record.
    auto copy = SaveController::GetGlobalSave();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->saveObjectsList.size(), 1u);
    EXPECT_FALSE(copy->saveObjectsList[0]->Restored());
    EXPECT_EQ(*copy->saveObjectsList[0]->json, R"({"value":5})");
}

TEST_F(SaveControllerTest, InfoLogsEveryContainer) {
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 12;
    // No save has been made, so the value 12 in the log has to come from the live record.
    SaveController::Info();
    // The doubled braces are fmt's escape for single ones: the expected text ends in {"value":12}.
    EXPECT_TRUE(
        log->Contains(fmt::format("Hash: {0} Save Object: {{\"value\":12}}", SaveController::GetHash("coins"))));
}

TEST_F(SaveControllerTest, TheWebWrapperKeepsNothing) {
    BaseSaveWrapper::SetActiveWrapper(std::make_shared<curbside::WebGLSaveWrapper>());
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 12;
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    // The message is logged although no file results, so it tells that a save went through the
    // controller, not that anything reached the disk.
    EXPECT_TRUE(log->Contains("Game is saved!"));
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveControllerTest, AutoSaveWritesAMarkedChangeEveryThirtySeconds) {
    auto counter = InstallCounter();
    SaveController::Initialise(true, false, -1);
    SaveController::Initialise(true, false, -1);  // one carrier, one routine
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 1;
    SaveController::MarkAsSaveIsRequired();
    // 290 frames of 0.1 s make 29 s, before the first turn; 20 more make 31 s, just past it. The
    // last 310 reach 62 s and pass the second turn, where no mark is set. The second of margin on
    // each side keeps rounding in the summed steps from deciding the result.
    runtime->StepFrames(29 * 10, 0.1);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 0);
    runtime->StepFrames(2 * 10, 0.1);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 1);
    runtime->StepFrames(31 * 10, 0.1);  // nothing marked since
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 1);
}

}  // namespace
}  // namespace savetest
