// Recording at the input queue and replaying it: the replay gives every frame the input the
// recorded frame had (events that waited for a later frame included), live input is dropped
// while it runs, and a recorded line reads back as the event it was written from.
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"
#include "tests/engine/input/InputFixture.h"

namespace wb::test {
namespace {

class InputRecordingTest : public InputTest {
protected:
    ~InputRecordingTest() override { InputRecording::Stop(); }

    // What a component sees each frame: the primary button's changes and the pointer.
    std::string FrameSeen() {
        Vector3 p = Input::mousePosition();
        return std::string(Input::GetMouseButtonDown(0) ? "down " : "") +
               (Input::GetMouseButtonUp(0) ? "up " : "") +
               (Input::GetKeyDown("escape") ? "esc " : "") + std::to_string(int(p.x)) + "," +
               std::to_string(int(p.y)) + " touches " + std::to_string(Input::touchCount());
    }
    // Runs `frames` frames, calling `inject` before each with its number, and notes what
    // each frame saw.
    template <class Inject>
    std::vector<std::string> Play(int frames, Inject inject) {
        std::vector<std::string> seen;
        for (int f = 1; f <= frames; ++f) {
            inject(f);
            h.RunFrame();
            seen.push_back(FrameSeen());
        }
        return seen;
    }
};

TEST_F(InputRecordingTest, AReplayGivesEveryFrameTheInputOfTheRecordedFrame) {
    std::vector<std::string> lines;
    InputRecording::StartRecording([&](const std::string& line) { lines.push_back(line); });
    auto live = [](int f) {
        if (f == 2) InputInjector::Click(0, {10.5f, 20.25f});  // down on 2, up on 3
        if (f == 4) {
            InputInjector::Move({30, 40});
            InputInjector::Click(0, {31, 41});
            InputInjector::Click(0, {32, 42});  // waits: one change per frame
        }
        if (f == 6) InputInjector::Touch(1, TouchPhase::Began, {50, 60});
        if (f == 7) InputInjector::Touch(1, TouchPhase::Ended, {51, 61});
        if (f == 8) InputInjector::Key("Escape", true);
    };
    std::vector<std::string> recorded = Play(10, live);
    InputRecording::Stop();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "2 down 0 10.5 20.25");

    std::vector<RecordedInput> events;
    for (const std::string& line : lines) {
        std::string error;
        ASSERT_TRUE(InputRecording::ParseLine(line, events.emplace_back(), error))
            << line << ": " << error;
    }
    Input::Reset();
    InputRecording::StartReplay(events);
    // Live input during the replay changes nothing.
    std::vector<std::string> replayed = Play(10, [](int f) {
        if (f == 3) InputInjector::Click(0, {300, 300});
    });
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(InputRecording::ReplayLeft(), 0u);
    EXPECT_EQ(InputRecording::Frame(), 10);
}

TEST_F(InputRecordingTest, LinesReadBackAsTheirEventsAndMalformedOnesAreRefused) {
    for (const char* line :
         {"1 down 2 -3.5 1000000", "7 up 0 0 0", "3 move 1.25 2.5", "4 scroll -2",
          "5 touch-canceled 63 9 9", "6 key-down left shift", "9 key-up a"}) {
        RecordedInput in;
        std::string error;
        ASSERT_TRUE(InputRecording::ParseLine(line, in, error)) << line << ": " << error;
        EXPECT_EQ(InputRecording::FormatLine(in.frame, in.event), line);
    }
    for (const char* line : {"",
                             "0 down 0 1 1",
                             "-1 move 1 1",
                             "x move 1 1",
                             "1",
                             "1 jump 1 1",
                             "1 down 3 1 1",
                             "1 down 0 1",
                             "1 down 0 1 1 1",
                             "1 move nan 1",
                             "1 move inf 1",
                             "1 move 1e7 1",
                             "1 scroll 1e9",
                             "1 touch-began 64 1 1",
                             "1 key-down ",
                             "1 key-down \x01",
                             "1 key-down abcdefghijklmnopqrstuvwxyz0123456789",
                             "1  move 1 1",
                             "100000001 move 1 1",
                             "1 move 1  1"}) {
        RecordedInput in;
        std::string error;
        EXPECT_FALSE(InputRecording::ParseLine(line, in, error)) << '"' << line << '"';
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
}  // namespace wb::test
