// A headless renderer on a small offscreen target with a camera at (0, 0, -5) looking along
// +z, for tests that check real pixels (and that drawing raises no GL error). Skips the test
// when no GL context can be made. A failed test saves its last frame under
// <WB_BIN_DIR>/render-failures (every test does with WB_SAVE_ALL set) and names it in its
// failure message.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Shader.h"
#include "tests/support/FailureFrames.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {

struct Rgba {
    int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    const Color kClear = Color(0.0f, 0.0f, 0.25f, 1.0f);

    void SetUp() override {
        RegisterRenderComponents();
        RenderOptions o;
        o.headless = true;
        o.width = o.height = kSize;
        std::string error;
        system = RenderSystem::Create(o, &error);
        if (!system) GTEST_SKIP() << "no GL context: " << error;
        ShaderCatalog::LoadFolder(
            std::string(std::getenv("WB_SOURCE_DIR") ? std::getenv("WB_SOURCE_DIR") : ".") +
            "/tests/engine/render/data/Shaders");
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        c->transform().SetPosition({0, 0, -5});
        camera = c->AddComponent<Camera>();
        camera->backgroundColor = kClear;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetRotation(Euler(30, 20, 0));  // from behind the camera, above left
        sun->AddComponent<Light>();
    }
    void TearDown() override {
        if (system) failureFrames.KeepLastFrame(*system);
        failureFrames.SaveIfWanted();
        if (system) system->Shutdown();
    }

    std::shared_ptr<Material> MakeMaterial(const std::string& shader, const Color& c) {
        auto m = std::make_shared<Material>(shader);
        m->SetColor(c);
        return m;
    }
    GameObject* Primitive(PrimitiveType type, const Vector3& at, std::shared_ptr<Material> m) {
        GameObject* o = CreatePrimitive(type);
        o->transform().SetPosition(at);
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
        return o;
    }
    void Draw() {
        system->DrawNow();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the frame raised a GL error";
        int w = 0, h = 0;
        ASSERT_TRUE(system->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kSize);
        ASSERT_EQ(h, kSize);
    }
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba Centre() const { return At(kSize / 2, kSize / 2); }
    // The pixel that the world point `p` lands on.
    Rgba AtWorld(const Vector3& p) const {
        Vector3 s = camera->WorldToScreenPoint(p);
        return At(std::clamp(int(s.x), 0, kSize - 1), std::clamp(int(s.y), 0, kSize - 1));
    }
    static bool Near(const Rgba& p, const Color& c, int tolerance = 3) {
        return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance &&
               std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
    }

    SceneHarness h;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    FailureFrames failureFrames{"render-failures"};
};

inline std::ostream& operator<<(std::ostream& o, const Rgba& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}
inline std::string Str(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

}  // namespace wb::test
