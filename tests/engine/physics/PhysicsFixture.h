// Fixture of the physics tests: a headless application with the physics system, and
// builders for the bodies and colliders the tests drop and cast at.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {

// Records every OnCollisionEnter its object receives.
class CollisionLog : public Component {
public:
    std::vector<Collision> hits;
    std::vector<std::string> tags;
    void OnCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        tags.push_back(c.gameObject->tag);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();

    // A static bowl mesh (BowlMesh) with its lowest point at `position`.
    GameObject* MakeBowl(const Vector3& position, const std::string& tag = "Untagged");
    // A static box collider.
    GameObject* MakeBox(const Vector3& position, const Vector3& size,
                        const std::string& tag = "Untagged");
    // A sphere of diameter `scale` (the sphere primitive's collider) with a rigid body.
    GameObject* DropSphere(const Vector3& position, float scale = 1.0f);
    // A sphere collider without a body.
    GameObject* MakeSphere(const Vector3& position, float scale = 1.0f);

    SceneHarness h;
};

}  // namespace wb::test
