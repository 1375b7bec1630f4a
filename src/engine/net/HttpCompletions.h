#pragma once
// What each HTTP back-end keeps of its requests on the main thread: the completion of every
// request in flight, run once when its answer has come (from HttpClient::Pump).

#include "engine/net/HttpClient.h"

#include <deque>
#include <unordered_map>
#include <utility>

namespace engine::http {

struct Finished {
    int id;
    HttpResult result;
};

class Completions {
public:
    void Add(int id, HttpClient::Completion done) { pending.emplace(id, std::move(done)); }
    // Runs the completion of each finished request once, in order; a request dropped meanwhile
    // (Clear) is skipped.
    void Run(std::deque<Finished>& finished) {
        for (Finished& f : finished) {
            auto it = pending.find(f.id);
            if (it == pending.end()) continue;
            HttpClient::Completion done = std::move(it->second);
            pending.erase(it);
            if (done) done(f.result);
        }
    }
    int Count() const { return static_cast<int>(pending.size()); }
    void Clear() { pending.clear(); }

private:
    std::unordered_map<int, HttpClient::Completion> pending;
};

}  // namespace engine::http
