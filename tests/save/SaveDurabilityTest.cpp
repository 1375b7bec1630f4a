// What keeps progress when things go wrong around the reader: when the game writes, what a
// failed write does, how an unreadable file differs from a corrupt one, where a bad file is put
// aside, and the last good copy.

#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleIntSave.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace savetest {
namespace {

using curbside::BaseSaveWrapper;
using curbside::SaveController;
using curbside::SimpleIntSave;
namespace fs = std::filesystem;

// Refuses every write while refusing is set, as a full disk would.
class RefusingWrapper : public CountingWrapper {
public:
    // Counts the call before it decides, so refused attempts count as well as those passed on to
    // the base. The tests read attempts to tell "not tried" from "tried and failed", and look for
    // the logged text "the disk is full".
    bool SaveEncoded(std::string_view bytes, const std::string& fileName) override {
        ++attempts;
        if (refusing) {
            engine::Log::Error("[Save Controller]: The save was not written: the disk is full");
            return false;
        }
        return CountingWrapper::SaveEncoded(bytes, fileName);
    }
    // Both fields are atomic because writes run on the save worker while the test thread flips
    // refusing and reads attempts.
    std::atomic<bool> refusing{true};
    std::atomic<int> attempts{0};
};

// Reads the value play is using in memory, not the file; StoredCoins is the check on what reached
// the disk. The result is dereferenced at once, so a null save object would crash the test here.
int Coins() {
    return SaveController::GetSaveObject<SimpleIntSave>("coins")->value;
}

int Gems() {
    return SaveController::GetSaveObject<SimpleIntSave>("gems")->value;
}

// coins first, so that WithBrokenRecord breaks the coins and leaves the gems readable.
std::string SaveWithGems(int coins, int gems) {
    curbside::GlobalSave save;
    for (auto [name, value] : {std::pair{"coins", coins}, std::pair{"gems", gems}}) {
        auto record = std::make_unique<SimpleIntSave>();
        record->value = value;
        // The record is filed under the hash of its name, since that is how a later GetSaveObject
        // with the same name finds it.
        save.saveObjectsList.push_back(std::make_shared<curbside::SavedDataContainer>(
            SaveController::GetHash(name), std::move(record), curbside::SaveRecordType::Of<SimpleIntSave>()));
    }
    save.Flush();
    return curbside::SaveFileCodec::Encode(save);
}

// A directory is listed in no particular order, so the names are sorted to make two listings, or a
// listing and a literal list, comparable.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using SaveDurabilityTest = SaveTest;

TEST_F(SaveDurabilityTest, AMarkedChangeIsWrittenWithinASecondOnceForABurst) {
    auto counter = std::make_shared<CountingWrapper>();
    BaseSaveWrapper::SetActiveWrapper(counter);
    // Initialise comes after SetActiveWrapper in these tests, so that the counting wrapper is
    // already in place when the controller starts.
    SaveController::Initialise(false, false, -1);
    for (int frame = 0; frame < 30; ++frame) {  // half a second of changes, each marked
        SaveController::GetSaveObject<SimpleIntSave>("coins")->value = frame;
        SaveController::MarkAsSaveIsRequired();
        runtime->Step(1.0 / 60.0);
        SaveController::Update();
    }
    // Waiting first makes the zero below meaningful: a write already handed to the worker would
    // have finished and been counted by then.
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 0);  // the burst is still going on less than a second after its start
    // Sixty more frames bring the clock to 1.5 seconds after the start of the burst, past the one
    // second limit, with no further change marked.
    for (int frame = 0; frame < 60; ++frame) {
        runtime->Step(1.0 / 60.0);
        SaveController::Update();
    }
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 1);
    // The burst stored 0 to 29 in turn, so 29 shows that the single write took the value as it was
    // at the end and not at the first mark.
    EXPECT_EQ(StoredCoins(SavePath()), 29);
    EXPECT_FALSE(SaveController::IsSaveRequired());
    runtime->StepFrames(120);
    SaveController::Update();
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(counter->writes, 1);  // nothing marked since
}

