#pragma once
// The one worker thread that writes save files. Jobs carry bytes encoded on the main thread, so
// the worker never touches live game objects. (A build without threads, the browser page, writes
// each job at once, on the caller's thread.) One write runs at a time; a job for a file that
// already has one waiting replaces it (both are whole snapshots, the newer one wins), and is
// written after the write in progress. A job's done callback runs on the worker once its write
// has finished, with whether it succeeded.

#include "core/save/BaseSaveWrapper.h"

#include <functional>
#include <memory>
#include <string>

namespace curbside {

class SaveWriter {
public:
    using Done = std::function<void(bool written)>;
    static void Submit(std::shared_ptr<BaseSaveWrapper> wrapper, std::string fileName, std::string bytes,
                       Done done = {});
    // Drops a job for that file that has not started yet.
    static void CancelPending(const std::string& fileName);
    // Blocks until no job is waiting or running.
    static void WaitIdle();
    static bool IsIdle();
    // Finishes what is queued, then stops and joins the worker.
    static void ResetStatics();
};

}  // namespace curbside
