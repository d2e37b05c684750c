/*
 * Plays short battles in a simulated world and checks what the game hands to the renderer:
 * animator states and their integers, the weight of the aim rig, the place of the rifle, the
 * variants worn by walkers and the merging of the scenery. A case builds a battle, quiets what
 * would disturb it, then asks a controller for an animation or lets time pass, and reads the
 * result from the platform components the controller drives. Time can be moved by AdvanceRealtime,
 * where the game's clock runs faster by the chosen speed, so the cases about speed use that call.
 */
#include <gtest/gtest.h>

#include <set>

#include "BattleScenario.h"
#include "game/battle/CharacterAnimController.h"
#include "game/battle/CharacterIKController.h"
#include "game/battle/EnvironmentManager.h"
#include "game/battle/MeshCombineController.h"
#include "game/battle/SkinController.h"
#include "game/battle/ZombieAnimController.h"
#include "game/flow/GameSpeedController.h"
#include "platform/Animation.h"
#include "platform/Visual.h"

namespace Game {
namespace {

using Engine::Vector3;
using Testing::Battle;

// A run with nothing spawning and the survivor's gun quiet, so only the test asks for animations.
struct SurvivorBattle : Battle {
    // Members are initialised in the order they are declared, after the Battle base has been
    // built. This one has to stay first, because the three references below are read out of it.
    CharacterAnimController& anim = *Character().Owner().GetComponent<CharacterAnimController>();
    Engine::Animator& animator = *anim.GetParts().animator;
    Engine::AimRig& rig = *anim.GetParts().characterIKController->MainRig();
    Engine::Transform& rifle = *anim.GetParts().wepon;

