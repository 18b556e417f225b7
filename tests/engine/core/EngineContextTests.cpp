// The engine context: a new one starts from nothing and the one before comes back whole when
// it is dropped; dropping one destroys its objects while the rest of its state is still
// there; contexts dropped out of order leave the newer one current; a stale or null Ref
// used through -> or * stops at an assertion in the builds that check them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Notes, as it is destroyed, what its context still offered then.
class Witness : public Component {
public:
    explicit Witness(std::vector<std::string>* seen) : seen_(seen) {}
    void OnDestroy() override {
        seen_->push_back(gameObject()->name + " at " + std::to_string(double(Time::time)) +
                         " with setting " + std::to_string(Settings::GetInt("kept", -1)));
        Debug::Log("gone");
    }

private:
    std::vector<std::string>* seen_;
};

TEST(EngineContext, ANewContextStartsFromNothingAndTheOneBeforeComesBackWhole) {
    GameObject::Create("outer");
    Time::time = 5.0;
    Time::timeScale = 0.5f;
    Debug::Log("outer line");
    {
        EngineContext inner;
        EXPECT_EQ(GameObject::Find("outer"), nullptr);
        EXPECT_EQ(World::Default().ObjectCount(), 0u);
        EXPECT_EQ(Time::time, 0.0);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(Debug::Contains("outer line"));
        GameObject::Create("inner");
        Time::time = 9.0;
    }
    EXPECT_NE(GameObject::Find("outer"), nullptr);
    EXPECT_EQ(GameObject::Find("inner"), nullptr);
    EXPECT_EQ(Time::time, 5.0);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_TRUE(Debug::Contains("outer line"));
}

TEST(EngineContext, DroppingItDestroysItsObjectsWhileTheRestOfItsStateIsThere) {
    std::vector<std::string> seen;
    {
        test::SceneHarness h;  // a context with settings in a folder of its own
        Settings::SetInt("kept", 7);
        GameObject* parent = GameObject::Create("parent");
        parent->AddComponent<Witness>(&seen);
        GameObject* child = GameObject::Create("child");
        child->transform().SetParent(&parent->transform());
        child->AddComponent<Witness>(&seen);
        h.RunFor(0.5);
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const std::string& s : seen)
        EXPECT_NE(s.find(" at 0.5"), std::string::npos) << s << ": the clock was still there";
    for (const std::string& s : seen)
        EXPECT_NE(s.find("with setting 7"), std::string::npos) << s << ": settings were open";
    EXPECT_FALSE(Debug::Contains("gone")) << "their log was the dropped context's";
}

TEST(EngineContext, OneDroppedOutOfOrderLeavesTheNewerCurrent) {
    auto first = std::make_unique<EngineContext>();
    GameObject::Create("first");
    auto second = std::make_unique<EngineContext>();
    GameObject::Create("second");
    first.reset();
    EXPECT_NE(GameObject::Find("second"), nullptr) << "the newer context stays current";
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    second.reset();
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    EXPECT_EQ(World::Default().ObjectCount(), 0u) << "the test's own context is back";
}

// Reaching through a Ref that reads as null is a fault of the caller; where assertions
// check, it stops there with the reason rather than crashing later.
TEST(EngineContextDeathTest, AStaleOrNullRefUsedThroughArrowOrStarAsserts) {
    if (!kAssertionsOn) GTEST_SKIP() << "assertions are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            GameObject* o = GameObject::Create("o");
            Ref<GameObject> ref = o;
            World::Default().DestroyImmediate(o);
            (void)ref->name;
        },
        "a Ref to a destroyed object was used");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            Ref<GameObject> none;
            (void)(*none).name;
        },
        "a null Ref was used");
}

TEST(EngineContext, AStaleRefStillReadsAsNullWhenTested) {
    GameObject* o = GameObject::Create("o");
    Ref<GameObject> ref = o;
    World::Default().DestroyImmediate(o);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

}  // namespace
}  // namespace wb
