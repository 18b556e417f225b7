// The frames a pixel test drew, kept so that a failing test leaves them for a person to
// look at. A test keeps each frame it reads (or, at its end, the renderer's last one); when
// the test has failed (or WB_SAVE_ALL is set) SaveIfWanted writes them as PNG files,
// <WB_BIN_DIR>/<folder>/<suite>.<test>[.<label>].png (under /tmp without WB_BIN_DIR), and
// the failure message names them.
//   FailureFrames frames{"look-failures"};
//   frames.Keep("poured", width, height, rgba);
//   ...
//   void TearDown() override {
//       frames.KeepLastFrame(*renderSystem);  // or only this, for a test's one frame
//       frames.SaveIfWanted();
//   }
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wb {
class RenderSystem;
}

namespace wb::test {

class FailureFrames {
public:
    explicit FailureFrames(std::string folder) : folder_(std::move(folder)) {}

    // Whether this test's frames are to be saved: it has failed, or WB_SAVE_ALL is set.
    static bool Wanted();

    // Keeps a frame of RGBA pixels, bottom row first, under `label` (replacing a frame of
    // the same label; "" for a test's one frame).
    void Keep(const std::string& label, int width, int height, std::vector<uint8_t> rgba);
    // Keeps the last frame `system` drew, when Wanted() (reading it costs a GPU round trip).
    void KeepLastFrame(RenderSystem& system, const std::string& label = "");
    // The pixels kept under `label`, or nullptr.
    const std::vector<uint8_t>* Find(const std::string& label) const;

    // Writes the kept frames when Wanted(); a failed test gets a failure message that names
    // the files (and any frame that could not be written, with the reason).
    void SaveIfWanted() const;

private:
    struct Frame {
        std::string label;
        int width, height;
        std::vector<uint8_t> rgba;
    };
    std::string folder_;
    std::vector<Frame> frames_;
};

}  // namespace wb::test