    // The half second runs after both calls, so the survivor has settled into "Rifle Idle" without
    // firing by the time a test makes its first request.
    SurvivorBattle() {
        Quiet();
        HoldFire();
        world.Advance(0.5);
    }
    void Ask(CharacterAnimationType type) { anim.SetCharacterAnimation(type); }
};

// Follows the skin's transform to the object that carries the look, without checking either
// pointer, so the zombie needs a skin with a FigureLook. The result refers into that component and
// is good only while the zombie exists.
const Engine::FigureStyle& StyleOf(const Zombie& zombie) {
    return zombie.GetParts().skinTr->Owner().GetComponent<Engine::FigureLook>()->Style();
}

TEST(Presentation, ShotsAlternateTheirTwoAnimationsAndAnIdleBetweenKeepsTheTurn) {
    SurvivorBattle b;
    ASSERT_EQ(b.animator.CurrentState(), "Rifle Idle");
    // The first shot reads 0, the second 1, the third 0 again. If the Idle between two shots reset
    // the turn, the second shot would read 0 and fail.
    const int expected[] = {0, 1, 0, 1};
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE(shot);
        b.Ask(CharacterAnimationType::Shoot);
        EXPECT_EQ(b.animator.CurrentState(), "Shoot");
        EXPECT_EQ(b.animator.GetInteger("ShootType"), expected[shot]);
        b.Ask(CharacterAnimationType::Idle);
        EXPECT_EQ(b.animator.CurrentState(), "Rifle Idle");
    }
    b.Ask(CharacterAnimationType::Fall);
    EXPECT_EQ(b.animator.CurrentState(), "Falling");
    // Falling also has to switch the hands' IK controller off, which the state name alone would
    // not show.
    EXPECT_FALSE(b.anim.GetParts().characterIKController->IsOn());
}

TEST(Presentation, AnIdleAskedTwiceMovesTheRifleOnceAndLetsTheRigBlendRunOn) {
    SurvivorBattle b;
    b.Ask(CharacterAnimationType::Shoot);
    // Longer than the 0.2 s blend, so the weight is exactly 1 and the fade below starts from a
    // known value.
    b.world.Advance(0.3);
    ASSERT_FLOAT_EQ(b.rig.Weight(), 1);
    // Positions are compared by distance because going through parent transforms can leave small
    // rounding differences.
    EXPECT_LT(Vector3::Distance(b.rifle.Position(), b.anim.GetParts().weaponStateShoot->Position()), 1e-4f);

    b.Ask(CharacterAnimationType::Idle);
    EXPECT_LT(Vector3::Distance(b.rifle.Position(), b.anim.GetParts().weaponStateIdle->Position()), 1e-4f);
    // Half of the 0.2 s blend: 1 - 0.1 / 0.2 = 0.5. The tolerance of 0.06 is worth about 12 ms of
    // blending.
    b.world.Advance(0.1);
    EXPECT_NEAR(b.rig.Weight(), 0.5f, 0.06f);
    // The rifle put somewhere else stays there: the second idle does not move it again, and the blend
    // goes on from where it was instead of starting over.
    const Vector3 elsewhere = b.rifle.Position() + Vector3{0, 0.3f, 0};
    b.rifle.SetPosition(elsewhere);
    b.Ask(CharacterAnimationType::Idle);
    // Exact equality is right here: the value was set by the test, and nothing may have written to
    // the rifle since.
    EXPECT_EQ(b.rifle.Position(), elsewhere);
    // 0.15 s of the fade have now passed, so 1 - 0.15 / 0.2 = 0.25 is left. A fade started over
    // from full weight by the second idle would still read about 0.75.
    b.world.Advance(0.05);
    EXPECT_NEAR(b.rig.Weight(), 0.25f, 0.06f);
    // Brings the fade to 0.21 s, just past its end, where the weight stops at exactly 0.
    b.world.Advance(0.06);
    EXPECT_FLOAT_EQ(b.rig.Weight(), 0);
}

TEST(Presentation, TheRigBlendsInOverAFifthOfARealSecondAtEverySpeed) {
    for (const int speed : {1, 2, 5}) {
        SCOPED_TRACE(speed);
        SurvivorBattle b;
        b.Game().GameSpeedController()->SetGameSpeed(speed);
        // Read after the speed is set, so the difference measured below covers just the 0.21 real
        // seconds of the blend. At speed 5 that is about 1.05 game seconds, within 0.1.
        const double gameBefore = b.world.Scene().GetTime().TimeSinceStart();
        b.Ask(CharacterAnimationType::Shoot);
        // Half of the blend in real time. Were it run on the game's clock, speed 5 would have
        // finished it by now and the weight would be 1 instead of about 0.5.
        b.world.AdvanceRealtime(0.1);
        EXPECT_NEAR(b.rig.Weight(), 0.5f, 0.09f);
        b.world.AdvanceRealtime(0.11);
        EXPECT_FLOAT_EQ(b.rig.Weight(), 1);
        // The same blend measured on the game's clock: speed x 0.2 s.
        EXPECT_NEAR(b.world.Scene().GetTime().TimeSinceStart() - gameBefore, speed * 0.21, speed * 0.02);
        // A shot while the rig is already in leaves it there.
        b.Ask(CharacterAnimationType::Shoot);
        // A blend started over from nothing would stand near 0.25 after this long, so a full
        // weight shows that the second shot left the rig alone.
        b.world.AdvanceRealtime(0.05);
        EXPECT_FLOAT_EQ(b.rig.Weight(), 1);
    }
}

TEST(Presentation, EachKindRunsItsOwnVariantAndAWalkerPicksAnewAtEveryRunRequest) {
    struct Case {
        ZombieType type;
        std::set<int> variants;
    };
    // The expected set holds the RunType values a kind may use: a Simple walker has two to pick
    // from, while the other three kinds are tied to one.
    for (const Case& c : {Case{ZombieType::Simple, {0, 1}}, Case{ZombieType::Speede, {2}},
                          Case{ZombieType::Tank, {3}}, Case{ZombieType::Boss, {3}}}) {
        SCOPED_TRACE(ToString(c.type));
        Battle b;
        b.Quiet();
        Zombie& zombie = b.Place(c.type, b.Tower() + Vector3{0, 0, 20});
        ZombieAnimController& anim = *zombie.GetParts().zombieAnimController;
        Engine::Animator& animator = *anim.GetAnimator();
        EXPECT_EQ(animator.CurrentState(), "Run");
        std::set<int> seen;
        // Forty requests make it practically certain that both walker variants turn up if they are
        // equally likely. Comparing whole sets then catches a variant that is missing as well as
        // one that belongs to another kind.
        for (int request = 0; request < 40; ++request) {
            anim.ZombieAnimation(c.type, ZombieAnimationType::Run);
            seen.insert(animator.GetInteger("RunType"));
        }
        EXPECT_EQ(seen, c.variants);
    }
}

TEST(Presentation, AZombieReachesThePunchBiteAndDeathStatesTheRendererDraws) {
    Battle b;
    b.Quiet();
    b.HoldFire();
    Zombie& zombie = b.Place(ZombieType::Simple, b.Tower() + Vector3{0, 0, 3}, 100, 1000000);
    Engine::Animator& animator = *zombie.GetParts().zombieAnimController->GetAnimator();
    // The wait ends as soon as the state is seen and gives up at the limit. ASSERT stops the case
    // there, since biting can only follow a punch that landed.
    ASSERT_TRUE(b.StepUntil(5, [&] { return animator.CurrentState() == "Punch"; }));
    // The punch kills the survivor, and the zombie turns to biting.
    ASSERT_TRUE(b.StepUntil(5, [&] { return animator.CurrentState() == "Biting"; }));

    // The survivor of the first battle is dead, so the death animations get a battle of their own.
    Battle k;
    k.Quiet();
    Zombie& victim = k.Place(ZombieType::Tank, k.Tower() + Vector3{0, 0, 15});
    Engine::Animator& dying = *victim.GetParts().zombieAnimController->GetAnimator();
    std::set<int> deaths;
    victim.Death(true);
    EXPECT_EQ(dying.CurrentState(), "Death");
    // The tank is already dying, and a repeated request still picks a DeathType. Thirty picks are
    // enough to see both values without needing thirty tanks.
    for (int i = 0; i < 30; ++i) {
        victim.GetParts().zombieAnimController->ZombieAnimation(ZombieType::Tank, ZombieAnimationType::Death);
        deaths.insert(dying.GetInteger("DeathType"));
    }
    EXPECT_EQ(deaths, (std::set<int>{0, 1}));
}

TEST(Presentation, AFrozenZombieHoldsItsPoseAndThawsWhereItStopped) {
    Battle b;
    b.Quiet();
    Zombie& zombie = b.Place(ZombieType::Simple, b.Tower() + Vector3{0, 0, 20});
    ZombieAnimController& anim = *zombie.GetParts().zombieAnimController;
    Engine::Animator& animator = *anim.GetAnimator();
    b.world.Advance(0.5);
    anim.ChangeAnimationSpeed(0);
    // Taken after the speed is set to 0, so it is the exact moment the pose has to hold. The check
    // after a whole second can therefore ask for equality.
    const double frozenAt = animator.TimeInState();
    b.world.Advance(1);
    EXPECT_EQ(animator.TimeInState(), frozenAt);
    anim.ChangeAnimationSpeed(1);
    b.world.Advance(0.5);
    // The state goes on from the frozen moment. If it caught up on the time spent frozen, it would
    // read about 1.5 s past frozenAt instead of 0.5.
    EXPECT_NEAR(animator.TimeInState(), frozenAt + 0.5, 0.02);
}

TEST(Presentation, ADistanceZombiesThrowsAlternateTheirTwoAnimations) {
    Battle b;
    b.Quiet();
    b.HoldFire();
    // Inside its firing range as it stood at the spawn: it stops and throws at once.
    b.Character().SetMaxDistance(20);
    Zombie& thrower = b.Place(ZombieType::Distance, b.Tower() + Vector3{0, 0, 12});
    b.HoldFire();
    Engine::Animator& animator = *thrower.GetParts().zombieAnimController->GetAnimator();
    // ThrowType is a flag that starts with true, so the three throws read true, false, true.
    bool expected = true;
    for (int throwNumber = 1; throwNumber <= 3; ++throwNumber) {
        SCOPED_TRACE(throwNumber);
        // Waits on the trigger's count and not on the state, because the state's name alone could
        // not tell a new throw from the one before it.
        ASSERT_TRUE(b.StepUntil(7, [&] { return animator.TriggerCount("Throw") == throwNumber; }));
        EXPECT_EQ(animator.CurrentState(), "Throw");
        EXPECT_EQ(animator.GetBool("ThrowType"), expected);
        expected = !expected;
    }
}

TEST(Presentation, EveryPooledWalkerWearsAVariantOfItsOwnForTheWholeScene) {
    Battle b;
    b.Quiet();
    const auto& walkers = b.Pools().GetZombieList(ZombieType::Simple);
    ASSERT_FALSE(walkers.empty());
    // Sixty uniform picks out of 49 give about 35 different values on average, so the bound of 25
    // below leaves plenty of room for chance.
    std::set<int> variants;
    std::vector<int> before;
    for (const Zombie* zombie : walkers) {
        const int v = StyleOf(*zombie).variant;
        EXPECT_GE(v, 1);
        EXPECT_LE(v, SkinController::VariantCount);
        variants.insert(v);
        // Kept in pool order, so that before[i] belongs to walkers[i] in both comparisons further
        // down.
        before.push_back(v);
    }
    // A crowd of sixty picked uniformly from 49 shows most of them, not a handful.
    EXPECT_GE(variants.size(), 25u);
    // The other kinds keep their own build.
    EXPECT_EQ(StyleOf(*b.Pools().GetZombieList(ZombieType::Speede).at(0)).variant, 0);

    // Lives come and go through the pools; the bodies stay.
    for (int life = 0; life < 3; ++life) {
        for (size_t i = 0; i < 5; ++i) {
            Zombie& zombie =
                b.Place(ZombieType::Simple, b.Tower() + Vector3{static_cast<float>(i) * 2, 0, 15});
            zombie.Death(false);
        }
        // Leaves the dead time to return to their pool before the next five are placed, so that
        // bodies can be used again.
        b.world.Advance(1.6);
    }
    b.Game().Menu();
    for (size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_EQ(StyleOf(*walkers[i]).variant, before[i]);
    }

    // The same seed dresses the same crowd.
    Battle again;
    // The first battle is still alive here, and its list sets the length of the loop. Comparing
    // position by position asks for the same variant on the same walker, not just the same mix.
    for (size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_EQ(StyleOf(*again.Pools().GetZombieList(ZombieType::Simple)[i]).variant, before[i]);
    }
}

TEST(Presentation, TheSceneryIsMergedTenRealSecondsAfterTheStartAndNotBefore) {
    Battle b;
    // At x5 the game's clock runs far ahead; the merge keeps to the real one.
    b.Game().GameSpeedController()->SetGameSpeed(5);
    MeshCombineController& combiner = *b.world.Scene().FindComponent<MeshCombineController>();
    Engine::GameObject& scenery = *b.Game().EnvironmentManager()->Env();
    Engine::StaticBatch& batch = *scenery.GetComponent<Engine::StaticBatch>();
    // At speed 5 this is about 49 seconds on the game's clock, so a merge timed by that clock
    // would have happened long ago.
    b.world.AdvanceRealtime(9.8);
    EXPECT_FALSE(combiner.IsCombined());
    EXPECT_FALSE(batch.IsCombined());
    EXPECT_FALSE(scenery.GetComponentInChildren<Engine::Visual>()->Combined());
    // Takes the total to 10.1 real seconds, just over the ten that the merge waits for.
    b.world.AdvanceRealtime(0.3);
    ASSERT_TRUE(combiner.IsCombined());
    EXPECT_TRUE(batch.IsCombined());
    // Every shape of the scenery and of the towers went into the merge, in a draw per material.
    size_t shapes = 0;
    for (Engine::Visual* visual : b.world.Scene().FindComponents<Engine::Visual>()) {
        if (visual->Combined()) {
            ++shapes;
        }
    }
    // The controller's own count is held against the visuals that carry the merged mark, so
    // neither can drift from the other unnoticed.
    EXPECT_EQ(static_cast<size_t>(combiner.CombinedShapes()), shapes);
    EXPECT_GT(shapes, 100u);
    EXPECT_GE(combiner.CombinedDraws(), 1);
    EXPECT_LE(combiner.CombinedDraws(), Engine::StaticBatch::MaterialCount);
    for (Engine::GameObject* tower : b.Game().EnvironmentManager()->Towers()) {
        EXPECT_TRUE(tower->GetComponent<Engine::StaticBatch>()->IsCombined());
    }
    // The zombies and the survivor are not scenery.
    EXPECT_FALSE(b.Pools()
                     .GetZombieList(ZombieType::Tank)
                     .at(0)
                     ->GetParts()
                     .skinTr->Owner()
                     .GetComponent<Engine::Visual>()
                     ->Combined());

    // A chapter's scenery built after the merge is merged as it is built.
    b.Game().EnvironmentManager()->SetEnv(2);
    // Env() is asked for again because SetEnv has put new scenery in place, and the reference
    // taken at the top belongs to the old one. No time passes before the check, so the merge has
    // to happen during the call.
    EXPECT_TRUE(b.Game().EnvironmentManager()->Env()->GetComponent<Engine::StaticBatch>()->IsCombined());
}

} // namespace
} // namespace Game
