#include "core/save/SaveWriter.h"

#include "engine/Statics.h"
#include "engine/Threads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace curbside {

namespace {

struct Job {
    std::shared_ptr<BaseSaveWrapper> wrapper;
    std::string fileName;
    std::string bytes;
    SaveWriter::Done done;
};

// Owned by a function-local static so that a process leaving main without an explicit wait
// still finishes the write in progress and joins, instead of terminating on a live thread.
struct WriterState {
    std::mutex mutex;
    std::condition_variable wake;  // the worker waits for jobs
    std::condition_variable idle;  // callers wait for the queue to drain
    std::deque<Job> queue;
    // Stays true from taking a job until its done callback has returned, so an empty queue alone
    // does not mean idle.
    bool writing = false;
    bool stopping = false;
    std::thread worker;

    ~WriterState() { Stop(); }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping alone does not end the loop: jobs still queued are written first.
            if (queue.empty()) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            writing = true;
            lock.unlock();
            const bool written = job.wrapper->SaveEncoded(job.bytes, job.fileName);
            // Runs without the lock, so done may call Submit. It must not call WaitIdle, which
            // would wait for this very job.
            if (job.done) job.done(written);
            lock.lock();
            writing = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        // Cleared after the join, or the next worker would exit as soon as its queue was empty.
        std::lock_guard lock(mutex);
        stopping = false;
        idle.notify_all();
    }
};

WriterState& State() {
    static WriterState state;
    return state;
}

}  // namespace

ENGINE_REGISTER_STATICS(SaveWriter);

void SaveWriter::Submit(std::shared_ptr<BaseSaveWrapper> wrapper, std::string fileName, std::string bytes, Done done) {
    if (!wrapper) return;
    if constexpr (!engine::THREADS_AVAILABLE) {
        // One thread: the write happens now, and the frame that asked for it waits for it.
        const bool written = wrapper->SaveEncoded(bytes, fileName);
        if (done) done(written);
        return;
    }
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        auto same = std::find_if(s.queue.begin(), s.queue.end(), [&](const Job& j) { return j.fileName == fileName; });
        Job job{std::move(wrapper), std::move(fileName), std::move(bytes), std::move(done)};
        if (same != s.queue.end())
            *same = std::move(job);
        else
            s.queue.push_back(std::move(job));
        if (!s.worker.joinable()) s.worker = std::thread([&s] { s.Run(); });
    }
    s.wake.notify_one();
}

void SaveWriter::CancelPending(const std::string& fileName) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.queue, [&](const Job& j) { return j.fileName == fileName; });
    // Emptying the queue here may be what WaitIdle waits for. During a write, the worker notifies
    // instead.
    if (s.queue.empty() && !s.writing) s.idle.notify_all();
}

void SaveWriter::WaitIdle() {
    auto& s = State();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&s] { return s.queue.empty() && !s.writing; });
}

bool SaveWriter::IsIdle() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.empty() && !s.writing;
}

void SaveWriter::ResetStatics() {
    State().Stop();
}

}  // namespace curbside
