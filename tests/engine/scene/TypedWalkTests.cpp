// World::ForEachActive<T>: the active components of one type (derived types too) in creation
// order, kept between calls, and right again after components are added, hidden, shown,
// destroyed at the frame's end or at once, or added during the walk itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

class Shape : public Component {
public:
    std::string label;
};
class Round : public Shape {};
class Other : public Component {};

class TypedWalkTest : public ::testing::Test {
protected:
    static Shape* Add(GameObject* o, const std::string& label, bool round = false) {
        Shape* s = round ? o->AddComponent<Round>() : o->AddComponent<Shape>();
        s->label = label;
        return s;
    }
    static std::string Walk() {
        std::string seen;
        World::Default().ForEachActive<Shape>([&](Shape& s) { seen += s.label; });
        return seen;
    }
    test::SceneHarness h;
};

TEST_F(TypedWalkTest, FollowsTheComponentsAsTheyComeAndGo) {
    GameObject* a = GameObject::Create("a");
    Add(a, "1");
    a->AddComponent<Other>();
    GameObject* b = GameObject::Create("b");
    Add(b, "2", /*round=*/true);
    EXPECT_EQ(Walk(), "12") << "derived types count, others do not";

    Shape* three = Add(a, "3");
    EXPECT_EQ(Walk(), "123") << "a component added after a walk is in the next";

    b->SetActive(false);
    EXPECT_EQ(Walk(), "13");
    b->SetActive(true);
    three->SetEnabled(false);
    EXPECT_EQ(Walk(), "12");
    three->SetEnabled(true);
    EXPECT_EQ(Walk(), "123");

    World::Default().Destroy(three);
    h.RunFrame();
    EXPECT_EQ(Walk(), "12") << "destroyed at the frame's end";
    World::Default().DestroyImmediate(b);
    EXPECT_EQ(Walk(), "1") << "destroyed at once, its memory gone";
}

TEST_F(TypedWalkTest, WhatTheWalkAddsOrDestroysWaitsForTheNextWalk) {
    GameObject* a = GameObject::Create("a");
    Add(a, "1");
    Add(a, "2");
    GameObject* b = GameObject::Create("b");
    Add(b, "3");
    std::string seen;
    World::Default().ForEachActive<Shape>([&](Shape& s) {
        seen += s.label;
        if (s.label == "1") {
            Add(a, "4");
            World::Default().Destroy(b);
            seen += "[" + Walk() + "]";  // a walk of the same type inside the walk
        }
    });
    EXPECT_EQ(seen, "1[1234]23") << "creation order; b goes at the frame's end";
    h.RunFrame();
    EXPECT_EQ(Walk(), "124");
}

}  // namespace
}  // namespace wb
