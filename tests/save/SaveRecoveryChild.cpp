// Opens the save of a folder, writes it twice and ends: the recovery kill test's child. With a
// step number N it kills itself right after the Nth change it makes in the folder, the way a
// kill at that moment would leave it. It prints "step N NAME PATH" for each change, then
// "done COINS" when it ends on its own.
#include "core/save/SaveController.h"
#include "core/save/SaveFileSteps.h"
#include "core/save/SimpleIntSave.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int killAt = std::atoi(argv[2]);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::RuntimeOptions options;
    options.dataFolder = argv[1];
    engine::Runtime runtime(options);
    engine::DataFolder::Set(argv[1]);
    int steps = 0;
    curbside::SaveFileSteps::SetObserver([&steps, killAt](std::string_view step, const std::filesystem::path& path) {
        ++steps;
        std::printf("step %d %.*s %s\n", steps, static_cast<int>(step.size()), step.data(), path.c_str());
        std::fflush(stdout);
        if (steps == killAt) std::raise(SIGKILL);
    });
    curbside::SaveController::Initialise(false, false, -1);
    const int coins = curbside::SaveController::GetSaveObject<curbside::SimpleIntSave>("coins")->value;
    for (int write = 0; write < 2; ++write) {
        curbside::SaveController::Save(true);
        curbside::SaveController::WaitForPendingWrites();
    }
    std::printf("done %d\n", coins);
    std::fflush(stdout);
    return 0;
}
