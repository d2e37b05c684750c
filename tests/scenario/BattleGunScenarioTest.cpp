/*
 * Checks the gun from the pace of its shots to the hit on the zombie, together with the object
 * pools that the battle draws on. Some tests let the survivor aim and fire by stepping frames;
 * others launch a bullet directly, which gives a known distance and lets the bullet's values be
 * read before time passes. As in other battle tests, improvement values are written into the
 * battle's tables before the shot, since a bullet carries the damage that held when it was fired.
 * The pool tests count active and existing objects to show that play reuses what the scene was
 * loaded with.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/Boolet.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/economy/Abbreviate.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameSpeedController.h"
#include "platform/Audio.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

// Real seconds in one stepped frame; the game time of a frame is this multiplied by the game
// speed.
constexpr double Frame = 1.0 / 60.0;

// Mean game seconds between shots at a zombie that does not die, at the given game speed; also gives
// the real seconds.
struct Rate {
    double gameSeconds;
    double realSeconds;
};
// Averages over 20 shots, after half a real second for the first turn and shot to settle. Game
// time is read from the scene's clock and real time from the number of frames, so the two can be
// compared at a raised game speed.
Rate ShotInterval(int gameSpeedPresses) {
    Battle b;
    b.Quiet();
    b.Attack(ImproveAttack::AttackSpeed) = Decimal(2);
    b.Attack(ImproveAttack::Damage) = Decimal(1);
    // One press doubles the speed, as the caller's comparison of real and game seconds expects.
    // Presses come before the zombie is placed, so the measured shots are all fired at one speed.
    for (int i = 0; i < gameSpeedPresses; ++i) {
        b.Game().GameSpeedController()->ChangeGameSpeed();
    }
    b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, 6}, 10000000);
    b.world.AdvanceRealtime(0.5);
    const int before = b.GetGun().ShotCount();
    const double startGame = b.world.Scene().GetTime().TimeSinceStart();
    int frames = 0;
    while (b.GetGun().ShotCount() < before + 20) {
        b.world.StepFrames(1);
        ++frames;
    }
    const double game = b.world.Scene().GetTime().TimeSinceStart() - startGame;
    return {game / 20, frames * Frame / 20};
}

TEST(BattleGun, AtAttackSpeedTwoAShotLeavesEveryTurnPlusHalfTheBaseReload) {
    const Rate normal = ShotInterval(0);
    // 0.1 s turn + 0.15 s / 2, plus at most the frames that round each wait up.
    EXPECT_GE(normal.gameSeconds, 0.175 - 1e-6);
    // The turn and the reload can each run over by up to one frame, which gives at most 0.175 +
    // 2/60, or about 0.208 s.
    EXPECT_LE(normal.gameSeconds, 0.175 + 2 * Frame);
    const Rate doubled = ShotInterval(1);
    EXPECT_GE(doubled.gameSeconds, 0.175 - 1e-6);
    // At double speed a frame covers 2/60 s of game time, so the same two roundings allow up to
    // about 0.242 s.
    EXPECT_LE(doubled.gameSeconds, 0.175 + 2 * 2 * Frame);
    EXPECT_NEAR(doubled.realSeconds, doubled.gameSeconds / 2, 1e-6);
    // The limits above leave room for this: at worst 0.242 / 2 = 0.121 real seconds, against at
    // least 0.175 * 0.75 = 0.131.
    EXPECT_LT(doubled.realSeconds, normal.realSeconds * 0.75);
}

// Zombies whose exact distance matters are placed from this point and not from the tower, since
// the share of the range is measured along the shot.
Engine::Transform& Muzzle(Battle& b) {
    return b.world.Scene().Find("Muzzle")->GetTransform();
}

TEST(BattleGun, DistanceDamageGrowsWithTheShareOfTheRangeFromTheFirstAttackStage) {
    struct Case {
        int stage;
        float distance;
        int expected;
    };
    // The bonus is 40% at the full range of 20 and shrinks in proportion: at 10 it is half, so 100
    // becomes 120, and at 5 a quarter, so 110. At stage 0 the bonus is set but not applied.
    const Case cases[] = {{1, 10, 120}, {1, 20, 140}, {1, 5, 110}, {0, 10, 100}};
    for (const Case& c : cases) {
        Battle b(Testing::StagedOptions(c.stage, 0));
        b.Quiet();
        b.Attack(ImproveAttack::Damage) = Decimal(100);
        b.Attack(ImproveAttack::DistanceDamageIncrease) = Decimal(40);
        // UpgradeDistance takes a factor on the radius of view, not a distance, so the wanted
        // range is divided by that radius. The check below makes sure that the cases really are
        // shares of 20.
        b.Character().UpgradeDistance(20 / b.Character().RadiusOfView());
        ASSERT_FLOAT_EQ(b.Character().MaxDistance(), 20);
        Zombie& zombie = b.Place(ZombieType::Tank, Muzzle(b).Position() + Engine::Vector3{0, 0, c.distance});
        // Launched directly and read without stepping a frame, so the zombie has no time to walk
        // and change the distance.
        b.GetGun().LounchBoolet(zombie);
        ASSERT_NE(b.GetGun().LastBoolet(), nullptr);
        EXPECT_EQ(b.GetGun().LastBoolet()->AttackPower(), Decimal(c.expected))
            << "stage " << c.stage << " at " << c.distance;
    }
}

TEST(BattleGun, AShotAtTheEdgeOfAnUpgradedRangeReachesItsZombie) {
    Battle b;
    b.Quiet();
    b.Attack(ImproveAttack::Damage) = Decimal(10);
    // Far beyond the distance after which a shot that met nothing is dropped.
    b.Character().UpgradeDistance(90 / b.Character().RadiusOfView());
    Zombie& zombie = b.Place(ZombieType::Tank, Muzzle(b).Position() + Engine::Vector3{0, 0, 85}, 1000);
    const Decimal health = zombie.CurrentHealth();
    b.GetGun().LounchBoolet(zombie);
    // The range is cut only after the launch. The bullet in the air must still arrive, and a
    // second one would spoil the exact loss of 10.
    b.Character().SetMaxDistance(0.001f); // no other shot
    b.world.Advance(3);
    EXPECT_EQ(zombie.CurrentHealth(), health - Decimal(10));
}

TEST(BattleGun, AShotThatCrossesItsZombieWithinOneStepLandsOnceWhateverItsSpeed) {
    // From a flight that takes a few frames to one that jumps past the zombie in a single step.
    for (const float speed : {40.0f, 600.0f, 3000.0f}) {
        Battle b;
        b.Quiet();
        b.Attack(ImproveAttack::Damage) = Decimal(10);
        // The speed is set on the whole pool, because the test does not choose which bullet the
        // gun will be handed.
        for (Boolet* shot : b.Game().ObjectPoolingController()->Boolets()) {
            shot->SetBooletSpeed(speed);
        }
        Zombie& zombie = b.Place(ZombieType::Tank, Muzzle(b).Position() + Engine::Vector3{0, 0, 8}, 1000);
        const Decimal health = zombie.CurrentHealth();
        b.GetGun().LounchBoolet(zombie);
        b.Character().SetMaxDistance(0.001f); // no other shot
        b.world.Advance(1);
        // A loss of exactly 10 rules out both a miss and a second strike by the same shot.
        EXPECT_EQ(zombie.CurrentHealth(), health - Decimal(10)) << "at " << speed << " m/s";
    }
}

TEST(BattleGun, ACertainCriticalMultipliesEveryShotAndShowsAYellowNumber) {
    Battle b(Testing::StagedOptions(2, 0));
    b.Quiet();
    b.Attack(ImproveAttack::Damage) = Decimal(10);
    // The second stage also includes the distance bonus of the first, which would raise the damage
    // above 10 * 3 = 30 if it were not set to 0.
    b.Attack(ImproveAttack::DistanceDamageIncrease) = Decimal(0);
    b.Attack(ImproveAttack::ChanceCriticalAttack) = Decimal(100);
    b.Attack(ImproveAttack::CriticalAttackRatio) = Decimal(3);
    Zombie& zombie = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, 6}, 100000);
    const Decimal full = zombie.CurrentHealth();
    while (b.GetGun().ShotCount() < 5) {
        b.world.StepFrames(1);
        // There is no last bullet until the first shot has left, and the loop begins before that.
        if (Boolet* shot = b.GetGun().LastBoolet()) {
            EXPECT_TRUE(shot->IsCritical());
            EXPECT_EQ(shot->AttackPower(), Decimal(30));
        }
    }
    // Shots need time to fly, so the number over the zombie is read only once a hit has changed
    // its health.
    while (zombie.CurrentHealth() == full) {
        b.world.StepFrames(1);
    }
    const Engine::Text& text = *zombie.GetParts().hits;
    EXPECT_EQ(text.Value(), "30");
    const Engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    EXPECT_EQ(text.GetColor(), yellow);
    EXPECT_TRUE(zombie.GetParts().hitTr->Owner().ActiveSelf());
}

TEST(BattleGun, TheHitNumberShowsTheDamageOfEachShotAsItChanges) {
    Battle b;
    b.Quiet();
    Zombie& zombie = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, 6}, 100000000);
    const Engine::Text& text = *zombie.GetParts().hits;
    struct Case {
        int damage;
        const char* shown;
    };
    // The same damage twice, then new ones, then an old one again.
    const Case cases[] = {{10, "10"}, {10, "10"}, {25, "25"}, {2500, "2.50K"}, {10, "10"}};
    for (const Case& c : cases) {
        b.Attack(ImproveAttack::Damage) = Decimal(c.damage);
        // Shots fired before the change may still land with the old damage: wait for one of the new.
        Decimal landed(0);
        // The damage that landed is worked out from the zombie's health before and after one
        // frame, and the text is compared with it at each hit, including late hits with the old
        // damage. Because landed starts at 0, a repeated value also needs a fresh hit. The limit
        // is 600 frames.
        for (int frame = 0; frame < 600 && landed != Decimal(c.damage); ++frame) {
            const Decimal before = zombie.CurrentHealth();
            b.world.StepFrames(1);
            if (zombie.CurrentHealth() != before) {
                landed = before - zombie.CurrentHealth();
                ASSERT_EQ(text.Value(), Abbreviate::AbbreviateNumber(landed, false));
            }
        }
        ASSERT_EQ(landed, Decimal(c.damage));
        EXPECT_EQ(text.Value(), c.shown);
        EXPECT_EQ(text.GetColor(), Engine::Color::White());
    }
}

TEST(BattleGun, SlowingAndKnockBackComeOnlyWithTheirAttackStages) {
    struct Case {
        int stage;
        float slow;
        float knockback;
    };
    // The chances are 100%, so only the stage decides. Stage 2 gives neither effect, stage 3 adds
    // slowing and stage 4 knockback. The slow power is a percentage that the bullet holds as a
    // fraction, 30 as 0.3, while the force of 50 is passed on unchanged.
    for (const Case c : {Case{2, 0, 0}, Case{3, 0.3f, 0}, Case{4, 0.3f, 50}}) {
        Battle b(Testing::StagedOptions(c.stage, 0));
        b.Quiet();
        b.Attack(ImproveAttack::Damage) = Decimal(1);
        b.Attack(ImproveAttack::SlowChance) = Decimal(100);
        b.Attack(ImproveAttack::SlowPower) = Decimal(30);
        b.Attack(ImproveAttack::KnockbackChance) = Decimal(100);
        b.Attack(ImproveAttack::KnockbackForce) = Decimal(50);
        Zombie& zombie = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, 6}, 100000);
        b.GetGun().LounchBoolet(zombie);
        const Boolet& shot = *b.GetGun().LastBoolet();
        EXPECT_FLOAT_EQ(shot.SlowStrike(), c.slow) << "stage " << c.stage;
        EXPECT_FLOAT_EQ(shot.KnockbackForce(), c.knockback) << "stage " << c.stage;
    }
}

TEST(BattleGun, ClearingThePoolsRemovesZombiesAtOnceOrAfterTheirDeathWithoutReward) {
    for (bool kill : {false, true}) {
        Battle b;
        b.Quiet();
        std::vector<Zombie*> placed;
        // Two kinds are placed, so clearing has to go through more than one kind of zombie.
        for (int i = 0; i < 3; ++i) {
            placed.push_back(&b.Place(i == 2 ? ZombieType::Speede : ZombieType::Simple,
                                      b.Tower() + Engine::Vector3{20, 0, 4.0f * static_cast<float>(i)}));
        }
        b.GetGun().LounchBoolet(*placed[0]);
        const int32_t caps = b.Game().MoneyController()->CapsCount();
        // With false the zombies vanish within the call. With true they are dead at once but stay
        // active for a while, and both ways must leave the money and the count of dead zombies as
        // they were.
        b.Pools().DisableAllPools(kill);
        EXPECT_FALSE(b.GetGun().LastBoolet()->Owner().ActiveSelf());
        for (Zombie* zombie : placed) {
            EXPECT_EQ(zombie->Owner().ActiveSelf(), kill) << "kill " << kill;
            if (kill) {
                EXPECT_FALSE(zombie->IsAlive());
            }
        }
        // The checks at 1.4 and 1.6 s lie on either side of the moment when killed zombies leave
        // the pool's active list.
        b.world.Advance(1.4);
        EXPECT_EQ(b.Pools().GetActiveZombies().size(), kill ? 3u : 0u);
        b.world.Advance(0.2);
        EXPECT_TRUE(b.Pools().GetActiveZombies().empty());
        EXPECT_EQ(b.Game().MoneyController()->CapsCount(), caps);
        EXPECT_EQ(b.Waves().DeadZombiesCount(), 0);
    }
}

TEST(BattleGun, ActiveZombiesAreListedOnceEachKindByKind) {
    Battle b;
    b.Quiet();
    Zombie& tank = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{20, 0, 0});
    Zombie& simple = b.Place(ZombieType::Simple, b.Tower() + Engine::Vector3{-20, 0, 0});
    const std::vector<Zombie*> first = b.Pools().GetActiveZombies();
    const std::vector<Zombie*> second = b.Pools().GetActiveZombies();
    // The tank was placed first but comes second, so the order is by kind and not by time of
    // placing. Asking twice shows that a call does not add to the result of the one before.
    EXPECT_EQ(first, (std::vector<Zombie*>{&simple, &tank}));
    EXPECT_EQ(second, first);
}

TEST(BattleGun, ExhaustedPoolsLogTheirErrorAndYieldNothing) {
    Battle b;
    b.Quiet();
    const size_t objects = b.world.Scene().Objects().size();
    // Each round finds a free Boss and Place puts one into play, so the loop ends when none is
    // left. That last lookup, which returns null, writes the one zombie line expected below.
    while (b.Pools().GetPooledZombie(ZombieType::Boss) != nullptr) {
        b.Place(ZombieType::Boss, b.Tower() + Engine::Vector3{25, 0, 0});
    }
    for (Boolet* boolet : b.Pools().Boolets()) {
        boolet->Owner().SetActive(true);
    }
    EXPECT_EQ(b.Pools().GetPooledBoolet(), nullptr);
    for (Engine::AudioSource* source : b.Pools().AudioSources()) {
        source->Owner().SetActive(true);
    }
    EXPECT_EQ(b.Pools().GetPooledAudioSource(), nullptr);
    // The whole log is compared, so each empty pool must report exactly once and in the order in
    // which it was asked.
    EXPECT_EQ(b.world.ErrorLines(),
              (std::vector<std::string>{"Zombie pool is emty", "Boolet pool is emty", "Audio pool is emty"}));
    // Nothing is made to make up for it.
    EXPECT_EQ(b.world.Scene().Objects().size(), objects);
}

TEST(BattleGun, WavesOfPlayCreateAndDestroyNoObject) {
    // The battle is left as it starts, without Quiet, so that waves come on their own. The checks
    // on shots and wave index prove that 60 s of real play lie behind the unchanged object count.
    Battle b;
    const size_t objects = b.world.Scene().Objects().size();
    b.world.Advance(60);
    EXPECT_GT(b.GetGun().ShotCount(), 0);
    EXPECT_GT(b.Waves().GameWaveIndex(), 1);
    EXPECT_EQ(b.world.Scene().Objects().size(), objects);
    EXPECT_TRUE(b.world.ErrorLines().empty());
}

} // namespace
} // namespace Game
