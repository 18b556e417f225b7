// The game's sound as a player hears it, from the mixer's output: the pour sounds from the
// frame its flag rises to the frame it clears, fading out within 50 ms of it (and a recording of a
// level-3 pour is silent before it and not during it); each water baby's break pops once and the
// bowl splashes; buttons tap, part changes chime and the final show sparkles; the sound button
// stops every voice, is stored, and a new run starts muted; every effect at once stays below full
// scale.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/audio/AudioDynamics.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/OrvSound2D.h"
#include "game/GameSounds.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/SceneHarness.h"
#include "ui/SoundButton.h"

namespace wb::test {
namespace {

constexpr int kRate = 48000;
constexpr int kFrameSamples = 960;  // sample frames in one 0.02 s frame
constexpr float kAudible = 0.01f;
constexpr int kStopFade = 2400;  // sample frames of a stopped sound's fade

// What one frame of the loop put out, seen at the end of the frame.
struct FrameHeard {
    double time;
    float peak;
    bool pourFlag;
    int lastSounding;    // the last of its sample frames that is not silent, or -1
    double left, right;  // the energy of each side
};

class GameSoundsTest : public GameSceneTest {
protected:
    GameSoundsTest() { HearTheMix(); }
    // The mixer's output of this run, frame by frame.
    void HearTheMix() {
        h.app().AddSystem(std::make_unique<AudioSystem>(nullptr, kRate));
        AudioListener::SetVolume(1);
        tap_ = AudioMixer::AddTap([this](const float* out, int count) { Heard(out, count); });
    }
    ~GameSoundsTest() override { AudioMixer::RemoveTap(tap_); }

    // Starts the game's sound, with the tune switched off (in the player's stored switch)
    // unless `music`, so that what is heard is the effects.
    void StartSound(bool music = false) {
        OrvSound2D::SetMuteBackground(!music);
        sounds = GameSounds::Create();
    }
    int Started(const std::string& clip) const {
        auto it = started_.find(clip);
        return it == started_.end() ? 0 : it->second;
    }
    // Frames heard from frame `from` on that `match`.
    template <class Match>
    int FramesWhere(size_t from, Match match) const {
        int n = 0;
        for (size_t i = from; i < frames.size(); ++i)
            n += match(frames[i]);
        return n;
    }
    // Every audio source of the sound player that still plays.
    int VoicesPlaying() const {
        int n = 0;
        for (AudioSource* s : sounds->gameObject()->GetComponents<AudioSource>())
            n += s->isPlaying();
        return n;
    }
    void PourOnce() {
        Click("Canvas/SelectColor/Color1");
        ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 5.0));
        ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 20.0));
    }

    GameSounds* sounds = nullptr;
    std::vector<FrameHeard> frames;
    std::function<void()> eachFrame;

private:
    // The mixer's tap runs once a frame, after the frame's game code: it notes the frame's
    // loudest sample and the effects started since the last frame.
    void Heard(const float* out, int count) {
        float peak = 0;
        int lastSounding = -1;
        double side[2] = {0, 0};
        for (int i = 0; i < 2 * count; ++i) {
            peak = std::max(peak, std::fabs(out[i]));
            if (out[i] != 0) lastSounding = i / 2;
            side[i % 2] += double(out[i]) * out[i];
        }
        GameController* g = GameController::Instance();
        frames.push_back({Time::time, peak, g && g->IsAddLiquid(), lastSounding, side[0], side[1]});
        if (OrvSound2D* player = OrvSound2D::Instance())
            for (const auto& [id, info] : player->Effects())
                if (id > lastId_ && info.Source && info.Source->clip) {
                    ++started_[info.Source->clip->name()];
                    lastId_ = id;
                }
        if (eachFrame) eachFrame();
    }

    int tap_ = 0;
    int lastId_ = 0;
    std::map<std::string, int> started_;
};

struct PourCase {
    int level;
    const char* clip;
};

void PrintTo(const PourCase& c, std::ostream* os) {
    *os << "level " << c.level << ", " << c.clip;
}

class PourSoundTest : public GameSoundsTest, public ::testing::WithParamInterface<PourCase> {};

