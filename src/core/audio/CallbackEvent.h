#pragma once
// A list of listeners called in the order they subscribed. A listener may unsubscribe itself
// (or others) while being called.

#include <functional>
#include <utility>
#include <vector>

namespace curbside {

template <typename... Args>
class CallbackEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Subscribe(Listener listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void Unsubscribe(int id) {
        for (auto& [key, listener] : listeners)
            if (key == id) listener = nullptr;
    }
    void Invoke(Args... args) {
        // Listeners added during the call wait for the next one.
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i)
            if (auto listener = listeners[i].second) listener(args...);
        std::erase_if(listeners, [](const auto& entry) { return !entry.second; });
    }
    bool HasListeners() const {
        for (auto& entry : listeners)
            if (entry.second) return true;
        return false;
    }
    void Clear() { listeners.clear(); }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

}  // namespace curbside