TEST_F(SaveDurabilityTest, TheTimedWriteNeverWaitsForTheWorker) {
    auto counter = std::make_shared<CountingWrapper>();
    BaseSaveWrapper::SetActiveWrapper(counter);
    SaveController::Initialise(false, false, -1);
    // The hold has to be in place before the save is asked for, or the first write could finish
    // before the test gets to the second.
    counter->Hold();
    // Nothing has been marked yet; passing true makes the controller write regardless, which gives
    // the worker something to be stuck in.
    SaveController::Save(true);
    counter->WaitStarted(1);  // the worker is now stuck in a write
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 5;
    SaveController::MarkAsSaveIsRequired();
    runtime->StepFrames(60);
    SaveController::Update();  // would hang here if it waited for the held write
    // The mark is already gone although the first write is still held and the second cannot have
    // finished: it is cleared when the write is handed over, and a failure sets it again, as the
    // refused write test below shows.
    EXPECT_FALSE(SaveController::IsSaveRequired());
    // Must come before WaitForPendingWrites, which would otherwise wait for a write that is never
    // let go.
    counter->Release();
    SaveController::WaitForPendingWrites();
    // The held write and the timed one both reach the wrapper. The later one carries the 5 set
    // while the first was stuck.
    EXPECT_EQ(counter->writes, 2);
    EXPECT_EQ(StoredCoins(SavePath()), 5);
}

TEST_F(SaveDurabilityTest, AFailedWriteIsReportedKeepsTheChangeMarkedAndIsTriedAgain) {
    auto wrapper = std::make_shared<RefusingWrapper>();
    BaseSaveWrapper::SetActiveWrapper(wrapper);
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 3;
    SaveController::MarkAsSaveIsRequired();
    SaveController::Save(false);
    // The outcome is known once the worker has run, so the log and the mark are checked after this
    // wait.
    SaveController::WaitForPendingWrites();
    EXPECT_FALSE(log->Contains("Game is saved!"));
    EXPECT_TRUE(log->Contains("the disk is full"));
    EXPECT_TRUE(SaveController::IsSaveRequired());

    // The two steps bracket the retry delay: after 240 frames there is still one attempt, after
    // 120 more, 360 in all, there are two. A changed delay must stay between these or the counts
    // here have to move with it.
    runtime->StepFrames(60 * 4);  // within the retry delay: the timed write waits
    SaveController::Update();
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(wrapper->attempts, 1);
    runtime->StepFrames(60 * 2);
    SaveController::Update();
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(wrapper->attempts, 2);
    EXPECT_TRUE(SaveController::IsSaveRequired());

    // The second attempt has just failed, so its retry delay is still running. The third attempt
    // therefore shows that a direct Save does not wait for the delay, which holds back the timed
    // write alone.
    wrapper->refusing = false;
    SaveController::Save(false);  // a save asked for (focus loss, quit) tries at once
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(wrapper->attempts, 3);
    EXPECT_EQ(log->Count("Game is saved!"), 1);
    EXPECT_FALSE(SaveController::IsSaveRequired());
    EXPECT_EQ(StoredCoins(SavePath()), 3);
}

TEST_F(SaveDurabilityTest, AWriteTheFileSystemRefusesNamesThePathAndLeavesTheChangeMarked) {
    SaveController::Initialise(false, false, -1);
    // The folder is made after Initialise, so the load saw no file and the controller is free to
    // write. Made earlier, it would count as an unreadable save and no write would be tried.
    fs::create_directory(SavePath());  // something took the name since the load
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_TRUE(log->Contains("The save was not written"));
    EXPECT_TRUE(log->Contains(SavePath().string()));
    EXPECT_FALSE(log->Contains("Game is saved!"));
    // The test never marks a change, so this mark can come from the failed write alone.
    EXPECT_TRUE(SaveController::IsSaveRequired());
}

struct UnreadableCase {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here
};

// Joins the common save fixture with the parameter interface that TEST_P needs, so each case gets
// the same set-up as the other save tests.
class UnreadableSaveTest : public SaveTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsLeftAloneAndNothingIsWritten) {
    // The case is built before Initialise, so the load itself meets it. A case that cannot be made
    // skips the test instead of passing without having checked anything.
    if (!GetParam().make(SavePath())) GTEST_SKIP() << "cannot be made as this user";
    SaveController::Initialise(false, false, -1);
    EXPECT_TRUE(SaveController::IsSaveUnreadable());
    EXPECT_TRUE(log->Contains(SavePath().string() + " cannot be read"));
    EXPECT_FALSE(log->Contains("Save is loaded!"));
    ASSERT_NE(SaveController::GetSaveObject<SimpleIntSave>("coins"), nullptr);  // nothing breaks meanwhile
    SaveController::MarkAsSaveIsRequired();
    // Both ways to a write are tried: the direct save here and the timed one through Update after
    // 120 frames. Neither may touch the folder.
    SaveController::Save(true);
    runtime->StepFrames(120);
    SaveController::Update();
    SaveController::WaitForPendingWrites();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // One name left means no backup, no temporary file and no save.corrupt: an unreadable save may
    // be good, so it is not moved aside like a corrupt one.
    EXPECT_EQ(names, std::vector<std::string>{"save"});
    ::chmod(SavePath().c_str(), 0600);
}

