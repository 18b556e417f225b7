// The program's run tools end to end, in process: a run recorded under autoplay and its
// replay end with the same state digest (and a recording with one tap taken out does not);
// --dump writes the scene tree beside each frame written; a recording handed to --replay is
// checked line by line, whatever it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "app/InputTape.h"
#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/Value.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"

namespace wb::test {
namespace {

// Plays whole runs of the program inside the test process and compares what they leave behind:
// exit code, printed text and files. Each test owns a temporary folder that doubles as the
// program's data folder, so a recording written by one run can be read, edited and replayed by the
// next. Run overwrites the captured output, so a digest has to be copied out before the following
// run. Other checks skip the program and call the recording readers directly, to reach the reason
// for a refusal.
class RunToolsTest : public ::testing::Test {
protected:
    RunToolsTest() : dir_(MakeTempDir("wb-runtools")) {}
    ~RunToolsTest() override {
        // The error_code overload reports failure without throwing. That matters in a destructor,
        // where an escaping exception would end the whole test process.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the program with `args` (and its own data folder) in an engine context of its
    // own, as a new process would; returns its exit code and keeps what it printed.
    int Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dir_});
        std::string error;
        auto options = ParseOptions(args, &error);
        EXPECT_TRUE(options) << error;
        // ASSERT macros need a void function, so a bad command line is reported by EXPECT and then
        // returns -1, which matches none of the exit codes the tests expect (0, 1 and 2). The
        // captured text of the previous run stays in place in that case.
        if (!options) return -1;
        // googletest allows one capture per stream at a time, so each start here needs its
        // matching Get below, and calls to Run cannot be nested.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = RunProgram(*options);
        out_ = testing::internal::GetCapturedStdout();
        err_ = testing::internal::GetCapturedStderr();
        return code;
    }
    // The digest line the last run printed.
    std::string Digest() const {
        // The last match wins if the text occurs more than once. The result runs up to the newline
        // but leaves it out; without a newline the count becomes huge and substr clips it to the
        // end of the output.
        size_t at = out_.rfind("state digest ");
        EXPECT_NE(at, std::string::npos) << out_;
        return at == std::string::npos ? "" : out_.substr(at, out_.find('\n', at) - at);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the caller's next step reads it. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << text;
    }

    std::string dir_, out_, err_;
};

// Equal digests alone would also come from a digest that ignores input. Replaying the tape with
// one tap missing, and expecting a different digest, shows that the comparison can tell runs
// apart.
TEST_F(RunToolsTest, AReplayOfARecordedLevelEndsWithTheRecordedDigest) {
    // Level 1 played by autoplay from the start screen, on into level 2.
    ASSERT_EQ(Run({"--no-render", "--autoplay", "--max-seconds", "62", "--record", Path("rec")}), 0)
        << err_;
    ASSERT_NE(out_.find("autoplay: level 1 finished"), std::string::npos) << out_;
    const std::string recorded = Digest();
    const std::string tape = Read(Path("rec"));
    ASSERT_NE(tape.find(" down 0 "), std::string::npos);

    ASSERT_EQ(Run({"--no-render", "--replay", Path("rec")}), 0) << err_;
    EXPECT_EQ(Digest(), recorded);

    // The same recording with its first tap (the first colour) taken out ends elsewhere.
    size_t firstTap = tape.find(" down 0 ");
    // Cuts one whole line: from just after the newline before the match up to and including the
    // next newline. In "a\n12 down 0 5 5\n13 up 0 5 5\n" that removes "12 down 0 5 5\n", and the
    // other lines keep their frame numbers.
    size_t from = tape.rfind('\n', firstTap) + 1;
    std::string shorter = tape;
    shorter.erase(from, tape.find('\n', firstTap) + 1 - from);
    Write(Path("shorter"), shorter);
    ASSERT_EQ(Run({"--no-render", "--replay", Path("shorter")}), 0) << err_;
    EXPECT_NE(Digest(), recorded);
}

