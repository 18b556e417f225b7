/*
 * Turns queued input events into lines of text and back, and plays them again at the frames they
 * were taken in. Recording hooks InputState's onPush and passes each event through FormatLine;
 * replay hooks beforeSample and feeds events from a source into the queue through PushReplayed.
 * Both count frames in beforeSample, in a Session that belongs to the current engine context.
 * Starting either one calls Stop first, so the two never run together in a context and the frame
 * count begins again at 0.
 */
#include "engine/input/InputRecording.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/core/NumberText.h"
#include "engine/input/detail/InputState.h"

namespace wb {

using input_detail::InputEvent;
using input_detail::InputState;
using Type = InputEvent::Type;

namespace {

// Limits for values read from a line; the highest button index is one below InputState::kButtons.
constexpr int kMaxButton = 2;
constexpr int kMaxFinger = 63;
constexpr float kMaxScroll = 1000;
constexpr size_t kMaxKeyName = 32;

// What each kind of event carries after its name.
enum class Fields { ButtonAndPlace, Place, Notches, FingerAndPlace, KeyName };

struct Kind {
    Type type;
    const char* name;
    Fields fields;
};
// FormatLine and ParseLine both search this table, so names and field layouts agree in both
// directions. Renaming an entry makes lines already recorded under the old name unreadable.
const Kind kKinds[] = {
    {Type::ButtonDown, "down", Fields::ButtonAndPlace},
    {Type::ButtonUp, "up", Fields::ButtonAndPlace},
    {Type::Move, "move", Fields::Place},
    {Type::Scroll, "scroll", Fields::Notches},
    {Type::TouchBegan, "touch-began", Fields::FingerAndPlace},
    {Type::TouchMoved, "touch-moved", Fields::FingerAndPlace},
    {Type::TouchEnded, "touch-ended", Fields::FingerAndPlace},
    {Type::TouchCanceled, "touch-canceled", Fields::FingerAndPlace},
    {Type::KeyDown, "key-down", Fields::KeyName},
    {Type::KeyUp, "key-up", Fields::KeyName},
};

// Recording uses only `frame`. In a replay `due` is one event taken ahead of time, and `left`
// still counts it until it is queued.
struct Session : ContextState {
    int frame = 0;                               // frames sampled so far
    std::function<bool(RecordedInput&)> source;  // the replay's next event
    std::optional<RecordedInput> due;            // the next event, taken from the source
    size_t left = 0;                             // events of the replay not yet queued
};
Session& S() {
    return EngineContext::Current().Get<Session>();
}

// Queues the replay's events due in the frame about to sample.
void QueueDueEvents() {
    Session& s = S();
    // Counted before the comparison, so the first frame sampled is 1 and events marked 1 enter the
    // queue in it.
    ++s.frame;
    // Stops at the first event of a later frame, which is why frames must rise: given 5 and then
    // 3, the 3 waits until frame 5.
    while (s.due && s.due->frame <= s.frame) {
        InputState::Get().PushReplayed(s.due->event);
        // `left` starts from the caller's count; the test keeps it from wrapping below zero if the
        // source gives more events than that.
        if (s.left > 0) --s.left;
        if (!s.source(*s.due)) s.due.reset();
    }
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(v));  // exact for a float
    return text;
}

// Splits off the next word of `rest` (words are separated by single spaces).
bool NextWord(std::string& rest, std::string& word) {
    if (rest.empty()) return false;
    size_t space = rest.find(' ');
    word = rest.substr(0, space);
    rest = space == std::string::npos ? "" : rest.substr(space + 1);
    // A doubled space yields an empty word, which is refused like a missing one.
    return !word.empty();
}

bool ToInt(const std::string& word, int lo, int hi, int& out) {
    return ReadInt(word, lo, hi, out);
}

bool ToFloat(const std::string& word, float limit, float& out) {
    double v = 0;
    // The range is checked as a double, before narrowing to float.
    if (!ReadNumber(word, -limit, limit, v)) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadPlace(std::string& rest, Vector2& place) {
    std::string x, y;
    return NextWord(rest, x) && NextWord(rest, y) &&
           ToFloat(x, InputRecording::kMaxCoordinate, place.x) &&
           ToFloat(y, InputRecording::kMaxCoordinate, place.y);
}

// Takes all the remaining text, so a name may contain spaces, but only printable ASCII characters.
bool ReadKeyName(const std::string& rest, std::string& key) {
    if (rest.empty() || rest.size() > kMaxKeyName) return false;
    for (char c : rest)
        if (c < ' ' || c > '~') return false;
    key = rest;
    return true;
}

bool ReadFields(Fields fields, std::string& rest, InputEvent& e) {
    std::string word;
    switch (fields) {
        case Fields::ButtonAndPlace:
            return NextWord(rest, word) && ToInt(word, 0, kMaxButton, e.button) &&
                   ReadPlace(rest, e.position);
        case Fields::Place:
            return ReadPlace(rest, e.position);
        case Fields::Notches:
            return NextWord(rest, word) && ToFloat(word, kMaxScroll, e.scroll);
        case Fields::FingerAndPlace:
            return NextWord(rest, word) && ToInt(word, 0, kMaxFinger, e.finger) &&
                   ReadPlace(rest, e.position);
        case Fields::KeyName:
            if (!ReadKeyName(rest, e.key)) return false;
            // ParseLine refuses a line with text left over, and ReadKeyName does not consume what
            // it reads.
            rest.clear();
            return true;
    }
    return false;
}

}  // namespace

void InputRecording::StartRecording(std::function<void(const std::string& line)> line) {
    Stop();
    InputState& state = InputState::Get();
    state.beforeSample = [] { ++S().frame; };
    state.onPush = [line = std::move(line)](const InputEvent& e) {
        // The count still names the last frame sampled, so an event pushed now is first seen by
        // the next one: before any sampling, 0 + 1 gives frame 1.
        line(FormatLine(S().frame + 1, e));
    };
}

void InputRecording::StartReplay(std::vector<RecordedInput> events) {
    const size_t count = events.size();
    // Held by shared_ptr so that copying the std::function does not copy the events.
    auto kept = std::make_shared<std::vector<RecordedInput>>(std::move(events));
    size_t next = 0;
    StartReplay(
        [kept, next](RecordedInput& out) mutable {
            if (next >= kept->size()) return false;
            out = std::move((*kept)[next++]);
            return true;
        },
        count);
}

void InputRecording::StartReplay(std::function<bool(RecordedInput& next)> source, size_t count) {
    Stop();
    Session& s = S();
    s.source = std::move(source);
    s.left = count;
    RecordedInput first;
    // Fetched ahead because QueueDueEvents must know an event's frame before queuing it; an empty
    // source leaves `due` unset and the replay only counts frames.
    if (s.source(first)) s.due = std::move(first);
    InputState& state = InputState::Get();
    state.replaying = true;
    state.beforeSample = QueueDueEvents;
}

void InputRecording::Stop() {
    InputState& state = InputState::Get();
    state.onPush = nullptr;
    state.beforeSample = nullptr;
    state.replaying = false;
    // Also releases the replay source; Frame and ReplayLeft read 0 from here on.
    S() = Session{};
}

int InputRecording::Frame() {
    return S().frame;
}

size_t InputRecording::ReplayLeft() {
    return S().left;
}

// A primary press at (360, 640) in frame 12 becomes "12 down 0 360 640".
std::string InputRecording::FormatLine(int frame, const InputEvent& e) {
    for (const Kind& k : kKinds) {
        if (k.type != e.type) continue;
        std::string line = std::to_string(frame) + " " + k.name;
        std::string place = Number(e.position.x) + " " + Number(e.position.y);
        switch (k.fields) {
            case Fields::ButtonAndPlace:
                return line + " " + std::to_string(e.button) + " " + place;
            case Fields::Place:
                return line + " " + place;
            case Fields::Notches:
                return line + " " + Number(e.scroll);
            case Fields::FingerAndPlace:
                return line + " " + std::to_string(e.finger) + " " + place;
            case Fields::KeyName:
                return line + " " + e.key;
        }
    }
    // Reached only by a type absent from kKinds; ParseLine refuses such a line.
    return std::to_string(frame) + " unknown";
}

bool InputRecording::ParseLine(const std::string& line, RecordedInput& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    std::string rest = line, frameWord, kindWord;
    if (!NextWord(rest, frameWord) || !ToInt(frameWord, 1, kMaxFrame, out.frame))
        return fail("no frame number (1 to " + std::to_string(kMaxFrame) + ")");
    if (!NextWord(rest, kindWord)) return fail("no kind of event");
    for (const Kind& k : kKinds) {
        if (kindWord != k.name) continue;
        // Clears whatever a reused `out` held, so fields this kind does not carry keep their
        // defaults.
        out.event = InputEvent{};
        out.event.type = k.type;
        // Leftover text fails too: "12 move 5 6 7" reads the place (5, 6) and is refused for the
        // 7.
        if (!ReadFields(k.fields, rest, out.event) || !rest.empty())
            return fail("bad values for a " + kindWord + " event");
        return true;
    }
    return fail("unknown kind of event \"" + kindWord.substr(0, 32) + "\"");
}

}  // namespace wb
