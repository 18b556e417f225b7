// Spring bones: rest behaviour, the per-frame step without time, colliders, scaling,
// switching off, and skeletons read from data files.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/springbone/SpringSkeleton.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN, so
// it is clamped first. Neither argument may have zero length, since normalising it would also give
// NaN.
float AngleBetween(const Vector3& a, const Vector3& b) {
    return glm::degrees(
        std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A joint at the origin (under a movable base) with its tip one unit along `tipDirection`,
// and a skeleton holding that one bone.
struct OneBone {
    // The hierarchy is built before the bone is registered, as the rest pose is taken from it.
    // ResetPosture() has to come after push_back: the component was added while its bone list was
    // still empty.
    explicit OneBone(const Vector3& tipDirection = Vec3::up) {
        base = GameObject::Create("Base");
        joint = GameObject::Create("Joint");
        joint->transform().SetParent(&base->transform());
        tip = GameObject::Create("Tip");
        tip->transform().SetParent(&joint->transform());
        tip->transform().SetLocalPosition(tipDirection);
        skeleton = GameObject::Create("Skeleton")->AddComponent<SpringSkeleton>();
        SpringBone b;
        b.transform = joint;
        b.FixTransform = tip;
        skeleton->mSpringBones.push_back(b);
        skeleton->ResetPosture();
    }
    // Refers into the vector, so it must not be held across an addition to mSpringBones.
    SpringBone& bone() { return skeleton->mSpringBones[0]; }
    // Forces off, motion fully damped: the tip moves only when a collider pushes it.
    void OnlyColliders() {
        skeleton->Gravity = Vec3::zero;
        skeleton->StiffnessScale = 0;
        skeleton->DragScale = 1;
    }
    // Colliders are kept in the order they are added, and the simulation handles them in that
    // order, which some tests rely on.
    void AddCollider(const Vector3& centre, float radius) {
        SpringCollider c;
        c.Radius = radius;
        c.transform = GameObject::Create("Collider");
        c.transform->transform().SetPosition(centre);
        skeleton->mSpringColliders.push_back(c);
    }
    // Follows the bone only when the tip was placed along up, the default; a rig built with
    // another direction must rotate that direction instead.
    Vector3 Pointing() const { return joint->transform().rotation() * Vec3::up; }

    // These are plain pointers into the scene and are not freed here, so the harness has to be
    // created before the rig and outlive it.
    GameObject* base;
    GameObject* joint;
    GameObject* tip;
    SpringSkeleton* skeleton;
};

TEST(SpringSkeleton, StillJointStaysAtRestUpToGravity) {
    test::SceneHarness h;
    OneBone level(Vec3::right);  // gravity acts across this bone
    level.skeleton->Gravity = Vec3::zero;
    h.RunFrames(120);
    EXPECT_LT(AngleBetween(level.joint->transform().rotation() * Vec3::right, Vec3::right), 1e-3f);

    level.skeleton->Gravity = Vector3(0, -0.0001f, 0);  // the default
    // The default pull is tiny, so many frames are given for the bone to settle. The expected 0.01
    // rad is about 0.57 degrees, well inside the bounds of 0.1 and 1.5.
    h.RunFrames(600);
    const Vector3 along = level.joint->transform().rotation() * Vec3::right;
    const float sag = AngleBetween(along, Vec3::right);
    EXPECT_GT(sag, 0.1f);  // gravity over stiffness: about 0.01 rad
    EXPECT_LT(sag, 1.5f);
    EXPECT_LT(along.y, 0.0f) << "it sags downwards";
}

TEST(SpringSkeleton, ZeroDynamicRatioLeavesTheJointUntouched) {
    // Either ratio at 0 must switch the bone off by itself, so each is tried with the other at its
    // default, in a fresh harness.
    for (bool onBone : {true, false}) {
        SCOPED_TRACE(onBone ? "bone ratio 0" : "skeleton ratio 0");
        test::SceneHarness h;
        OneBone rig;
        (onBone ? rig.bone().DynamicRatio : rig.skeleton->DynamicRatio) = 0;
        const Quaternion posed = Euler(20, 0, 10);  // the animation's own pose
        // The pose differs from rest on purpose: a skeleton that wrote the rest rotation before
        // blending by 0 would be caught here.
        rig.joint->transform().SetLocalRotation(posed);
        const Vector3 tip = rig.bone().mCurrReferencePos;
        h.RunFrames(10);
        EXPECT_EQ(rig.joint->transform().localRotation(), posed) << "not even reset to rest";
        EXPECT_EQ(rig.bone().mCurrReferencePos, tip);
    }
}

TEST(SpringSkeleton, TipPushedIntoAColliderSettlesOnBothSpheres) {
    test::SceneHarness h;
    OneBone rig;
    rig.OnlyColliders();
    const Vector3 centre(0.4f, 1, 0);
    // The rest tip (0, 1, 0) lies 0.4 from the centre and the two radii reach 0.5, so the tip
    // starts 0.1 deep.
    rig.AddCollider(centre, 0.45f);  // with the bone's 0.05: 0.5, and the rest tip inside
    for (int frame = 0; frame < 200; ++frame) {
        h.RunFrame();
        // The joint sits at the origin, so the tip's distance from it is the bone length. It must
        // hold in every frame, not only once the tip has settled.
        ASSERT_NEAR(glm::length(rig.bone().mCurrReferencePos), 1.0f, 1e-5f) << frame;
    }
    const Vector3 tip = rig.bone().mCurrReferencePos;
    // The tip ends where the unit sphere round the joint meets the 0.5 sphere round the collider.
    // On the near side in the plane of both centres that is about (-0.1, 0.995, 0), hence the
    // negative x checked next.
    EXPECT_NEAR(glm::distance(tip, centre), 0.5f, 1e-3f);
    EXPECT_LT(tip.x, 0.0f) << "pushed away from the collider";
    EXPECT_LT(AngleBetween(rig.Pointing(), tip), 0.01f) << "the joint points at the tip";
}

// A pushes the rest tip into B; B alone does not touch the rest tip.
Vector3 TipAfterOneFrame(const std::vector<char>& colliders) {
    test::SceneHarness h;
    OneBone rig;
    rig.OnlyColliders();
    for (char c : colliders) {
        if (c == 'A') rig.AddCollider({0.4f, 1, 0}, 0.45f);
        if (c == 'B') rig.AddCollider({-0.35f, 1, 0}, 0.25f);
    }
    h.RunFrame();
    return rig.bone().mCurrReferencePos;
}

TEST(SpringSkeleton, CollidersActInTurnOnWhereTheLastOneLeftTheTip) {
    const Vector3 rest(0, 1, 0);
    const Vector3 onlyA = TipAfterOneFrame({'A'});
    EXPECT_GT(glm::distance(onlyA, rest), 0.05f);
    EXPECT_LT(glm::distance(TipAfterOneFrame({'B'}), rest), 1e-6f);
    // B comes first and finds the tip at rest, out of its reach, so the result equals A alone.
    // Swapping the two changes the outcome, which shows that each collider sees the tip as the
    // previous one left it.
    EXPECT_LT(glm::distance(TipAfterOneFrame({'B', 'A'}), onlyA), 1e-6f);
    const Vector3 aThenB = TipAfterOneFrame({'A', 'B'});
    EXPECT_GT(glm::distance(aThenB, onlyA), 0.01f) << "B acted on A's result";
    // The bone length is restored after the last push as well.
    EXPECT_NEAR(glm::length(aThenB), 1.0f, 1e-5f);
}

TEST(SpringSkeleton, SetScaleScalesRadiiButNotSpringLengths) {
    test::SceneHarness h;
    OneBone rig;
    rig.AddCollider({3, 0, 0}, 0.5f);
    rig.AddCollider({-3, 0, 0}, 0.2f);
    rig.skeleton->SetScale(2);
    // The default bone radius 0.05 doubles to 0.1. The spring length stays 1 because it was
    // measured from the joints, which SetScale does not move.
    EXPECT_FLOAT_EQ(rig.skeleton->SpringBones()[0].Radius, 0.1f);
    EXPECT_FLOAT_EQ(rig.skeleton->SpringColliders()[0].Radius, 1.0f);
    EXPECT_FLOAT_EQ(rig.skeleton->SpringColliders()[1].Radius, 0.4f);
    EXPECT_FLOAT_EQ(rig.bone().mInitialSpringLength, 1.0f);

    std::vector<std::pair<Vector3, float>> drawn;
    SpringSkeleton::debugSphere = [&](const Vector3& c, float r, const Color& colour) {
        EXPECT_EQ(colour, Color(0, 1, 0));
        drawn.emplace_back(c, r);
    };
    rig.skeleton->DrawDebug();
    // The hook is static and its lambda refers to the local list, so it is cleared before the list
    // goes out of scope.
    SpringSkeleton::debugSphere = nullptr;
    // One bone and two colliders make three spheres, the bone first and the colliders after it in
    // list order.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_FLOAT_EQ(drawn[0].second, 0.1f);
    EXPECT_EQ(drawn[1].first, Vector3(3, 0, 0));
}

// The joint's direction after the base jumps sideways and `frames` frames of `frameLength`.
Vector3 SwingAfter(double frameLength, int frames) {
    test::SceneHarness h(frameLength);
    OneBone rig;
    // The constructor has already fixed the rest posture, so only the joint moves by 0.5 here and
    // the simulated tip stays where it was.
    rig.base->transform().SetPosition({0.5f, 0, 0});  // the tip lags behind
    h.RunFrames(frames);
    return rig.Pointing();
}

TEST(SpringSkeleton, StepIgnoresTheFrameDuration) {
    const Vector3 at60 = SwingAfter(1.0 / 60, 20);
    const Vector3 at120 = SwingAfter(1.0 / 120, 20);
    EXPECT_GT(AngleBetween(at60, Vec3::up), 1.0f) << "the jump made it swing";
    EXPECT_LT(glm::distance(at60, at120), 1e-6f) << "the same frames, the same motion";
    // Forty frames of 1/120 s cover the same third of a second as twenty of 1/60 s, yet the poses
    // differ: the number of frames decides the motion, not the time elapsed.
    EXPECT_GT(glm::distance(SwingAfter(1.0 / 120, 40), at60), 1e-4f);
}

TEST(SpringSkeleton, DisabledJointsHoldTheirRestRotationWhileTheTipMoves) {
    test::SceneHarness h;
    OneBone rig;
    rig.skeleton->SetEnable(false);
    rig.base->transform().SetPosition({0.5f, 0, 0});
    h.RunFrames(5);
    EXPECT_EQ(rig.joint->transform().localRotation(), Quaternion(1, 0, 0, 0));
    // The joint now stands at (0.5, 0, 0), so that is subtracted to get the bone's direction. The
    // simulation went on while the joint itself was held.
    EXPECT_GT(AngleBetween(rig.bone().mCurrReferencePos - Vector3(0.5f, 0, 0), Vec3::up), 1.0f);
    rig.skeleton->SetEnable(true);
    // One frame is enough to show the swing, since the tip was simulated all along and does not
    // start again from rest.
    h.RunFrame();
    EXPECT_GT(AngleBetween(rig.Pointing(), Vec3::up), 1.0f) << "resumes from the simulation";
}

TEST(SpringSkeleton, NoiseIsSmoothAndWithinZeroToOne) {
    float previous = SpringSkeleton::Noise01(0);
    float low = 1, high = 0;
    for (int i = 1; i <= 2000; ++i) {
        // Samples lie 0.01 apart from 0 to 20, so a jump between neighbours would break the 0.05
        // limit.
        const float n = SpringSkeleton::Noise01(i * 0.01f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f);
        low = std::min(low, n);
        high = std::max(high, n);
        previous = n;
    }
    // A constant would pass the range and smoothness checks, so the spread is tested too.
    EXPECT_GT(high - low, 0.3f) << "it wanders";
}

TEST(SpringSkeleton, ReadFromASceneFileAndResetOnWaking) {
    test::SceneHarness h;
    // The scene file names its components by type, so the types have to be registered before
    // BuildScene runs.
    RegisterFrameworkComponents();
    std::string error;
    auto objects = Value::Parse(R"([
        {"name": "Joint", "children": [{"name": "Tip", "position": [0, 2, 0]}]},
        {"name": "Ball", "position": [1, 2, 0]},
        {"name": "Rig", "components": [{"type": "SpringSkeleton", "DragScale": 0.5,
            "mSpringBones": [{"transform": "Joint", "FixTransform": "Joint/Tip", "Radius": 0.1}],
            "mSpringColliders": [{"transform": "Ball", "Radius": 0.3}]}]}
    ])",
                                error);
    ASSERT_TRUE(objects) << error;
    ASSERT_TRUE(ObjectBuilder(World::Default(), "rig.json", false).BuildScene(*objects));
    auto* skeleton = GameObject::Find("Rig")->GetComponent<SpringSkeleton>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FLOAT_EQ(skeleton->DragScale, 0.5f);
    ASSERT_EQ(skeleton->SpringBones().size(), 1u);
    EXPECT_FLOAT_EQ(skeleton->SpringBones()[0].Radius, 0.1f);
    // The test never calls ResetPosture(), so this length shows the skeleton measured itself on
    // waking. The tip is 2 units up; the direction checked next is that offset at unit length.
    EXPECT_FLOAT_EQ(skeleton->SpringBones()[0].mInitialSpringLength, 2.0f);
    EXPECT_EQ(skeleton->SpringBones()[0].mInitialLocalRecover, Vec3::up);
    EXPECT_EQ(skeleton->SpringColliders()[0].transform.Get(), GameObject::Find("Ball"));

    auto bad = Value::Parse(R"([{"name": "Bad", "components": [{"type": "SpringSkeleton",
        "mSpringBones": [{"Stifness": 2}]}]}])",
                            error);
    // A misspelt field must fail the build and be named in the log, not be ignored with the
    // default left in place.
    EXPECT_FALSE(ObjectBuilder(World::Default(), "bad.json", false).BuildScene(*bad));
    EXPECT_TRUE(Debug::Contains("unknown field \"Stifness\""));
}

}  // namespace
}  // namespace wb
