// How much of the drawable's resolution the 3D view is drawn at (the interface is always
// drawn at full resolution over it). Either a fixed scale, or one chosen from measured frame
// times: lowered when frames come slower than kSlowFps a second, raised when they come
// faster than kFastFps, never below the floor nor above 1. The pixel work of a frame goes
// with the square of the scale, so a step aims at kAimFps through the square root of the
// measured time's ratio, at most kMaxStepDown and kMaxStepUp at once. A step down that does
// not make frames faster by half of what the pixels it saves promise is undone (what holds
// the frames back is not the pixels: the CPU, a compositor copying the canvas), and no step
// down is tried for kHoldSeconds. Frames are judged in windows of at least kWindowSeconds and
// kWindowFrames; a frame over kOutlierSeconds (a scene loading, a tab coming back) is left
// out, and Reset starts afresh (a scene has loaded) after kWarmUpSeconds of frames, which
// compile the scene's shaders.
#pragma once

namespace wb {

class RenderScale {
public:
    static constexpr float kDefaultFloor = 0.5f;
    static constexpr double kSlowFps = 36, kFastFps = 54, kAimFps = 45;
    static constexpr float kMaxStepDown = 0.7f, kMaxStepUp = 1.15f;
    static constexpr double kWindowSeconds = 0.5, kOutlierSeconds = 0.25;
    static constexpr double kWarmUpSeconds = 1, kHoldSeconds = 10;
    static constexpr int kWindowFrames = 10;

    // A fixed scale, clamped to 0.1 .. 1.
    static RenderScale Fixed(float scale);
    // Chosen from frame times, starting at `start`, never below `floor` (0.1 .. 1).
    static RenderScale Automatic(float floor = kDefaultFloor, float start = 1);

    float value() const { return value_; }
    bool automatic() const { return automatic_; }
    float floor() const { return floor_; }
    // The wall time the last frame took, in seconds; may change value().
    void AddFrame(double seconds);
    void Reset();

private:
    RenderScale(float value, float floor, bool automatic);
    bool UndoesLastStep(double average);
    float value_ = 1, floor_ = 1;
    bool automatic_ = false;
    double windowSeconds_ = 0;
    int windowFrames_ = 0;
    double warmUpLeft_ = 0, holdLeft_ = 0;
    bool stepped_ = false;  // the last window stepped down
    struct {
        float value = 1;
        double average = 0;
    } before_;  // the scale and frame time before that step
};

}  // namespace wb