TEST_P(PourSoundTest, SoundsFromTheFrameTheFlagRisesToTheFrameItClears) {
    StartSound();
    PlaceBottleOfLevel(GetParam().level);
    RunFor(1.0);  // the buttons' taps have faded
    const size_t pressed = frames.size();
    PourOnce();
    Steps(5);

    size_t rise = pressed, fall = 0;
    while (rise < frames.size() && !frames[rise].pourFlag)
        ++rise;
    for (fall = rise; fall < frames.size() && frames[fall].pourFlag;)
        ++fall;
    ASSERT_LT(fall, frames.size());
    EXPECT_EQ(Started(GetParam().clip), 1);
    EXPECT_GT(frames[rise].peak, kAudible) << "the pour sounds in the frame its flag rises";
    EXPECT_EQ(frames[rise - 1].peak, 0.0f) << "and not before (the press's tap has faded)";
    for (size_t i = rise; i < fall; ++i)
        ASSERT_GT(frames[i].peak, kAudible) << "silent at " << frames[i].time << " s into a pour";
    // From the frame the flag clears the pour fades out over 50 ms; then silence.
    int end = -1;
    for (size_t i = fall; i < frames.size(); ++i)
        if (frames[i].lastSounding >= 0)
            end = int(i - fall) * kFrameSamples + frames[i].lastSounding;
    EXPECT_LT(end, kStopFade) << "still sounding after the flag cleared";
    EXPECT_GT(end, kStopFade / 2) << "cut, not faded";
    EXPECT_EQ(sounds->PourEffect(), -1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PourSoundTest,
                         ::testing::Values(PourCase{2, "LiquidPour"}, PourCase{3, "SandPour"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// On a page the tune's file comes after the game has started: until then it is not read (no
// line about a clip that cannot be loaded) and one line says it waits; once the file is there
// the tune plays, from its start.
TEST(GameSoundsMusicTest, TheTuneStartsWhenItsFileComes) {
    SceneHarness h;
    struct AudioRoot {  // an empty asset root while the test runs
        std::string old = Resources::Root(), root = MakeTempDir("wb-music");
        AudioRoot() {
            std::filesystem::create_directories(root + "/Audio");
            Resources::SetRoot(root);
        }
        ~AudioRoot() {
            Resources::SetRoot(old);
            std::filesystem::remove_all(root);
        }
    } assets;
    const std::string& root = assets.root;
    h.app().AddSystem(std::make_unique<AudioSystem>(nullptr, kRate));
    Debug::Clear();
    GameSounds::Create();
    h.RunFrames(10);
    EXPECT_EQ(Debug::Count("GameSounds: no Music yet; it starts when it comes"), 1);
    EXPECT_EQ(Debug::Count("cannot load audio clip"), 0);
    EXPECT_FALSE(OrvSound2D::BgAudioSource() && OrvSound2D::BgAudioSource()->isPlaying());
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(0.06f * float(i));
    ASSERT_TRUE(WriteWav(root + "/Audio/Music.wav", tone, 1, 22050, nullptr));
    h.RunFrames(40);
    AudioSource* music = OrvSound2D::BgAudioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->duckUnderOthers);
    EXPECT_LT(music->time(), 1.0f) << "from its start";
    EXPECT_EQ(Debug::Count("GameSounds: no Music yet"), 1);
    EXPECT_EQ(Debug::Count("GameSounds: Music has come; it starts"), 1);
}

// A pour sound that cannot be read is reported once, not on every frame of every pour, and
// the pours go on in silence.
TEST_F(GameSoundsTest, AMissingPourSoundIsReportedOnce) {
    OrvSound2D::audioClipPathPrefix = "Missing/";
    StartSound();
    PlaceBottleOfLevel(3);
    for (int pour = 0; pour < 2; ++pour) {
        ASSERT_TRUE(h.RunUntil([&] { return !ui().ButtonLock(); }, 20.0));
        Click("Canvas/SelectColor/Color" + std::to_string(pour + 1));
        ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 5.0));
        ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 20.0));
    }
    EXPECT_EQ(Debug::Count("OrvSound2D: not found audio clip SandPour"), 1);
    EXPECT_EQ(sounds->PourEffect(), -1);
    EXPECT_EQ(FramesWhere(0, [](const FrameHeard& f) { return f.peak > kAudible; }), 0);
}

// Energy of each side over the frames heard from `from` to `to`.
std::pair<double, double> Sides(const std::vector<FrameHeard>& frames, size_t from, size_t to) {
    double left = 0, right = 0;
    for (size_t i = from; i < std::min(to, frames.size()); ++i)
        left += frames[i].left, right += frames[i].right;
    return {left, right};
}

