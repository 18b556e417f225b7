// The 2D sound player: effect ids and source reuse, housekeeping, background music, and the
// mute switches kept in the settings store.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"
#include "framework/sound/OrvSound2D.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// A player on a fresh object, with "Audio/Beep" (0.05 s) and "Audio/Music" (2 s) on disk.
class OrvSound2DTest : public ::testing::Test {
protected:
    // The members are set in declaration order, so oldRoot reads the shared resource root before
    // the body replaces it. The three WAV files are written before SetRoot points lookups at the
    // new folder.
    OrvSound2DTest() : oldRoot(Resources::Root()), root(test::MakeTempDir("wb-sound")) {
        std::filesystem::create_directories(root + "/Audio");
        test::WriteToneWav(root + "/Audio/Beep.wav", 0.05f);
        test::WriteToneWav(root + "/Audio/Music.wav", 2.0f);
        test::WriteToneWav(root + "/Audio/Theme.wav", 2.0f);
        Resources::SetRoot(root);
        h.app().AddSystem(std::make_unique<AudioSystem>());
    }
    // The shared root is put back before the folder is removed, so it never names a deleted
    // folder. The harness is a member, so it is torn down only after this body has run.
    ~OrvSound2DTest() override {
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    // Keeps the raw pointer that SourcesOnPlayer reads. The scene object owns the component, so
    // nothing here deletes it.
    OrvSound2D* MakePlayer() {
        player = GameObject::Create("Sound")->AddComponent<OrvSound2D>();
        return player;
    }
    // Counts the background source too, so n effect sources read as n + 1. It dereferences player,
    // so MakePlayer must have run first.
    int SourcesOnPlayer() const {
        return static_cast<int>(player->gameObject()->GetComponents<AudioSource>().size());
    }

    std::string oldRoot;
    std::string root;
    test::SceneHarness h;
    OrvSound2D* player = nullptr;
};

TEST_F(OrvSound2DTest, CreationSetsUpListenerAndBackgroundSource) {
    MakePlayer();
    EXPECT_EQ(OrvSound2D::Instance(), player);
    EXPECT_NE(player->gameObject()->GetComponent<AudioListener>(), nullptr);
    AudioSource* bg = OrvSound2D::BgAudioSource();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->loop);
    EXPECT_FALSE(bg->playOnAwake);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    // The second component is added while the first is live. It must neither take over Instance()
    // nor give its own object a source.
    auto* extra = GameObject::Create("Extra")->AddComponent<OrvSound2D>();
    EXPECT_EQ(OrvSound2D::Instance(), player) << "a second player stays inert";
    EXPECT_EQ(extra->gameObject()->GetComponent<AudioSource>(), nullptr);
}

TEST_F(OrvSound2DTest, ThreeQuickEffectsMakeTwoPoolSourcesAndOnePlain) {
    MakePlayer();
    // All three plays fall in the same frame, so no earlier source is free for reuse and each call
    // needs a new one. Ids start at 1025 and rise by one with each successful play.
    const int a = OrvSound2D::PlayEffect("Beep");
    const int b = OrvSound2D::PlayEffect("Beep");
    const int c = OrvSound2D::PlayEffect("Beep");
    EXPECT_EQ(a, 1025);
    EXPECT_EQ(b, 1026);
    EXPECT_EQ(c, 1027);
    EXPECT_TRUE(OrvSound2D::FindEffect(a)->IsInPool);
    EXPECT_TRUE(OrvSound2D::FindEffect(b)->IsInPool);
    EXPECT_FALSE(OrvSound2D::FindEffect(c)->IsInPool);
    EXPECT_EQ(SourcesOnPlayer(), 4) << "three effect sources and the background one";
    EXPECT_TRUE(OrvSound2D::IsPlaying(a) && OrvSound2D::IsPlaying(c));
    // 0.1 s is twice the length of the clip, which leaves room for the frame step.
    h.RunFor(0.1);
    EXPECT_FALSE(OrvSound2D::IsPlaying(a)) << "the 0.05 s clip has ended";
}

