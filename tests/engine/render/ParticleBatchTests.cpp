// Particles streamed to the GPU frame after frame: every system drawn in a frame shows in
// its own colour, a system that outgrows its buffer shows all of its particles, and a
// system with fewer particles than the frame before leaves no trace of the ones gone.
#include "tests/engine/render/RenderFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace wb::test {
namespace {

class ParticleBatchTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (camera) camera->backgroundColor = Color(0, 0, 0);
    }
    // A still world-space system tinted `tint`, emitting only when told.
    ParticleSystem* System(const Color& tint) {
        GameObject* o = GameObject::Create("Dots");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->startSpeed = 0;
        ps->startSize = 0.4f;
        ps->rateOverTime = 0;
        ps->shape = ParticleShape::Point;
        ps->simulationSpace = SimulationSpace::World;
        ps->renderer()->material()->SetColor("_TintColor", tint);
        return ps;
    }
    // One particle of `ps` at (x, y, 0), in front of the camera.
    static void EmitAt(ParticleSystem* ps, float x, float y) {
        ps->transform().SetPosition({x, y, 0});
        ps->Emit(1);
    }
    bool Lit(float x, float y) const {
        Rgba p = AtWorld({x, y, 0});
        return p.r + p.g + p.b > 120;
    }
};

TEST_F(ParticleBatchTest, EachSystemOfAFrameShowsInItsColourFrameAfterFrame) {
    ParticleSystem* green = System(Color(0, 1, 0, 1));
    ParticleSystem* red = System(Color(1, 0, 0, 1));
    EmitAt(green, -1, 0);
    EmitAt(red, 1, 0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        Draw();
        Rgba left = AtWorld({-1, 0, 0}), right = AtWorld({1, 0, 0});
        EXPECT_GT(left.g, 150) << left;
        EXPECT_LT(left.r, 30) << left;
        EXPECT_GT(right.r, 150) << right;
        EXPECT_LT(right.g, 30) << right;
    }
    EXPECT_EQ(system->stats().particles, 2);
}

TEST_F(ParticleBatchTest, ASystemThatOutgrowsItsBufferShowsEveryParticle) {
    ParticleSystem* ps = System(Color(1, 1, 1, 1));
    EmitAt(ps, 0, 0);
    Draw();
    ASSERT_TRUE(Lit(0, 0));
    // 300 particles, the last of them alone in the top left corner.
    for (int i = 1; i < 299; ++i)
        EmitAt(ps, 0, 0);
    EmitAt(ps, -2, 2);
    Draw();
    EXPECT_EQ(system->stats().particles, 300);
    EXPECT_TRUE(Lit(0, 0));
    EXPECT_TRUE(Lit(-2, 2));
    EXPECT_FALSE(Lit(2, -2));
}

TEST_F(ParticleBatchTest, FewerParticlesLeaveNoTraceOfTheOnesBefore) {
    ParticleSystem* ps = System(Color(1, 1, 1, 1));
    EmitAt(ps, -1.5f, 0);
    EmitAt(ps, 1.5f, 0);
    Draw();
    ASSERT_TRUE(Lit(-1.5f, 0));
    ASSERT_TRUE(Lit(1.5f, 0));
    ps->Clear();
    EmitAt(ps, -1.5f, 0);
    Draw();
    EXPECT_TRUE(Lit(-1.5f, 0));
    EXPECT_FALSE(Lit(1.5f, 0));
    ps->Clear();
    Draw();
    EXPECT_FALSE(Lit(-1.5f, 0));
}

}  // namespace
}  // namespace wb::test
