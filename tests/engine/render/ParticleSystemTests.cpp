// CPU particle simulation: emission by rate and burst, lifetimes (changed while playing),
// one-shot ends, children playing with their parent, restart on show, and gravity.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Steps small particle systems through time and judges emission, ageing and playback mostly by how
// many particles are alive. Make adds a system to a new object, the test sets its fields, and the
// harness then runs whole frames. Counts that come from a rate allow a particle or two of rounding
// at frame edges, while bursts and the cap are exact. The motion test calls Emit and Simulate
// directly instead of running frames, and the colour and size test fills in a Particle by hand.
class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make(const std::string& name = "Effect", GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        // The object gets its parent before the component is added, so the system is in its place
        // in the hierarchy from the start.
        if (parent) o->transform().SetParent(&parent->transform(), false);
        return o->AddComponent<ParticleSystem>();
    }
    test::SceneHarness h;  // 1/60 s frames
};

TEST_F(ParticleTest, RateEmitsThatManyPerSecondUpToTheCap) {
    ParticleSystem* ps = Make();
    // Longer than the whole test, so no death lowers the count: 120 a second for 0.5 s gives 60.
    ps->startLifetime = 10;
    ps->rateOverTime = 120;
    h.RunFor(0.5);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    EXPECT_TRUE(ps->isPlaying());
    ps->maxParticles = 70;
    h.RunFor(0.5);
    // Without the cap, a full second would have given 120.
    EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleTest, NewLifetimeAppliesToParticlesBornAfterTheChange) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 2;
    ps->rateOverTime = 60;
    h.RunFor(1.5);
    EXPECT_NEAR(ps->particleCount(), 90, 2);  // none has died yet
    ps->startLifetime = 0.25f;
    // The clock reaches 4 s. The last particle with the old lifetime was born at about 1.5 s and
    // is gone by 3.5 s, leaving 60 * 0.25 = 15 new ones.
    h.RunFor(2.5);
    // The old ones have died; the stream now holds a quarter second of particles.
    EXPECT_NEAR(ps->particleCount(), 15, 2);
    for (const Particle& p : ps->particles())
        EXPECT_FLOAT_EQ(p.lifetime, 0.25f);
}

TEST_F(ParticleTest, OneShotBurstEndsWhenItsLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startLifetime = 1;
    ps->bursts = {{0, 30}, {0.2f, 5}};
    h.RunFrame();
    EXPECT_EQ(ps->particleCount(), 30);
    h.RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 35);
    // Just past the duration of 0.5 s emission is over, but particles that live 1 s remain, so the
    // system still counts as playing.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // The second burst, born at 0.2 s, dies at about 1.2 s; the clock is now past 1.5 s.
    h.RunFor(1.0);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();  // plays again from the start
    h.RunFrame();
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleTest, LoopingBurstsFireEveryCycle) {
    ParticleSystem* ps = Make();
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    // Outlives the run, so the count is the total emitted: four bursts of 4.
    ps->startLifetime = 10;
    ps->bursts = {{0.1f, 4}};
    h.RunFor(1.6);
    EXPECT_EQ(ps->particleCount(), 16);  // cycles at 0.1, 0.6, 1.1, 1.6
}

TEST_F(ParticleTest, ChildrenPlayAndStopWithTheirParentAndShowingRestarts) {
    ParticleSystem* parent = Make("Burst");
    parent->playOnAwake = false;
    ParticleSystem* child = Make("Sparks", parent->gameObject());
    child->playOnAwake = false;
    // Only the parent is told to stop or play here; the child's state shows whether the call was
    // passed down.
    parent->Stop();
    h.RunFrame();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());

    // The parent's own playOnAwake stays off, so the restart below rests on the child's setting.
    child->playOnAwake = true;
    child->rateOverTime = 60;
    child->startLifetime = 10;
    child->Play(false);
    h.RunFor(1.0);
    // About 60 are alive by now, so the zero after the restart means that they were cleared.
    EXPECT_GT(child->particleCount(), 50);
    parent->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(true);  // shown again: the child starts afresh
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FLOAT_EQ(child->time(), 0);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleTest, GravityAndWorldSpaceMotion) {
    ParticleSystem* ps = Make();
    ps->simulationSpace = SimulationSpace::World;
    ps->shape = ParticleShape::Cone;
    // With no angle and no radius the particle leaves exactly along the axis, which makes its path
    // predictable: 2 units a second for 0.5 s puts x at 1.
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->rateOverTime = 0;
    ps->startLifetime = 5;
    ps->transform().SetPosition({0, 10, 0});
    ps->transform().SetRotation(Euler(0, 90, 0));  // cone axis along +x
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    // Exact free fall would reach 10 - 1.226 = 8.774; the extra 0.2 allows for the error of
    // stepping.
    EXPECT_LT(p.position.y, 10 - 0.5f * 9.81f * 0.25f + 0.2f);  // fallen (explicit Euler)
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    ps->transform().SetPosition({50, 0, 0});  // world-space particles stay where they are
    EXPECT_NEAR(ps->WorldPosition(p).x, 1.0f, 1e-4f);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLife) {
    ParticleSystem* ps = Make();
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    ps->startSize = 2;
    ps->sizeOverLifetimeEnd = 0;
    Particle p;
    p.startColor = ps->startColor;
    p.startSize = ps->startSize;
    p.lifetime = 2;
    // Halfway through its life, the alpha has gone from 1 to 0.5 and the size from 2 to 1; the
    // gradient multiplies the start colour.
    p.age = 1;
    EXPECT_EQ(ps->ColorOf(p), Color(1, 0.5f, 0, 0.5f));
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 1);
}

TEST_F(ParticleTest, RendererIsMadeOnFirstAskWithTheSharedDefaultMaterial) {
    ParticleSystem* ps = Make();
    EXPECT_EQ(ps->gameObject()->GetComponent<ParticleSystemRenderer>(), nullptr);
    ParticleSystemRenderer* r = ps->renderer();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ps->renderer(), r);
    EXPECT_EQ(r->sharedMaterial(), ParticleSystemRenderer::DefaultMaterial());
    // Tinting through material() must leave the shared default as it was, or one system's colour
    // would spread to others that use it.
    r->material()->SetColor("_TintColor", Color(1, 0, 0));
    EXPECT_EQ(ParticleSystemRenderer::DefaultMaterial()->GetColor("_TintColor"), Color(0, 0, 0, 0));
}

}  // namespace
}  // namespace wb
