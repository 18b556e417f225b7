// Fixture of the demo and side scenes' tests: the real scenes of assets/ on a headless
// application with the program's own systems (input with its bridges to 3D pointer events
// and to the user interface, physics, ...) and no drawing, driven by injected input as a
// person would drive it. Scenes are opened by name, never by number.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/SceneHarness.h"

namespace wb {
class RenderSystem;
}  // namespace wb

namespace wb::test {

class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest() : DemoSceneTest(0, 0) {}
    // With a size, the scenes are drawn headless into a target of that many pixels (the
    // user interface left out); render() is nullptr when no GL context can be made.
    DemoSceneTest(int drawWidth, int drawHeight);
    ~DemoSceneTest() override;
    RenderSystem* render() const { return render_; }

    // Builds the scene named `name` (its objects awake, nothing started yet).
    void Load(const std::string& name);
    // Builds it and runs the frame in which its components start.
    void Open(const std::string& name);
    void Frames(int n = 1) { h.RunFrames(n); }

    // Input, each followed by one frame so that it has been seen.
    void Press(const Vector2& pixel, int button = 0);
    void MoveTo(const Vector2& pixel);
    void Release(const Vector2& pixel, int button = 0);
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(const Vector2& from, const Vector2& to, int steps = 5);

    // Where the main camera shows `world`.
    Vector2 ScreenOf(const Vector3& world) const;
    // The pixel that lies `offset` (world units, in the camera's own right/up axes) from the
    // pointer's world point at `distance` along the camera's forward, seen from `pixel`.
    Vector2 PixelOffsetBy(const Vector2& pixel, float distance, const Vector2& offset) const;

    static GameObject* Find(const std::string& path) { return World::Default().FindPath(path); }
    template <class T>
    static T* FindComponent(const std::string& path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The first active component of type T in the loaded scenes.
    template <class T>
    static T* First() {
        T* found = nullptr;
        World::Default().ForEachActiveComponent([&](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    template <class T>
    static int Count() {
        int n = 0;
        World::Default().ForEachActiveComponent(
            [&](Component& c) { n += dynamic_cast<T*>(&c) != nullptr; });
        return n;
    }

    SceneHarness h;

private:
    RenderSystem* render_ = nullptr;
};

}  // namespace wb::test
