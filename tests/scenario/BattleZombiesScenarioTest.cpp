/*
 * Puts single zombies on an otherwise empty field and follows them through hits, slowing,
 * knock-back, punches, grenades and death. Hits come from real bullets or from direct calls, and
 * StepUntil runs frames until the expected state appears or its time is up. The survivor also
 * shoots unaided, so tests that count hits or need a zombie left alone call HoldFire, and most
 * that compare the survivor's exact health switch regeneration off. Upgrade values are set before
 * the shot or punch that should use them, and some take effect only with a high enough stage in
 * the profile.
 */
#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/BattleData.h"
#include "game/battle/Boolet.h"
#include "game/battle/DistanceZombie.h"
#include "game/battle/Grenade.h"
#include "game/economy/MoneyController.h"
#include "game/scene/Scenes.h"
#include "platform/Physics.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

TEST(BattleZombies, TanksAndBossesMultiplyTheWaveHealthAndStartWithAFullBar) {
    struct Case {
        ZombieType type;
        int health;
    };
    for (const Case c :
         {Case{ZombieType::Simple, 100}, Case{ZombieType::Tank, 500}, Case{ZombieType::Boss, 1000}}) {
        Battle b;
        b.Quiet();
        Zombie& zombie = b.Place(c.type, b.Tower() + Engine::Vector3{20, 0, 0}, 100);
        EXPECT_EQ(zombie.CurrentHealth(), Decimal(c.health));
        EXPECT_EQ(zombie.MaxHealth(), Decimal(c.health));
        // The bar is full but hidden; it comes up with the first hit, as the kill test shows.
        EXPECT_FALSE(zombie.GetParts().healthBar->ActiveSelf());
        EXPECT_FLOAT_EQ(zombie.GetParts().healhFillAmount->Fill(), 1);
    }
}

TEST(BattleZombies, AKillPaysItsRewardShowsTheIncomeAndReturnsToThePoolLater) {
    Battle b;
    b.Quiet();
    // Two bullets are needed for 50 health: the first leaves 50 - 30 = 20, a bar of 0.4, and the
    // second kills.
    b.Attack(ImproveAttack::Damage) = Decimal(30);
    Zombie& zombie = b.Place(ZombieType::Speede, b.Tower() + Engine::Vector3{0, 0, 8}, 50);
    const int32_t caps = b.Game().MoneyController()->CapsCount();
    ASSERT_TRUE(b.StepUntil(3, [&] { return zombie.CurrentHealth() < zombie.MaxHealth(); }));
    EXPECT_TRUE(zombie.GetParts().healthBar->ActiveSelf());
    EXPECT_FLOAT_EQ(zombie.GetParts().healhFillAmount->Fill(), 20.0f / 50.0f);
    ASSERT_TRUE(b.StepUntil(3, [&] { return !zombie.IsAlive(); }));
    const int32_t reward = b.Game().CapsMulty() * zombie.CapsForKilling();
    EXPECT_EQ(b.Game().MoneyController()->CapsCount(), caps + reward);
    EXPECT_EQ(zombie.GetParts().textCaps->Value(), "+" + std::to_string(reward));
    EXPECT_TRUE(zombie.GetParts().capsRewardAfterKilling->Owner().ActiveSelf());
    EXPECT_EQ(b.Waves().DeadZombiesCount(), 1);
    // The collider goes off at death although the body stays on the field. The object is still
    // active 1.4 s later and switched off by 1.6 s.
    EXPECT_FALSE(zombie.GetParts().coll->Enabled());
    b.world.Advance(1.4);
    EXPECT_TRUE(zombie.Owner().ActiveSelf());
    b.world.Advance(0.2);
    EXPECT_FALSE(zombie.Owner().ActiveSelf());
}

TEST(BattleZombies, ABulletThatReachesAnAlreadyDeadZombieIsSwitchedOffAndDoesNothing) {
    Battle b;
    b.Quiet();
    b.HoldFire();
    Zombie& zombie = b.Place(ZombieType::Simple, b.Tower() + Engine::Vector3{0, 0, 8}, 50);
    b.GetGun().LounchBoolet(zombie);
    Boolet& shot = *b.GetGun().LastBoolet();
    // This way of dying leaves the health at 50 and does not count towards the wave, so the checks
    // below can tell that the late bullet added nothing.
    zombie.Death(false);
    // Switched on explicitly, so that finding it off afterwards is the work of HitZombie.
    shot.Owner().SetActive(true);
    const int32_t caps = b.Game().MoneyController()->CapsCount();
    zombie.HitZombie(shot);
    EXPECT_FALSE(shot.Owner().ActiveSelf());
    EXPECT_EQ(zombie.CurrentHealth(), Decimal(50));
    EXPECT_EQ(b.Game().MoneyController()->CapsCount(), caps);
    EXPECT_EQ(b.Waves().DeadZombiesCount(), 0);
}

