/*
 * Checks, in a loaded main scene, how requests for sounds end up on pooled players and how the
 * music follows the state of the game. A test builds the fixture, may replace a kind's record,
 * asks the controller for a sound and then reads which pooled players are active, because an
 * active owner object is the mark of a player in use. Players come back as real time is advanced,
 * so tests that need a free one step the clock between requests. Music has a source of its own,
 * and its tests drive it through the game's state changes.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/ObjectPoolingController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/ui/AudioController.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

// The main scene in its menu, where nothing but the test asks for sounds.
struct Audio {
    World world;

    // The profile values in the options must be complete at this point, since the scene is loaded
    // before the constructor returns and the tests read states, such as the mute, that follow from
    // them.
    explicit Audio(WorldOptions options = {}) : world(std::move(options)) { world.LoadMain(); }

    AudioController& Controller() { return *world.Game().AudioController(); }
    const std::vector<Engine::AudioSource*>& Players() {
        return world.Game().ObjectPoolingController()->AudioSources();
    }
    // Built anew from the pool on each call, so a list kept by a test does not follow later
    // changes; take a new one after a request or a step of time.
    std::vector<Engine::AudioSource*> Taken() {
        std::vector<Engine::AudioSource*> taken;
        for (Engine::AudioSource* source : Players()) {
            if (source->Owner().ActiveSelf()) {
                taken.push_back(source);
            }
        }
        return taken;
    }
    // Not part of Taken: the menu music runs while the tests expect no pooled player in use.
    Engine::AudioSource& Music() { return *Controller().MusicAudioSource(); }
};

TEST(AudioScenario, AnEffectTakesOnePlayerWithItsRecordsClipAndVolume) {
    Audio a;
    ASSERT_TRUE(a.Taken().empty());
    a.Controller().PlayAudioClip(AudioClipTypes::Coins);
    const auto taken = a.Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->Clip(), "Coins");
    EXPECT_FLOAT_EQ(taken[0]->Volume(), 0.7f);
    EXPECT_EQ(taken[0]->PlayCount(), 1);
}

// Both ways of asking are tried, the general request and the click's own method, so neither may go
// round the switch.
TEST(AudioScenario, SoundOffTakesNoPlayer) {
    Audio a(WorldOptions{.profile = {{"IsSoundOn", 0}}});
    a.Controller().PlayAudioClip(AudioClipTypes::Coins);
    a.Controller().UIClick();
    EXPECT_TRUE(a.Taken().empty());
}

TEST(AudioScenario, AtFiveTimesOnlyTheKindsMarkedForItPlay) {
    struct Case {
        int speed;
        AudioClipTypes kind;
        size_t players;
    };
    // Shoot is not marked for x5, Coins is.
    const Case cases[] = {{5, AudioClipTypes::Shoot, 0},
                          {5, AudioClipTypes::Coins, 1},
                          {2, AudioClipTypes::Shoot, 1},
                          {1, AudioClipTypes::Shoot, 1}};
    for (const Case& c : cases) {
        // A new world for each case keeps the counts apart; in a shared one the player taken for
        // one case could still be active in the next.
        Audio a;
        a.world.Game().GameSpeedController()->SetGameSpeed(c.speed);
        a.Controller().PlayAudioClip(c.kind);
        EXPECT_EQ(a.Taken().size(), c.players) << "x" << c.speed << " " << ToString(c.kind);
    }
}

TEST(AudioScenario, OneClipAlwaysPlaysAndThreeClipsAreEachPicked) {
    struct Case {
        std::vector<std::string> clips;
        std::set<std::string> expected;
    };
    const Case cases[] = {{{"Coins"}, {"Coins"}},
                          {{"Coins", "Quest", "Reward"}, {"Coins", "Quest", "Reward"}}};
    for (const Case& c : cases) {
        Audio a;
        // The record gives 0.1 s of playing and a single voice, so the player must be released
        // before the next request or that request would be dropped.
        a.Controller().SetAudioSourceData(AudioClipTypes::Coins, AudioSourceData(c.clips, 1, 0.1f, true, 1));
        std::set<std::string> heard;
        // If the three clips are equally likely, 60 picks miss one of them with a chance of about
        // 1 in 12 billion, so the check on the whole set is stable.
        for (int i = 0; i < 60; ++i) {
            a.Controller().PlayAudioClip(AudioClipTypes::Coins);
            const auto taken = a.Taken();
            ASSERT_EQ(taken.size(), 1u);
            heard.insert(taken[0]->Clip());
            // The reported index has to belong to the clip on the player, for example 2 with
            // Reward.
            EXPECT_EQ(taken[0]->Clip(), c.clips[static_cast<size_t>(a.Controller().LastClipIndex())]);
            a.world.AdvanceRealtime(0.2);
        }
        EXPECT_EQ(heard, c.expected) << c.clips.size() << " clips";
    }
}

TEST(AudioScenario, APlayerReturnsToThePoolAfterItsDurationInRealTime) {
    // The clock at 0 is a pop-up holding the game; at 5 a fast level.
    for (const float timeScale : {1.0f, 0.0f, 5.0f}) {
        Audio a;
        // With a duration of 0.5 s the checks fall at 0.4 and 0.6 s of real time, one on each side
        // of the release. A countdown in scaled time would never end at scale 0 and would be over
        // after 0.1 s at scale 5.
        a.Controller().SetAudioSourceData(AudioClipTypes::Coins,
                                          AudioSourceData({"Coins"}, 1, 0.5f, true, 1));
        a.world.Scene().GetTime().SetTimeScale(timeScale);
        a.Controller().PlayAudioClip(AudioClipTypes::Coins);
        a.world.AdvanceRealtime(0.4);
        EXPECT_EQ(a.Taken().size(), 1u) << "time scale " << timeScale;
        a.world.AdvanceRealtime(0.2);
        EXPECT_TRUE(a.Taken().empty()) << "time scale " << timeScale;
        // The freed player serves the next request.
        a.Controller().PlayAudioClip(AudioClipTypes::Coins);
        EXPECT_EQ(a.Taken().size(), 1u);
    }
}

TEST(AudioScenario, AnExhaustedPoolLogsOncePerRequestAndSkips) {
    Audio a;
    // Marks the whole pool as in use without playing anything, so a play count above 0 at the end
    // would mean that a busy player had been taken over.
    for (Engine::AudioSource* source : a.Players()) {
        source->Owner().SetActive(true);
    }
    a.Controller().PlayAudioClip(AudioClipTypes::UIClick);
    a.Controller().PlayAudioClip(AudioClipTypes::Coins);
    EXPECT_EQ(a.world.ErrorLines(), (std::vector<std::string>(2, "Audio pool is emty")));
    for (Engine::AudioSource* source : a.Players()) {
        EXPECT_EQ(source->PlayCount(), 0);
    }
}

TEST(AudioScenario, AKindSoundsAtMostItsVoicesAtOnce) {
    Audio a;
    // Three voices and five requests: the first three take a player each and the last two are
    // dropped without an error line.
    a.Controller().SetAudioSourceData(AudioClipTypes::Coins, AudioSourceData({"Coins"}, 1, 0.5f, true, 3));
    for (int i = 0; i < 5; ++i) {
        a.Controller().PlayAudioClip(AudioClipTypes::Coins);
    }
    EXPECT_EQ(a.Taken().size(), 3u);
    a.Controller().PlayAudioClip(AudioClipTypes::Quest);
    EXPECT_EQ(a.Taken().size(), 4u) << "another kind still plays";
    EXPECT_TRUE(a.world.ErrorLines().empty()) << "a full kind is a choice of the mix, not a fault";
    a.world.AdvanceRealtime(0.8); // past both records' durations
    a.Controller().PlayAudioClip(AudioClipTypes::Coins);
    EXPECT_EQ(a.Taken().size(), 1u) << "released players count no more";
}

TEST(AudioScenario, EachStateChoosesItsMusic) {
    Audio a(WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    GameController& game = a.world.Game();
    EXPECT_EQ(a.Controller().CurrentMusic(), MusicType::MenuMusic);
    EXPECT_EQ(a.Music().Clip(), "MenuMusic");
    EXPECT_TRUE(a.Music().IsPlaying());
    EXPECT_TRUE(a.Music().Loop());
    game.StartGame();
    EXPECT_EQ(a.Music().Clip(), "GameMusic");
    EXPECT_FLOAT_EQ(a.Music().Volume(), 0.45f);
    EXPECT_TRUE(a.Music().IsPlaying());
    // The end screen has no music: the kind becomes NONE and the source stops, so the return to
    // the menu has to start it again.
    game.ShowEndGameReward(false);
    EXPECT_EQ(a.Controller().CurrentMusic(), MusicType::NONE);
    EXPECT_FALSE(a.Music().IsPlaying());
    game.Menu();
    EXPECT_EQ(a.Music().Clip(), "MenuMusic");
    EXPECT_TRUE(a.Music().IsPlaying());
}

TEST(AudioScenario, MutedMusicKeepsRunningAndTheNextTrackStartsMuted) {
    Audio a(WorldOptions{.profile = {{"IsMusicOn", 0}}});
    EXPECT_TRUE(a.Music().Mute()) << "music switched off before the game started";
    EXPECT_TRUE(a.Music().IsPlaying());
    a.Controller().PlayMusic(true);
    EXPECT_FALSE(a.Music().Mute());
    // Counted after the menu track has started, so the two later starts, one for the game and one
    // for the menu, give plays + 2; a restart caused by muting would add to that.
    const int plays = a.Music().PlayCount();
    a.world.Game().StartGame();
    a.Controller().PlayMusic(false);
    a.world.AdvanceRealtime(1);
    EXPECT_TRUE(a.Music().IsPlaying()) << "muting does not stop the track";
    a.world.Game().Menu();
    EXPECT_EQ(a.Music().Clip(), "MenuMusic");
    EXPECT_TRUE(a.Music().Mute());
    EXPECT_EQ(a.Music().PlayCount(), plays + 2);
}

} // namespace
} // namespace Game