TEST_F(RunToolsTest, DumpsTheSceneTreeBesideEveryFrameWritten) {
    {
        // Tries a small render target first, so a machine that cannot make a GL context skips the
        // test instead of failing it.
        RenderOptions probe;
        probe.headless = true;
        probe.width = probe.height = 64;
        std::string error;
        if (!RenderSystem::Create(probe, &error)) GTEST_SKIP() << "no GL context: " << error;
    }
    // Both options name the same folder, so a frame's picture and its scene tree differ only in
    // their extension. The run is expected to give exactly three of each.
    ASSERT_EQ(Run({"--headless", "--width", "90", "--height", "160", "--scene", "3",
                   "--max-seconds", "2.5", "--frames", Path("frames"), "--dump", Path("frames")}),
              0)
        << err_;
    for (const char* frame : {"frame_00001", "frame_00002", "frame_00003"}) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(std::filesystem::exists(Path(std::string("frames/") + frame + ".png")));
        std::string error;
        auto tree = Value::ParseFile(Path(std::string("frames/") + frame + ".json"), error);
        ASSERT_TRUE(tree) << error;
        EXPECT_EQ((*tree)["scene"].AsString(), "Level3");
        // Points into the parsed tree, so it is valid only within this pass of the loop.
        const Value* tube = nullptr;
        for (const Value& o : (*tree)["objects"].AsArray())
            if (o["path"].AsString() == "GameManager") tube = &o;
        ASSERT_NE(tube, nullptr);
        EXPECT_TRUE((*tube)["shown"].AsBool());
    }
    EXPECT_FALSE(std::filesystem::exists(Path("frames/frame_00004.json")));
    EXPECT_FALSE(std::filesystem::exists(Path("frames/frame_00004.png")));
}

TEST_F(RunToolsTest, TheDumpSaysWhereThingsAreAndWhatTheyCoverOnScreen) {
    // Without frames the dumps come at the same moments: here only the first frame's.
    ASSERT_EQ(Run({"--no-render", "--scene", "3", "--max-seconds", "0.5", "--frame-every", "10",
                   "--dump", Path("dump")}),
              0)
        << err_;
    std::string error;
    auto tree = Value::ParseFile(Path("dump/frame_00001.json"), error);
    ASSERT_TRUE(tree) << error;
    EXPECT_FALSE(std::filesystem::exists(Path("dump/frame_00002.json")));
    // The values point into the tree, which has to outlive the map. Indexing a missing path would
    // insert a null pointer, hence the count check before each dereference.
    std::map<std::string, const Value*> byPath;
    for (const Value& o : (*tree)["objects"].AsArray())
        byPath[o["path"].AsString()] = &o;
    ASSERT_TRUE(byPath.count("Bg"));
    const Value& bg = *byPath["Bg"];
    EXPECT_TRUE(bg["shown"].AsBool());
    ASSERT_TRUE(bg["bounds"].IsObject());
    ASSERT_EQ(bg["screen"].Size(), 4u);  // the backdrop covers the screen
    EXPECT_LT(bg["screen"].AsArray()[0].AsNumber(), 0);
    EXPECT_GT(bg["screen"].AsArray()[3].AsNumber(), 1280);
    ASSERT_TRUE(byPath.count("Canvas/SelectBottle/Bottle1"));
    const Value& button = *byPath["Canvas/SelectBottle/Bottle1"];
    EXPECT_EQ(button["rect"].Size(), 4u);
    ASSERT_TRUE(byPath.count("Canvas/SelectColor"));
    // The path is present although the object is not shown: the dump lists hidden objects too and
    // marks them.
    EXPECT_FALSE((*byPath["Canvas/SelectColor"])["shown"].AsBool());
}

TEST_F(RunToolsTest, ADumpThatCannotBeWrittenFailsTheRun) {
    // A regular file in the place of a parent folder makes the dump impossible to write whatever
    // rights the user has, which a read-only folder would not do for root.
    Write(Path("file"), "a file where the dump's folder would be");
    EXPECT_EQ(
        Run({"--no-render", "--scene", "3", "--max-seconds", "0.5", "--dump", Path("file/dump")}),
        1);
    EXPECT_NE(err_.find("SceneDump: cannot write " + Path("file/dump/frame_00001.json")),
              std::string::npos)
        << err_;
    EXPECT_NE(err_.find("the scene dumps could not all be written"), std::string::npos) << err_;
}

