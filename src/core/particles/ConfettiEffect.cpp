#include "core/particles/ConfettiEffect.h"

#include "core/particles/ParticlesController.h"
#include "engine/GameObject.h"

namespace curbside {

namespace {
void Collect(engine::GameObject* object, std::vector<engine::ParticleSystem*>& out) {
    for (const auto& component : object->Components())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(component.get())) out.push_back(system);
    for (engine::Transform* child : object->transform()->Children()) Collect(child->gameObject(), out);
}
}  // namespace

std::vector<engine::ParticleSystem*> ConfettiEffect::Emitters(const ParticleCase& burst) {
    std::vector<engine::ParticleSystem*> emitters;
    if (engine::GameObject* object = burst.gameObject()) Collect(object, emitters);
    return emitters;
}

std::shared_ptr<ParticleCase> ConfettiEffect::Play(const glm::vec3& position, const std::vector<glm::vec4>& colours) {
    static const int HASH = ParticlesController::GetHash(PARTICLE_NAME);
    std::shared_ptr<ParticleCase> burst = ParticlesController::PlayParticle(HASH);
    if (!burst) return nullptr;
    // The first pieces come out as it starts playing, where the pool left it and in the last
    // colours: taken back, and thrown again from here in these.
    burst->Stop();
    burst->SetPosition(position);
    if (!colours.empty()) {
        std::size_t next = 0;
        for (engine::ParticleSystem* emitter : Emitters(*burst)) {
            const glm::vec4& colour = colours[next++ % colours.size()];
            emitter->settings.startColor = {colour.r, colour.g, colour.b, emitter->settings.startColor.a};
        }
    }
    burst->Play();
    return burst;
}

}  // namespace curbside
