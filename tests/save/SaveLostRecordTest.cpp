// A record whose name hash was damaged in a file that still reads: the game asks for it by name
// and finds nothing. What the backup can give back, and what it must not.

#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleIntSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace savetest {
namespace {

using curbside::SaveController;
using curbside::SimpleIntSave;
namespace fs = std::filesystem;

using Values = std::map<std::string, int>;

std::string SaveOf(const Values& values) {
    curbside::GlobalSave save;
    for (const auto& [name, value] : values) {
        auto record = std::make_unique<SimpleIntSave>();
        record->value = value;
        save.saveObjectsList.push_back(std::make_shared<curbside::SavedDataContainer>(
            SaveController::GetHash(name), std::move(record), curbside::SaveRecordType::Of<SimpleIntSave>()));
    }
    save.Flush();
    return curbside::SaveFileCodec::Encode(save);
}

// The file with one byte of the record's stored hash changed; the file still decodes.
std::string WithDamagedHash(std::string bytes, const std::string& name) {
    const std::int32_t hash = SaveController::GetHash(name);
    char stored[4];
    std::memcpy(stored, &hash, 4);  // little-endian, as the format stores it
    const auto at = bytes.find(std::string(stored, 4));
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(bytes.find(std::string(stored, 4), at + 1), std::string::npos) << "the hash must occur once";
    bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ 0x5A);
    std::string error;
    EXPECT_NE(curbside::SaveFileCodec::Decode(bytes, error), nullptr) << error;
    return bytes;
}

// The same file with the record's text no JSON any more.
std::string WithBrokenText(std::string bytes) {
    const auto at = bytes.find(R"({"value")");
    EXPECT_NE(at, std::string::npos);
    bytes[at] = 'z';
    return bytes;
}

int Stored(const fs::path& path, const std::string& name) {
    std::string error;
    auto save = curbside::SaveFileCodec::Decode(ReadFile(path), error);
    if (!save) return -1;
    for (auto& c : save->saveObjects)
        if (c->hash == SaveController::GetHash(name) && c->json) return std::stoi(c->json->substr(9));
    return -2;
}

int Value(const std::string& name) {
    return SaveController::GetSaveObject<SimpleIntSave>(name)->value;
}

struct LostCase {
    const char* name;
    std::string save;
    std::string backup;  // empty: none
    int coins;           // what play goes on with
    bool restored;       // from the backup, with the line and the file kept aside
};

using SaveLostRecordTest = SaveTest;

TEST_F(SaveLostRecordTest, ARecordWhoseHashWasDamagedComesBackFromTheBackup) {
    const std::string damaged = WithDamagedHash(SaveOf({{"coins", 7}, {"gems", 3}}), "coins");
    const LostCase cases[] = {
        {"the backup holds it", damaged, SaveOf({{"coins", 6}, {"gems", 2}}), 6, true},
        {"no backup", damaged, "", 0, false},
        {"the backup lacks it too", damaged, SaveOf({{"gems", 2}}), 0, false},
        {"the backup's text of it does not read", damaged, WithBrokenText(SaveOf({{"coins", 6}})), 0, false},
        {"the backup is refused", damaged, "not a save", 0, false},
        // No record in the save stands in its place: it was started over since the backup.
        {"the save never held it", SaveOf({{"gems", 3}}), SaveOf({{"coins", 6}, {"gems", 2}}), 0, false},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        fs::remove_all(folder);
        fs::create_directory(folder);
        Start();
        WriteFile(SavePath(), c.save);
        if (!c.backup.empty()) WriteFile(folder / "save.bak", c.backup);
        SaveController::Initialise(false, false, -1);
        EXPECT_EQ(Value("coins"), c.coins);
        EXPECT_EQ(Value("gems"), 3);         // the other record reads from the save itself
        EXPECT_EQ(Value("coins"), c.coins);  // asked again: the same record
        const std::string line = "Save object \"coins\" (" + std::to_string(SaveController::GetHash("coins")) +
                                 ") was not found in " + SavePath().string() + "; restored from " +
                                 (folder / "save.bak").string();
        EXPECT_EQ(log->Count(line), c.restored ? 1 : 0);
        EXPECT_FALSE(fs::exists(folder / "save.corrupt"));  // the file itself reads: nothing moves at load
        if (!c.backup.empty()) {
            EXPECT_EQ(ReadFile(folder / "save.bak"), c.backup);  // read, not written
        }

        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        EXPECT_EQ(Stored(SavePath(), "coins"), c.coins);
        EXPECT_EQ(Stored(SavePath(), "gems"), 3);
        EXPECT_EQ(fs::exists(folder / "save.corrupt"), c.restored);
        if (c.restored) {
            EXPECT_EQ(ReadFile(folder / "save.corrupt"), c.save);  // kept whole, before it was replaced
        }
        SaveController::Save(true);
        SaveController::WaitForPendingWrites();
        EXPECT_FALSE(fs::exists(folder / "save.corrupt.1"));  // kept aside once only
        EXPECT_TRUE(log->Contains("Game is saved!"));
    }
}

}  // namespace
}  // namespace savetest