TEST(BattleZombies, OnlyTheFirstSlowingBulletOfALifeSlowsTheZombie) {
    Battle b(Testing::StagedOptions(3, 0));
    b.Quiet();
    b.HoldFire();
    b.Attack(ImproveAttack::Damage) = Decimal(1);
    b.Attack(ImproveAttack::SlowChance) = Decimal(100);
    Zombie& zombie = b.Place(ZombieType::Simple, b.Tower() + Engine::Vector3{0, 0, 15}, 1000);
    // The first power sets the factor to 1 - 0.3 = 0.7. The stronger 50 would give 0.5 and the
    // weaker 20 would give 0.8, so neither kind of later bullet may replace it.
    for (int power : {30, 50, 20}) {
        b.Attack(ImproveAttack::SlowPower) = Decimal(power);
        const Decimal before = zombie.CurrentHealth();
        b.GetGun().LounchBoolet(zombie);
        // Waits for each bullet to land before the power changes, so each hit carries the value
        // meant for it.
        ASSERT_TRUE(b.StepUntil(1, [&] { return zombie.CurrentHealth() < before; }));
    }
    EXPECT_FLOAT_EQ(zombie.SlowFactor(), 0.7f);
    const float from = Battle::Distance2D(zombie.GetTransform().Position(), b.Tower());
    b.world.Advance(1);
    const float walked = from - Battle::Distance2D(zombie.GetTransform().Position(), b.Tower());
    // Over one second the distance walked is the speed times the factor, which shows that the
    // slowing reaches the movement itself.
    EXPECT_NEAR(walked, zombie.Speed() * 0.7f, 0.05f);
}

// A zombie placed just outside the tower walks into it and starts punching.
Zombie& AtTheTower(Battle& b, ZombieType type = ZombieType::Simple) {
    const BattleData data = LoadBattleData(DefaultDataDir());
    const auto& t = data.zombies[static_cast<size_t>(type)];
    Zombie& zombie =
        b.Place(type, b.Tower() + Engine::Vector3{0, 0, data.towerRadius + t.colliderRadius + 0.2f}, 1000);
    if (!b.StepUntil(2, [&] { return !zombie.CanMove(); })) {
        ADD_FAILURE() << "the zombie never reached the tower";
    }
    return zombie;
}

TEST(BattleZombies, AKnockBackPushesAPunchingZombieAwayCancelsItsPunchAndSetsItWalkingAgain) {
    Battle b(Testing::StagedOptions(4, 0));
    b.Quiet();
    b.HoldFire();
    b.Attack(ImproveAttack::Damage) = Decimal(1);
    // With slowing ruled out, the walk back is at full speed and the bullet's one side effect is
    // the push.
    b.Attack(ImproveAttack::SlowChance) = Decimal(0);
    b.Attack(ImproveAttack::KnockbackChance) = Decimal(100);
    b.Attack(ImproveAttack::KnockbackForce) = Decimal(50);
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    Zombie& zombie = AtTheTower(b);
    // Regeneration is off, so an unchanged value later proves that no punch landed, not that one
    // was healed.
    const Decimal health = b.Character().CurrentHealth();
    const float touching = Battle::Distance2D(zombie.GetTransform().Position(), b.Tower());
    b.GetGun().LounchBoolet(zombie);
    ASSERT_TRUE(b.StepUntil(0.3, [&] { return zombie.ZombieOff(); }));
    b.world.Advance(0.45);
    EXPECT_GT(Battle::Distance2D(zombie.GetTransform().Position(), b.Tower()), touching + 0.5f);
    // The push holds the zombie for about half a second: it still cannot move after 0.45 s and
    // walks again by 0.55 s.
    EXPECT_FALSE(zombie.CanMove());
    b.world.Advance(0.1);
    EXPECT_TRUE(zombie.CanMove());
    EXPECT_FALSE(zombie.ZombieOff());
    // The punch under way when it was hit never landed; the next one lands after it walks back.
    EXPECT_EQ(b.Character().CurrentHealth(), health);
    ASSERT_TRUE(b.StepUntil(6, [&] { return b.Character().CurrentHealth() < health; }));
}

