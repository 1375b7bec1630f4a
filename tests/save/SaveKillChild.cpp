// Saves in a loop until it is killed: the kill test's child. Before each save it prints
// "begin N", after the write has reached the disk "end N". The payload's length follows N, so
// a torn or mixed file cannot pass for a whole one.
#include "core/save/SaveController.h"
#include "core/save/SimpleIntSave.h"
#include "core/save/SimpleStringSave.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::RuntimeOptions options;
    options.dataFolder = argv[1];
    engine::Runtime runtime(options);
    engine::DataFolder::Set(argv[1]);
    curbside::SaveController::Initialise(false, false, -1);
    auto* counter = curbside::SaveController::GetSaveObject<curbside::SimpleIntSave>("counter");
    auto* payload = curbside::SaveController::GetSaveObject<curbside::SimpleStringSave>("payload");
    for (int n = counter->value + 1;; ++n) {
        counter->value = n;
        payload->value.assign(static_cast<std::size_t>(n * 7919 % 40000), static_cast<char>('a' + n % 26));
        std::printf("begin %d\n", n);
        std::fflush(stdout);
        curbside::SaveController::MarkAsSaveIsRequired();
        curbside::SaveController::Save(false);
        curbside::SaveController::WaitForPendingWrites();
        std::printf("end %d\n", n);
        std::fflush(stdout);
    }
}
