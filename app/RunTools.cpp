/*
 * Sets up recording, replay and scene dumps around a run and reports how they went. Prepare loads
 * the replay's tape into replay_, Attach moves a tape into the application as one of its systems,
 * and Finish asks the tape and the dump for their outcome. Finish has to run while the application
 * still lives, as tape_ and dump_ point into it.
 */
#include "app/RunTools.h"

#include <cstdio>

#include "app/InputTape.h"
#include "app/SceneDump.h"
#include "app/StateDigest.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "game/LevelProgress.h"

namespace wb {

// Defined here, where InputTape is a complete type, since destroying the unique_ptr needs that.
RunTools::RunTools() = default;
RunTools::~RunTools() = default;

bool RunTools::Prepare(AppOptions& options, std::string* error) {
    if (options.replayFile.empty()) return true;
    replay_ = InputTape::Replay(options.replayFile, error);
    if (!replay_) return false;
    const Tape& tape = *replay_->tape();
    options.scene = std::to_string(tape.scene);
    options.width = tape.width;
    options.height = tape.height;
    return true;
}

bool RunTools::Attach(Application& app, const AppOptions& options, int scene, std::string* error) {
    dumpDir_ = options.dumpDir;
    if (!options.dumpDir.empty())
        dump_ = static_cast<SceneDump*>(
            app.AddSystem(std::make_unique<SceneDump>(options.dumpDir, options.frameEvery)));
    std::unique_ptr<InputTape> tape = std::move(replay_);
    if (!options.recordFile.empty()) {
        tape = InputTape::Record(options.recordFile, scene, options.width, options.height,
                                 Settings::GetInt(LevelProgress::kKey, 0), error);
        if (!tape) return false;
    }
    if (!tape) return true;
    tape_ = static_cast<InputTape*>(app.AddSystem(std::move(tape)));
    tape_->Begin(app);
    return true;
}

bool RunTools::Finish(std::string* error) {
    std::printf("%s at frame %ld\n", DigestLine(SceneStateDigest()).c_str(),
                long(Time::frameCount));
    std::fflush(stdout);
    // The tape's failure comes first: a failed dump also makes the result false, but leaves the
    // tape's message in *error.
    bool ok = !tape_ || tape_->Finish(error);
    if (dump_ && dump_->failed()) {
        if (error && ok) *error = "the scene dumps could not all be written into " + dumpDir_;
        ok = false;
    }
    return ok;
}

}  // namespace wb