TEST_F(OrvSound2DTest, SourceStoppedWithinATenthIsNotReusedButLaterItIs) {
    MakePlayer();
    const int first = OrvSound2D::PlayEffect("Beep");
    AudioSource* source = OrvSound2D::FindEffect(first)->Source.Get();
    OrvSound2D::StopEffect(first);
    ASSERT_NE(OrvSound2D::FindEffect(first), nullptr) << "a pool source stays listed";
    // No frame has run since the stop, so the idle time is zero and the player has to use another
    // source although the first is silent.
    const int second = OrvSound2D::PlayEffect("Beep");
    EXPECT_NE(OrvSound2D::FindEffect(second)->Source.Get(), source);

    h.RunFor(0.2);
    const int third = OrvSound2D::PlayEffect("Beep");
    EXPECT_EQ(OrvSound2D::FindEffect(third)->Source.Get(), source) << "idle long enough now";
    // Reuse gives the list entry a new id, so the old one finds nothing and a caller still holding
    // it cannot stop the newer sound.
    EXPECT_EQ(OrvSound2D::FindEffect(first), nullptr) << "it moved to its new id";
    // The count goes on from 1025 and 1026 even though the source is an old one.
    EXPECT_EQ(third, 1027);
}

TEST_F(OrvSound2DTest, StoppingAPlainSourceDestroysItAndPausedOnesAreKept) {
    MakePlayer();
    // These two take the pool places and the 2 s clip keeps them busy, so the third play below
    // gets a plain source.
    OrvSound2D::PlayEffect("Music");
    OrvSound2D::PlayEffect("Music");
    const int plain = OrvSound2D::PlayEffect("Music");
    OrvSound2D::StopEffect(plain);
    EXPECT_EQ(OrvSound2D::FindEffect(plain), nullptr);
    // The entry leaves the list at once, but the component is counted only after a frame has run,
    // when its destruction has taken effect. What remains is two pool sources and the background
    // one.
    h.RunFrame();
    EXPECT_EQ(SourcesOnPlayer(), 3);

    const int paused = OrvSound2D::PlayEffect("Beep");
    OrvSound2D::PauseEffect(paused);
    EXPECT_FALSE(OrvSound2D::IsPlaying(paused));
    // Half a second is well past the tenth that a stopped source has to wait, so only its being
    // paused can keep this one from reuse.
    h.RunFor(0.5);
    // Ids are new on each play, so this line alone would not show reuse. The lookup after it does,
    // because a reused source would have lost its old id.
    EXPECT_NE(OrvSound2D::PlayEffect("Beep"), paused);
    EXPECT_NE(OrvSound2D::FindEffect(paused), nullptr) << "a paused source is not reused";
    OrvSound2D::ResumeEffect(paused);
    EXPECT_TRUE(OrvSound2D::IsPlaying(paused));
    OrvSound2D::StopEffect(-1);  // a failed PlayEffect's id is harmless
    OrvSound2D::StopEffect(99999);
}

// The plain beep ends after 0.05 s but stays listed until the sweep. Checking at 0.9 s and then at
// 1.1 s in total places that sweep around the one second mark.
TEST_F(OrvSound2DTest, HousekeepingEverySecondRemovesFinishedPlainSources) {
    MakePlayer();
    const int pooled = OrvSound2D::PlayEffect("Beep");
    OrvSound2D::PlayEffect("Beep");
    const int plain = OrvSound2D::PlayEffect("Beep");
    const int playing = OrvSound2D::PlayEffect("Music", true);
    h.RunFor(0.9);
    EXPECT_NE(OrvSound2D::FindEffect(plain), nullptr) << "not yet a second";
    h.RunFor(0.2);
    EXPECT_EQ(OrvSound2D::FindEffect(plain), nullptr);
    EXPECT_NE(OrvSound2D::FindEffect(pooled), nullptr);
    EXPECT_NE(OrvSound2D::FindEffect(playing), nullptr) << "still playing";
    // Five sources were made, counting the background one, and the sweep destroyed the plain beep.
    // The two pool sources stay although their clips have ended as well.
    EXPECT_EQ(SourcesOnPlayer(), 4);
}

