// Fixture of the tests that look at the game as drawn: the real level scenes played as in
// the scene tests, with the real renderer on a small headless target (and, when asked,
// the interface drawn over it). Frames are drawn only when a test asks, so a test pays
// for the few frames it reads. Places on the screen come from the camera's projection of
// world points, never from fixed pixel positions. A failed test leaves the frames it drew
// under <WB_BIN_DIR>/look-failures (every test does with WB_SAVE_ALL set) and names them in
// its failure message. Skips the test when no GL context can be made. Frames are kWidth x
// kHeight unless a derived fixture sets frameWidth and frameHeight in its constructor.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/gl/UiRenderSystem.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game_look/PixelHue.h"
#include "tests/game_look/PixelMask.h"
#include "tests/support/FailureFrames.h"

namespace wb::test {

class GameLookTest : public GameSceneTest {
protected:
    static constexpr int kWidth = 360, kHeight = 640;
    int frameWidth = kWidth, frameHeight = kHeight;

    void SetUp() override;
    void TearDown() override;

    // Draws the interface's canvases over the scene from the next frame on.
    void DrawInterface();
    // Draws the present state of the scene (no game time passes); `label` names the frame
    // if it is saved.
    void Draw(const std::string& label);

    // Draws the present moment with every renderer and liquid under `hidden` switched off
    // (and on again after).
    void DrawWithout(const std::string& label, const std::vector<GameObject*>& hidden);

    // Reads from an earlier frame drawn with that label (until the next Draw).
    void ReadFrame(const std::string& label);

    // The pixels whose colour differs between the frames drawn with labels `a` and `b`
    // (by more than `threshold` in any channel): what a draw of the same moment without some
    // objects lost, for instance.
    PixelMask Changed(const std::string& a, const std::string& b, int threshold = 6) const;

    // A pixel of the frame being read, clamped to the frame.
    Pixel At(int x, int y) const;
    // Where the world point lands on the screen (pixels, origin bottom-left).
    Vector2 ScreenOf(const Vector3& world) const;
    bool OnScreen(const Vector2& pixel) const;
    // The main camera's right, for points beside an object as seen from the camera.
    static Vector3 CameraRight();
    // The share of the pixels within `radius` of `centre` for which `match` holds.
    template <class Match>
    float Share(const Vector2& centre, int radius, Match match) const;
    // How many pixels of `r` (screen pixels) `match`.
    template <class Match>
    int Count(const Rect& r, Match match) const;

    // The world box of the object's own renderer.
    static Bounds BoundsOf(GameObject* o);

private:
    const std::vector<uint8_t>* FrameOf(const std::string& label) const;

    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<EngineSystem> interface_;
    std::vector<uint8_t> pixels_;
    FailureFrames frames_{"look-failures"};
};

// Frames of a size of their own, for a look test run at several: its parameter.
struct FrameSize {
    int width, height;
};
// "720x1280", a test's name for its size.
std::string SizeName(const ::testing::TestParamInfo<FrameSize>& info);

// A look test with the physics (falling and breaking water babies) drawn at the size it is
// given.
class SizedLookTest : public GameLookTest, public ::testing::WithParamInterface<FrameSize> {
protected:
    SizedLookTest() {
        frameWidth = GetParam().width;
        frameHeight = GetParam().height;
    }
    void SetUp() override {
        GameLookTest::SetUp();
        AddPhysics();
    }
};

template <class Match>
float GameLookTest::Share(const Vector2& centre, int radius, Match match) const {
    int all = 0, matching = 0;
    for (int y = int(centre.y) - radius; y <= int(centre.y) + radius; ++y)
        for (int x = int(centre.x) - radius; x <= int(centre.x) + radius; ++x) {
            ++all;
            if (match(At(x, y))) ++matching;
        }
    return float(matching) / float(all);
}

template <class Match>
int GameLookTest::Count(const Rect& r, Match match) const {
    int n = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x)
            if (match(At(x, y))) ++n;
    return n;
}

}  // namespace wb::test
