/*
 * Checks an input recording from its first line to its last, then reads it again piece by piece
 * for a replay. ParseTape takes lines from NextLine, compares the first one itself and hands the
 * others to a TapeReader, which remembers the header lines and the last frames seen;
 * TapeReader::Finish then tells whether something is missing. TapeStream walks the file with two
 * readers, one stopping at event lines and one at clock lines. Both passes share the parsers for
 * events and clocks, so a line means the same in each.
 */
#include "app/TapeReading.h"

#include <cctype>
#include <sstream>

#include "engine/core/NumberText.h"

namespace wb {
namespace {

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

// Splits at any run of whitespace, so extra spaces between words do no harm and a blank line gives
// an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// "clock <frame> <seconds>", split into words.
bool ReadClock(const std::vector<std::string>& w, Tape::Clock& c) {
    return w.size() == 3 && w[0] == "clock" && ToInt(w[1], 1, InputRecording::kMaxFrame, c.frame) &&
           ToSeconds(w[2], c.seconds);
}

// Has to stay the same test as the one in TapeReader::Line, or the replay would pass over events
// that the check accepted. The cast is needed because isdigit is undefined for negative char
// values.
bool IsEventLine(const std::string& line) {
    return !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
}
// Whose first word is "clock", as the check splits it (Words).
bool IsClockLine(const std::string& line) {
    size_t at = 0;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
    // The character after the word is tested too, so "clocks 3" does not match. When the line is
    // all whitespace, `at` equals its size, which compare allows and answers with "not equal".
    return line.compare(at, 5, "clock") == 0 &&
           (at + 5 == line.size() || std::isspace(static_cast<unsigned char>(line[at + 5])));
}

// The next line of `in` without its end ("\n" or "\r\n"); false at the end of the file. A
// line longer than kMaxLineBytes is cut (what is read stays bounded) and `tooLong` set.
bool NextLine(std::istream& in, std::string& line, bool& tooLong) {
    // Room for 256 characters, a '\r' and the closing zero, so that a line of exactly
    // kMaxLineBytes with a "\r\n" end still fits.
    char text[kMaxLineBytes + 2];
    in.getline(text, sizeof(text));
    const std::streamsize read = in.gcount();
    if (read == 0) return false;    // the end (an empty line counts its end), or an error
    const bool ended = !in.fail();  // the line's end was read (and counted in gcount)
    // A full buffer sets failbit without eofbit. Clearing it lets the stream be read further, but
    // the next call would return the rest of the same line, so callers must stop at tooLong.
    tooLong = in.fail() && !in.eof();
    if (tooLong) in.clear();
    // For "end 5\n" gcount is 6, and taking off the newline leaves 5 characters. A last line
    // without a newline stopped at the end of the file, so its count is already right.
    line.assign(text, size_t(read) - (ended && !in.eof() ? 1 : 0));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    tooLong = tooLong || line.size() > kMaxLineBytes;
    return true;
}

// Reads the lines after the first into `tape`, noting which header lines it has seen.
class TapeReader {
public:
    TapeReader(Tape& tape, bool keepLines) : tape_(tape), keep_(keepLines) {}

    // Apart from the end line, which must be last, the kinds of line may come in any order. A
    // second scene, size or levelPart line fails its flag's test, falls through and is refused as
    // not belonging to a recording.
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
            if (!ToInt(w[1], 0, kTapeLastLevel, tape_.levelPart))
                return Fail(why, "a bad levelPart line (0, none stored, or a level 1 to " +
                                     std::to_string(kTapeLastLevel) + ")");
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
        // A run that ended at frame 0 needs no clock line; any longer one does.
        if (lastClock_ == 0 && tape_.endFrame > 0) return Fail(why, "no clock line");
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
        // Equal frames pass, since several events can fall in one frame; they keep the order of
        // the file.
        if (e.frame < lastEvent_) return Fail(why, "an event before the one above it");
        lastEvent_ = e.frame;
        ++tape_.eventCount;
        if (keep_) tape_.events.push_back(std::move(e));
        return true;
    }
    bool Clock(const std::vector<std::string>& w, std::string& why) {
        Tape::Clock c{};
        if (!ReadClock(w, c)) return Fail(why, "a bad clock line");
        // Zero means no clock line yet. Strictly rising frames also rule out two lengths for one
        // frame.
        if (lastClock_ == 0 ? c.frame != 1 : c.frame <= lastClock_)
            return Fail(why, "clock lines must start at frame 1 and rise");
        lastClock_ = c.frame;
        if (keep_) tape_.clocks.push_back(c);
        return true;
    }
    bool End(const std::string& word, std::string& why) {
        if (!ToInt(word, 0, InputRecording::kMaxFrame, tape_.endFrame))
            return Fail(why, "a bad end line");
        // An event may lie one frame past the end, a clock line may not: with "end 100" an event
        // at frame 101 passes and one at 102 is refused, as is a clock line at 101.
        if (tape_.endFrame < lastEvent_ - 1 || tape_.endFrame < lastClock_)
            return Fail(why, "the end comes before the recorded frames");
        ended_ = true;
        return true;
    }