TEST(BattleZombies, SpikesHurtAZombieForEachPunchItLandsFromTheSecondDefenceStage) {
    for (int stage : {1, 2}) {
        Battle b(Testing::StagedOptions(0, stage));
        b.Quiet();
        b.HoldFire();
        b.Defence(ImproveDefence::SpikedSkin) = Decimal::FromFloat(0.4f);
        Zombie& zombie = AtTheTower(b);
        const Decimal health = b.Character().CurrentHealth();
        ASSERT_TRUE(b.StepUntil(3, [&] { return b.Character().CurrentHealth() < health; }));
        // One punch has landed at this point. At the second stage it costs the zombie 0.4, so 1000
        // becomes 999.6; at the first stage the same spikes do nothing.
        EXPECT_EQ(zombie.CurrentHealth(), stage >= 2 ? Decimal::FromFloat(999.6f) : Decimal(1000));
        // Spikes below 1 show no number.
        EXPECT_FALSE(zombie.GetParts().hitTr->Owner().ActiveSelf());
    }
}

TEST(BattleZombies, ADistanceZombieStopsAtTheRangeItSawAtItsSpawnAndThrowsGrenades) {
    Battle b;
    b.Quiet();
    b.Attack(ImproveAttack::Damage) = Decimal(1);
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    const float range = b.Character().MaxDistance();
    // Its health is far beyond what shots of damage 1 can take while it walks in, so it lives to
    // throw.
    Zombie& thrower = b.Place(ZombieType::Distance, b.Tower() + Engine::Vector3{0, 0, range + 4}, 1000000, 7);
    // The range grows only after the zombie is on the field. It must keep the range it was given
    // when placed, which the stop just inside the old value shows.
    b.Character().UpgradeDistance(1.5f);
    ASSERT_TRUE(b.StepUntil(10, [&] { return !thrower.CanMove(); }));
    const float stopped = Battle::Distance2D(thrower.GetTransform().Position(), b.Tower());
    EXPECT_LE(stopped, range);
    EXPECT_GT(stopped, range - 0.2f);
    const Decimal health = b.Character().CurrentHealth();
    b.world.Advance(3);
    EXPECT_FLOAT_EQ(Battle::Distance2D(thrower.GetTransform().Position(), b.Tower()), stopped);
    // Within these 3 s exactly one grenade lands, for the attack of 7 given at placing, and the
    // thrower has not moved.
    EXPECT_EQ(b.Character().CurrentHealth(), health - Decimal(7));
}

TEST(BattleZombies, AThrowerPushedBackInRangeThrowsAgainOnceThePushEnds) {
    Battle b;
    b.Quiet();
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    const float range = b.Character().MaxDistance();
    Zombie& thrower = b.Place(ZombieType::Distance, b.Tower() + Engine::Vector3{0, 0, range - 1}, 1000000, 9);
    // Comes after the range has been read and the zombie placed, because HoldFire shrinks that
    // same range to almost nothing.
    b.HoldFire();
    Grenade& grenade = *static_cast<DistanceZombie&>(thrower).GetGrenade();
    ASSERT_TRUE(b.StepUntil(3, [&] { return grenade.InFlight(); }));
    // The first grenade has to be down before the push, or the flight awaited later could be this
    // one and not a new throw.
    ASSERT_TRUE(b.StepUntil(3, [&] { return !grenade.InFlight(); }));
    thrower.MoveBack(1.0f, "");
    b.world.Advance(1.5);
    ASSERT_FALSE(thrower.ZombieOff());
    // Read after the first grenade has landed, so the final difference of 9 belongs to the second
    // throw alone.
    const Decimal health = b.Character().CurrentHealth();
    // The next throw comes within one throwing cycle of the push's end.
    ASSERT_TRUE(b.StepUntil(7, [&] { return grenade.InFlight(); }));
    ASSERT_TRUE(b.StepUntil(3, [&] { return !grenade.InFlight(); }));
    EXPECT_EQ(b.Character().CurrentHealth(), health - Decimal(9));
}

TEST(BattleZombies, AGrenadeThrownJustBeforeItsThrowerDiesStillLandsAndHurts) {
    Battle b;
    b.Quiet();
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    const float range = b.Character().MaxDistance();
    Zombie& thrower = b.Place(ZombieType::Distance, b.Tower() + Engine::Vector3{0, 0, range - 1}, 1000, 9);
    b.HoldFire();
    Grenade& grenade = *static_cast<DistanceZombie&>(thrower).GetGrenade();
    ASSERT_TRUE(b.StepUntil(3, [&] { return grenade.InFlight(); }));
    // Read while the grenade is still in the air, so its damage is not yet included.
    const Decimal health = b.Character().CurrentHealth();
    thrower.Death(true);
    ASSERT_TRUE(b.StepUntil(2, [&] { return !grenade.InFlight(); }));
    EXPECT_EQ(b.Character().CurrentHealth(), health - Decimal(9));
    b.world.Advance(1);
    EXPECT_FALSE(thrower.Owner().ActiveSelf());
    // A further second brings no second hit: the damage stays at one grenade even after the
    // thrower has been switched off.
    EXPECT_EQ(b.Character().CurrentHealth(), health - Decimal(9));
}

} // namespace
} // namespace Game
