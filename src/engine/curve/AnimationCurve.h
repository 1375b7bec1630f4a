#pragma once
// A keyframed float curve: cubic Hermite segments between keys, each key with its own in and out
// slope (value units per time unit). Outside the key range the curve holds the first or last
// key's value. An infinite slope on either side of a segment makes it a step that holds the
// left key's value.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    static constexpr std::size_t MAX_KEYS = 1024;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time, equal times keep their order

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat slopes at both ends: a smooth S between the two keys.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys; a NaN time reads as the first key.
    float Evaluate(float time) const;
    // Evaluate, or whenEmpty for a curve without keys (an authored curve left blank).
    float EvaluateOr(float time, float whenEmpty) const { return keyframes.empty() ? whenEmpty : Evaluate(time); }
    void AddKey(const Keyframe& key);  // keeps time order; ignored past MAX_KEYS
    const std::vector<Keyframe>& keys() const { return keyframes; }
    int length() const { return static_cast<int>(keyframes.size()); }

    // Reads {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} (or the bare array);
    // missing tangents are 0. On a bad document returns false, leaves out untouched and says
    // which field is wrong in error.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);
    nlohmann::json ToJson() const;

private:
    static float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time);

    std::vector<Keyframe> keyframes;
};

}  // namespace engine
