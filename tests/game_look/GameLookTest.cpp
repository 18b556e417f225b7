/*
 * Draws the running scene on a headless target and keeps the pixels for a test to examine. A draw
 * fills one shared pixel buffer and stores a labelled copy, which can later be compared with
 * another frame or loaded back into the buffer. Pixel reads use whatever that buffer holds last,
 * so the order of draws and reads matters.
 */
#include "tests/game_look/GameLookTest.h"

#include <algorithm>
#include <functional>

#include "engine/core/Screen.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace wb::test {

void GameLookTest::SetUp() {
    RenderOptions o;
    o.headless = true;
    o.width = frameWidth;
    o.height = frameHeight;
    std::string error;
    render_ = RenderSystem::Create(o, &error);
    if (!render_) GTEST_SKIP() << "no GL context: " << error;
}

// Runs after a skipped SetUp too, when there is no renderer, hence the null check.
void GameLookTest::TearDown() {
    frames_.SaveIfWanted();
    interface_.reset();  // its GL objects go while the context lives
    if (render_) render_->Shutdown();
}

void GameLookTest::DrawInterface() {
    if (!interface_) interface_ = CreateUiRenderSystem();
}

void GameLookTest::Draw(const std::string& label) {
    ASSERT_TRUE(render_);
    render_->DrawNow();
    int w = 0, h = 0;
    ASSERT_TRUE(render_->ReadPixels(pixels_, w, h));
    ASSERT_EQ(w, frameWidth);
    ASSERT_EQ(h, frameHeight);
    frames_.Keep(label, w, h, pixels_);
}

void GameLookTest::DrawWithout(const std::string& label, const std::vector<GameObject*>& hidden) {
    std::vector<Component*> off;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        // Only components enabled now are listed, so one the game had already switched off stays
        // off afterwards.
        if (auto* r = o->GetComponent<Renderer>(); r && r->enabled()) off.push_back(r);
        if (auto* l = o->GetComponent<LiquidVolume>(); l && l->enabled()) off.push_back(l);
        for (Transform* c : o->transform().children())
            collect(c->gameObject());
    };
    for (GameObject* o : hidden)
        if (o) collect(o);
    for (Component* c : off)
        c->SetEnabled(false);
    // A fatal assertion in Draw returns from Draw alone, so the loop below still switches
    // everything back on.
    Draw(label);
    for (Component* c : off)
        c->SetEnabled(true);
}

const std::vector<uint8_t>* GameLookTest::FrameOf(const std::string& label) const {
    const std::vector<uint8_t>* kept = frames_.Find(label);
    if (!kept) ADD_FAILURE() << "no frame " << label;
    return kept;
}

// An unknown label records a failure and leaves the previous pixels in place.
void GameLookTest::ReadFrame(const std::string& label) {
    if (const auto* rgba = FrameOf(label)) pixels_ = *rgba;
}

// A missing frame gives an empty mask and a failure. With the default threshold a channel
// differing by 6 is unchanged, by 7 changed; alpha is ignored.
PixelMask GameLookTest::Changed(const std::string& a, const std::string& b, int threshold) const {
    PixelMask mask(frameWidth, frameHeight);
    const auto *first = FrameOf(a), *second = FrameOf(b);
    if (!first || !second) return mask;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            size_t i = (size_t(y) * frameWidth + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int((*first)[i + c]) - int((*second)[i + c])) > threshold)
                    mask.Set(x, y);
        }
    return mask;
}

// Needs a frame drawn first. Clamping makes a patch over the edge repeat border pixels: x = -2
// reads column 0.
Pixel GameLookTest::At(int x, int y) const {
    x = std::clamp(x, 0, frameWidth - 1);
    y = std::clamp(y, 0, frameHeight - 1);
    const uint8_t* p = &pixels_[(size_t(y) * frameWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Vector2 GameLookTest::ScreenOf(const Vector3& world) const {
    Camera* camera = Camera::main();
    EXPECT_NE(camera, nullptr);
    // This point lies outside the frame, so OnScreen rejects it.
    if (!camera) return {-1, -1};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool GameLookTest::OnScreen(const Vector2& pixel) const {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < frameWidth && pixel.y < frameHeight;
}

Vector3 GameLookTest::CameraRight() {
    Camera* camera = Camera::main();
    EXPECT_NE(camera, nullptr);
    return camera ? camera->transform().right() : Vector3(1, 0, 0);
}

std::string SizeName(const ::testing::TestParamInfo<FrameSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

Bounds GameLookTest::BoundsOf(GameObject* o) {
    Renderer* r = o ? o->GetComponent<Renderer>() : nullptr;
    EXPECT_NE(r, nullptr) << (o ? o->name : "no object");
    return r ? r->bounds() : Bounds();
}

}  // namespace wb::test
