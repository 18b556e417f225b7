// --dump DIR: the scene tree as JSON, written at the moments frames are written (every
// `everySeconds` of game time, every frame for 0), as DIR/frame_00001.json and on, so that
// each file lies beside the PNG of the same number when --frames writes them. For each
// object of the loaded scenes: its path, whether it is on and shown, its world position,
// rotation (Euler degrees) and scale, and for a renderer its world bounds and the pixels
// they cover as the main camera sees them; for a camera its field of view; for an
// interface widget its screen rectangle.
// It is how a person or a test sees where things are. Each file is written whole (through a
// temporary file) or not at all; after the first that cannot be written no more are tried,
// and failed() says so, for the run's exit status.
#pragma once

#include <string>

#include "engine/app/EngineSystem.h"
#include "engine/core/Value.h"

namespace wb {

class SceneDump : public EngineSystem {
public:
    SceneDump(std::string folder, double everySeconds);
    const char* Name() const override { return "SceneDump"; }
    // Runs after the renderer's Render (add it after the renderer), at the same moments.
    void Render() override;
    int written() const { return written_; }
    bool failed() const { return failed_; }

    // The scene tree as the files hold it.
    static Value Snapshot();

private:
    std::string folder_;
    double every_;
    double next_ = 0;
    int written_ = 0;
    bool failed_ = false;
};

}  // namespace wb
