// The engine's keyframed curve: Hermite segments, clamping, steps and JSON reading.

#include "engine/curve/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace tweentest {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Cubic Hermite on one segment, in double precision.
double Hermite(const Keyframe& a, const Keyframe& b, double t) {
    // The keys must have different times, since the span is a divisor. The time is turned into a
    // fraction of the span because the four basis weights are defined on 0 to 1.
    double span = b.time - a.time;
    double s = (t - a.time) / span;
    double h00 = 2 * s * s * s - 3 * s * s + 1;
    double h10 = s * s * s - 2 * s * s + s;
    double h01 = -2 * s * s * s + 3 * s * s;
    double h11 = s * s * s - s * s;
    // Tangents are slopes per unit of time, so they are scaled by the span before they are
    // weighted. With k0 and k1 from the first test at t = 0.5 the weights are 0.5, 0.125, 0.5 and
    // -0.125, and the sum is 0 + 0.25 + 0.5 + 0.125 = 0.875.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

TEST(AnimationCurve, FollowsTheHermiteSegmentBetweenEachPairOfKeys) {
    // The two segments have different lengths, 1 and 2, so a tangent that is not scaled by its
    // span fails on the second one.
    Keyframe k0{0, 0, 0, 2}, k1{1, 1, -1, 0.5f}, k2{3, -2, 1, 0};
    AnimationCurve curve({k2, k0, k1});  // out of order on purpose
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0);
    for (double t : {0.1, 0.5, 0.9}) EXPECT_NEAR(curve.Evaluate(static_cast<float>(t)), Hermite(k0, k1, t), 1e-5) << t;
    for (double t : {1.2, 2.0, 2.9}) EXPECT_NEAR(curve.Evaluate(static_cast<float>(t)), Hermite(k1, k2, t), 1e-5) << t;
    // At a key one value weight is 1 and the other weights are 0, so the tangents drop out and the
    // key's own value has to come back from either side.
    for (const Keyframe& k : {k0, k1, k2}) EXPECT_FLOAT_EQ(curve.Evaluate(k.time), k.value);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1, 3, 2, 5);
    struct Case {
        float time;
        float value;
    };
    // The line runs from value 3 at time 1 to value 5 at time 2, so 1.5 gives 4. NaN compares
    // false with any key time, and the expected result for it is the first key's value rather than
    // NaN.
    for (Case c : {Case{-10, 3}, Case{1, 3}, Case{1.5f, 4}, Case{2, 5}, Case{99, 5},
                   Case{std::numeric_limits<float>::quiet_NaN(), 3}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
}

// An empty curve evaluates to 0, and a single key gives its value at a time before it as well. An
// infinite outgoing tangent makes a step: the left value holds right up to the next key's time,
// where the new value takes over.
TEST(AnimationCurve, EdgeShapes) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(0.5f), 7.0f);
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 4, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 4.0f);
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_LT(flat.Evaluate(0.1f), 0.1f);  // starts slow
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    // The key goes between two existing ones, so if it were simply appended index 1 would still
    // hold the end key with value 2. The line gave 1 at time 1 before the insertion, and
    // afterwards the curve has to pass through 5.
    curve.AddKey({1, 5, 0, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
}

TEST(AnimationCurve, JsonRoundTrips) {
    AnimationCurve curve({{0, 0, 0, 1.5f}, {0.5f, 2, -1, -1}, {1, 1, 0.25f, 0}});
    AnimationCurve read;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson(curve.ToJson(), read, error)) << error;
    ASSERT_EQ(read.length(), 3);
    for (float t : {0.1f, 0.4f, 0.7f}) EXPECT_FLOAT_EQ(read.Evaluate(t), curve.Evaluate(t));
    // A bare array of keys is accepted as well as an object with a "keys" member, and a key may
    // leave out its tangents.
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": 0, "value": 1}])"), read, error));
    EXPECT_EQ(read.keys()[0].inTangent, 0);
}

// One document that parses as JSON but is not a valid curve, with a fragment that the error
// message must contain. Matching a fragment leaves the rest of the wording free to change.
struct BadCurve {
    const char* json;
    const char* errorPart;
};

class BadCurveTest : public ::testing::TestWithParam<BadCurve> {};

TEST_P(BadCurveTest, IsRefusedWithTheReasonAndLeavesTheOutputAlone) {
    // The output starts as a level line at 9, so a reader that wrote keys into it before finding
    // the error would change the value checked at the end.
    AnimationCurve out = AnimationCurve::Linear(0, 9, 1, 9);
    std::string error;
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(GetParam().json), out, error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    EXPECT_FLOAT_EQ(out.Evaluate(0.5f), 9.0f);
}

INSTANTIATE_TEST_SUITE_P(Documents, BadCurveTest,
                         ::testing::Values(BadCurve{R"({"nokeys": []})", "missing \"keys\""},
                                           BadCurve{R"({"keys": 3})", "not an array"},
                                           BadCurve{R"({"keys": [{"value": 1}]})", "key 0: missing \"time\""},
                                           BadCurve{R"({"keys": [{"time": 0, "value": "x"}]})", "\"value\" is not"},
                                           BadCurve{R"({"keys": [{"time": 0, "value": 0}, 7]})", "key 1"},
                                           BadCurve{R"("curve")", "not an array"}));

TEST(AnimationCurve, RefusesMoreKeysThanItsCap) {
    nlohmann::json keys = nlohmann::json::array();
    // The inclusive bound makes one key more than the cap. The times rise by one each, so the keys
    // are in order and distinct and the count is what the reader has to object to.
    for (std::size_t i = 0; i <= AnimationCurve::MAX_KEYS; ++i) keys.push_back({{"time", i}, {"value", 0}});
    AnimationCurve out;
    std::string error;
    EXPECT_FALSE(AnimationCurve::FromJson(keys, out, error));
    EXPECT_NE(error.find("more than"), std::string::npos);
}

}  // namespace
}  // namespace tweentest
