/*
 * Starts, stops and inspects the game that the economy tests run in. SetUp makes the folder and
 * the clock once, and Start builds the runtime, log capture, tween host and save on top of them.
 * Both outlive a Stop and Start, so saved data and wall-clock time carry over.
 */
#include "EconomyWorld.h"

#include "core/init/TweenInitModule.h"
#include "core/save/SaveController.h"
#include "core/save/SavedDataContainer.h"
#include "engine/Files.h"
#include "engine/GameObject.h"

#include <cstdlib>

namespace economytest {

namespace fs = std::filesystem;

void EconomyWorld::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "curbside-economy-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real folder name
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2026, 3, 14, 15, 9, 26).ticks, 3600);
    Start();
}

void EconomyWorld::TearDown() {
    log.reset();
    runtime.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void EconomyWorld::Start() {
    engine::RuntimeOptions options;
    options.dataFolder = folder;
    options.clock = clock;
    runtime = std::make_unique<engine::Runtime>(options);
    engine::DataFolder::Set(folder);
    log = std::make_unique<engine::LogCapture>();
    engine::GameObject* initialiser = engine::GameObject::Create("Initialiser");
    curbside::TweenInitModule::Load().CreateComponent(initialiser);
    // Comes last because it loads from the data folder set above.
    curbside::SaveController::Initialise(false, false, -1);
}

void EconomyWorld::Stop() {
    curbside::SaveController::Save(true);
    curbside::SaveController::WaitForPendingWrites();
    log.reset();
    runtime.reset();
}

void EconomyWorld::Pass(double seconds) {
    clock->Advance(seconds);
    Frames(20);  // a third of a second: more than one timer step
}

// Saves and waits first, so the text reflects the current state. A missing save, record or JSON
// gives an empty string.
std::string EconomyWorld::StoredText(const std::string& name) const {
    curbside::SaveController::Save(true);
    curbside::SaveController::WaitForPendingWrites();
    auto copy = curbside::SaveController::GetGlobalSave();
    if (!copy) return {};
    const curbside::SavedDataContainer* found = copy->Find(curbside::SaveController::GetHash(name));
    return found && found->json ? *found->json : std::string();
}

}  // namespace economytest