// The pipe has no writer, and a plain blocking open for reading would wait on it for ever, so the
// load has to recognise it without opening it that way. The case names use underscores because
// GoogleTest allows no spaces in the names of parameterised tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveTest,
    ::testing::Values(UnreadableCase{"a_folder", [](const fs::path& p) { return fs::create_directory(p); }},
                      UnreadableCase{"a_pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
                      UnreadableCase{"no_permission",
                                     [](const fs::path& p) {
                                         // The content is a good save, so the missing permission
                                         // is the sole reason the load can fail.
                                         WriteFile(p, SaveWith(4));
                                         ::chmod(p.c_str(), 0);
                                         return ::geteuid() != 0;  // root reads anyway
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDurabilityTest, ACorruptFileGoesToAFreeNameAndNeverReplacesAnother) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> occupy;  // what is in the way
        const char* keptAs;
    };
    // The free name is the first one not taken, counting up from save.corrupt through
    // save.corrupt.1. A folder takes a name just as a file does, so the last case, with a file and
    // a folder in the way, ends at save.corrupt.2.
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, "save.corrupt"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f / "save.corrupt"); }, "save.corrupt.1"},
        {"an older bad file", [](const fs::path& f) { WriteFile(f / "save.corrupt", "older"); }, "save.corrupt.1"},
        {"two of them",
         [](const fs::path& f) {
             WriteFile(f / "save.corrupt", "older");
             fs::create_directory(f / "save.corrupt.1");
         },
         "save.corrupt.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stop comes before the folder is emptied and Start after it is made again, so no case
        // runs on what the one before it left in the folder.
        Stop();
        fs::remove_all(folder);
        fs::create_directory(folder);
        Start();
        c.occupy(folder);
        const std::string broken = "\x00\x01\x00\x00\x00 not a save";
        WriteFile(SavePath(), broken);
        SaveController::Initialise(false, false, -1);
        EXPECT_EQ(ReadFile(folder / c.keptAs), broken);
        // True for the two cases that put an older file there: in the first case save.corrupt is
        // the new file itself, and in the second it is a folder.
        if (fs::is_regular_file(folder / "save.corrupt") && std::string(c.keptAs) != "save.corrupt") {
            EXPECT_EQ(ReadFile(folder / "save.corrupt"), "older");
        }
        EXPECT_TRUE(log->Contains(c.keptAs));
        // Once the bad file is out of the way, saving must work as usual again.
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        EXPECT_TRUE(log->Contains("Game is saved!"));
    }
}

TEST_F(SaveDurabilityTest, ACorruptFileThatCannotBePutAsideIsNeverWrittenOver) {
    fs::create_directory(folder / "save.corrupt");
    // With save.corrupt itself this takes 100 names, up to save.corrupt.99. If the search for a
    // free name went further, the file would be put aside after all and this test would no longer
    // reach its case.
    for (int n = 1; n <= 99; ++n) fs::create_directory(folder / ("save.corrupt." + std::to_string(n)));
    const std::string broken = "\x00\x01\x00\x00\x00 not a save";
    WriteFile(SavePath(), broken);
    SaveController::Initialise(false, false, -1);
    EXPECT_TRUE(log->Contains("could not be kept aside"));
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 8;
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(ReadFile(SavePath()), broken);
    EXPECT_FALSE(log->Contains("Game is saved!"));
    EXPECT_TRUE(SaveController::IsSaveRequired());  // the quit reports the loss
}

TEST_F(SaveDurabilityTest, EachWriteKeepsThePreviousFileAsTheBackup) {
    SaveController::Initialise(false, false, -1);
    for (int coins : {1, 2, 3}) {
        SaveController::GetSaveObject<SimpleIntSave>("coins")->value = coins;
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        EXPECT_EQ(StoredCoins(SavePath()), coins);
        // The first write has no earlier file to keep, hence -1 for a missing backup. After the
        // write of 3 the save holds 3 and the backup 2.
        EXPECT_EQ(StoredCoins(folder / "save.bak"), coins == 1 ? -1 : coins - 1);
    }
}

