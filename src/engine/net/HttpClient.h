#pragma once
// HTTPS requests that never hold a frame. Transfers run on one worker thread (libcurl's multi
// interface, several at once); each finished request is handed back on the main thread by
// Pump(), which the services that use the client call every frame. Only https addresses are
// taken, the peer's certificate and name are always verified, a transfer ends after its timeout,
// redirects are not followed and a response body over MAX_RESPONSE_BYTES is refused, so a
// misbehaving server can neither stall the game nor fill its memory.
//
//   engine::HttpClient::Post(url, {{"Authorization", value}}, [](const HttpResult& r) { ... });
//   engine::HttpClient::Pump();  // once per frame, on the main thread

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResult {
    bool transferOk = false;  // false: no answer (connection, TLS, timeout, refused body)
    long status = 0;          // HTTP status when an answer came
    std::string error;        // what went wrong, for the log; empty on a 2xx answer
    std::string body;         // at most MAX_RESPONSE_BYTES
    bool Succeeded() const { return transferOk && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Header = std::pair<std::string, std::string>;
    using Completion = std::function<void(const HttpResult&)>;
    static constexpr std::size_t MAX_RESPONSE_BYTES = 64u << 10;
    static constexpr long DEFAULT_TIMEOUT_MS = 10000;

    enum class Method { Post, Head };
    struct Request {
        Method method = Method::Post;
        std::string url;
        std::vector<Header> headers;
        long timeoutMs = DEFAULT_TIMEOUT_MS;
    };

    // Queues the request; done runs later on the main thread (from Pump), exactly once, unless
    // the client is shut down first. An address that is not https fails at once (still through
    // Pump). Returns the request's number.
    static int Send(Request request, Completion done);
    static int Post(const std::string& url, std::vector<Header> headers, Completion done) {
        Request request;
        request.url = url;
        request.headers = std::move(headers);
        return Send(std::move(request), std::move(done));
    }

    // Runs the completions of finished requests. Main thread only.
    static void Pump();
    static int InFlight();

    // A file of trusted certificates used instead of the system's (a test's own authority).
    static void SetCaFile(std::string path);
    // Sockets the client has opened this run: what shows that a run made no request. A run that
    // opened any says how many in its last lines ("[Http]: N connections opened this run").
    static int SocketsOpened() { return socketsOpened.load(); }

    // Stops the worker, dropping what is in flight; completions are not run.
    static void Shutdown();
    static void ResetStatics();

    // Internal: counted from the worker thread.
    static void CountSocket() { ++socketsOpened; }

private:
    static inline std::atomic<int> socketsOpened{0};
};

}  // namespace engine
