/*
 * Writes a run's input to a text file and later feeds it back frame by frame. A recording puts its
 * header first, takes event lines from InputRecording and adds a clock line whenever the frame
 * length changes. A replay checks the whole file before it begins, then reads it again through a
 * TapeStream as frames pass. Begin must come before the first frame, and Finish ends a recording.
 */
#include "app/InputTape.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "game/LevelProgress.h"

namespace wb {
namespace {

// If the number of levels changes, the build stops here until the tape's range agrees with it.
static_assert(kTapeLastLevel == LevelProgress::kLevelCount, "a tape carries any level of the game");

std::string Seconds(double s) {
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", s);  // exact for a double
    return text;
}

}  // namespace

struct InputTape::Output {
    std::ofstream file;
    std::string path;
};

InputTape::~InputTape() {
    // InputRecording's callbacks hold raw pointers to this tape or its stream, so they are stopped
    // while both still exist.
    InputRecording::Stop();
}

std::unique_ptr<InputTape> InputTape::Record(const std::string& file, int scene, int width,
                                             int height, int levelPart, std::string* error) {
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->out_ = std::make_unique<Output>();
    tape->out_->path = file;
    tape->out_->file.open(file, std::ios::binary | std::ios::trunc);
    if (!tape->out_->file) {
        if (error) *error = "cannot write the recording " + file;
        return nullptr;
    }
    tape->Write(kTapeFirstLine);
    tape->Write("scene " + std::to_string(scene));
    tape->Write("size " + std::to_string(width) + " " + std::to_string(height));
    tape->Write("levelPart " + std::to_string(levelPart));
    InputTape* self = tape.get();
    // The header must be written before events can arrive. The raw pointer stays valid when the
    // unique_ptr passes to the caller, since the tape itself does not move.
    InputRecording::StartRecording([self](const std::string& line) { self->Write(line); });
    tape->lastRealtime_ = Time::realtimeSinceStartup;
    return tape;
}

std::unique_ptr<InputTape> InputTape::Replay(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))  // a pipe would hold the program here
        return fail("cannot read the recording " + file +
                    (std::filesystem::exists(file, ec) ? " (not a regular file)" : ""));
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read the recording " + file);
    std::string why;
    std::optional<Tape> checked = ParseTape(in, &why, false);
    if (!checked) return fail(file + ": " + why);
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->replay_ = std::move(checked);
    tape->stream_ = std::make_unique<TapeStream>();
    if (!tape->stream_->Open(file, error)) return nullptr;
    return tape;
}

void InputTape::Begin(Application& app) {
    app_ = &app;
    if (!replay_) return;
    // Into this run's settings only: a replay opens them in memory (Settings::OpenInMemory).
    if (replay_->levelPart == 0)
        Settings::DeleteKey(LevelProgress::kKey);
    else
        Settings::SetInt(LevelProgress::kKey, replay_->levelPart);
    // EndFrame only sets the length of the frame after it, so frame 1 gets its length here.
    app.UseVirtualClock(stream_->FrameLength(1));
    TapeStream* stream = stream_.get();
    InputRecording::StartReplay([stream](RecordedInput& next) { return stream->NextEvent(next); },
                                replay_->eventCount);
    if (replay_->endFrame == 0) app.Quit(0);
}

// In a replay the call after frame N prepares N + 1: with an end at 5021, the call after frame
// 5020 sets the last length and the next one quits with 0. A stream problem is tested first, so it
// gives exit code 1 even on the last frame.
void InputTape::EndFrame() {
    int frame = InputRecording::Frame();
    if (replay_) {
        if (!app_) return;
        if (!stream_->problem().empty()) {
            Debug::LogError("InputTape: " + stream_->problem());
            app_->Quit(1);
        } else if (frame >= replay_->endFrame) {
            app_->Quit(0);
        } else {
            app_->UseVirtualClock(stream_->FrameLength(frame + 1));
        }
        return;
    }
    // The frame's length as the clock gave it, written when it changes: the virtual clock's
    // own, or for the wall clock the difference of the real-time sums it was added to.
    double length = Time::realtimeSinceStartup - lastRealtime_;
    lastRealtime_ = Time::realtimeSinceStartup;
    if (app_ && app_->UsesVirtualClock()) length = app_->FrameLength();
    // lastLength_ starts at -1, which no frame length equals, so the first frame writes a clock
    // line.
    if (length != lastLength_) {
        Write("clock " + std::to_string(frame) + " " + Seconds(length));
        lastLength_ = length;
    }
}

bool InputTape::Finish(std::string* error) {
    if (!out_) return true;
    int frames = InputRecording::Frame();
    InputRecording::Stop();
    Write("end " + std::to_string(frames));
    // Writes are buffered, so a full disk may show only now; an earlier failure still marks the
    // stream too.
    out_->file.flush();
    if (out_->file) return true;
    if (error) *error = "could not write the recording " + out_->path;
    return false;
}

void InputTape::Write(const std::string& line) {
    if (out_) out_->file << line << "\n";
}

}  // namespace wb
