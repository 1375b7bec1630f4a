/*
 * Advances particles in time steps and adds new ones from bursts and a steady rate. Update hands
 * the frame time to Simulate, which first ages and moves the living in StepParticles and then lets
 * StepEmission decide how many to Emit; Emit calls Spawn up to the particle limit. Two flags carry
 * the state: emitting means the cycle still produces particles, while playing lasts until the ones
 * in flight are gone too. The shared active list is maintained by OnEnable and OnDisable.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_STATICS(ParticleSystem);

// Restarting the counter gives systems created afterwards the same seeds in the same order of
// creation, so their random draws repeat.
void ParticleSystem::ResetStatics() {
    active.clear();
    seedCounter = 1;
}

// Multiplying scatters consecutive counter values, with unsigned wrap-around. The remainder plus
// one lies in 1..2147483646, the range of valid non-zero states of minstd_rand; counter 1 gives
// 506952116.
std::uint32_t ParticleSystem::NextSeed() {
    return seedCounter++ * 2654435761u % 2147483646u + 1;
}

namespace {

// Depth first: an object's own systems come before those of its children.
template <typename Call>
void VisitTree(GameObject* object, Call& call) {
    for (const auto& c : object->Components())
        if (auto* s = dynamic_cast<ParticleSystem*>(c.get())) call(s);
    for (Transform* child : object->transform()->Children()) VisitTree(child->gameObject(), call);
}

}  // namespace

template <typename Call>
void ParticleSystem::ForEachInTree(bool withChildren, Call call) {
    if (!withChildren || !gameObject()) return call(this);
    VisitTree(gameObject(), call);
}

// The walk covers the whole tree, but once one system has answered true, call is not made again.
template <typename Call>
bool ParticleSystem::AnyInTree(bool withChildren, Call call) const {
    bool any = false;
    auto visit = [&](ParticleSystem* s) { any = any || call(s); };
    if (!withChildren || !gameObject()) return call(const_cast<ParticleSystem*>(this));
    VisitTree(gameObject(), visit);
    return any;
}

// A system that has stopped emitting but still has particles in flight restarts its cycle here and
// keeps those particles.
void ParticleSystem::PlaySelf() {
    if (playing && emitting) return;
    particles.reserve(
        static_cast<std::size_t>(std::clamp(settings.maxParticles, 1, ParticleSystemSettings::MAX_PARTICLES_LIMIT)));
    // StepEmission indexes burstDone by burst, so it must have one entry per burst before the call
    // below.
    burstDone.assign(settings.bursts.size(), 0);
    cycleTime = 0;
    emissionCarry = 0;
    playing = true;
    emitting = true;
    StepEmission(0);  // bursts at time 0 come out at once
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem* s) { s->PlaySelf(); });
}

// Without clear, playing stays set while particles remain, and Simulate drops it when the last one
// dies.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachInTree(withChildren, [clear](ParticleSystem* s) {
        s->emitting = false;
        if (clear) s->particles.clear();
        if (s->particles.empty()) s->playing = false;
    });
}

// A system that is still emitting keeps its place in the cycle and goes on producing particles.
void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem* s) {
        s->particles.clear();
        if (!s->emitting) s->playing = false;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    return AnyInTree(withChildren, [](ParticleSystem* s) { return s->emitting || !s->particles.empty(); });
}

float ParticleSystem::Draw(glm::vec2 range) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return range.x + (range.y - range.x) * d(random);
}

glm::vec3 ParticleSystem::ConeDirection() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    const float cosMax = std::cos(glm::radians(std::clamp(settings.spreadAngle, 0.0f, 180.0f)));
    // Drawing the cosine uniformly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding them at the axis. At a spread of 60 degrees cosMax is 0.5, so a draw of
    // 0.5 gives 0.75, about 41 degrees; at 180 the cosine covers 1 to -1, the full sphere.
    const float cosTheta = 1.0f - d(random) * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = d(random) * glm::two_pi<float>();
    const glm::vec3 axis =
        glm::length(settings.direction) > 1e-4f ? glm::normalize(settings.direction) : glm::vec3(0, 1, 0);
    // A helper nearly parallel to the axis would make the cross product vanish and its
    // normalisation meaningless, so a steep axis uses x instead of y.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleSystem::Spawn() {
    Particle p;
    glm::vec3 dir = ConeDirection();
    glm::vec3 offset{0.0f};
    if (settings.shapeRadius > 0) {
        std::uniform_real_distribution<float> d(-1.0f, 1.0f);
        // Draws points in a cube until one lies in the unit sphere, which fills the sphere evenly;
        // about half of the tries are accepted.
        do offset = {d(random), d(random), d(random)};
        while (glm::dot(offset, offset) > 1.0f);
        offset *= settings.shapeRadius;
    }
    // World-space particles take the transform once, at birth. Otherwise position and velocity
    // stay in the system's own space, gravity acts along its axes, and WorldPosition converts when
    // asked.
    if (settings.worldSpace && transform()) {
        dir = transform()->TransformDirection(dir);
        p.position = transform()->TransformPoint(offset);
    } else {
        p.position = offset;
    }
    p.velocity = dir * Draw(settings.startSpeed);
    // The floor keeps the lifetime above zero, as StepParticles divides by it.
    p.lifetime = std::max(Draw(settings.startLifetime), 0.001f);
    p.startSize = p.size = Draw(settings.startSize);
    p.startColor = p.color = settings.startColor;
    particles.push_back(p);
}

// Particles over the limit are dropped, not saved for a later step. A negative count emits none.
void ParticleSystem::Emit(int count) {
    const int limit = std::clamp(settings.maxParticles, 1, ParticleSystemSettings::MAX_PARTICLES_LIMIT);
    for (int i = 0; i < count && particleCount() < limit; ++i) Spawn();
}

void ParticleSystem::StepParticles(float dt) {
    const bool sized = settings.sizeOverLifetime.length() > 0;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the particle moved here has not been stepped yet.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += settings.gravity * dt;
        // The factor stops at zero so that strong drag in a long step halts a particle instead of
        // reversing it: drag 20 over 0.1 s would otherwise give -1.
        if (settings.drag > 0) p.velocity *= std::max(0.0f, 1.0f - settings.drag * dt);
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * (sized ? settings.sizeOverLifetime.Evaluate(t) : 1.0f);
        p.color = p.startColor * settings.colorOverLifetime.Evaluate(t);
        ++i;
    }
}

void ParticleSystem::StepEmission(float dt) {
    if (!emitting) return;
    const float end = cycleTime + dt;
    for (std::size_t i = 0; i < settings.bursts.size(); ++i) {
        // A burst fires in the first step whose end reaches its time, and its flag stops it from
        // firing again in the same cycle.
        if (burstDone[i] || settings.bursts[i].time > end) continue;
        burstDone[i] = 1;
        Emit(settings.bursts[i].count);
    }
    // The fraction of a particle left over is carried to the next step, so low rates are not
    // rounded away. At 10 per second and steps of 0.016 s the carry grows by 0.16; the seventh
    // step reaches 1.12, emits one and keeps 0.12.
    emissionCarry += settings.rateOverTime * dt;
    const int steady = static_cast<int>(emissionCarry);
    emissionCarry -= static_cast<float>(steady);
    Emit(steady);
    cycleTime = end;
    if (cycleTime < settings.duration) return;
    if (!settings.looping) {
        emitting = false;
        return;
    }
    // The overshoot counts towards the next cycle: with a duration of 1, a time of 1.05 continues
    // at 0.05. The bursts are then armed again.
    cycleTime = std::fmod(cycleTime, std::max(settings.duration, 0.01f));
    std::fill(burstDone.begin(), burstDone.end(), 0);
}

// Existing particles move before new ones are emitted, so a particle is not aged in the step that
// creates it. Zero, negative and NaN times do nothing.
void ParticleSystem::Simulate(float deltaTime) {
    if (!(deltaTime > 0)) return;
    // Particles emitted by hand into a stopped system live out their lives too.
    StepParticles(deltaTime);
    if (!playing) return;
    StepEmission(deltaTime);
    if (!emitting && particles.empty()) playing = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (settings.worldSpace || !transform()) return particle.position;
    return transform()->TransformPoint(particle.position);
}

void ParticleSystem::OnEnable() {
    active.push_back(this);
    // Happens once per system: disabling and enabling it again does not restart the effect. Only
    // this system is played, not those of its children.
    if (settings.playOnAwake && !playedOnAwake) {
        playedOnAwake = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    auto it = std::find(active.begin(), active.end(), this);
    if (it != active.end()) active.erase(it);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace engine
