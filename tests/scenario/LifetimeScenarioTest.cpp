#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/BattleData.h"
#include "game/battle/ZombieAnimController.h"
#include "game/economy/MoneyController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "game/scene/Scenes.h"
#include "platform/Animation.h"
#include "platform/UI.h"

// Nothing started in one life of an object — a wave, a pooled zombie's life — runs on into the next.

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

double Now(Battle& b) {
    return b.world.Scene().GetTime().TimeSinceStart();
}

// A restart in the middle of a spawn pause starts the new wave from its own beginning: its first zombie
// comes after the wave's start delay and one spawn pause, and every later one after one pause more.
TEST(LifetimeScenario, ARestartDuringASpawnPauseLeavesTheNewWaveItsOwnTimes) {
    const BattleData data = LoadBattleData(DefaultDataDir());
    const double startDelay = 3.0; // the spawner's pause before a wave's first spawn pause
    const double frame = 1.0 / 60.0;
    for (int spawnedBeforeRestart : {1, 3}) {
        Battle b;
        ASSERT_TRUE(b.StepUntil(30, [&] { return b.Spawner().ZombieIndex() == spawnedBeforeRestart; }));
        b.world.Advance(data.spawnTimeMin / 2); // inside the next pause
        ASSERT_TRUE(b.Spawner().IsSpawning());
        b.Game().RestartGame();
        ASSERT_EQ(b.Spawner().ZombieIndex(), 0);

        std::vector<double> spawnedAt;
        const double restartedAt = Now(b);
        while (spawnedAt.size() < 3 && Now(b) < restartedAt + 20) {
            const int before = b.Spawner().ZombieIndex();
            b.world.StepFrames(1);
            if (b.Spawner().ZombieIndex() != before) {
                spawnedAt.push_back(Now(b) - restartedAt);
            }
        }
        ASSERT_EQ(spawnedAt.size(), 3u) << spawnedBeforeRestart;
        EXPECT_GE(spawnedAt[0], startDelay + data.spawnTimeMin - frame) << spawnedBeforeRestart;
        EXPECT_LE(spawnedAt[0], startDelay + data.spawnTimeMax + 3 * frame) << spawnedBeforeRestart;
        for (size_t i = 1; i < spawnedAt.size(); ++i) {
            EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], data.spawnTimeMin - frame) << spawnedBeforeRestart;
            EXPECT_LE(spawnedAt[i] - spawnedAt[i - 1], data.spawnTimeMax + 3 * frame) << spawnedBeforeRestart;
        }
        EXPECT_EQ(b.Pools().GetActiveZombies().size(), 3u) << spawnedBeforeRestart;
    }
}

// A zombie pushed away, held still or dying when the field is cleared starts its next life walking at
// the tower at its full pace, with its animation running and its reward text at rest.
TEST(LifetimeScenario, AZombieClearedFromTheFieldStartsItsNextLifeAfresh) {
    enum class Held { MovedBack, AnimationStopped, Dying };
    for (Held held : {Held::MovedBack, Held::AnimationStopped, Held::Dying}) {
        Battle b;
        b.Quiet();
        b.Character().SetMaxDistance(0.001f); // no shots of its own
        Zombie& zombie = b.Place(ZombieType::Simple, b.Tower() + Engine::Vector3{0, 0, 15});
        Engine::Animator& animator = *zombie.GetParts().zombieAnimController->GetAnimator();
        Engine::Transform& income = *zombie.GetParts().capsRewardAfterKilling;
        const Engine::Vector3 incomeRest = income.LocalPosition();
        switch (held) {
        case Held::MovedBack:
            zombie.MoveBack(5.0f, "");
            break;
        case Held::AnimationStopped:
            // What the paralysis card does to a zombie's animation.
            zombie.GetParts().zombieAnimController->ChangeAnimationSpeed(0);
            break;
        case Held::Dying:
            zombie.Death(true); // its "+caps" text rises for a second
            break;
        }
        b.world.Advance(0.5);
        b.Game().RestartGame();
        b.Quiet();
        ASSERT_FALSE(zombie.Owner().ActiveSelf());

        Zombie& again = b.Place(ZombieType::Simple, b.Tower() + Engine::Vector3{0, 0, 15});
        ASSERT_EQ(&again, &zombie) << "the pool hands out another zombie";
        EXPECT_EQ(again.MoveBackSign(), 1) << static_cast<int>(held);
        EXPECT_FLOAT_EQ(animator.Speed(), 1.0f) << static_cast<int>(held);
        EXPECT_FALSE(income.Owner().ActiveSelf()) << static_cast<int>(held);
        EXPECT_EQ(income.LocalPosition(), incomeRest) << static_cast<int>(held);
        const float from = Battle::Distance2D(again.GetTransform().Position(), b.Tower());
        b.world.Advance(1);
        EXPECT_NEAR(from - Battle::Distance2D(again.GetTransform().Position(), b.Tower()), again.Speed(),
                    0.05f)
            << static_cast<int>(held);
    }
}

