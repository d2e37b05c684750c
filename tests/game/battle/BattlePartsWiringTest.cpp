/*
 * Checks that the battle components refuse an incomplete set of links and name the one that is
 * absent. Most tests build a full set of parts, pass it with the component's setter to
 * ExpectEachMissingLinkNamed, and add rows that pair a field name with an edit clearing that
 * field. The fixture loads the main scene and puts the engine components on one extra object, from
 * which the sets are filled. Setters that take a single link are tested through a table of
 * messages and calls at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/Boolet.h"
#include "game/battle/CharacterAnimController.h"
#include "game/battle/CharacterController.h"
#include "game/battle/CharacterIKController.h"
#include "game/battle/DistanceZombie.h"
#include "game/battle/Grenade.h"
#include "game/battle/Gun.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/SimpleZombie.h"
#include "game/battle/Zombie.h"
#include "game/battle/ZombieAnimController.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/CameraController.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"
#include "testing/MissingLinks.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::ExpectEachMissingLinkNamed;

// The real game scene, for the engine parts a builder hands over; the components under test stand
// alone, so a refused set leaves the scene as it was.
class BattlePartsWiring : public ::testing::Test {
protected:
    // The main scene has to be loaded before the object is created, because the object goes into
    // that scene. One object carries the components the tests share, since the setters are tested
    // for null links and not for where a component sits.
    BattlePartsWiring() {
        world.LoadMain();
        Engine::GameObject& object = world.Scene().CreateObject("Parts");
        transform = &object.GetTransform();
        self = &object;
        text = &object.AddComponent<Engine::Text>();
        image = &object.AddComponent<Engine::Image>();
        effect = &object.AddComponent<Engine::ParticleEffect>();
        body = &object.AddComponent<Engine::Rigidbody>();
        collider = &object.AddComponent<Engine::Collider>();
        animator = &object.AddComponent<Engine::Animator>();
        rig = &object.AddComponent<Engine::AimRig>();
        trail = &object.AddComponent<Engine::TrailRenderer>();
    }

    // The pointers below are borrowed from the object created in this world's scene; the fixture
    // never deletes them. They stay null until the constructor body has run.
    Testing::World world;
    Engine::Transform* transform = nullptr;
    Engine::GameObject* self = nullptr;
    Engine::Text* text = nullptr;
    Engine::Image* image = nullptr;
    Engine::ParticleEffect* effect = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::Collider* collider = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::AimRig* rig = nullptr;
    Engine::TrailRenderer* trail = nullptr;
};

// The full set is taken from a zombie already in the game's pool, so a part added to the builder
// reaches this test without an edit here. An empty pool makes at(0) throw before anything is
// compared.
TEST_F(BattlePartsWiring, AZombieNamesTheMissingPart) {
    // The parts the battle builder gave a pooled zombie are the full set.
    const Zombie* pooled = world.Game().ObjectPoolingController()->GetZombieList(ZombieType::Simple).at(0);
    // A separate zombie receives the broken sets, so the pooled one keeps its own parts.
    SimpleZombie zombie(1, 1, 1, 1);
    ExpectEachMissingLinkNamed<Zombie::Parts>(
        "Zombie", pooled->GetParts(), [&zombie](const Zombie::Parts& p) { zombie.SetParts(p); },
        {
            {"skinTr", [](Zombie::Parts& p) { p.skinTr = nullptr; }},
            {"healthBar", [](Zombie::Parts& p) { p.healthBar = nullptr; }},
            {"coll", [](Zombie::Parts& p) { p.coll = nullptr; }},
            {"zombieAnimController", [](Zombie::Parts& p) { p.zombieAnimController = nullptr; }},
        });
}

// The set is filled by position, so its order must follow the fields of Grenade::Parts. The same
// effect and the same transform each stand in two places, which is enough because the rows only
// clear a field and compare its name. Three of the eight parts have a row.
TEST_F(BattlePartsWiring, AGrenadeNamesTheMissingPart) {
    // The grenade also needs a zombie among its parts, so a bare one is made for it; it gets no
    // parts of its own.
    SimpleZombie thrower(1, 1, 1, 1);
    Grenade grenade;
    ExpectEachMissingLinkNamed<Grenade::Parts>(
        "Grenade", {effect, effect, self, collider, body, transform, transform, &thrower},
        [&grenade](const Grenade::Parts& p) { grenade.SetParts(p); },
        {
            {"explosion", [](Grenade::Parts& p) { p.explosion = nullptr; }},
            {"handTr", [](Grenade::Parts& p) { p.handTr = nullptr; }},
            {"zombie", [](Grenade::Parts& p) { p.zombie = nullptr; }},
        });
}

// One row clears a transform and the other an effect, so both kinds of link in the set are
// covered.
TEST_F(BattlePartsWiring, AGunNamesTheMissingPart) {
    Gun gun;
    ExpectEachMissingLinkNamed<Gun::Parts>(
        "Gun", {transform, transform, effect, effect}, [&gun](const Gun::Parts& p) { gun.SetParts(p); },
        {
            {"pointForBoolet", [](Gun::Parts& p) { p.pointForBoolet = nullptr; }},
            {"shell", [](Gun::Parts& p) { p.shell = nullptr; }},
        });
}

// The first and the last of the three parts are cleared in turn; the transform between them has no
// row.
TEST_F(BattlePartsWiring, ABooletNamesTheMissingPart) {
    Boolet boolet;
    ExpectEachMissingLinkNamed<Boolet::Parts>(
        "Boolet", {body, transform, trail}, [&boolet](const Boolet::Parts& p) { boolet.SetParts(p); },
        {
            {"rb", [](Boolet::Parts& p) { p.rb = nullptr; }},
            {"trailRenderer", [](Boolet::Parts& p) { p.trailRenderer = nullptr; }},
        });
}

TEST_F(BattlePartsWiring, TheSurvivorNamesTheMissingPart) {
    // The gun and the animation controller are left without parts. Only their addresses are needed
    // to complete the survivor's set, and they are declared before the set that points to them.
    Gun gun;
    CharacterAnimController anim;
    CharacterController character;
    ExpectEachMissingLinkNamed<CharacterController::Parts>(
        "CharacterController", {&gun, &anim, transform, transform, text, image},
        [&character](const CharacterController::Parts& p) { character.SetParts(p); },
        {
            {"gun", [](CharacterController::Parts& p) { p.gun = nullptr; }},
            {"health", [](CharacterController::Parts& p) { p.health = nullptr; }},
            {"cardIcon", [](CharacterController::Parts& p) { p.cardIcon = nullptr; }},
        });
}

// The three transforms are the same object, so the name in the message has to come from the field
// that is empty and not from the object it would have pointed to.
TEST_F(BattlePartsWiring, TheSurvivorsAnimationNamesTheMissingPart) {
    CharacterAnimController anim;
    CharacterIKController ik;
    ExpectEachMissingLinkNamed<CharacterAnimController::Parts>(
        "CharacterAnimController", {animator, &ik, transform, transform, transform},
        [&anim](const CharacterAnimController::Parts& p) { anim.SetParts(p); },
        {
            {"characterIKController",
             [](CharacterAnimController::Parts& p) { p.characterIKController = nullptr; }},
            {"weaponStateShoot", [](CharacterAnimController::Parts& p) { p.weaponStateShoot = nullptr; }},
        });
    // The rig controller takes one link through its own setter. Only the exception type is checked
    // here, not the text.
    EXPECT_THROW(ik.SetMainRig(nullptr), Engine::WiringError);
}

TEST_F(BattlePartsWiring, TheCameraNamesTheMissingPart) {
    // The fixture object has no camera, so this test adds one; all three parts of the set are then
    // cleared by a row.
    Engine::Camera& camera = self->AddComponent<Engine::Camera>();
    CameraController controller;
    ExpectEachMissingLinkNamed<CameraController::Parts>(
        "CameraController", {&camera, transform, transform},
        [&controller](const CameraController::Parts& p) { controller.SetParts(p); },
        {
            {"camera3D", [](CameraController::Parts& p) { p.camera3D = nullptr; }},
            {"posForMenu", [](CameraController::Parts& p) { p.posForMenu = nullptr; }},
            {"posForGame", [](CameraController::Parts& p) { p.posForGame = nullptr; }},
        });
}

// The setters of one link each: the zombie's animator, the thrower's grenade and the pools' templates.
TEST_F(BattlePartsWiring, ASingleLinkSetterNamesItsLink) {
    // These four stand alone and are captured by reference in the rows below, as are the
    // templates, so they must be declared before the table and outlive its use.
    ZombieAnimController zombieAnim;
    DistanceZombie thrower(1, 1, 1, 1);
    Grenade grenade;
    ObjectPoolingController pools;
    // The pools here never fill, so a template is never called.
    const auto booletTemplate = [](Engine::Scene&, Engine::Transform*) -> Boolet& {
        // The lambda must return a reference, and throwing satisfies that without an object to
        // refer to. It would also turn an unexpected call into a visible failure.
        throw std::logic_error("not called");
    };
    const auto audioTemplate = [](Engine::Scene&, Engine::Transform*) -> Engine::AudioSource& {
        throw std::logic_error("not called");
    };
    const auto zombieTemplate = [](Engine::Scene&, Engine::Transform*) -> Zombie& {
        throw std::logic_error("not called");
    };
    // A row holds the exact message, a call with the link present and a call with the link absent.
    // The pool setters get an empty function where the others get a null pointer.
    const std::vector<Testing::SingleLink> rows = {
        {"ZombieAnimController is not wired: animator", [&] { zombieAnim.SetAnimator(animator); },
         [&] { zombieAnim.SetAnimator(nullptr); }},
        {"DistanceZombie is not wired: grenade", [&] { thrower.SetGrenade(&grenade); },
         [&] { thrower.SetGrenade(nullptr); }},
        {"ObjectPoolingController is not wired: boolet template",
         [&] { pools.SetBooletsToPool(booletTemplate, 1); }, [&] { pools.SetBooletsToPool({}, 1); }},
        {"ObjectPoolingController is not wired: audio template",
         [&] { pools.SetAudioToPool(audioTemplate, 1); }, [&] { pools.SetAudioToPool({}, 1); }},
        {"ObjectPoolingController is not wired: zombie templates",
         [&] {
             // Two templates are paired with two pool sizes, one for each.
             pools.SetZombiesToPool({zombieTemplate, zombieTemplate}, {1, 1});
         },
         [&] {
             // Only the second template is empty. A check that looked at the first alone, or only
             // at the length of the list, would let this set through.
             pools.SetZombiesToPool({zombieTemplate, {}}, {1, 1});
         }},
    };
    Testing::ExpectEachSingleLinkRequired(rows);
}

} // namespace
} // namespace Game