TEST_F(OrvSound2DTest, StopAllExceptKeepsThatOne) {
    MakePlayer();
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(OrvSound2D::PlayEffect("Music", true));
    // The first two ids are pool entries and the last two plain, so the exception is a plain
    // source that a full stop would destroy.
    OrvSound2D::StopAllEffectExcept(ids[3]);
    EXPECT_TRUE(OrvSound2D::IsPlaying(ids[3]));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(OrvSound2D::IsPlaying(ids[i]));
    // The stopped pool entries ids[0] and ids[1] stay listed, ids[2] is gone and ids[3] plays on,
    // which makes three. The full stop below then drops ids[3] and leaves two.
    EXPECT_EQ(player->Effects().size(), 3u) << "two pool entries and the exception";
    OrvSound2D::StopAllEffect();
    EXPECT_EQ(player->Effects().size(), 2u);
}

TEST_F(OrvSound2DTest, BackgroundMusicByNamePlaysOnceAndAnewRestarts) {
    MakePlayer();
    OrvSound2D::PlayBackgroundMusic("Music", 0.5f);
    AudioSource* bg = OrvSound2D::BgAudioSource();
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_FLOAT_EQ(bg->volume, 0.5f);
    // Moves playback to about 0.5 s, so a restart by the next call would show as a time below 0.4.
    h.RunFor(0.5);
    OrvSound2D::PlayBackgroundMusic("Music", 0.5f);
    EXPECT_GT(bg->time(), 0.4f) << "the same music is not restarted";
    // Two calls have been made but only the first logged a start. The name in the log carries the
    // "Audio/" folder that callers leave out.
    EXPECT_EQ(Debug::Count("PlayBackgroundMusic Audio/Music"), 1);
    OrvSound2D::PlayBackgroundMusicAnew("Music", 0.5f);
    // Read before another frame runs, so a restarted clip stands at exactly zero.
    EXPECT_EQ(bg->time(), 0.0f);
    OrvSound2D::PlayBackgroundMusic("Theme");
    EXPECT_EQ(bg->clip->name(), "Theme");

    OrvSound2D::PauseBackgroundMusic();
    EXPECT_FALSE(bg->isPlaying());
    OrvSound2D::ResumeBackgroundMusic();
    EXPECT_TRUE(bg->isPlaying());

    // A failed lookup must leave the current clip in place, not clear it.
    OrvSound2D::PlayBackgroundMusic("Nowhere");
    EXPECT_TRUE(Debug::Contains("OrvSound2D: not found audio clip Nowhere"));
    EXPECT_EQ(bg->clip->name(), "Theme");
}

TEST_F(OrvSound2DTest, MissingEffectClipWarnsAndGivesMinusOne) {
    MakePlayer();
    EXPECT_EQ(OrvSound2D::PlayEffect("Nowhere"), -1);
    EXPECT_TRUE(Debug::Contains("OrvSound2D: not found audio clip Nowhere"));
    OrvSound2D::PlayEffectOneShot("Nowhere");
    // One warning comes from PlayEffect and one from the one-shot, so both paths report a missing
    // clip.
    EXPECT_EQ(Debug::Count("OrvSound2D: not found audio clip Nowhere"), 2);
    EXPECT_FALSE(OrvSound2D::BgAudioSource()->isPlaying());
}

TEST_F(OrvSound2DTest, MutedEffectsGiveMinusOneWhileMusicPlays) {
    MakePlayer();
    OrvSound2D::SetMuteSoundEffect(true);
    EXPECT_EQ(OrvSound2D::PlayEffect("Beep"), -1);
    OrvSound2D::PlayEffectOneShot("Beep");
    EXPECT_FALSE(OrvSound2D::BgAudioSource()->isPlaying()) << "no one-shot either";
    OrvSound2D::PlayBackgroundMusic("Music");
    EXPECT_TRUE(OrvSound2D::BgAudioSource()->isPlaying());
    OrvSound2D::SetMuteSoundEffect(false);
    OrvSound2D::PlayEffectOneShot("Beep");
    // The first id is still unused, which shows that neither the muted plays nor the one-shots
    // took a number.
    EXPECT_EQ(OrvSound2D::PlayEffect("Beep"), 1025);
}

