#pragma once
// The authored effects, read from content/particles.json: the particle effects (each a template
// of one or more emitters), the ring template and gradient, and the two bounces' curves.
//
//   {"particles": [{"particleName": "Poof", "specialBehaviour": false,
//                   "emitters": [<engine::ParticleSystemSettings>, ...]}],
//    "ring": {"gradient": <engine::Gradient>},
//    "juicyBounce": {"bounceDuration": 0.3, "maxBounceDepth": 1.3,
//                    "bounceScaleX": <curve>, "bounceScaleY": <curve>, "bounceScaleZ": <curve>},
//    "simpleBounce": {"bounceDuration": 0.25, "bounceScaleX": <curve>, ...}}
// The first emitter sits on the effect's root object, the others on child objects.

#include "core/particles/JuicyBounce.h"
#include "core/particles/Particle.h"
#include "core/particles/SimpleBounce.h"
#include "engine/Prefab.h"
#include "engine/particles/Gradient.h"
#include "engine/particles/ParticleSystemSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace curbside {

struct ParticlesSettings {
    static constexpr const char* FILE_NAME = "particles.json";
    static constexpr const char* RING_TEMPLATE_NAME = "Ring Effect";
    static constexpr std::size_t MAX_PARTICLES = 64;
    static constexpr std::size_t MAX_EMITTERS = 8;

    std::vector<Particle> particles;
    engine::Prefab ringEffectPrefab;
    engine::Gradient ringGradient;
    JuicyBounce juicyBounce;  // a configured record to copy
    SimpleBounce simpleBounce;

    // particles.json from the content folder; problems are logged with the path, the field and
    // the reason, and whatever could be read is kept (null only for a missing or unreadable file).
    static std::shared_ptr<ParticlesSettings> Load();
    static std::shared_ptr<ParticlesSettings> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<ParticlesSettings> FromJson(const nlohmann::json& json, std::vector<std::string>& errors);

    // A template whose root carries the first emitter and whose children carry the others.
    static engine::Prefab MakeEffectTemplate(const std::string& name,
                                             std::vector<engine::ParticleSystemSettings> emitters);
    static engine::Prefab MakeRingTemplate();
};

}  // namespace curbside
