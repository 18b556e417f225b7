// Named operations sent to an object and its ancestors (SendMessageUpwards).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

std::vector<std::string>* g_heard = nullptr;

// Declares "Ping"; records which object heard it.
class Listener : public Component {
public:
    void Ping() { g_heard->push_back(gameObject()->name); }
};
// Declares "Ping" too, and hides its own object when it hears it.
class HidingListener : public Component {
public:
    void Ping() {
        g_heard->push_back(gameObject()->name + " (hides)");
        gameObject()->SetActive(false);
    }
};
// Declares nothing.
class Deaf : public Component {};

class MessageTest : public ::testing::Test {
protected:
    MessageTest() {
        g_heard = &heard;
        RegisterComponent<Listener>("Listener").Method("Ping", &Listener::Ping);
        RegisterComponent<HidingListener>("HidingListener").Method("Ping", &HidingListener::Ping);
        RegisterComponent<Deaf>("Deaf");
        root = GameObject::Create("root");
        middle = Child("middle", root);
        leaf = Child("leaf", middle);
    }
    ~MessageTest() override { g_heard = nullptr; }
    static GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform());
        return o;
    }

    test::SceneHarness h;
    std::vector<std::string> heard;
    GameObject *root, *middle, *leaf;
};

TEST_F(MessageTest, ReachesTheObjectThenEachAncestorInOrder) {
    root->AddComponent<Listener>();
    leaf->AddComponent<Listener>();
    leaf->AddComponent<Deaf>();
    middle->AddComponent<Deaf>();
    EXPECT_EQ(leaf->SendMessageUpwards("Ping"), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "root"}));
}

TEST_F(MessageTest, NeverGoesDownOrToAnOperationNobodyDeclares) {
    leaf->AddComponent<Listener>();
    EXPECT_EQ(middle->SendMessageUpwards("Ping"), 0);
    EXPECT_EQ(leaf->SendMessageUpwards("Pong"), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessageTest, SkipsDisabledComponentsAndHiddenObjects) {
    leaf->AddComponent<Listener>()->SetEnabled(false);
    middle->AddComponent<Listener>();
    root->AddComponent<Listener>();
    middle->SetActive(false);  // hides the leaf too
    EXPECT_EQ(leaf->SendMessageUpwards("Ping"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"root"}));
}

// A receiver that hides its object stops the calls below it in the hierarchy (they are
// hidden now) but not those of the ancestors above it.
TEST_F(MessageTest, AReceiverHidingItsObjectStopsOnlyWhatItHid) {
    leaf->AddComponent<Listener>();
    middle->AddComponent<HidingListener>();
    middle->AddComponent<Listener>();
    root->AddComponent<Listener>();
    EXPECT_EQ(leaf->SendMessageUpwards("Ping"), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "middle (hides)", "root"}));
}

}  // namespace
}  // namespace wb