TEST_F(RunToolsTest, ARecordingThatCannotBeUsedIsRefusedWithTheReason) {
    struct Case {
        std::string text, reason;
    };
    const std::string head = "wishbottle input 1\nscene 1\nsize 720 1280\nlevelPart 0\n";
    const Case cases[] = {
        {"", "empty"},
        {"hello\n", "line 1: not a recording"},
        {head + "clock 1 0.02\n", "no end line"},
        {head + "clock 1 0.02\n5 down 0 1 1\n4 up 0 1 1\nend 9\n", "line 7: an event before"},
        {head + "clock 1 0.02\n5 click 0 1 1\nend 9\n", "line 6: unknown kind"},
        {head + "clock 2 0.02\nend 9\n", "line 5: clock lines must start at frame 1"},
        {head + "clock 1 -1\nend 9\n", "line 5: a bad clock line"},
        {head + "clock 1 0.02\nend 9\n3 move 1 1\n", "line 7: text after the end line"},
        {"wishbottle input 1\nscene 1\nscene 2\n", "line 3: not a line"},
        {"wishbottle input 1\nsize 10 10\n", "line 2: a bad size line"},
        {"wishbottle input 1\nclock 1 0.02\nend 3\n", "the scene, size or levelPart is missing"},
        {head + "clock 1 0.02\nend 9\n" + std::string(300, 'x') + "\n", "line 7: a line too long"},
        {"wishbottle input 1\nscene 1\nsize 720 1280\nlevelPart 99\n", "line 4: a bad levelPart"},
        {"wishbottle input 1\nscene 1\nsize 720 1280\nlevelPart -2147483648\n",
         "line 4: a bad levelPart"},
        {"wishbottle input 1\nscene 1\nsize 720 1280\nlevelPart 5\n", "line 4: a bad levelPart"},
    };
    for (const Case& c : cases) {
        Write(Path("bad"), c.text);
        std::string error;
        EXPECT_EQ(InputTape::Replay(Path("bad"), &error), nullptr) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(Run({"--no-render", "--replay", Path("missing")}), 2);
    EXPECT_NE(err_.find("cannot read the recording"), std::string::npos) << err_;
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
    // reader that opened it without checking the file type would hang the test.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    std::string why;
    EXPECT_EQ(InputTape::Replay(Path("pipe"), &why), nullptr) << "a pipe is not waited on";
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;

    // The header, clock and end lines do not count as events, so two remain. An event in the end
    // frame itself is accepted.
    Write(Path("good"), head + "clock 1 0.02\n2 down 0 5 5\n3 key-down escape\nend 3\n");
    std::string error;
    auto tape = InputTape::Replay(Path("good"), &error);
    ASSERT_NE(tape, nullptr) << error;
    EXPECT_EQ(tape->tape()->eventCount, 2u);
    EXPECT_EQ(tape->tape()->endFrame, 3);
}

// A replay plays on a copy of the player's settings: the start screen's level, the tape's
// stored level and whatever else the run writes stay in memory, and the file is left as it
// was, to the byte, whatever the tape held.
TEST_F(RunToolsTest, AReplayLeavesTheStoredSettingsAsTheyWere) {
    ASSERT_EQ(Run({"--no-render", "--autoplay", "--max-seconds", "3", "--record", Path("rec")}), 0)
        << err_;
    const std::string tape = Read(Path("rec"));
    ASSERT_NE(tape.find("levelPart 0\n"), std::string::npos) << "recorded with none stored";
    std::string two = tape;
    // The 12 is the length of "levelPart 0\n" with its newline. The new level differs from both
    // the recorded 0 and the 3 stored below, so a value leaking from either tape would show.
    two.replace(two.find("levelPart 0\n"), 12, "levelPart 2\n");
    Write(Path("two"), two);
    {
        // The player's own progress, stored since the recording.
        SceneHarness h;
        ASSERT_TRUE(Settings::Open(dir_));
        Settings::SetInt("levelPart", 3);
        Settings::SetInt("isSound2DMute", 1);
        // Closed before the replay opens the same file, so the bytes read below are the finished
        // state.
        Settings::Close();
    }
    auto files = [&] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    };
    for (const char* file : {"rec", "two"}) {
        SCOPED_TRACE(file);
        // Taken afresh for each tape, because the check at the end of the previous pass opened the
        // settings again.
        const std::string stored = Read(Path("wishbottle.db"));
        const std::set<std::string> before = files();
        ASSERT_EQ(Run({"--no-render", "--replay", Path(file)}), 0) << err_;
        // Compared inside EXPECT_TRUE so that a mismatch prints the message and not two binary
        // files.
        EXPECT_TRUE(Read(Path("wishbottle.db")) == stored) << "the settings file changed";
        EXPECT_EQ(files(), before) << "nothing new in the data folder";
        SceneHarness h;
        ASSERT_TRUE(Settings::Open(dir_));
        EXPECT_EQ(Settings::GetInt("levelPart"), 3);
        EXPECT_EQ(Settings::GetInt("isSound2DMute"), 1);
        Settings::Close();
    }
}