TEST_F(OrvSound2DTest, MuteSilencesTheListenerAndTellsSubscribers) {
    MakePlayer();
    std::vector<bool> told;
    // The callback list is static and the lambda holds a reference to the local vector, so it has
    // to be removed before this test returns.
    const int id = OrvSound2D::OnMuteCallback.Add([&](bool m) { told.push_back(m); });
    OrvSound2D::SetMute(true);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(OrvSound2D::Mute());
    OrvSound2D::OnMuteCallback.Remove(id);
    OrvSound2D::SetMute(false);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Only the first change is recorded, because the subscriber was removed before the mute was
    // lifted.
    EXPECT_EQ(told, (std::vector<bool>{true}));

    OrvSound2D::SetMuteBackground(true);
    EXPECT_TRUE(OrvSound2D::BgAudioSource()->mute);
    // Starting music must not clear the background mute.
    OrvSound2D::PlayBackgroundMusic("Music");
    EXPECT_TRUE(OrvSound2D::BgAudioSource()->mute);
}

TEST_F(OrvSound2DTest, SwitchesSurviveARestartOfTheSettingsStore) {
    // No player exists yet, so the switches have to reach the settings store without one.
    OrvSound2D::SetMute(true);
    OrvSound2D::SetMuteBackground(true);
    OrvSound2D::SetMuteSoundEffect(true);
    h.NewRun();
    // The system added by the fixture's constructor went with the earlier run, so the new one
    // needs its own.
    h.app().AddSystem(std::make_unique<AudioSystem>());
    EXPECT_EQ(Settings::GetInt("isSound2DMute"), 1);
    EXPECT_EQ(Settings::GetInt("isSound2DMuteBackground"), 1);
    EXPECT_EQ(Settings::GetInt("isSound2DMuteSoundEffect"), 1);
    // Still no player, so these answers can only come from the stored values.
    EXPECT_TRUE(OrvSound2D::Mute());
    EXPECT_TRUE(OrvSound2D::MuteBackground());
    EXPECT_TRUE(OrvSound2D::MuteSoundEffect());

    MakePlayer();
    // The new player must apply the stored switches while it is being created, since no setter is
    // called in this run.
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "a new player starts muted";
    EXPECT_TRUE(OrvSound2D::BgAudioSource()->mute);
    EXPECT_EQ(OrvSound2D::PlayEffect("Beep"), -1);
}

TEST_F(OrvSound2DTest, WithoutAPlayerEverythingIsHarmless) {
    EXPECT_EQ(OrvSound2D::Instance(), nullptr);
    // The clip is on disk, so the -1 here comes from the missing player and not from a failed
    // lookup.
    EXPECT_EQ(OrvSound2D::PlayEffect("Beep"), -1);
    EXPECT_FALSE(OrvSound2D::IsPlaying(1025));
    EXPECT_EQ(OrvSound2D::FindEffect(1025), nullptr);
    EXPECT_EQ(OrvSound2D::BgAudioSource(), nullptr);
    // The calls from here to RemoveAudioListener have no expectations of their own; they pass by
    // returning without a crash.
    OrvSound2D::SetBgAudioSource(nullptr);
    OrvSound2D::PlayBackgroundMusic("Music");
    OrvSound2D::PlayEffectOneShot("Beep");
    OrvSound2D::StopAllEffect();
    OrvSound2D::PauseEffect(1025);
    OrvSound2D::CreateAudioListener();
    OrvSound2D::RemoveAudioListener();
    // The switch is kept and read back even though there is no background source to apply it to.
    OrvSound2D::SetMuteBackground(true);
    EXPECT_TRUE(OrvSound2D::MuteBackground());
}

}  // namespace
}  // namespace wb
