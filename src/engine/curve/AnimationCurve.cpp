/*
 * Stores keys in time order and interpolates between neighbours. The constructor sorts and AddKey
 * inserts in place, and Evaluate's binary search relies on that order. FromJson reads into a
 * temporary list and passes it through the constructor, so keys in a document may come in any
 * order.
 */
#include "engine/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

bool ReadNumber(const nlohmann::json& key, const char* field, bool required, float& out, std::string& error) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (required) error = std::string("missing \"") + field + "\"";
        // An absent optional field succeeds and leaves the value already in the key.
        return !required;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("\"") + field + "\" is not a finite number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadKey(const nlohmann::json& key, Keyframe& out, std::string& error) {
    if (!key.is_object()) {
        error = "a key is not an object";
        return false;
    }
    return ReadNumber(key, "time", true, out.time, error) && ReadNumber(key, "value", true, out.value, error) &&
           ReadNumber(key, "inTangent", false, out.inTangent, error) &&
           ReadNumber(key, "outTangent", false, out.outTangent, error);
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    // The cut comes before the sort, so the order given, not the time, decides which keys stay.
    if (keyframes.size() > MAX_KEYS) keyframes.resize(MAX_KEYS);
    std::stable_sort(keyframes.begin(), keyframes.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    // Two equal times would divide by zero; the slope is then 0.
    float slope = span != 0 ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    if (keyframes.size() >= MAX_KEYS) return;
    // upper_bound places a key after those of equal time, matching the stable sort.
    keyframes.insert(std::upper_bound(keyframes.begin(), keyframes.end(), key, ByTime), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty()) return 0;
    // NaN must be caught here: it compares false with everything, so the search below would return
    // the end.
    if (std::isnan(time) || time <= keyframes.front().time) return keyframes.front().value;
    if (time >= keyframes.back().time) return keyframes.back().value;
    // The checks above leave a time strictly inside the range, so next has a key before it and is
    // not the end. Of several keys at exactly this time, the last becomes the left one.
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), Keyframe{time, 0, 0, 0}, ByTime);
    return EvaluateSegment(*(next - 1), *next, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Decided before the polynomial, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per time unit while s runs from 0 to 1, hence the factor span. From (0, 0) to (2,
    // 4) with both slopes 2, time 1 gives 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 2 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    const nlohmann::json* keys = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) {
            error = "missing \"keys\"";
            return false;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        error = "\"keys\" is not an array";
        return false;
    }
    // Too many keys are an error here, whereas the constructor would shorten the list.
    if (keys->size() > MAX_KEYS) {
        error = "more than " + std::to_string(MAX_KEYS) + " keys";
        return false;
    }
    std::vector<Keyframe> read(keys->size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!ReadKey((*keys)[i], read[i], error)) {
            error = "key " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    out = AnimationCurve(std::move(read));
    return true;
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keyframes)
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", keys}};
}

}  // namespace engine
