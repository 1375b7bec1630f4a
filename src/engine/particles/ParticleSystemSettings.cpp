/*
 * Turns a JSON object into particle settings, stopping at the first problem. FromJson fills a
 * local copy that starts from the defaults, with a Reader doing the type and range checks field by
 * field. The Reader and its caller share one error string, and a non-empty string makes later
 * reads do nothing, so the calls can follow one another without a check after each. Only a
 * complete, valid result is moved to the caller.
 */
#include "engine/particles/ParticleSystemSettings.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

namespace {

using nlohmann::json;

// Holds references, so both the JSON object and the error string must outlive it.
class Reader {
public:
    Reader(const json& object, std::string& error) : object(object), error(error) {}

    // False after any failure as well as for an absent key; in both cases the field keeps its
    // present value.
    bool Has(const char* key) const { return error.empty() && object.contains(key); }
    void Fail(const std::string& key, const std::string& reason) {
        // The first message stays; later failures do not overwrite it.
        if (error.empty()) error = key + ": " + reason;
    }
    template <typename T>
    void Number(const char* key, T& out, double min, double max) {
        if (!Has(key)) return;
        const json& v = object[key];
        // The range test is negated so that NaN is refused too. The check is made on the double,
        // before the conversion below, where an integer field loses its fraction: 2.7 is stored as
        // 2.
        if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max))
            return Fail(key, "must be a number from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<T>(v.get<double>());
    }
    void Bool(const char* key, bool& out) {
        if (!Has(key)) return;
        if (!object[key].is_boolean()) return Fail(key, "must be true or false");
        out = object[key].get<bool>();
    }
    template <int N>
    void Vector(const char* key, glm::vec<N, float>& out, double min, double max) {
        if (!Has(key)) return;
        const json& v = object[key];
        // The size is settled before the loop indexes any element, and out is written only once
        // all N have passed.
        bool ok = v.is_array() && v.size() == N;
        for (int i = 0; ok && i < N; ++i)
            ok = v[i].is_number() && v[i].get<double>() >= min && v[i].get<double>() <= max;
        if (!ok)
            return Fail(key, "must be " + std::to_string(N) + " numbers from " + std::to_string(min) + " to " +
                                 std::to_string(max));
        for (int i = 0; i < N; ++i) out[i] = v[i].get<float>();
    }
    // A [min, max] pair with min <= max.
    void Range(const char* key, glm::vec2& out, double min, double max) {
        // Starting from the current value means an absent key leaves the pair unchanged. The copy
        // also keeps a reversed pair such as [2, 1] from reaching out.
        glm::vec2 value = out;
        Vector<2>(key, value, min, max);
        if (!error.empty()) return;
        if (value.x > value.y) return Fail(key, "the first number must not be above the second");
        out = value;
    }

private:
    const json& object;
    std::string& error;
};

void ReadBursts(const json& bursts, std::vector<ParticleBurst>& out, Reader& r, std::string& error) {
    if (!bursts.is_array() || bursts.size() > ParticleSystemSettings::MAX_BURSTS)
        return r.Fail("bursts", "must be an array of at most 32 bursts");
    for (std::size_t i = 0; i < bursts.size() && error.empty(); ++i) {
        ParticleBurst burst;
        // Each burst has its own error string, so a bad count in the third one is reported as
        // "bursts[2]: count: ..." with its place in front.
        std::string inner;
        Reader br(bursts[i], inner);
        // Setting the error first makes both reads below do nothing for an entry that is not an
        // object.
        if (!bursts[i].is_object()) inner = "must be an object";
        br.Number("time", burst.time, 0, 60);
        br.Number("count", burst.count, 0, ParticleSystemSettings::MAX_PARTICLES_LIMIT);
        if (!inner.empty()) return r.Fail("bursts[" + std::to_string(i) + "]", inner);
        out.push_back(burst);
    }
}

}  // namespace

bool ParticleSystemSettings::FromJson(const nlohmann::json& json, ParticleSystemSettings& out, std::string& error) {
    // A message left by an earlier call would make the Reader skip every field.
    error.clear();
    if (!json.is_object()) return error = "must be an object", false;
    ParticleSystemSettings s;
    Reader r(json, error);
    r.Number("duration", s.duration, 0.01, 60);
    r.Bool("looping", s.looping);
    r.Bool("playOnAwake", s.playOnAwake);
    r.Number("maxParticles", s.maxParticles, 1, MAX_PARTICLES_LIMIT);
    r.Bool("worldSpace", s.worldSpace);
    r.Range("startLifetime", s.startLifetime, 0.01, 60);
    r.Range("startSpeed", s.startSpeed, 0, 1000);
    r.Range("startSize", s.startSize, 0, 100);
    r.Vector<4>("startColor", s.startColor, 0, 1);
    r.Vector<3>("direction", s.direction, -1, 1);
    r.Number("spreadAngle", s.spreadAngle, 0, 180);
    r.Number("shapeRadius", s.shapeRadius, 0, 100);
    r.Vector<3>("gravity", s.gravity, -1000, 1000);
    r.Number("drag", s.drag, 0, 100);
    r.Number("rateOverTime", s.rateOverTime, 0, 10000);
    if (r.Has("bursts")) ReadBursts(json["bursts"], s.bursts, r, error);
    // Receives the nested parser's message, which is then prefixed with the field's name. One
    // string serves both, since a failed curve makes Has false for the gradient.
    std::string inner;
    if (r.Has("sizeOverLifetime") && !AnimationCurve::FromJson(json["sizeOverLifetime"], s.sizeOverLifetime, inner))
        r.Fail("sizeOverLifetime", inner);
    if (r.Has("colorOverLifetime") && !Gradient::FromJson(json["colorOverLifetime"], s.colorOverLifetime, inner))
        r.Fail("colorOverLifetime", inner);
    if (!error.empty()) return false;
    // The per-component range admits [0, 0, 0], which has no direction to normalise. Other vectors
    // are stored at unit length, so [0, 1, 1] becomes about [0, 0.71, 0.71].
    if (glm::length(s.direction) < 1e-4f) return error = "direction: must not be zero", false;
    s.direction = glm::normalize(s.direction);
    out = std::move(s);
    return true;
}

}  // namespace engine
