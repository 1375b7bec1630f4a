/*
 * Makes save files and folders for the save tests and runs the engine over them. Saves are encoded
 * and decoded by the game's own codec, so a test can compare whole files as bytes or just the
 * coins in them. SetUp makes the folder and the clock once; Start and Stop then build and drop
 * only the engine and log, so a restart finds the same files.
 */
#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleIntSave.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace savetest {

namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& tag) {
    // mkdtemp overwrites the six X's in place, so after the call pattern holds the path of the
    // folder it made.
    std::string pattern = (fs::temp_directory_path() / ("curbside-save-" + tag + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
    return fs::path(pattern);
}

std::string SaveWith(int coins) {
    curbside::GlobalSave save;
    auto record = std::make_unique<curbside::SimpleIntSave>();
    record->value = coins;
    save.saveObjectsList.push_back(
        std::make_shared<curbside::SavedDataContainer>(curbside::SaveController::GetHash("coins"), std::move(record),
                                                       curbside::SaveRecordType::Of<curbside::SimpleIntSave>()));
    save.Flush();
    return curbside::SaveFileCodec::Encode(save);
}

std::string WithBrokenRecord(std::string bytes) {
    auto at = bytes.find(R"({"value")");
    EXPECT_NE(at, std::string::npos);
    bytes[at] = 'z';
    return bytes;
}

int StoredCoins(const fs::path& path) {
    std::string error;
    auto save = curbside::SaveFileCodec::Decode(ReadFile(path), error);
    if (!save) return -1;
    for (auto& c : save->saveObjects)
        if (c->hash == curbside::SaveController::GetHash("coins") && c->json) return std::stoi(c->json->substr(9));
    return -2;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SaveTest::SetUp() {
    folder = MakeTempFolder("test");
    clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2026, 3, 14, 15, 9, 26).ticks, 3600);
    Start();
}

void SaveTest::TearDown() {
    Stop();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void SaveTest::Start() {
    engine::RuntimeOptions options;
    options.dataFolder = folder;
    options.clock = clock;
    runtime = std::make_unique<engine::Runtime>(options);
    engine::DataFolder::Set(folder);
    log = std::make_unique<engine::LogCapture>();
}

void SaveTest::Stop() {
    // The capture goes before the engine, the reverse of the order in Start.
    log.reset();
    runtime.reset();  // resets the statics: pending writes finish, the worker is joined
}

}  // namespace savetest
