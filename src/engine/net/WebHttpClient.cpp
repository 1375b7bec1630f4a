// The browser build's HttpClient: the page's Fetch API through Emscripten. The browser runs the
// transfer and checks the peer's certificate; the answer comes back between frames and is handed
// to the caller from Pump, like the desktop worker's. The same rules hold: https only, no header
// that breaks its line, the timeout, no answer body over MAX_RESPONSE_BYTES.
#include "engine/net/HttpClient.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/net/HttpCompletions.h"
#include "engine/net/HttpRequestChecks.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>

namespace engine {

ENGINE_REGISTER_STATICS(HttpClient);

namespace {

using http::Finished;

struct Transfer {
    int id = 0;
    unsigned generation = 0;  // a transfer from before a Shutdown answers into nothing
    std::vector<std::string> headerText;
    std::vector<const char*> headerPointers;
};

http::Completions completions;
std::deque<Finished> finished;
unsigned generation = 1;
int nextId = 1;

void Answer(emscripten_fetch_t* fetch, bool transferOk) {
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    if (transfer->generation == generation) {
        HttpResult result;
        result.status = fetch->status;
        result.transferOk = transferOk || fetch->status != 0;
        if (fetch->numBytes > static_cast<std::uint64_t>(HttpClient::MAX_RESPONSE_BYTES)) {
            result.transferOk = false;
            result.error = "the answer is larger than the client takes";
        } else if (fetch->data && fetch->numBytes > 0) {
            result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        if (!result.transferOk) {
            if (result.error.empty())
                result.error = fetch->statusText[0] ? fetch->statusText : "no answer (network, timeout or refused)";
        } else if (!result.Succeeded()) {
            result.error = "HTTP " + std::to_string(result.status);
        }
        finished.push_back({transfer->id, std::move(result)});
    }
    emscripten_fetch_close(fetch);
}

}  // namespace

int HttpClient::Send(Request request, Completion done) {
    const int id = nextId++;
    completions.Add(id, std::move(done));
    if (std::string refusal = http::RefusalOf(request); !refusal.empty()) {
        finished.push_back({id, HttpResult{false, 0, std::move(refusal), {}}});
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->generation = generation;
    for (const Header& h : request.headers) {
        transfer->headerText.push_back(h.first);
        transfer->headerText.push_back(h.second);
    }
    for (const std::string& text : transfer->headerText) transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == Method::Head ? "HEAD" : "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutMs > 0 ? request.timeoutMs : DEFAULT_TIMEOUT_MS);
    attr.requestHeaders = transfer->headerPointers.data();
    attr.onsuccess = [](emscripten_fetch_t* fetch) { Answer(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { Answer(fetch, false); };
    attr.userData = transfer.release();
    CountSocket();
    emscripten_fetch(&attr, request.url.c_str());
    return id;
}

void HttpClient::Pump() {
    std::deque<Finished> ready;
    ready.swap(finished);
    completions.Run(ready);
}

int HttpClient::InFlight() {
    return completions.Count();
}

void HttpClient::SetCaFile(std::string path) {
    // The browser trusts the authorities it trusts; a page cannot add its own.
    if (!path.empty()) Log::Warning("[Http]: a certificate file ({0}) is not used in the browser", path);
}

void HttpClient::Shutdown() {
    ++generation;  // what is in flight answers into nothing
    completions.Clear();
    finished.clear();
}

void HttpClient::ResetStatics() {
    Shutdown();
    if (socketsOpened > 0) Log::Info("[Http]: {0} connections opened this run", socketsOpened.load());
    socketsOpened = 0;
    nextId = 1;
}

}  // namespace engine
