#include "app/InputTape.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "game/LevelProgress.h"

namespace wb {
namespace {

constexpr const char* kMagic = "wishbottle input 1";
constexpr size_t kMaxFileBytes = 256u << 20;
constexpr size_t kMaxLineBytes = 256;
constexpr double kMaxFrameLength = 1.0;
constexpr int kMaxScene = 9999;
constexpr int kMinSize = 64, kMaxSize = 8192;

bool ToInt(const std::string& word, long lo, long hi, int& out) {
    return ReadInt(word, lo, hi, out);
}

// A frame's length: more than nothing, at most a second.
bool ToSeconds(const std::string& word, double& out) {
    return ReadNumber(word, 0, kMaxFrameLength, out) && out > 0;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::string Seconds(double s) {
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", s);  // exact for a double
    return text;
}

// Reads the lines after the first into `tape`, noting which header lines it has seen.
class TapeReader {
public:
    explicit TapeReader(Tape& tape) : tape_(tape) {}

    bool Line(const std::string& line, std::string& why) {
        if (ended_) return Fail(why, "text after the end line");
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            return Event(line, why);
        std::vector<std::string> w = Words(line);
        if (w.empty()) return Fail(why, "an empty line");
        const std::string& key = w[0];
        if (key == "scene" && w.size() == 2 && !scene_) {
            scene_ = true;
            return Check(ToInt(w[1], 0, kMaxScene, tape_.scene), why, "scene");
        }
        if (key == "size" && w.size() == 3 && !size_) {
            size_ = true;
            return Check(ToInt(w[1], kMinSize, kMaxSize, tape_.width) &&
                             ToInt(w[2], kMinSize, kMaxSize, tape_.height),
                         why, "size");
        }
        if (key == "levelPart" && w.size() == 2 && !level_) {
            level_ = true;
            // What the game writes (a level), or 0 for a run that began with none stored.
            if (!ToInt(w[1], 0, LevelProgress::kLevelCount, tape_.levelPart))
                return Fail(why, "a bad levelPart line (0, none stored, or a level 1 to " +
                                     std::to_string(LevelProgress::kLevelCount) + ")");
            return true;
        }
        if (key == "clock" && w.size() == 3) return Clock(w, why);
        if (key == "end" && w.size() == 2) return End(w[1], why);
        return Fail(why, "not a line of a recording");
    }

    bool Finish(std::string& why) const {
        if (!scene_ || !size_ || !level_)
            return Fail(why, "the scene, size or levelPart is missing");
        if (!ended_) return Fail(why, "no end line (the recorded run did not finish)");
        if (tape_.clocks.empty() && tape_.endFrame > 0) return Fail(why, "no clock line");
        return true;
    }

private:
    static bool Fail(std::string& why, const std::string& reason) {
        why = reason;
        return false;
    }
    static bool Check(bool ok, std::string& why, const char* what) {
        return ok || Fail(why, std::string("a bad ") + what + " line");
    }
    bool Event(const std::string& line, std::string& why) {
        RecordedInput e;
        if (!InputRecording::ParseLine(line, e, why)) return false;
        if (e.frame < lastEvent_) return Fail(why, "an event before the one above it");
        lastEvent_ = e.frame;
        tape_.events.push_back(std::move(e));
        return true;
    }
    bool Clock(const std::vector<std::string>& w, std::string& why) {
        Tape::Clock c{};
        if (!ToInt(w[1], 1, InputRecording::kMaxFrame, c.frame) || !ToSeconds(w[2], c.seconds))
            return Fail(why, "a bad clock line");
        int last = tape_.clocks.empty() ? 0 : tape_.clocks.back().frame;
        if (tape_.clocks.empty() ? c.frame != 1 : c.frame <= last)
            return Fail(why, "clock lines must start at frame 1 and rise");
        tape_.clocks.push_back(c);
        return true;
    }
    bool End(const std::string& word, std::string& why) {
        if (!ToInt(word, 0, InputRecording::kMaxFrame, tape_.endFrame))
            return Fail(why, "a bad end line");
        int lastClock = tape_.clocks.empty() ? 0 : tape_.clocks.back().frame;
        if (tape_.endFrame < lastEvent_ - 1 || tape_.endFrame < lastClock)
            return Fail(why, "the end comes before the recorded frames");
        ended_ = true;
        return true;
    }

    Tape& tape_;
    bool scene_ = false, size_ = false, level_ = false, ended_ = false;
    int lastEvent_ = 0;
};

}  // namespace

double Tape::FrameLength(int frame) const {
    double length = clocks.empty() ? 1.0 / 60.0 : clocks.front().seconds;
    for (const Clock& c : clocks) {
        if (c.frame > frame) break;
        length = c.seconds;
    }
    return length;
}

std::optional<Tape> ParseTape(const std::string& text, std::string* error) {
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = (line > 0 ? "line " + std::to_string(line) + ": " : "") + why;
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) return fail(0, "the file is too large for a recording");
    Tape tape;
    TapeReader reader(tape);
    std::istringstream in(text);
    std::string line, why;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLineBytes) return fail(number, "a line too long");
        if (number == 1) {
            if (line != kMagic)
                return fail(1, std::string("not a recording (no \"") + kMagic + "\")");
            continue;
        }
        if (!reader.Line(line, why)) return fail(number, why);
    }
    if (number == 0) return fail(0, "an empty file");
    if (!reader.Finish(why)) return fail(0, why);
    return tape;
}

// ---- recording and replaying ------------------------------------------------------------

struct InputTape::Output {
    std::ofstream file;
    std::string path;
};

InputTape::~InputTape() {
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
    tape->Write(kMagic);
    tape->Write("scene " + std::to_string(scene));
    tape->Write("size " + std::to_string(width) + " " + std::to_string(height));
    tape->Write("levelPart " + std::to_string(levelPart));
    InputTape* self = tape.get();
    InputRecording::StartRecording([self](const std::string& line) { self->Write(line); });
    tape->lastRealtime_ = Time::realtimeSinceStartup;
    return tape;
}

std::unique_ptr<InputTape> InputTape::Replay(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the recording " + file;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    std::optional<Tape> parsed = ParseTape(text.str(), &why);
    if (!parsed) {
        if (error) *error = file + ": " + why;
        return nullptr;
    }
    std::unique_ptr<InputTape> tape(new InputTape());
    tape->replay_ = std::move(parsed);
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
    app.UseVirtualClock(replay_->FrameLength(1));
    InputRecording::StartReplay(replay_->events);
    if (replay_->endFrame == 0) app.Quit(0);
}

void InputTape::EndFrame() {
    int frame = InputRecording::Frame();
    if (replay_) {
        if (frame >= replay_->endFrame) {
            if (app_) app_->Quit(0);
            return;
        }
        if (app_) app_->UseVirtualClock(replay_->FrameLength(frame + 1));
        return;
    }
    // The frame's length as the clock gave it, written when it changes: the virtual clock's
    // own, or for the wall clock the difference of the real-time sums it was added to.
    double length = Time::realtimeSinceStartup - lastRealtime_;
    lastRealtime_ = Time::realtimeSinceStartup;
    if (app_ && app_->UsesVirtualClock()) length = app_->FrameLength();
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
    out_->file.flush();
    if (out_->file) return true;
    if (error) *error = "could not write the recording " + out_->path;
    return false;
}

void InputTape::Write(const std::string& line) {
    if (out_) out_->file << line << "\n";
}

}  // namespace wb
