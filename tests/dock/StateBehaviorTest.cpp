/*
 * Checks the common base of the states: where it places its target, and how it tells listeners
 * that it has finished. The position follows the target as it moves. Listeners are called in
 * subscription order and removed by the id they were given, and the finish can be reported more
 * than once. All cases but the first run without an engine runtime, since a state may exist
 * without a target.
 */
#include "dock/StateBehavior.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curbside {
namespace {

class Driven : public engine::Component {};

// Adds nothing but the inherited constructors, so the tests see the base's own behaviour.
class FinishingState : public StateBehavior<Driven> {
public:
    using StateBehavior::StateBehavior;
};

TEST(StateBehaviorTest, PositionIsTheTargetsWorldPosition) {
    engine::Runtime runtime;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({0.5f, 0.0f, -1.0f});
    FinishingState state(child->AddComponent<Driven>());

    EXPECT_EQ(state.Target(), child->GetComponent<Driven>());
    // The child's local offset is added to the parent's position: 1 + 0.5, 2 + 0 and 3 - 1.
    EXPECT_EQ(state.Position(), glm::vec3(1.5f, 2.0f, 2.0f));
    parent->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(state.Position(), glm::vec3(0.5f, 0.0f, -1.0f));
}

TEST(StateBehaviorTest, PositionWithoutATargetIsTheOrigin) {
    FinishingState state(nullptr);
    EXPECT_EQ(state.Position(), glm::vec3(0.0f));
}

TEST(StateBehaviorTest, FinishCallsTheSubscribedInSubscriptionOrderEachTime) {
    FinishingState state(nullptr);
    std::vector<std::string> heard;
    int first = state.SubscribeOnFinish([&] { heard.push_back("first"); });
    int second = state.SubscribeOnFinish([&] { heard.push_back("second"); });
    EXPECT_NE(first, second);
    state.InvokeOnFinished();
    state.InvokeOnFinished();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST(StateBehaviorTest, UnsubscribedListenersAreNotCalledAndUnknownIdsAreIgnored) {
    FinishingState state(nullptr);
    std::vector<std::string> heard;
    int first = state.SubscribeOnFinish([&] { heard.push_back("first"); });
    state.SubscribeOnFinish([&] { heard.push_back("second"); });
    state.UnsubscribeFromFinish(first);
    // Removing the same id again, or an id that was not handed out, must leave the other listener
    // in place.
    state.UnsubscribeFromFinish(first);
    state.UnsubscribeFromFinish(12345);
    state.InvokeOnFinished();
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

TEST(StateBehaviorTest, ChangesMadeByAListenerDuringTheFinishApplyFromTheNextFinishOn) {
    FinishingState state(nullptr);
    std::vector<std::string> heard;
    int second = 0;
    // The variable second is captured by reference, because its id is known only after the
    // subscription below. The removal already works within the running finish, so that listener is
    // not heard at all, while an addition waits for the next finish. Each finish adds another
    // "late", yet the second one hears only the first of them.
    state.SubscribeOnFinish([&] {
        heard.push_back("first");
        state.UnsubscribeFromFinish(second);
        state.SubscribeOnFinish([&] { heard.push_back("late"); });
    });
    second = state.SubscribeOnFinish([&] { heard.push_back("second"); });
    state.InvokeOnFinished();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    heard.clear();
    state.InvokeOnFinished();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST(StateBehaviorTest, AnEmptyCallbackIsSkipped) {
    FinishingState state(nullptr);
    int calls = 0;
    // An empty callback cannot be called, so the finish has to pass over it and still reach the
    // next listener.
    state.SubscribeOnFinish({});
    state.SubscribeOnFinish([&] { ++calls; });
    state.InvokeOnFinished();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace curbside
