/*
 * Sends HTTPS requests on one background thread that drives a libcurl multi handle, and delivers
 * the results on the thread that calls Pump. Send files the completion under a new id and queues a
 * Transfer; the worker thread runs it and queues a Finished, which Pump collects and passes to the
 * completions. The two queues and the stop flag are shared between the threads under the Worker's
 * mutex. The file-level variables are used without a lock, so the public calls that touch them
 * belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/net/HttpCompletions.h"
#include "engine/net/HttpRequestChecks.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine {

ENGINE_REGISTER_STATICS(HttpClient);

namespace {

// libcurl keeps raw pointers to this object and its errorBuffer, so it lives on the heap and must
// stay in place until its easy handle is cleaned up. It has its own caFile so that the worker
// thread does not read the global one.
struct Transfer {
    int id = 0;
    HttpClient::Request request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    std::string caFile;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

using http::Finished;

// Called by libcurl for each piece of the body. The flag lets Complete tell this refusal from
// other write errors; a body of exactly the limit still passes.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > HttpClient::MAX_RESPONSE_BYTES) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Stands in for libcurl's own socket call in order to count connections. It runs on the worker
// thread, and a connection that libcurl reuses is not counted again.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address) {
    HttpClient::CountSocket();
    return ::socket(address->family, address->socktype, address->protocol);
}

class Worker {
public:
    Worker() {
        // A new Worker can follow a Shutdown, but libcurl's global setup is to run once per
        // process.
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        // Started last, since Run uses multi at once.
        thread = std::thread([this] { Run(); });
    }
    // The join must come before running is touched, as that list belongs to the worker thread
    // until then. The easy handles have to leave the multi handle before it is cleaned up.
    // Unfinished transfers end here without a result.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& transfer : running) Release(*transfer);
        curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }
    void Finish(Finished finished) {
        std::lock_guard lock(mutex);
        done.push_back(std::move(finished));
    }
    // Empties the queue in one swap, so the lock is not held while completions run.
    std::deque<Finished> TakeDone() {
        std::lock_guard lock(mutex);
        std::deque<Finished> out;
        out.swap(done);
        return out;
    }

private:
    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> added;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                added.swap(incoming);
            }
            // Done outside the lock: Start may call Finish, which takes the same non-recursive
            // mutex and would deadlock.
            for (auto& transfer : added) Start(std::move(transfer));
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                // Complete frees the easy handle, after which the message is no longer valid, so
                // both fields are passed by value and message is not used again.
                Complete(message->easy_handle, message->data.result);
            }
            // Sleeps until there is network activity, a wakeup or 250 ms have passed. A wakeup
            // sent just before the poll is not lost: it makes the poll return at once.
            curl_multi_poll(multi, nullptr, 0, 250, nullptr);
        }
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        Transfer& t = *transfer;
        t.easy = curl_easy_init();
        if (!t.easy) {
            Finish({t.id, HttpResult{false, 0, "the transfer could not be created", {}}});
            return;
        }
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
        // A redirect is not followed; it comes back as the answer, with its own status.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Shutting down does not wait for a name lookup still running.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.request.timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.request.timeoutMs);
        // Stops an answer whose announced size is too large; WriteBody counts what really arrives,
        // for answers that announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::MAX_RESPONSE_BYTES));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (t.request.method == HttpClient::Method::Head) {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // An explicit empty body of size 0; without it libcurl would try to read the POST data
            // through its read callback.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
        }
        for (const auto& [name, value] : t.request.headers) {
            // "Name;" is how libcurl sends a header whose value is empty.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // libcurl copies the line, so the temporary may go, but the list itself must live as
            // long as the transfer.
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_multi_add_handle(multi, e);
        running.push_back(std::move(transfer));
    }

    void Complete(CURL* easy, CURLcode code) {
        auto it = std::find_if(running.begin(), running.end(), [easy](const auto& t) { return t->easy == easy; });
        if (it == running.end()) return;
        Transfer& t = **it;
        HttpResult result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        // Tested before the general failure, because WriteBody's refusal arrives as a plain write
        // error that would not name the limit.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "the response is larger than " + std::to_string(HttpClient::MAX_RESPONSE_BYTES) + " bytes";
        } else if (code != CURLE_OK) {
            result.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
        } else {
            // Any complete answer counts as a good transfer; one with a failing status keeps its
            // body and gets an error text as well.
            result.transferOk = true;
            result.body = std::move(t.body);
            if (!result.Succeeded()) result.error = "HTTP/1.1 " + std::to_string(result.status);
        }
        Finish({t.id, std::move(result)});
        Release(t);
        running.erase(it);
    }

    // The header list is freed after the easy handle that points to it. Both pointers are cleared,
    // so a second call does nothing.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    bool stopping = false;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::deque<Finished> done;
    std::vector<std::unique_ptr<Transfer>> running;  // worker thread only
};

std::unique_ptr<Worker> worker;
std::string caFile;
http::Completions completions;
// Refusals wait here for the next Pump, so the caller has the id from Send before hearing of the
// result.
std::deque<Finished> refusedAtOnce;
int nextId = 1;

}  // namespace

int HttpClient::Send(Request request, Completion done) {
    const int id = nextId++;
    completions.Add(id, std::move(done));
    if (std::string refusal = http::RefusalOf(request); !refusal.empty()) {
        refusedAtOnce.push_back({id, HttpResult{false, 0, std::move(refusal), {}}});
        return id;
    }
    if (!worker) worker = std::make_unique<Worker>();
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    // Copied per request: a later SetCaFile affects only requests sent after it.
    transfer->caFile = caFile;
    worker->Add(std::move(transfer));
    return id;
}

void HttpClient::Pump() {
    std::deque<Finished> finished;
    // Swapped into a local first, so a completion that calls Send and is refused adds to the next
    // Pump's batch, not to the one being run.
    finished.swap(refusedAtOnce);
    if (worker) {
        std::deque<Finished> fromWorker = worker->TakeDone();
        for (auto& f : fromWorker) finished.push_back(std::move(f));
    }
    completions.Run(finished);
}

int HttpClient::InFlight() {
    return completions.Count();
}

void HttpClient::SetCaFile(std::string path) {
    caFile = std::move(path);
}

void HttpClient::Shutdown() {
    // The worker goes first, so its thread has ended before the rest is cleared; results Pump had
    // not yet taken go with it. A later Send starts a new worker.
    worker.reset();
    completions.Clear();
    refusedAtOnce.clear();
}

void HttpClient::ResetStatics() {
    // With the worker thread joined, the socket count can no longer change before it is logged and
    // reset.
    Shutdown();
    // What shows, at the end of a run, whether it reached the network at all.
    if (socketsOpened > 0) Log::Info("[Http]: {0} connections opened this run", socketsOpened.load());
    socketsOpened = 0;
    caFile.clear();
    nextId = 1;
}

}  // namespace engine
