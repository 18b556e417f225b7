// Headless drawing of the user interface for tests that check real pixels: a small
// offscreen target (no camera, so the frame is cleared to black) with the UI's overlay
// pass (drawing must raise no GL error), and helpers to lay out widgets in screen pixels and
// to read the result. Skips the test when no GL context can be made. A failing test leaves
// its frame as a PNG in the build's bin folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/gl/Gl.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/gl/UiRenderSystem.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {

struct Rgba {
    int r, g, b, a;
};
inline std::ostream& operator<<(std::ostream& o, const Rgba& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

struct PixelBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    bool empty() const { return count == 0; }
};

class UiRenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        RegisterUiComponents();
        Start(kSize, kSize);
    }
    void TearDown() override {
        if (HasFailure()) SaveFrame();
        Stop();
    }

    // A fresh target of `width` x `height`; render stays null (and the test is skipped)
    // without a GL context.
    void Start(int width, int height, UiRenderOptions options = {}, bool gles = false) {
        Stop();
        RenderOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.gles = gles;
        std::string error;
        render = RenderSystem::Create(o, &error);
        if (!render) GTEST_SKIP() << "no GL context: " << error;
        ui = std::make_unique<UiRenderSystem>(std::move(options));
    }
    void Stop() {
        ui.reset();  // its GL objects go while the context lives
        if (render) render->Shutdown();
        render.reset();
    }

    void Draw() {
        render->DrawNow();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the frame raised a GL error";
        ASSERT_TRUE(render->ReadPixels(pixels, width, height));
    }

    static GameObject* MakeCanvas(int sortingOrder = 0) {
        GameObject* o = GameObject::Create("Canvas");
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A widget at `r` (canvas units from the parent's bottom-left corner).
    template <class W>
    static W* Widget(GameObject* parent, const std::string& name, const Rect& r) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
        rt->sizeDelta = {r.width, r.height};
        rt->anchoredPosition = {r.x, r.y};
        return o->AddComponent<W>();
    }
    static Image* ColorImage(GameObject* parent, const Rect& r, const Color& c) {
        Image* i = Widget<Image>(parent, "Image", r);
        i->color = c;
        return i;
    }

    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static bool Near(const Rgba& p, const Color& c, int tolerance = 3) {
        return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance &&
               std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
    }
    // Pixels of `r` (whole pixels, clipped to the frame) for which `match` holds.
    template <class F>
    PixelBox Find(const Rect& r, F match) const {
        PixelBox box;
        for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.yMax())); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.xMax())); ++x)
                if (match(At(x, y))) {
                    box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                    box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
                    ++box.count;
                }
        return box;
    }
    Rect Frame() const { return {0, 0, float(width), float(height)}; }
    static bool Dark(const Rgba& p) { return p.r < 90 && p.g < 90 && p.b < 90; }

    void SaveFrame() const {
        if (pixels.empty()) return;
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("ui_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const char* bin = std::getenv("WB_BIN_DIR");
        std::string folder = bin ? bin : std::filesystem::temp_directory_path().string();
        Texture2D t(width, height);
        t.mutableData() = pixels;
        t.SavePng(folder + "/" + name + ".png");
    }

    SceneHarness h;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiRenderSystem> ui;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace wb::test
