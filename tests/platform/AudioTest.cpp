/*
 * Checks audio sources against a device that records play and stop calls instead of making sound.
 * A source's time advances with scene frames, and the clip length registered with the device
 * decides when it ends. Tests step frames by hand and compare the source's own state with the
 * recorded calls, so a missing or repeated notice to the device shows up. The last test runs
 * without an audio device and covers the same controls there.
 */
#include "platform/Audio.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace {

// Records what the sources told the device.
class RecordingOutput : public Engine::AudioOutput {
public:
    void OnPlay(Engine::AudioSource& source) override { calls.push_back("play " + source.Clip()); }
    void OnStop(Engine::AudioSource& source) override { calls.push_back("stop " + source.Clip()); }
    std::vector<std::string> calls;
};

// Plays a source from inside a frame, before the source's own update.
class Player : public Engine::Component {
public:
    // Takes a reference to the caller's pointer, so the target may be set after this component is
    // created. The pointer must outlive the component and be set before playNext is.
    explicit Player(Engine::AudioSource*& source) : _source(source) { WantUpdate(); }
    bool playNext = false;

protected:
    void Update() override {
        if (playNext) {
            // Cleared so that one request starts the source once, not again on each later frame.
            playNext = false;
            _source->Play();
        }
    }

private:
    Engine::AudioSource*& _source;
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        log.SetEcho(false);
        // Half a second is the length that the frame counts in the tests below are built around.
        output.RegisterClip("Shoot", 0.5);
        scene.Start();
    }

    Engine::AudioSource& MakeSource(const std::string& clip) {
        auto& object = scene.CreateObject("sound");
        auto& source = object.AddComponent<Engine::AudioSource>();
        source.SetClip(clip);
        return source;
    }

    Engine::Log log;
    Engine::ScopedLog scope{log};
    RecordingOutput output;
    // Holds pointers to the log and the output, so both are declared before it and outlive it.
    Engine::Platform platform{{.log = &log, .audio = &output}};
    Engine::Scene scene{"audio", platform, 1};
};

TEST_F(AudioTest, PlaysForTheClipsLengthInRealTime) {
    auto& source = MakeSource("Shoot");
    scene.GetTime().SetTimeScale(0); // a stopped game clock does not hold sounds
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 1);
    EXPECT_EQ(source.PlayedFor(), 0);

    scene.Frame(0.2);
    scene.Frame(0.2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlayedFor(), 0.4, 1e-6);
    // The total is now 0.6, past the clip's 0.5, so the source stops by itself and tells the
    // device.
    scene.Frame(0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.calls, (std::vector<std::string>{"play Shoot", "stop Shoot"}));

    // Playing again starts from the beginning.
    source.Play();
    EXPECT_EQ(source.PlayCount(), 2);
    EXPECT_EQ(source.PlayedFor(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, AClipOfUnknownLengthStopsOnTheNextFrame) {
    // The player updates before the source.
    Engine::AudioSource* target = nullptr;
    // Created before the source, which gives the update order this test needs.
    auto& player = scene.CreateObject("player").AddComponent<Player>(target);
    auto& source = MakeSource("Unknown");
    target = &source;
    scene.Frame(0.1);
    player.playNext = true;

    // Played during a frame: that frame's time passed before it started.
    scene.Frame(0.1);
    // An unknown clip has length zero, so it would already be over if the frame in which it began
    // were counted.
    EXPECT_TRUE(source.IsPlaying());
    scene.Frame(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ALoopingSourcePlaysOnUntilStopped) {
    auto& source = MakeSource("Shoot");
    source.SetLoop(true);
    source.Play();
    for (int i = 0; i < 10; ++i) {
        scene.Frame(0.1);
    }
    EXPECT_TRUE(source.IsPlaying());
    // Ten frames of 0.1 cover the clip twice. The played time keeps adding up and doesn't go back
    // to zero at each loop.
    EXPECT_NEAR(source.PlayedFor(), 1.0, 1e-5);
    source.Stop();
    // The second Stop finds nothing playing and must not send another call to the device.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.calls, (std::vector<std::string>{"play Shoot", "stop Shoot"}));
}

TEST_F(AudioTest, DeactivationStopsASourceAndAnInactiveOneCannotStart) {
    auto& source = MakeSource("Shoot");
    source.SetLoop(true);
    source.Play();
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.calls, (std::vector<std::string>{"play Shoot", "stop Shoot"}));

    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // A refused Play is not counted either, so the count still stands at the one from before
    // deactivation.
    EXPECT_EQ(source.PlayCount(), 1);

    source.Owner().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, VolumeStaysWithinZeroAndOne) {
    auto& source = MakeSource("Shoot");
    // Values outside the range are pulled to the nearest end. NaN needs care of its own, since its
    // comparisons are false and a plain clamp would let it through; it becomes 0.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}, {NAN, 0}};
    for (const auto& [given, kept] : cases) {
        source.SetVolume(given);
        EXPECT_EQ(source.Volume(), kept) << given;
    }
}

TEST_F(AudioTest, ClipLengthsAreRegisteredByName) {
    // Replaces the 0.5 set by the fixture, as a later registration wins. A negative length is kept
    // as 0, the same answer as for an unknown clip.
    output.RegisterClip("Shoot", 1.25);
    output.RegisterClip("Broken", -3);
    EXPECT_EQ(output.ClipLength("Shoot"), 1.25);
    EXPECT_EQ(output.ClipLength("Broken"), 0);
    EXPECT_EQ(output.ClipLength("Unknown"), 0);
}

TEST(AudioWithoutDevice, SourcesPlayInSilence) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    Engine::Platform platform{{.log = &log}};
    Engine::Scene scene{"silent", platform, 1};
    auto& source = scene.CreateObject("sound").AddComponent<Engine::AudioSource>();
    source.SetClip("Shoot");
    source.Play();
    scene.Frame(0.1);
    // No device means no known length, so one frame ends the sound.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Playing, ending and deactivating without a device count as normal use and log no error.
    EXPECT_TRUE(log.ErrorLines().empty());
}

} // namespace
