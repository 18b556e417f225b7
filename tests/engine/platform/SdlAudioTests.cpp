// The desktop back end's sound: the hand-over of mixed sound to the device's thread (the
// queue between the threads) and the SDL device (dummy driver in tests) fed by the audio
// system. Runs under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/desktop/AudioRing.h"
#include "engine/platform/desktop/SdlAudioOutput.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Checks the ring that carries mixed sound between threads, first on one thread and then with a
// writer racing a reader, and lastly a whole audio system playing through an SDL device. Each
// value given to the helper becomes a stereo frame of v and -v, so a swapped channel or a frame
// split in the middle shows up in the comparison. Sizes passed to the ring count frames, while the
// vectors count floats: 4 stereo frames need 8 floats.
std::vector<float> Frames(std::initializer_list<float> lefts) {
    std::vector<float> out;
    for (float v : lefts) {
        out.push_back(v);
        out.push_back(-v);
    }
    return out;
}

TEST(AudioRing, HoldsBackUntilPrefilledAndPadsWithSilence) {
    AudioRing ring(8, 3);
    std::vector<float> out(8);
    auto two = Frames({1, 2});
    // Two frames lie below the prefill of 3, so even a reader that could take them gets 0.
    ring.Push(two.data(), 2);
    EXPECT_EQ(ring.Pop(out.data(), 4), 0) << "below the prefill nothing is taken";
    EXPECT_EQ(test::Peak(out), 0.0f);
    auto one = Frames({3});
    ring.Push(one.data(), 1);
    EXPECT_EQ(ring.Pop(out.data(), 4), 3);
    EXPECT_EQ(out, (std::vector<float>{1, -1, 2, -2, 3, -3, 0, 0}));
    // The pop of 4 found only 3 frames and emptied the ring, so the prefill of 3 applies afresh:
    // with 2 frames waiting, a request for a single one still yields 0.
    ring.Push(two.data(), 2);
    EXPECT_EQ(ring.Pop(out.data(), 1), 0) << "after running dry it primes again";
}

TEST(AudioRing, OverflowDropsTheOldestFrames) {
    AudioRing ring(3, 1);
    auto five = Frames({1, 2, 3, 4, 5});
    ring.Push(five.data(), 2);
    // Offset 4 in floats is frame 3. With 2 frames held and 3 arriving at a capacity of 3, frames
    // 1 and 2 must go.
    ring.Push(five.data() + 4, 3);
    EXPECT_EQ(ring.Size(), 3);
    std::vector<float> out(6);
    EXPECT_EQ(ring.Pop(out.data(), 3), 3);
    EXPECT_EQ(out, (std::vector<float>{3, -3, 4, -4, 5, -5}));
}

TEST(AudioRing, ReaderThreadSeesFramesInOrder) {
    // The third argument makes a frame one float here, so 100 floats are pushed as 100 frames.
    AudioRing ring(4096, 1, 1);
    constexpr int kTotal = 20000;
    std::thread writer([&] {
        for (int i = 0; i < kTotal; i += 100) {
            std::vector<float> chunk(100);
            for (int k = 0; k < 100; ++k)
                chunk[k] = static_cast<float>(i + k + 1);
            // Waiting until at most 3000 frames are held keeps the ring below its 4096 after a
            // push of 100. An overflow would drop frames, and the reader's count would then never
            // reach kTotal.
            while (ring.Size() > 3000)
                std::this_thread::yield();
            ring.Push(chunk.data(), 100);
        }
    });
    float last = 0;
    int received = 0;
    std::vector<float> out(64);
    while (received < kTotal) {
        int taken = ring.Pop(out.data(), 64);
        for (int k = 0; k < taken; ++k) {
            // Samples run 1, 2, 3 and so on, all exact as floats, so a lost, repeated or reordered
            // frame breaks the step of one.
            ASSERT_EQ(out[k], last + 1);
            last = out[k];
        }
        received += taken;
        if (taken == 0) std::this_thread::yield();
    }
    writer.join();
}

TEST(SdlAudioOutput, DummyDeviceDrainsTheMix) {
    test::SceneHarness h;
    auto output = SdlAudioOutput::Open(48000);
    ASSERT_NE(output, nullptr) << "SDL_AUDIODRIVER=dummy gives a device";
    // The system takes ownership of the output, leaving the local pointer null; from here the
    // device is reached through system->output().
    auto* system = static_cast<AudioSystem*>(
        h.app().AddSystem(std::make_unique<AudioSystem>(std::move(output))));
    GameObject* o = GameObject::Create("Speaker");
    o->AddComponent<AudioListener>();
    auto* source = o->AddComponent<AudioSource>();
    source->clip = test::ToneClip(1.0f);
    source->loop = true;
    source->Play();
    // The dummy driver takes frames at the real rate; keep feeding until it has taken some.
    for (int i = 0; i < 400 && system->output()->FramesPlayed() == 0; ++i) {
        h.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(system->output()->FramesPlayed(), 0);
    h.app().Shutdown();
    EXPECT_FALSE(system->DeviceOpen());
}

}  // namespace
}  // namespace wb