    Tape& tape_;
    bool keep_;
    bool scene_ = false, size_ = false, level_ = false, ended_ = false;
    int lastEvent_ = 0, lastClock_ = 0;
};

}  // namespace

std::optional<Tape> ParseTape(std::istream& in, std::string* error, bool keepLines) {
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = (line > 0 ? "line " + std::to_string(line) + ": " : "") + why;
        return std::nullopt;
    };
    Tape tape;
    TapeReader reader(tape, keepLines);
    std::string line, why;
    bool tooLong = false;
    int number = 0;
    size_t bytes = 0;
    while (NextLine(in, line, tooLong)) {
        ++number;
        if (tooLong) return fail(number, "a line too long");
        // Adds one for the line's end, so that a file of empty lines counts towards the limit too.
        if ((bytes += line.size() + 1) > kMaxFileBytes)
            return fail(0, "the file is too large for a recording");
        if (number == 1) {
            if (line != kTapeFirstLine)
                return fail(1, std::string("not a recording (no \"") + kTapeFirstLine + "\")");
            continue;
        }
        if (!reader.Line(line, why)) return fail(number, why);
    }
    // Asked before the other two checks, because a read error also ends the loop and would
    // otherwise be reported as an empty or unfinished recording.
    if (in.bad()) return fail(number + 1, "cannot be read");
    if (number == 0) return fail(0, "an empty file");
    if (!reader.Finish(why)) return fail(0, why);
    return tape;
}

std::optional<Tape> ParseTape(const std::string& text, std::string* error) {
    std::istringstream in(text);
    return ParseTape(in, error, true);
}

// ---- reading a checked recording as the replay goes ------------------------------------

bool TapeStream::Open(const std::string& file, std::string* error) {
    file_ = file;
    // Two separate positions in the file are needed because the clock reader runs ahead to the
    // next change of length, past events that are not yet due.
    for (Reader* r : {&events_, &clocks_}) {
        r->in.open(file, std::ios::binary);
        if (!r->in) {
            if (error) *error = "cannot read the recording " + file;
            return false;
        }
    }
    // Frames before the first clock line (there is none when the run had no frame) last
    // 1/60 s; the first clock line is at frame 1.
    if (NextClock(current_)) hasNext_ = NextClock(next_);
    return problem_.empty();
}

// Counts the skipped lines too, so that r.line is the line's number in the file. A problem from
// either reader stops both, since the loop tests the shared problem_.
bool TapeStream::NextLineOf(Reader& r, bool (*wanted)(const std::string&), std::string& line) {
    bool tooLong = false;
    while (problem_.empty() && NextLine(r.in, line, tooLong)) {
        ++r.line;
        if (tooLong) Fail(r, "a line too long");
        if (problem_.empty() && wanted(line)) return true;
    }
    return false;
}

bool TapeStream::NextEvent(RecordedInput& out) {
    std::string line, why;
    if (!NextLineOf(events_, IsEventLine, line)) return false;
    if (InputRecording::ParseLine(line, out, why)) return true;
    Fail(events_, why);
    return false;
}

bool TapeStream::NextClock(Tape::Clock& out) {
    std::string line;
    if (!NextLineOf(clocks_, IsClockLine, line)) return false;
    if (ReadClock(Words(line), out)) return true;
    Fail(clocks_, "a bad clock line");
    return false;
}

// A length holds until the next clock line's frame. With clock lines at frames 1 and 5, frames 1
// to 4 get the first length and frame 5 moves on to the second. The loop passes several lines when
// frames are skipped; a passed length cannot be had again. After the last line, or a problem, the
// current length stays.
double TapeStream::FrameLength(int frame) {
    while (hasNext_ && next_.frame <= frame) {
        current_ = next_;
        hasNext_ = NextClock(next_);
    }
    return current_.seconds;
}

void TapeStream::Fail(const Reader& r, const std::string& why) {
    // Keeps the first problem only, as later ones may just follow from it.
    if (problem_.empty())
        problem_ =
            file_ + ": line " + std::to_string(r.line) + " changed during the replay: " + why;
}

}  // namespace wb
