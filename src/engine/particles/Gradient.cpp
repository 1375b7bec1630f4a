/*
 * Looks up a colour at a given time by treating rgb and alpha as two independent tracks that share
 * one sampling routine, so they can differ in key count and key times. The constructor sorts both
 * tracks, and Evaluate relies on that order when it searches them. Constant, Between and FromJson
 * all build through that constructor.
 */
#include "engine/particles/Gradient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keys must be sorted by time. Where two keys share a time the value jumps there instead of
// blending, because no t falls strictly between them.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    // Written as a negated comparison so that a NaN time also ends here, with the first key,
    // rather than running through the search.
    if (!(t > keys.front().time)) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        // With keys at 0.2 and 0.6, t = 0.5 gives f = 0.3 / 0.4 = 0.75, three quarters of the way
        // to the later key.
        const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
    return get(keys.back());
}

bool Unit(const nlohmann::json& v) {
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colors(std::move(colorKeys)), alphas(std::move(alphaKeys)) {
    // Stable, so keys with equal times keep the order they were given in, which decides the two
    // sides of a jump.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Constant(const glm::vec4& c) {
    return Gradient({{0, glm::vec3(c)}}, {{0, c.a}});
}

Gradient Gradient::Between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{0, glm::vec3(from)}, {1, glm::vec3(to)}}, {{0, from.a}, {1, to.a}});
}

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 c = Sample(colors, time, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
    const float a = Sample(alphas, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {c, a};
}

bool Gradient::FromJson(const nlohmann::json& json, Gradient& out, std::string& error) {
    if (!json.is_object()) return error = "must be an object", false;
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    // A named local, since cs and as may refer to it for the rest of the function.
    const nlohmann::json empty = nlohmann::json::array();
    const auto& cs = json.contains("colorKeys") ? json["colorKeys"] : empty;
    const auto& as = json.contains("alphaKeys") ? json["alphaKeys"] : empty;
    if (!cs.is_array() || cs.size() > MAX_KEYS) return error = "colorKeys: must be an array of at most 16 keys", false;
    if (!as.is_array() || as.size() > MAX_KEYS) return error = "alphaKeys: must be an array of at most 16 keys", false;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const auto& k = cs[i];
        // A missing time is checked as 0, the same default that is stored below. The checks
        // short-circuit, so the colour is only indexed once it is known to be an array of three.
        const bool ok = k.is_object() && Unit(k.value("time", nlohmann::json(0))) && k.contains("color") &&
                        k["color"].is_array() && k["color"].size() == 3 &&
                        std::all_of(k["color"].begin(), k["color"].end(), Unit);
        if (!ok) return error = "colorKeys[" + std::to_string(i) + "]: needs a time and an [r, g, b] in 0..1", false;
        colorKeys.push_back({k.value("time", 0.0f),
                             {k["color"][0].get<float>(), k["color"][1].get<float>(), k["color"][2].get<float>()}});
    }
    for (std::size_t i = 0; i < as.size(); ++i) {
        const auto& k = as[i];
        const bool ok =
            k.is_object() && Unit(k.value("time", nlohmann::json(0))) && Unit(k.value("alpha", nlohmann::json(1)));
        if (!ok) return error = "alphaKeys[" + std::to_string(i) + "]: needs a time and an alpha in 0..1", false;
        alphaKeys.push_back({k.value("time", 0.0f), k.value("alpha", 1.0f)});
    }
    // Reached only when every key has passed; the earlier returns leave out as it was.
    out = Gradient(std::move(colorKeys), std::move(alphaKeys));
    return true;
}

}  // namespace engine