// Effects are heard where they happen on screen: a tap on a button at the left sounds
// from the left, one at the right from the right; the pour follows the bottle as the view
// moves (the bottle seen at the left, the pour heard there, and back).
TEST_F(GameSoundsTest, TapsAndThePourAreHeardWhereTheyAreOnScreen) {
    StartSound();
    PlaceBottleOfLevel(3);
    RunFor(1.0);
    std::vector<std::pair<float, std::string>> buttons;
    for (int i = 1; Find("Canvas/SelectColor/Color" + std::to_string(i)); ++i) {
        const std::string path = "Canvas/SelectColor/Color" + std::to_string(i);
        const float x = Find(path)->GetComponent<RectTransform>()->ScreenRect().center().x;
        buttons.emplace_back(x, path);
    }
    std::sort(buttons.begin(), buttons.end());
    ASSERT_GE(buttons.size(), 2u);
    ASSERT_LT(buttons.front().first, Screen::width() * 0.4f);
    ASSERT_GT(buttons.back().first, Screen::width() * 0.6f);
    for (const auto& [x, path] : {buttons.front(), buttons.back()}) {
        SCOPED_TRACE(path);
        const size_t from = frames.size();
        Click(path);
        Steps(5);  // the tap, before the pour begins
        const auto [left, right] = Sides(frames, from, frames.size());
        ASSERT_GT(left + right, 0.0);
        if (x < Screen::width() / 2.0f) {
            EXPECT_GT(left, 1.5 * right) << "a tap at the left heard from the right";
        } else {
            EXPECT_GT(right, 1.5 * left) << "a tap at the right heard from the left";
        }
        ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 5.0));
        Transform& view = Camera::main()->transform();
        const Vector3 home = view.position();
        for (float shift : {2.0f, -2.0f}) {  // the view right: the bottle at the left
            view.SetPosition(home + view.right() * shift);
            Steps(3);
            const size_t heard = frames.size();
            Steps(5);
            const auto [l, r] = Sides(frames, heard, frames.size());
            if (shift > 0) {
                EXPECT_GT(l, 1.5 * r) << "the bottle at the left, the pour not";
            } else {
                EXPECT_GT(r, 1.5 * l) << "the bottle at the right, the pour not";
            }
        }
        view.SetPosition(home);
        ASSERT_TRUE(h.RunUntil([&] { return !game().IsAddLiquid(); }, 20.0));
        RunFor(0.5);
    }
}

// What a listener of a recording hears: the file a recorder writes over a scripted pour of
// level 3, read back, is silent before the pour and sounds all through it.
TEST_F(GameSoundsTest, ARecordingOfALevelThreePourIsSilentBeforeItAndNotDuringIt) {
    StartSound();
    PlaceBottleOfLevel(3);
    RunFor(1.0);
    const std::string dir = MakeTempDir("wb-recording");
    AudioRecorder recorder;
    std::string error;
    std::filesystem::create_directories(dir + "/Audio");
    ASSERT_TRUE(recorder.Start(dir + "/Audio/Pour.wav", &error)) << error;
    const size_t first = frames.size();
    RunFor(0.5);  // nothing happens
    Click("Canvas/SelectColor/Color1");
    ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 5.0));
    RunFor(2.0);
    ASSERT_TRUE(recorder.Stop(&error)) << error;

    size_t rise = first;
    while (!frames[rise].pourFlag)
        ++rise;
    const std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    auto wav = Resources::Load<AudioClip>("Audio/Pour");
    Resources::SetRoot(oldRoot);
    ASSERT_NE(wav, nullptr);
    ASSERT_EQ(size_t(wav->sampleFrames()), (frames.size() - first) * kFrameSamples);
    auto peakOf = [&](size_t fromFrame, size_t toFrame) {
        float peak = 0;
        const size_t end = std::min(toFrame * kFrameSamples * 2, wav->data().size());
        for (size_t i = fromFrame * kFrameSamples * 2; i < end; ++i)
            peak = std::max(peak, std::fabs(wav->data()[i]));
        return peak;
    };
    const size_t clicked = 25;  // 0.5 s of frames after the start
    EXPECT_EQ(peakOf(0, clicked), 0.0f) << "before the press";
    EXPECT_GT(peakOf(clicked, clicked + 5), kAudible) << "the press's tap";
    EXPECT_EQ(peakOf(clicked + 10, rise - first), 0.0f) << "between the tap and the pour";
    for (size_t f = rise - first; f < frames.size() - first; f += 10)
        EXPECT_GT(peakOf(f, f + 10), kAudible) << "0.2 s of the pour from frame " << f;
    std::filesystem::remove_all(dir);
}

TEST_F(GameSoundsTest, EachWaterBabysBreakPopsOnceAndTheBowlSplashes) {
    AddPhysics();
    StartSound();
    OpenLevel(1);
    StageLevelOne();
    EXPECT_GT(Started("Splash"), 0) << "the water babies landed in the bowl unheard";
    EXPECT_EQ(Started("Pop"), 0);

    // A break hides the water baby (and nothing else does before the filling ends).
    std::map<GameObject*, bool> shown;
    int breaks = 0;
    eachFrame = [&] {
        for (const Ref<GameObject>& baby : game().WaterBabys())
            if (baby) {
                const bool now = baby->activeSelf();
                if (shown[baby.Get()] && !now && !game().AllStop()) ++breaks;
                shown[baby.Get()] = now;
            }
    };
    Click("Canvas/SelectColor/Color1");
    RunFor(8.0);
    EXPECT_GE(breaks, 3);
    EXPECT_EQ(Started("Pop"), breaks);
}

