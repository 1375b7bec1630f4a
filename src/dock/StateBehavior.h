#pragma once
// Base of the states that drive one object of type T (a component: Position reads its
// transform). The target must outlive the state; a machine's states live on the target's own
// object, which keeps that true.

#include "core/tween/Callbacks.h"
#include "dock/IStateBehavior.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace curbside {

template <typename T>
class StateBehavior : public IStateBehavior {
public:
    explicit StateBehavior(T* target) : target(target) {}

    T* Target() const { return target; }
    // The target's world position; the origin when there is no target.
    glm::vec3 Position() const { return target ? target->transform()->position() : glm::vec3(0.0f); }

    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override {}

    int SubscribeOnFinish(SimpleCallback callback) override {
        onFinished.push_back({nextSubscription, std::move(callback)});
        return nextSubscription++;
    }
    void UnsubscribeFromFinish(int subscription) override {
        std::erase_if(onFinished, [subscription](const Listener& l) { return l.id == subscription; });
    }

    // Tells the listeners that the state is done. A listener may switch the machine, which
    // unsubscribes it, or subscribe others: those added during the call first hear the next
    // finish, and one removed during the call is not called any more.
    void InvokeOnFinished() {
        const std::vector<Listener> listeners = onFinished;
        for (const Listener& listener : listeners) {
            if (IsSubscribed(listener.id) && listener.callback) listener.callback();
        }
    }

private:
    struct Listener {
        int id;
        SimpleCallback callback;
    };

    bool IsSubscribed(int id) const {
        return std::any_of(onFinished.begin(), onFinished.end(), [id](const Listener& l) { return l.id == id; });
    }

    T* target;
    std::vector<Listener> onFinished;
    int nextSubscription = 1;
};

}  // namespace curbside
