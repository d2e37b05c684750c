/*
 * Checks the survivor's health and choice of target in a running battle: reduced hits,
 * regeneration, healing by damage dealt, death and revival, and a raised maximum. A test makes a
 * battle, writes the improvement values it needs straight into the battle's tables and then sets
 * the survivor's current and maximum health, so the expected numbers do not depend on the game's
 * balance. Regeneration and shooting need the world's clock to be stepped, while hits, revival and
 * a new maximum show their result at once. Some abilities also need a stage, which is fixed when
 * the battle is built.
 */
#include <gtest/gtest.h>

#include "BattleScenario.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

TEST(BattleCharacter, HitsAreReducedFromTheFirstDefenceStage) {
    struct Case {
        int stage;
        int hit;
        int protection; // percent
        int decrease;   // flat
        int expectedLoss;
    };
    // The percentage is taken off before the flat part: 100 less 20% is 80, less 5 is 75. The
    // other order would give 95 less 20%, which is 76. At stage 0 the same values are set but have
    // no effect.
    const Case cases[] = {
        {1, 100, 20, 5, 75},
        {0, 100, 20, 5, 100},
        {3, 40, 50, 0, 20},
        // A flat reduction larger than the hit leaves the hit at nothing rather than healing.
        {1, 3, 0, 5, 0},
    };
    for (const Case& c : cases) {
        Battle b(Testing::StagedOptions(0, c.stage));
        b.Quiet();
        b.Defence(ImproveDefence::DamageProtection) = Decimal(c.protection);
        b.Defence(ImproveDefence::DecreasedEnemyDamage) = Decimal(c.decrease);
        b.Character().SetCharacter(Decimal(100), Decimal(100), Decimal(1));
        b.Character().GetHit(Decimal(c.hit));
        EXPECT_EQ(b.Character().CurrentHealth(), Decimal(100 - c.expectedLoss))
            << "stage " << c.stage << " hit " << c.hit;
    }
}

TEST(BattleCharacter, RegenerationTicksOncePerSecondUpToTheMaximumThenStops) {
    Battle b;
    b.Quiet();
    b.Defence(ImproveDefence::Regeneration) = Decimal(15);
    b.Character().SetCharacter(Decimal(60), Decimal(100), Decimal(1));
    EXPECT_TRUE(b.Character().CanRegenerate());
    // Stopping at 0.9 s puts the later checks at 1.9, 2.9 and 3.9 s, each well between two ticks,
    // so rounding to whole frames cannot move a tick across a check. The third tick would reach
    // 105 and is held at 100.
    b.world.Advance(0.9);
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(60));
    for (int expected : {75, 90, 100}) {
        b.world.Advance(1.0);
        EXPECT_EQ(b.Character().CurrentHealth(), Decimal(expected));
    }
    EXPECT_FALSE(b.Character().CanRegenerate());
    b.world.Advance(2.0);
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(100));
}

TEST(BattleCharacter, EveryHitTakenStartsRegenerationAgain) {
    Battle b;
    b.Quiet();
    b.Defence(ImproveDefence::Regeneration) = Decimal(4);
    b.Character().SetCharacter(Decimal(100), Decimal(100), Decimal(1));
    EXPECT_FALSE(b.Character().CanRegenerate());
    // At full health regeneration is idle, and the hit has to start it: 100 - 10 = 90, and one
    // tick of 4 a second later gives 94.
    b.Character().GetHit(Decimal(10));
    EXPECT_TRUE(b.Character().CanRegenerate());
    b.world.Advance(1.05);
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(94));
}

// One bullet of the real gun at a zombie close by; returns the survivor's health after the hit.
Decimal HealthAfterOneBullet(int defenceStage, int health) {
    Battle b(Testing::StagedOptions(0, defenceStage));
    b.Quiet();
    b.Attack(ImproveAttack::Damage) = Decimal(50);
    b.Defence(ImproveDefence::Vampirism) = Decimal(10);
    // With regeneration at 0, a rise in health can only come from the bullet's hit.
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    b.Character().SetCharacter(Decimal(health), Decimal(100), Decimal(1));
    Zombie& zombie = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, 6}, 100000);
    // Stepping single frames and stopping at the first loss of health keeps a second bullet out of
    // the result. The limit of 120 frames ends the wait if nothing lands, and the check below then
    // fails.
    for (int frame = 0; frame < 120 && zombie.CurrentHealth() == zombie.MaxHealth(); ++frame) {
        b.world.StepFrames(1);
    }
    EXPECT_EQ(zombie.CurrentHealth(), zombie.MaxHealth() - Decimal(50)) << "the first bullet hit";
    return b.Character().CurrentHealth();
}