// Each frame of a replay lasts what the clock line in force says, however many there are.
TEST_F(RunToolsTest, AReplayGivesEachFrameTheLengthItsClockLineSays) {
    const double lengths[] = {0.01, 0.01, 0.02, 0.02, 0.02, 0.05, 0.05, 0.0125};
    std::string tape = "wishbottle input 1\nscene 0\nsize 720 1280\nlevelPart 0\n";
    // Writes a clock line only where the length changes: at frames 1, 3, 6 and 8. Frames 2, 4, 5
    // and 7 have to carry on with the line before them.
    for (int frame = 1; frame <= 8; ++frame)
        if (frame == 1 || lengths[frame - 1] != lengths[frame - 2])
            tape +=
                "clock " + std::to_string(frame) + " " + std::to_string(lengths[frame - 1]) + "\n";
    Write(Path("clocks"), tape + "4 move 10 10\nend 8\n");
    ASSERT_EQ(Run({"--no-render", "--replay", Path("clocks"), "--dump", Path("dump"),
                   "--frame-every", "0"}),
              0)
        << err_;
    double time = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        // The dumped time includes the frame just played: 0.04 after frame 3, 0.08 after frame 5,
        // 0.18 after frame 7 and 0.1925 after frame 8. The small tolerance covers rounding in the
        // sums.
        time += lengths[frame - 1];
        char name[32];
        std::snprintf(name, sizeof(name), "dump/frame_%05d.json", frame);
        std::string error;
        auto tree = Value::ParseFile(Path(name), error);
        ASSERT_TRUE(tree) << error;
        EXPECT_NEAR((*tree)["time"].AsNumber(), time, 1e-9);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("dump/frame_00009.json")));
}

// Recordings changed at random, byte by byte and line by line: the reader takes what is
// well formed and refuses the rest with a reason, and never fails in any other way.
TEST_F(RunToolsTest, AnyRecordingIsReadOrRefusedCleanly) {
    const std::string good =
        "wishbottle input 1\nscene 1\nsize 720 1280\nlevelPart 3\nclock 1 0.016666666666666666\n"
        "12 down 0 360.5 640\n13 up 0 360.5 640\n20 touch-began 1 10 10\n21 touch-ended 1 10 10\n"
        "30 key-down escape\n31 key-up escape\n40 scroll -1\nclock 50 0.02\nend 60\n";
    // The fixed seed makes a failing round repeat in the same build. Another compiler may make
    // other edits, since the order of two random() calls within one argument list is unspecified.
    std::mt19937 random(7);
    const std::string alphabet = "0123456789 -.e\nabcdnsu\r\x00\xff";
    int read = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, 1 + random() % 8);
                    break;
                case 2:
                    text.insert(
                        at, std::string(1 + random() % 3, alphabet[random() % alphabet.size()]));
                    break;
                default:
                    // substr makes its copy before the insert, so the text is not read while it
                    // changes. A piece of up to 20 bytes can span a newline and so repeat or join
                    // lines.
                    text.insert(at, text.substr(random() % text.size(), 1 + random() % 20));
            }
            // Keeps the size above zero, since the next edit takes a remainder by it.
            if (text.empty()) text = "x";
        }
        std::string error;
        auto tape = ParseTape(text, &error);
        if (tape) {
            ++read;
            EXPECT_GE(tape->width, 64);
            EXPECT_LE(tape->height, 8192);
            // An accepted event may lie at most one frame past the end: with "end 60", frame 61
            // passes this check and frame 62 fails it.
            for (const RecordedInput& in : tape->events)
                EXPECT_LE(in.frame, tape->endFrame + 1);
        } else {
            ++refused;
            EXPECT_FALSE(error.empty());
        }
    }
    // Both counts must be above zero; otherwise a reader that refused everything, or accepted
    // everything, would pass the loop unnoticed.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace wb::test
