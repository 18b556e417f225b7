/*
 * Emits particles and moves them on the CPU. Update passes the frame time to Simulate, which ages,
 * moves and removes the existing particles, then has EmitDue work out bursts and steady emission
 * and create particles through EmitOne. In the shared state `s_`, `emitting` says whether new
 * particles come, while `playing` lasts until the last one has died, unless Stop ends it at once.
 * Positions and velocities stay in the simulation space until WorldPosition and WorldVelocity
 * convert them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {
constexpr float kPi = 3.14159265358979f;
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) const {
    if (!withChildren || !gameObject()) return {const_cast<ParticleSystem*>(this)};
    std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

// Starts the cycle over but keeps living particles and the random state, so a replay continues the
// random sequence.
void ParticleSystem::Restart() {
    s_.time = 0;
    s_.emitCarry = 0;
    s_.burstDone.assign(bursts.size(), false);
    s_.playing = true;
    s_.emitting = true;
}

// Tests `emitting`, not `playing`: a system that is done emitting but has particles in flight
// starts again, and one still emitting is not reset.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren))
        if (!p->s_.emitting) p->Restart();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : WithChildren(withChildren)) {
        // Particles left alive still move and die out, because Simulate does not look at
        // `playing`.
        p->s_.emitting = false;
        p->s_.playing = false;
        if (clear) p->s_.particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren))
        p->s_.particles.clear();
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    for (ParticleSystem* p : WithChildren(true)) {
        p->s_.particles.clear();
        p->Restart();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

float ParticleSystem::Random01() {
    // Zero marks a generator not yet seeded. xorshift would stay at zero for good, so the seed
    // gets its lowest bit set, after which the state never returns to zero.
    if (s_.rng == 0) {
        uint64_t seed =
            randomSeed ? uint64_t(uint32_t(randomSeed)) : InstanceId() * 2654435761u + 1;
        s_.rng = static_cast<uint32_t>(seed ^ (seed >> 32)) | 1u;
    }
    uint32_t x = s_.rng;  // xorshift32
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s_.rng = x;
    return float(x >> 8) / float(1u << 24);
}

Vector3 ParticleSystem::RandomInSphere() {
    // A uniform height and angle spread points evenly over the surface, and the cube root does so
    // in depth: half the radius encloses an eighth of the volume, and cbrt(0.125) is 0.5.
    float z = Random01() * 2 - 1, a = Random01() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z) * std::cbrt(Random01());
}

void ParticleSystem::ShapeSample(Vector3& origin, Vector3& direction) {
    switch (shape) {
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc; without it they would crowd the
            // middle. At rho 0.5 a shapeAngle of 30 tilts by 15 degrees.
            float a = Random01() * 2 * kPi, rho = std::sqrt(Random01());
            Vector2 radial(std::cos(a), std::sin(a));
            origin = Vector3(radial * (rho * shapeRadius), 0);
            // Points farther out lean farther out; a cone of no radius spreads at random.
            float tilt =
                glm::radians(shapeAngle) * (shapeRadius > 1e-6f ? rho : std::sqrt(Random01()));
            direction = Vector3(radial * std::sin(tilt), std::cos(tilt));
            return;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            Vector3 p = RandomInSphere();
            if (shape == ParticleShape::Hemisphere) p.z = std::abs(p.z);
            origin = p * shapeRadius;
            float len = glm::length(p);
            direction = len > 1e-6f ? p / len : Vector3(0, 0, 1);
            return;
        }
        case ParticleShape::Point: {
            origin = Vector3(0);
            Vector3 p;
            do
                p = RandomInSphere();
            while (glm::length(p) < 1e-3f);
            direction = glm::normalize(p);
            return;
        }
    }
}

void ParticleSystem::EmitOne(float preAge) {
    if (int(s_.particles.size()) >= maxParticles) return;
    Vector3 origin, direction;
    ShapeSample(origin, direction);
    Particle p;
    // The floor keeps age / lifetime in ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(1e-4f, Vary(startLifetime, startLifetimeVariation));
    p.startSize = Vary(startSize, startSizeVariation);
    p.startColor =
        randomStartColor ? Color::Lerp(startColor, startColorMax, Random01()) : startColor;
    Vector3 velocity = direction * Vary(startSpeed, startSpeedVariation);
    // World particles take the object's pose once, here, and do not follow it later. Velocity is
    // only rotated, so scale does not alter speed.
    if (simulationSpace == SimulationSpace::World && gameObject()) {
        const Transform& t = transform();
        origin = t.TransformPoint(origin);
        velocity = t.rotation() * velocity;
    }
    p.position = origin + velocity * preAge;
    p.velocity = velocity;
    p.age = preAge;
    s_.particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(0);
}

void ParticleSystem::EmitDue(float dt) {
    // `time` is still the start of the step, as Simulate advances it afterwards; a burst at time 0
    // falls into the first step.
    float to = s_.time + dt;
    s_.burstDone.resize(bursts.size(), false);  // bursts may be set after the start
    for (size_t i = 0; i < bursts.size(); ++i)
        if (!s_.burstDone[i] && bursts[i].time <= to) {
            s_.burstDone[i] = true;
            Emit(bursts[i].count);
        }
    // The fraction carries over, so low rates are not lost: 10 per second at 0.016 s adds 0.16 a
    // step, and the seventh step reaches 1.12, emits one and keeps 0.12.
    s_.emitCarry += rateOverTime * dt;
    int n = static_cast<int>(s_.emitCarry);
    s_.emitCarry -= n;
    // Spread the step's particles over the step, so a stream does not come out in clumps.
    for (int k = 0; k < n; ++k)
        EmitOne(dt * (float(k) + 0.5f) / float(n));
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Local particles turn with the object, so gravity is turned back to keep pointing down in the
    // world.
    if (simulationSpace == SimulationSpace::Local && gameObject())
        gravity = glm::inverse(transform().rotation()) * gravity;
    // Runs before emission: new particles get their share of the step from preAge, and removing
    // the dead frees room under maxParticles.
    for (Particle& p : s_.particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    auto dead = [](const Particle& p) { return p.age >= p.lifetime; };
    s_.particles.erase(std::remove_if(s_.particles.begin(), s_.particles.end(), dead),
                       s_.particles.end());
    if (s_.emitting) {
        float left = dt;
        // A cycle boundary inside the step: finish this cycle, then start the next.
        while (s_.time + left >= duration && duration > 0) {
            // With duration 1, time 0.9 and dt 0.3, part is 0.1 and the next cycle starts with 0.2
            // left. The test for a positive duration matters because a looping system with
            // duration 0 would never leave this loop.
            float part = duration - s_.time;
            EmitDue(part);
            left -= part;
            if (!looping) {
                s_.emitting = false;
                s_.time = duration;
                break;
            }
            s_.time = 0;
            s_.burstDone.assign(bursts.size(), false);
        }
        if (s_.emitting) {
            EmitDue(left);
            s_.time += left;
        }
    }
    if (!s_.emitting && s_.particles.empty()) s_.playing = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color g = colorOverLifetime.Evaluate(p.age / p.lifetime);
    const Color& c = p.startColor;
    return Color(c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * Lerp(1.0f, sizeOverLifetimeEnd, p.age / p.lifetime);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World || !gameObject()) return p.position;
    return transform().TransformPoint(p.position);
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World || !gameObject()) return p.velocity;
    return transform().TransformDirection(p.velocity);
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    bool first = true;
    for (const Particle& p : s_.particles) {
        Vector3 w = WorldPosition(p);
        float r = SizeOf(p) * 0.5f;
        // The first particle sets the box, since growing the default one would also take in the
        // area it starts with.
        if (first) {
            b.SetMinMax(w - r, w + r);
            first = false;
        } else {
            b.Encapsulate(w - r);
            b.Encapsulate(w + r);
        }
    }
    if (first && gameObject()) b.center = transform().position();
    return b;
}

// Adds the component on first request, so this call can change the object.
ParticleSystemRenderer* ParticleSystem::renderer() {
    if (!gameObject()) return nullptr;
    if (auto* r = gameObject()->GetComponent<ParticleSystemRenderer>()) return r;
    return gameObject()->AddComponent<ParticleSystemRenderer>();
}

}  // namespace wb