TEST(BattleCharacter, VampirismHealsAShareOfEachHitWhenWoundedFromTheThirdStage) {
    // The bullet deals 50 and the share is 10%, so a survivor at 50 gains 5. At 100 there is
    // nothing to heal, and at the second stage the share is not paid.
    EXPECT_EQ(HealthAfterOneBullet(3, 50), Decimal(55));
    EXPECT_EQ(HealthAfterOneBullet(3, 100), Decimal(100));
    EXPECT_EQ(HealthAfterOneBullet(2, 50), Decimal(50));
}

TEST(BattleCharacter, TheNearestZombieInRangeIsTargetedAndATieGoesToTheFirstFound) {
    Battle b;
    b.Quiet();
    const float range = b.Character().MaxDistance();
    // Both zombies below stand 7 away on opposite sides, so the range must be larger than that for
    // the tie to exist at all.
    ASSERT_GT(range, 8.0f);
    Zombie& first = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, 7}, 100000);
    Zombie& second = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{0, 0, -7}, 100000);
    b.world.StepFrames(1);
    EXPECT_EQ(b.Character().LastTarget(), &first);
    EXPECT_FALSE(b.GetGun().CanFire());

    b.world.Advance(1);
    Zombie& closer = b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{-4, 0, 0}, 100000);
    // The gun may still be busy with its last shot, so the switch to the zombie at distance 4 is
    // awaited for up to 60 frames instead of being expected in the next one.
    for (int frame = 0; frame < 60 && b.Character().LastTarget() != &closer; ++frame) {
        b.world.StepFrames(1);
    }
    EXPECT_EQ(b.Character().LastTarget(), &closer);
    (void)second;
}

TEST(BattleCharacter, WithNoZombieInRangeTheGunStaysReadyAndTheSurvivorStill) {
    Battle b;
    b.Quiet();
    const float range = b.Character().MaxDistance();
    b.Place(ZombieType::Tank, b.Tower() + Engine::Vector3{range + 3, 0, 0}, 100000);
    // Taken before the first frame, so that a turn towards the zombie 3 beyond the range would
    // show as a difference.
    const Engine::Quaternion facing = b.Character().GetTransform().Rotation();
    b.world.StepFrames(2);
    EXPECT_TRUE(b.GetGun().CanFire());
    EXPECT_EQ(b.GetGun().ShotCount(), 0);
    EXPECT_EQ(b.Character().LastTarget(), nullptr);
    EXPECT_EQ(b.Character().GetTransform().Rotation(), facing);
}

TEST(BattleCharacter, DeathLosesTheBattleAndAHalfReviveRegeneratesAtOnce) {
    Battle b;
    b.Quiet();
    b.Defence(ImproveDefence::Regeneration) = Decimal(5);
    b.Character().SetCharacter(Decimal(30), Decimal(100), Decimal(1));
    b.Character().GetHit(Decimal(30));
    EXPECT_TRUE(b.Character().IsDead());
    EXPECT_FALSE(b.Character().CanRegenerate());
    EXPECT_EQ(b.Game().GameState(), GameState::Lose);
    // A dead survivor takes no more hits.
    b.Character().GetHit(Decimal(10));
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(0));

    // Revive takes true for half of the maximum, here 50 of 100, and false for all of it.
    // Regeneration was off while dead and must run again without a new hit: one tick of 5 gives
    // 55.
    b.Character().Revive(true);
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(50));
    EXPECT_TRUE(b.Character().CanRegenerate());
    b.world.Advance(1.05);
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(55));
    b.Character().Revive(false);
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(100));
}

TEST(BattleCharacter, ABiggerMaximumKeepsFullHealthFullAndAWoundedSurvivorWounded) {
    struct Case {
        int current;
        int expectedCurrent;
    };
    // Full health follows the maximum from 100 to 150. A survivor at 80 keeps 80; it is neither
    // filled up nor scaled to 120.
    for (const Case c : {Case{100, 150}, Case{80, 80}}) {
        Battle b;
        b.Quiet();
        b.Defence(ImproveDefence::Regeneration) = Decimal(0);
        b.Character().SetCharacter(Decimal(c.current), Decimal(100), Decimal(1));
        // The table has to be written first, because SetNewHealth takes the new maximum from it.
        b.Defence(ImproveDefence::Health) = Decimal(150);
        b.Character().SetNewHealth();
        EXPECT_EQ(b.Character().CurrentHealth(), Decimal(c.expectedCurrent));
        EXPECT_EQ(b.Character().MaxHealth(), Decimal(150));
    }
}

} // namespace
} // namespace Game
