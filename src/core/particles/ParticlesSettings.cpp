/*
 * Turns the JSON file of effects into ready templates and bounce records. LoadFromFile reads and
 * parses the text, FromJson walks the sections, and the small readers below each check one kind of
 * value. Problems are collected as text in a shared error list instead of ending the load, so one
 * bad entry costs only itself, and LoadFromFile logs them all at the end. Templates are closures
 * that own their settings and build fresh objects whenever they are invoked.
 */
#include "core/particles/ParticlesSettings.h"

#include "core/particles/RingEffectBehaviour.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {

// 1048576 bytes, the limit handed to ReadAll.
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

// Stops at the first bad emitter and may leave earlier ones in out, so the caller must discard out
// when this returns false.
bool ReadEmitters(const nlohmann::json& list, const std::string& field,
                  std::vector<engine::ParticleSystemSettings>& out, std::vector<std::string>& errors) {
    if (!list.is_array() || list.empty() || list.size() > ParticlesSettings::MAX_EMITTERS) {
        errors.push_back(field + ": must be an array of 1 to 8 emitters");
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::ParticleSystemSettings settings;
        std::string error;
        if (!engine::ParticleSystemSettings::FromJson(list[i], settings, error)) {
            errors.push_back(field + "[" + std::to_string(i) + "]." + error);
            return false;
        }
        out.push_back(std::move(settings));
    }
    return true;
}

// Adds a particle only when its name and all its emitters are good; otherwise it records the error
// and adds nothing. Repeated names pass here and are turned down later by RegisterParticle.
void ReadParticle(const nlohmann::json& entry, const std::string& field, std::vector<Particle>& out,
                  std::vector<std::string>& errors) {
    if (!entry.is_object() || !entry.contains("particleName") || !entry["particleName"].is_string() ||
        entry["particleName"].get<std::string>().empty()) {
        errors.push_back(field + ".particleName: must be a name");
        return;
    }
    std::vector<engine::ParticleSystemSettings> emitters;
    // A missing list becomes a JSON null, which fails the array check and is reported like any
    // other wrong value.
    if (!ReadEmitters(entry.value("emitters", nlohmann::json()), field + ".emitters", emitters, errors)) return;
    Particle particle;
    particle.particleName = entry["particleName"].get<std::string>();
    particle.specialBehaviour = entry.value("specialBehaviour", false);
    particle.particlePrefab = ParticlesSettings::MakeEffectTemplate(particle.particleName, std::move(emitters));
    out.push_back(std::move(particle));
}

// A missing key counts as success and leaves the curve as it was, so the file need only name the
// curves it changes.
bool ReadCurve(const nlohmann::json& record, const char* key, const std::string& field, engine::AnimationCurve& out,
               std::vector<std::string>& errors) {
    if (!record.contains(key)) return true;
    std::string error;
    if (engine::AnimationCurve::FromJson(record[key], out, error)) return true;
    errors.push_back(field + "." + key + ": " + error);
    return false;
}

// Serves both bounce records. Each value is checked on its own, so a bad duration is reported and
// keeps its default while the depth and curves are still read.
template <typename Bounce>
void ReadBounce(const nlohmann::json& json, const char* key, Bounce& out, std::vector<std::string>& errors) {
    if (!json.contains(key)) return;
    const nlohmann::json& b = json[key];
    const std::string field = key;
    if (!b.is_object()) return errors.push_back(field + ": must be an object");
    // The current value is the fallback, so a missing key passes the check unchanged. Fetching it
    // as JSON lets a wrong type be reported here instead of throwing.
    const auto duration = b.value("bounceDuration", nlohmann::json(out.bounceDuration));
    // The range is open at 0 and closed at 10: 0.3 and 10 are taken, 0 and 12 are refused.
    if (!duration.is_number() || !(duration.get<double>() > 0 && duration.get<double>() <= 10))
        errors.push_back(field + ".bounceDuration: must be a number above 0 and at most 10");
    else
        out.bounceDuration = duration.get<float>();
    // Compiled only for a record that has this member, so the other bounce type can share the
    // function without it.
    if constexpr (requires { out.maxBounceDepth; }) {
        const auto depth = b.value("maxBounceDepth", nlohmann::json(out.maxBounceDepth));
        if (!depth.is_number() || !(depth.get<double>() >= 1 && depth.get<double>() <= 4))
            errors.push_back(field + ".maxBounceDepth: must be a number from 1 to 4");
        else
            out.maxBounceDepth = depth.get<float>();
    }
    ReadCurve(b, "bounceScaleX", field, out.bounceScaleX, errors);
    ReadCurve(b, "bounceScaleY", field, out.bounceScaleY, errors);
    ReadCurve(b, "bounceScaleZ", field, out.bounceScaleZ, errors);
}

}  // namespace