TEST_F(GameSoundsTest, ButtonsTapPartChangesChimeAndTheFinalShowSparkles) {
    StartSound();
    OpenLevel(3);
    ChooseAndPlace("Bottle1");
    Steps(1);
    EXPECT_EQ(Started("Tap"), 2) << "the bottle and next step";
    RunFor(1.0);
    game().Part2Excessive();
    ASSERT_TRUE(h.RunUntil([&] { return bottle().IsShowTime(); }, 30.0));
    EXPECT_EQ(Started("Chime"), 2) << "two part changes";
    EXPECT_EQ(Started("Sparkle"), 1) << "the final show";
}

TEST_F(GameSoundsTest, TheSoundButtonStopsEveryVoiceAndANewRunStartsMuted) {
    StartSound(true);
    PlaceBottleOfLevel(3);
    Click("Canvas/SelectColor/Color1");
    ASSERT_TRUE(h.RunUntil([&] { return game().IsAddLiquid(); }, 5.0));
    Steps(5);
    ASSERT_GE(VoicesPlaying(), 2) << "the tune and the pour";

    Click("Canvas/" + std::string(SoundButton::kName));
    Steps(1);
    EXPECT_EQ(VoicesPlaying(), 0);
    Steps(1);
    EXPECT_EQ(frames.back().peak, 0.0f) << "silent once the mute's short fade is over";
    EXPECT_EQ(Settings::GetInt("isSound2DMute"), 1);
    auto* button = Find("Canvas/SoundButton")->GetComponent<SoundButton>();
    EXPECT_TRUE(button->ShowsMuted());
    RunFor(1.0);
    EXPECT_TRUE(game().IsAddLiquid()) << "the pour goes on, unheard";
    EXPECT_EQ(VoicesPlaying(), 0) << "nothing starts while muted";

    // A new run: the settings read back from their file, the sound made afresh.
    h.NewRun();
    HearTheMix();
    StartSound(true);
    PlaceBottleOfLevel(3);
    EXPECT_TRUE(sounds->Muted());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(Find("Canvas/SoundButton")->GetComponent<SoundButton>()->ShowsMuted());
    const size_t from = frames.size();
    PourOnce();
    EXPECT_EQ(FramesWhere(from, [](const FrameHeard& f) { return f.peak > 0; }), 0);

    Click("Canvas/SoundButton");
    Steps(2);
    EXPECT_EQ(Settings::GetInt("isSound2DMute"), 0);
    EXPECT_GT(frames.back().peak, 0.0f) << "the tune plays again";
}

// Every level's canvas gets one sound button, in the top left corner, clear of every other
// control of the level (the panels and step buttons lower down).
TEST_F(GameSoundsTest, EveryLevelHasOneSoundButtonClearOfTheOtherControls) {
    AddPhysics();
    StartSound();
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        OpenLevel(level);
        Steps(1);
        GameObject* canvas = Root("Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(CountChildren(canvas, SoundButton::kName), 1);
        GameObject* button = Find("Canvas/SoundButton");
        const Rect r = button->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(r.width, 40.0f);
        EXPECT_LT(r.xMax(), Screen::width() / 2.0f);
        EXPECT_GT(r.y, Screen::height() * 0.8f);
        EXPECT_LE(r.yMax(), float(Screen::height()));
        for (Button* other : canvas->GetComponentsInChildren<Button>(true)) {
            if (other->gameObject() == button) continue;
            const Rect o = other->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            const bool apart =
                o.xMax() <= r.x || r.xMax() <= o.x || o.yMax() <= r.y || r.yMax() <= o.y;
            EXPECT_TRUE(apart) << other->gameObject()->name;
        }
    }
}

TEST_F(GameSoundsTest, EveryEffectAtOnceStaysBelowFullScale) {
    StartSound(true);
    OpenLevel(3);
    float lowestLimiterGain = 1;
    eachFrame = [&] { lowestLimiterGain = std::min(lowestLimiterGain, AudioMixer::LimiterGain()); };
    for (const char* clip :
         {GameSounds::kSandPour, GameSounds::kLiquidPour, GameSounds::kPop, GameSounds::kSplash,
          GameSounds::kChime, GameSounds::kSparkle, GameSounds::kTap})
        ASSERT_GE(OrvSound2D::PlayEffect(clip, false, 1.0f), 0) << clip;
    OrvSound2D::BgAudioSource()->volume = 1;
    const size_t from = frames.size();
    RunFor(2.0);
    EXPECT_LT(lowestLimiterGain, 1.0f) << "the sum never went over: the check shows nothing";
    EXPECT_EQ(FramesWhere(from, [](const FrameHeard& f) { return f.peak > Limiter::kCeiling; }), 0);
    EXPECT_GT(FramesWhere(from, [](const FrameHeard& f) { return f.peak > 0.5f; }), 0);
}

}  // namespace
}  // namespace wb::test