// A zombie knocked back while it punches the tower punches again once the push ends, whether the push
// carried it out of reach (it walks back in) or left it touching the tower.
TEST(LifetimeScenario, AZombieTouchingTheTowerAfterAPushPunchesAgain) {
    const BattleData data = LoadBattleData(DefaultDataDir());
    const float reach =
        data.towerRadius + data.zombies[static_cast<size_t>(ZombieType::Simple)].colliderRadius;
    struct Case {
        float force;
        bool staysTouching;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.6f, true}, Case{5, false}, Case{50, false}}) {
        Battle b(Testing::StagedOptions(4, 0));
        b.Quiet();
        b.Character().SetMaxDistance(0.001f);
        b.Attack(ImproveAttack::Damage) = Decimal(1);
        b.Attack(ImproveAttack::SlowChance) = Decimal(0);
        b.Attack(ImproveAttack::KnockbackChance) = Decimal(100);
        b.Attack(ImproveAttack::KnockbackForce) = Decimal::FromFloat(c.force);
        b.Defence(ImproveDefence::Regeneration) = Decimal(0);
        Zombie& zombie = b.Place(ZombieType::Simple, b.Tower() + Engine::Vector3{0, 0, reach + 0.2f}, 1000);
        ASSERT_TRUE(b.StepUntil(2, [&] { return !zombie.CanMove(); })) << c.force;
        b.GetGun().LounchBoolet(zombie);
        ASSERT_TRUE(b.StepUntil(0.3, [&] { return zombie.ZombieOff(); })) << c.force;
        ASSERT_TRUE(b.StepUntil(1, [&] { return !zombie.ZombieOff(); })) << c.force;
        EXPECT_EQ(Battle::Distance2D(zombie.GetTransform().Position(), b.Tower()) < reach, c.staysTouching)
            << c.force;
        const Decimal health = b.Character().CurrentHealth();
        EXPECT_TRUE(b.StepUntil(6, [&] { return b.Character().CurrentHealth() < health; })) << c.force;
    }
}

// A counter shows the last amount written, however the writes before it were animated and whatever
// of their animations still runs: 100 caps, +5 with a shake, then -30 plainly shows 75 for good.
TEST(LifetimeScenario, ARunCounterShowsTheLastAmountWrittenWhateverStillAnimates) {
    enum class Counter { Coins, Caps };
    struct Case {
        Counter counter;
        MoneyTextAnimation first;
        MoneyTextAnimation second;
    };
    const Case cases[] = {
        {Counter::Caps, MoneyTextAnimation::WithShake, MoneyTextAnimation::Simple},
        {Counter::Coins, MoneyTextAnimation::WithShake, MoneyTextAnimation::Simple},
        {Counter::Caps, MoneyTextAnimation::LiftingAnimation, MoneyTextAnimation::Simple},
        {Counter::Coins, MoneyTextAnimation::LiftingAnimation, MoneyTextAnimation::Simple},
        {Counter::Caps, MoneyTextAnimation::WithShake, MoneyTextAnimation::LiftingAnimation},
        {Counter::Coins, MoneyTextAnimation::LiftingAnimation, MoneyTextAnimation::WithShake},
    };
    for (const Case& c : cases) {
        Battle b;
        b.Quiet();
        MoneyController& money = *b.Game().MoneyController();
        const bool caps = c.counter == Counter::Caps;
        Engine::Text& shown = caps ? *b.Game().GameUI()->GetWidgets().currentGameMoney
                                   : *b.Game().UIController()->GetWidgets().coinsGameText;
        auto add = [&](int amount, MoneyTextAnimation animation) {
            if (caps) {
                money.SetCapsInGame(amount, animation, false);
            } else {
                money.SetCoinsInGame(amount, animation);
            }
        };
        add(100 - (caps ? money.CapsCount() : money.CoinsInGameCount()), MoneyTextAnimation::Simple);
        ASSERT_EQ(shown.Value(), "100");
        add(5, c.first);
        EXPECT_EQ(shown.Value(), "105");
        b.world.StepFrames(2);
        add(-30, c.second);
        EXPECT_EQ(shown.Value(), "75");
        b.world.Advance(1.5);
        b.world.AdvanceRealtime(1.5);
        EXPECT_EQ(shown.Value(), "75") << static_cast<int>(c.counter) << " " << static_cast<int>(c.first);
        EXPECT_EQ(shown.GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
    }
}

} // namespace
} // namespace Game