engine::Prefab ParticlesSettings::MakeEffectTemplate(const std::string& name,
                                                     std::vector<engine::ParticleSystemSettings> emitters) {
    // The closure keeps its own name and emitters, so the template does not depend on the settings
    // it was read into.
    return engine::Prefab(name, [name, emitters = std::move(emitters)](engine::Transform* parent) {
        auto* root = engine::GameObject::Create(name, parent);
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            // Three emitters for Poof give a root named Poof with children Poof 1 and Poof 2. Only
            // the root is returned, and the children belong to its hierarchy.
            engine::GameObject* host =
                i == 0 ? root : engine::GameObject::Create(name + " " + std::to_string(i), root->transform());
            host->AddComponent<engine::ParticleSystem>()->settings = emitters[i];
        }
        return root;
    });
}

engine::Prefab ParticlesSettings::MakeRingTemplate() {
    return engine::Prefab(RING_TEMPLATE_NAME, [](engine::Transform* parent) {
        auto* ring = engine::GameObject::Create(RING_TEMPLATE_NAME, parent);
        ring->AddComponent<RingEffectBehaviour>();
        return ring;
    });
}

std::shared_ptr<ParticlesSettings> ParticlesSettings::FromJson(const nlohmann::json& json,
                                                               std::vector<std::string>& errors) {
    auto settings = std::make_shared<ParticlesSettings>();
    // Set before any check, so the ring template is there even when the file's content is
    // rejected.
    settings->ringEffectPrefab = MakeRingTemplate();
    if (!json.is_object()) {
        errors.push_back("the file must hold an object");
        return settings;
    }
    // No particles key means an empty list, which is valid.
    const nlohmann::json list = json.value("particles", nlohmann::json::array());
    // A list of 65 is refused whole, not cut to the first 64.
    if (!list.is_array() || list.size() > MAX_PARTICLES)
        errors.push_back("particles: must be an array of at most 64");
    else
        for (std::size_t i = 0; i < list.size(); ++i)
            ReadParticle(list[i], "particles[" + std::to_string(i) + "]", settings->particles, errors);
    // Without a gradient in the file the ring keeps the default one.
    if (json.contains("ring") && json["ring"].is_object() && json["ring"].contains("gradient")) {
        std::string error;
        if (!engine::Gradient::FromJson(json["ring"]["gradient"], settings->ringGradient, error))
            errors.push_back("ring.gradient." + error);
    }
    ReadBounce(json, "juicyBounce", settings->juicyBounce, errors);
    ReadBounce(json, "simpleBounce", settings->simpleBounce, errors);
    return settings;
}

std::shared_ptr<ParticlesSettings> ParticlesSettings::LoadFromFile(const std::filesystem::path& path) {
    std::string bytes, error;
    if (!engine::Files::ReadAll(path, bytes, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[Particle Controller]: {0}", error);
        return nullptr;
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("[Particle Controller]: {0}: not JSON", path.string());
        return nullptr;
    }
    std::vector<std::string> errors;
    auto settings = FromJson(json, errors);
    // Errors do not void the result: the settings are returned with whatever was read.
    for (const std::string& e : errors) engine::Log::Error("[Particle Controller]: {0}: {1}", path.string(), e);
    return settings;
}

std::shared_ptr<ParticlesSettings> ParticlesSettings::Load() {
    return LoadFromFile(engine::ContentFolder::Path() / FILE_NAME);
}

}  // namespace curbside
