// A particle effect simulated on the CPU (no GPU needed, so it runs in headless tests).
//
// Main settings: `duration` of one cycle, `looping` (else one cycle, then it stops emitting
// and ends when its last particle dies), `playOnAwake` (start, from scratch, whenever the
// object is shown), start lifetime, speed and size (each may vary downwards by its
// `...Variation` fraction), start colour (or a random blend between startColor and
// startColorMax), `gravityModifier` (times 9.81 downwards), `maxParticles`, and whether
// particles live in the object's local space or in the world.
// Emission: `rateOverTime` particles per second plus `bursts` at times within the cycle.
// Shape: a cone along the object's +z (half-angle `shapeAngle`, base radius
// `shapeRadius`), a sphere or hemisphere of `shapeRadius` emitting outwards, or a point
// emitting in all directions. Over their life particles take `colorOverLifetime` (times
// their start colour) and scale their size from 1 to `sizeOverLifetimeEnd`.
//
// A particle keeps the lifetime it was born with, so changing `startLifetime` while playing
// affects the particles emitted from then on. Play, Stop and Clear act on the particle
// systems of the children too unless told otherwise. The look comes from the
// ParticleSystemRenderer on the same object (renderer(), made on first call if missing);
// its material's "_TintColor" or "_InnerColor" colour the particles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

namespace wb {

class ParticleSystemRenderer;

enum class ParticleShape { Cone = 0, Sphere = 1, Hemisphere = 2, Point = 3 };
enum class SimulationSpace { Local = 0, World = 1 };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    Color startColor;
    float startSize = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    static constexpr float kGravity = 9.81f;

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startLifetimeVariation = 0;
    float startSpeed = 5.0f;
    float startSpeedVariation = 0;
    float startSize = 1.0f;
    float startSizeVariation = 0;
    Color startColor = Color(1, 1, 1, 1);
    Color startColorMax = Color(1, 1, 1, 1);
    bool randomStartColor = false;
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;

    Gradient colorOverLifetime;
    float sizeOverLifetimeEnd = 1.0f;
    int randomSeed = 0;  // 0: a seed of its own per system

    // A copy takes the settings; it starts with no particles and not playing.
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    void Play(bool withChildren = true);
    // Stops emitting; living particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now.
    void Emit(int count);
    // Advances this system alone by `dt` seconds (Update does this every frame).
    void Simulate(float dt);

    // From Play (or a restart on show) until Stop, or until a one-shot's last particle has
    // died; particles left after Stop live out their lives without it.
    bool isPlaying() const { return s_.playing; }
    bool isEmitting() const { return s_.emitting; }
    int particleCount() const { return static_cast<int>(s_.particles.size()); }
    // Seconds into the current cycle.
    float time() const { return s_.time; }
    const std::vector<Particle>& particles() const { return s_.particles; }

    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;
    Vector3 WorldVelocity(const Particle& p) const;
    Bounds bounds() const;

    ParticleSystemRenderer* renderer();

    void OnEnable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> WithChildren(bool withChildren) const;
    void Restart();
    void EmitOne(float preAge);
    void EmitDue(float dt);
    float Random01();
    float Vary(float value, float variation) { return value * (1 - variation * Random01()); }
    Vector3 RandomInSphere();
    void ShapeSample(Vector3& origin, Vector3& direction);

    // Simulation state; copies of a system start from an empty one.
    struct State {
        std::vector<Particle> particles;
        std::vector<bool> burstDone;
        float time = 0;
        float emitCarry = 0;
        bool playing = false;
        bool emitting = false;
        uint32_t rng = 0;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State s_;
};

}  // namespace wb