TEST_F(SaveDurabilityTest, ARefusedSavePlaysOnFromTheBackupWhenItReads) {
    struct Case {
        const char* name;
        std::string save;
        std::string backup;  // empty: none
        int coins;           // what play goes on with
        bool keptAtLoad;     // the refused file is put aside at once
    };
    const std::string broken = "\x00\x01\x00\x00\x00 not a save";
    // A file refused as a whole is put aside at load. One with a single bad record is put aside at
    // load if the backup reads in full and takes over; otherwise play goes on from the save, and
    // the file is moved at the first write.
    const Case cases[] = {
        {"refused, backup reads", broken, SaveWith(6), 6, true},
        {"refused, backup refused too", broken, "also broken", 0, true},
        {"a bad record, backup reads", WithBrokenRecord(SaveWith(7)), SaveWith(6), 6, true},
        {"a bad record, no backup", WithBrokenRecord(SaveWith(7)), "", 0, false},
        {"a bad record, backup with a bad record", WithBrokenRecord(SaveWith(7)), WithBrokenRecord(SaveWith(6)), 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        fs::remove_all(folder);
        fs::create_directory(folder);
        Start();
        WriteFile(SavePath(), c.save);
        if (!c.backup.empty()) WriteFile(folder / "save.bak", c.backup);
        SaveController::Initialise(false, false, -1);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(fs::exists(folder / "save.corrupt"), c.keptAtLoad);
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        // Whichever way, the refused bytes are kept whole before anything replaces them, once.
        EXPECT_EQ(ReadFile(folder / "save.corrupt"), c.save);
        // A second write would show a repeat: the file now being replaced is a good one and must
        // not be put aside as well.
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        EXPECT_FALSE(fs::exists(folder / "save.corrupt.1"));
        EXPECT_EQ(StoredCoins(SavePath()), c.coins);
        // Picks the cases where the backup was really used. With both files refused, keptAtLoad is
        // true too, but the coins are 0 and nothing came from the backup.
        if (!c.backup.empty() && c.keptAtLoad && c.coins) {
            EXPECT_TRUE(log->Contains("from the backup"));
        }
    }
}

TEST_F(SaveDurabilityTest, WithoutAGoodSaveTheBackupDecidesAndEveryBadFileIsKeptAside) {
    struct Case {
        const char* name;
        std::optional<std::string> save, backup;  // none: no such file
        int coins, gems;                          // what play goes on with
        const char* line;                         // logged at the load
        std::optional<std::string> keptSave;      // what save.corrupt holds in the end; none: no such file
        std::optional<std::string> keptBackup;    // the same for save.bak.corrupt
    };
    // The length is passed because the text starts with a zero byte, where the constructor that
    // takes a plain C string would stop.
    const std::string refused("\x00\x01\x00\x00\x00 not a save", 17);
    const std::string refusedBackup = "not a backup either";
    const std::string badBackup = WithBrokenRecord(SaveWithGems(6, 2));
    const std::string badSave = WithBrokenRecord(SaveWithGems(7, 3));
    // A backup with a bad record is still used when there is no readable save: the coins start at
    // 0 and the gems come back as 2. If the save has just a bad record too, the save wins, so the
    // gems are 3 and not 2.
    const Case cases[] = {
        {"no save, a good backup", std::nullopt, SaveWithGems(6, 2), 6, 2, "from the backup", std::nullopt,
         std::nullopt},
        {"no save, a refused backup", std::nullopt, refusedBackup, 0, 0, "save.bak.corrupt", std::nullopt,
         refusedBackup},
        {"both refused", refused, refusedBackup, 0, 0, "save.bak.corrupt", refused, refusedBackup},
        {"no save, a backup with a record that does not read", std::nullopt, badBackup, 0, 2, "from the backup",
         std::nullopt, badBackup},
        {"a refused save, a backup with a record that does not read", refused, badBackup, 0, 2, "from the backup",
         refused, badBackup},
        {"each with a record that does not read", badSave, badBackup, 0, 3, "save.bak.corrupt", badSave, badBackup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        fs::remove_all(folder);
        fs::create_directory(folder);
        Start();
        if (c.save) WriteFile(SavePath(), *c.save);
        if (c.backup) WriteFile(folder / "save.bak", *c.backup);
        SaveController::Initialise(false, false, -1);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_TRUE(log->Contains(c.line));
        // Each write turns the previous save into the backup, so after three of them both names
        // hold files of this session. A bad file that started as save.bak survives only if it was
        // put aside.
        for (int write = 0; write < 3; ++write) {
            SaveController::Save(true);
            SaveController::WaitForPendingWrites();
        }
        // Loading again checks that the values were stored and not merely held in memory, and that
        // the files written since need no further rescue.
        Restart();
        SaveController::Initialise(false, false, -1);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Gems(), c.gems);
        // The pairs hold pointers to the optionals, so *kept asks whether a file is expected and
        // **kept is its content.
        for (auto [kept, name] :
             {std::pair{&c.keptSave, "save.corrupt"}, std::pair{&c.keptBackup, "save.bak.corrupt"}}) {
            EXPECT_EQ(fs::exists(folder / name), kept->has_value()) << name;
            if (*kept) {
                EXPECT_EQ(ReadFile(folder / name), **kept) << name;
            }
        }
        EXPECT_FALSE(fs::exists(folder / "save.corrupt.1"));  // each kept once
        EXPECT_FALSE(fs::exists(folder / "save.bak.corrupt.1"));
    }
}

TEST_F(SaveDurabilityTest, ARefusedBackupThatCannotBePutAsideIsNeverWrittenOver) {
    fs::create_directory(folder / "save.bak.corrupt");
    // All 100 names for a bad backup are taken, while those for a bad save stay free, so just one
    // of the two files can be moved.
    for (int n = 1; n <= 99; ++n) fs::create_directory(folder / ("save.bak.corrupt." + std::to_string(n)));
    WriteFile(SavePath(), "not a save");
    WriteFile(folder / "save.bak", "not a backup either");
    SaveController::Initialise(false, false, -1);
    EXPECT_TRUE(log->Contains("could not be kept aside"));
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 8;
    for (int write = 0; write < 3; ++write) {
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
    }
    // Here the writes go through but give up keeping a previous copy, since that would replace the
    // bad backup. A bad save that cannot be moved blocks writing altogether, as tested above.
    EXPECT_EQ(ReadFile(folder / "save.bak"), "not a backup either");
    EXPECT_EQ(StoredCoins(SavePath()), 8);  // the progress itself is still saved
    EXPECT_EQ(ReadFile(folder / "save.corrupt"), "not a save");
}

TEST_F(SaveDurabilityTest, ABackupThatIsNeededAndCannotBeReadStopsTheGameLikeAnUnreadableSave) {
    for (const bool withRefusedSave : {false, true}) {
        SCOPED_TRACE(withRefusedSave ? "a refused save" : "no save");
        Stop();
        fs::remove_all(folder);
        fs::create_directory(folder);
        Start();
        if (withRefusedSave) WriteFile(SavePath(), "not a save");
        fs::create_directory(folder / "save.bak");
        // Taken before Initialise, so a rename during the load shows as well. In the second round
        // the refused save must keep its own name: it may not go to save.corrupt before the backup
        // is known to be readable.
        const auto before = Names(folder);
        SaveController::Initialise(false, false, -1);
        EXPECT_TRUE(SaveController::IsSaveUnreadable());
        EXPECT_TRUE(log->Contains((folder / "save.bak").string() + " cannot be read"));
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        EXPECT_EQ(Names(folder), before);  // nothing renamed, nothing written
    }
}

TEST_F(SaveDurabilityTest, ASaveThatIsItsOwnBackupLeavesNothingBehindWhenItIsReplaced) {
    WriteFile(SavePath(), SaveWith(6));
    // Makes save and save.bak two names of one file. Renaming one name of a file onto another does
    // nothing by POSIX and leaves both, so a temporary name linked to the save could stay behind;
    // the list of names below would show it.
    if (::link(SavePath().c_str(), (folder / "save.bak").c_str()) != 0) GTEST_SKIP() << "no hard links in " << folder;
    SaveController::Initialise(false, false, -1);
    SaveController::GetSaveObject<SimpleIntSave>("coins")->value = 7;
    SaveController::Save(true);
    SaveController::WaitForPendingWrites();
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"save", "save.bak"}));
    EXPECT_EQ(StoredCoins(SavePath()), 7);
    // The backup still holds 6, so the new save was written as a separate file. Writing into the
    // old one in place would have changed both names to 7.
    EXPECT_EQ(StoredCoins(folder / "save.bak"), 6);
}

}  // namespace
}  // namespace savetest
