/*
 * Assembles the battle in the scene from plain data: the survivor on the tower, the pools, the
 * spawner and the wave controller, with the components of each object linked by pointer. Fixed
 * objects are created at once, while zombies and bullets are only described here by factory
 * functions that the pooling controller receives and that run later against a shared copy of the
 * data. Colliders, layers and the ignored layer pairs form one scheme, so a change to one of them
 * can silently stop hits from being noticed. The main objects come back in BattleObjects for the
 * caller to connect further.
 */
#include "game/scene/BattleBuilder.h"

#include <memory>
#include <string>

#include "game/battle/BattleData.h"
#include "game/battle/Boolet.h"
#include "game/battle/BossZombie.h"
#include "game/battle/CharacterAnimController.h"
#include "game/battle/CharacterController.h"
#include "game/battle/CharacterIKController.h"
#include "game/battle/DistanceZombie.h"
#include "game/battle/Grenade.h"
#include "game/battle/Gun.h"
#include "game/battle/MeshCombineController.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/SimpleZombie.h"
#include "game/battle/SkinController.h"
#include "game/battle/SpeedeZombie.h"
#include "game/battle/TankZombie.h"
#include "game/battle/WaveController.h"
#include "game/battle/ZombieAnimController.h"
#include "game/battle/ZombieSpawner.h"
#include "game/flow/enums/Enums.h"
#include "game/scene/SceneryBuilder.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/EffectLook.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Visual.h"

namespace Game {

namespace {

// Looks of the battle's fixed objects; the zombies' looks are data.
const Engine::Color SurvivorColor = Engine::Color::Hex(0x3a6ea5);
// Mostly transparent white (alpha 0.35), so the ground stays visible through the ring.
const Engine::Color RangeColor{1, 1, 1, 0.35f};
const Engine::Color BooletColor = Engine::Color::Hex(0xffd23f);
const Engine::Color BloodColor = Engine::Color::Hex(0x9b1111);
const Engine::Color GrenadeColor = Engine::Color::Hex(0x2f4f2f);
constexpr float SurvivorHeight = 1.8f;
// Wider than the bullet looks: the collider is 0.3 across while the drawn model is 0.08 thick, so
// a near miss on screen still counts as a hit.
constexpr float BooletRadius = 0.15f;

// The position is relative to the parent, so a child moves and turns with it; left out, the child
// sits at the parent's own origin.
Engine::GameObject& Child(Engine::Scene& scene, const char* name, Engine::GameObject& parent,
                          Engine::Vector3 localPosition = {}) {
    Engine::GameObject& child = scene.CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// A world-space text over an object, hidden until a hit or a kill shows it.
Engine::Text& FloatingText(Engine::Scene& scene, const char* name, Engine::GameObject& parent,
                           Engine::Vector3 at) {
    Engine::GameObject& object = Child(scene, name, parent, at);
    Engine::Text& text = object.AddComponent<Engine::Text>();
    text.SetAlign(Engine::TextAlign::Center);
    object.SetActive(false);
    return text;
}

// Unlike the floating texts, this object stays active and is hidden by an alpha of 0, so showing
// it takes a change of colour and not of the active flag.
Engine::Image& CardIcon(Engine::Scene& scene, Engine::GameObject& parent, Engine::Vector3 at) {
    Engine::GameObject& object = Child(scene, "CardIcon", parent, at);
    Engine::Image& icon = object.AddComponent<Engine::Image>();
    icon.SetColor({1, 1, 1, 0});
    return icon;
}

// The state machines the animation requests drive. Every trigger leads to its state from any state, so
// a new request always starts its animation over; the renderer draws each state by its name, its time
// and its parameters ("RunType", "DeathType", "ThrowType", "ShootType").
void AnyStateOnTrigger(Engine::Animator& animator, const char* trigger, const char* state) {
    // The transition takes the state first and the trigger second, the reverse of this function's
    // parameters. Both are strings, so a swap would still compile.
    animator.AddTransition({state, trigger, "", 0, ""});
}

// Run and Death are common to all kinds. A Distance zombie then gets Throw and leaves early, so it
// has no Punch or Biting state to enter, and the other kinds have no Throw.
void ConfigureZombieAnimator(Engine::Animator& animator, ZombieType type) {
    animator.SetDefaultState("Run");
    AnyStateOnTrigger(animator, "Run", "Run");
    AnyStateOnTrigger(animator, "Death", "Death");
    if (type == ZombieType::Distance) {
        AnyStateOnTrigger(animator, "Throw", "Throw");
        return;
    }
    AnyStateOnTrigger(animator, "Punch", "Punch");
    AnyStateOnTrigger(animator, "Biting", "Biting");
}

// No trigger leads to "Rifle Idle"; it is only the state the animator begins in.
void ConfigureSurvivorAnimator(Engine::Animator& animator) {
    animator.SetDefaultState("Rifle Idle");
    AnyStateOnTrigger(animator, "Shoot", "Shoot");
    AnyStateOnTrigger(animator, "Falling", "Falling");
}

// Each kind's build and clothes; a Simple zombie's are replaced by its body variant when the scene starts.
Engine::FigureStyle ZombieStyle(ZombieType type, const ZombieTemplate& t) {
    // A case sets only what differs, and the rest keeps FigureStyle's own defaults: a Distance
    // zombie, for instance, gets no girth or trousers here. Height and shirt come from the
    // template for all kinds, so a resized zombie in the data is redrawn to match without touching
    // this switch.
    Engine::FigureStyle style;
    style.kind = type == ZombieType::Distance ? Engine::FigureKind::Thrower : Engine::FigureKind::Zombie;
    style.height = t.size.y;
    style.shirt = t.color;
    switch (type) {
    case ZombieType::Speede:
        style.girth = 0.8f;
        style.armLength = 1.08f;
        style.skin = Engine::Color::Hex(0xa3a88c);
        style.trousers = Engine::Color::Hex(0x44405a);
        break;
    case ZombieType::Tank:
        style.girth = 1.75f;
        style.head = 0.85f;
        style.armLength = 1.12f;
        style.skin = Engine::Color::Hex(0x7f8c6a);
        style.trousers = Engine::Color::Hex(0x2f2a26);
        break;
    case ZombieType::Distance:
        style.cap = true;
        style.capColor = Engine::Color::Hex(0x3c2448);
        style.skin = Engine::Color::Hex(0x98a07e);
        break;
    case ZombieType::Boss:
        style.girth = 1.9f;
        style.head = 0.9f;
        style.armLength = 1.15f;
        style.horns = true;
        style.skin = Engine::Color::Hex(0x6d7a5a);
        style.trousers = Engine::Color::Hex(0x231d1a);
        break;
    default:
        style.skin = t.color;
        break;
    }
    return style;
}

// The kind decides the class, while the four constructor arguments are the same for each. A type
// without a case of its own becomes a SimpleZombie, so a new kind needs a case both here and in
// ZombieStyle.
Zombie& MakeZombieOfKind(Engine::GameObject& object, ZombieType type, const ZombieTemplate& t) {
    switch (type) {
    case ZombieType::Speede:
        return object.AddComponent<SpeedeZombie>(t.speed, t.attackSpeed, t.capsForKilling, t.coinsForKilling);
    case ZombieType::Tank:
        return object.AddComponent<TankZombie>(t.speed, t.attackSpeed, t.capsForKilling, t.coinsForKilling);
    case ZombieType::Distance:
        return object.AddComponent<DistanceZombie>(t.speed, t.attackSpeed, t.capsForKilling,
                                                   t.coinsForKilling);
    case ZombieType::Boss:
        return object.AddComponent<BossZombie>(t.speed, t.attackSpeed, t.capsForKilling, t.coinsForKilling);
    default:
        return object.AddComponent<SimpleZombie>(t.speed, t.attackSpeed, t.capsForKilling, t.coinsForKilling);
    }
}

// Gives a thrower its grenade. The hand hangs from the skin, at 0.8 of the height (1.6 for a
// zombie 2 high), so it follows the skin's movements. The rest point and the grenade both start at
// the hand's origin, which puts the grenade at its rest position from the beginning.
void AddGrenade(Engine::Scene& scene, DistanceZombie& thrower, Engine::GameObject& skin,
                const BattleData& data, float height) {
    Engine::GameObject& hand = Child(scene, "Hand", skin, {0.45f, height * 0.8f, 0.2f});
    Engine::GameObject& rest = Child(scene, "GrenadeRest", hand);
    Engine::GameObject& object = Child(scene, "Grenade", hand);
    // The layer matters: its pairs with bullets, the tower, zombies and other grenades are
    // ignored, so the grenade's trigger meets none of them.
    object.SetLayer("Grenade");
    Engine::Collider& collider = object.AddComponent<Engine::Collider>();
    collider.SetSphere(0.15f);
    collider.SetTrigger(true);
    Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
    body.SetKinematic(true);
    Engine::GameObject& model = Child(scene, "GrenadeModel", object);
    Engine::Visual& look = model.AddComponent<Engine::Visual>(
        Engine::VisualShape::Sphere, Engine::Vector3{0.3f, 0.3f, 0.3f}, GrenadeColor);
    look.SetGroup("Grenade");
    Engine::GameObject& flame = Child(scene, "Flame", object);
    Engine::ParticleEffect& flameEffect = flame.AddComponent<Engine::ParticleEffect>("flame");
    flame.AddComponent<Engine::EffectLook>(Engine::EffectKind::Flame);
    Engine::GameObject& explosion = Child(scene, "Explosion", object);
    Engine::ParticleEffect& explosionEffect = explosion.AddComponent<Engine::ParticleEffect>("explosion");
    explosion.AddComponent<Engine::EffectLook>(Engine::EffectKind::Explosion);
    Grenade& grenade = object.AddComponent<Grenade>();
    // The parts are matched by position. Hand and rest are both transforms, so exchanging them
    // would compile unnoticed.
    grenade.SetParts({&flameEffect, &explosionEffect, &model, &collider, &body, &hand.GetTransform(),
                      &rest.GetTransform(), &thrower});
    grenade.SetCurve(data.grenadeCurve);
    grenade.SetTrajectory(data.grenadeTragectoryPointsCount, data.grenadeDuration);
    // The link runs both ways: the grenade already holds its thrower, and the thrower now holds
    // its grenade.
    thrower.SetGrenade(&grenade);
}

// Builds one complete zombie for the pool under the given container. The type is used as an index,
// so data.zombies must hold an entry for it and keep the order of the ZombieType enum; otherwise a
// kind would get another kind's numbers.
Zombie& BuildZombie(Engine::Scene& scene, Engine::Transform* container, ZombieType type,
                    const BattleData& data) {
    const ZombieTemplate& t = data.zombies[static_cast<size_t>(type)];
    const float height = t.size.y;
    Engine::GameObject& object = scene.CreateObject("Zombie" + t.kind, container);
    object.SetLayer("Zombie");
    Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
    Engine::Collider& collider = object.AddComponent<Engine::Collider>();
    // The object's origin is at the feet, so the capsule is raised by half its height: one 2 high
    // is centred at 1 and stands on the ground. The look below is shifted the same way.
    collider.SetCapsule(t.colliderRadius, height, {0, height / 2, 0});
    // Solid, not a trigger: contacts are looked for only where a trigger takes part (bullets, the
    // tower), so a crowd of zombies pressed around the tower costs nothing among themselves.
    collider.SetTrigger(false);

    // The visible figure is a child of its own, separate from the root that carries the body and
    // the collider, so the skin can be moved without moving what bullets hit.
    Engine::GameObject& skin = Child(scene, "Skin", object);
    Engine::Visual& look =
        skin.AddComponent<Engine::Visual>(t.shape, t.size, t.color, Engine::Vector3{0, height / 2, 0});
    look.SetGroup("Zombie" + t.kind);
    skin.AddComponent<Engine::FigureLook>(ZombieStyle(type, t));
    Engine::Animator& animator = skin.AddComponent<Engine::Animator>();
    ConfigureZombieAnimator(animator, type);
    ZombieAnimController& anim = object.AddComponent<ZombieAnimController>();
    anim.SetAnimator(&animator);

    // Aim point and blood scale with the height, while the bar, texts and icon are stacked above
    // the head in steps of 0.4 so that they don't overlap. For a height of 1.8 the aim is at 1.26,
    // the bar at 2.2, the hit text at 2.6, the income text at 3.0 and the icon at 3.4.
    Engine::GameObject& aim = Child(scene, "Aim", object, {0, height * 0.7f, 0});
    Engine::GameObject& bar = Child(scene, "HealthBar", object, {0, height + 0.4f, 0});
    Engine::Image& fill = bar.AddComponent<Engine::Image>();
    fill.SetFilled(true);
    fill.SetColor(Engine::Color::Red());
    bar.SetActive(false);
    Engine::Text& hits = FloatingText(scene, "HitText", object, {0, height + 0.8f, 0});
    Engine::Text& caps = FloatingText(scene, "IncomeText", object, {0, height + 1.2f, 0});
    Engine::Image& icon = CardIcon(scene, object, {0, height + 1.6f, 0});
    Engine::GameObject& bloodObject = Child(scene, "Blood", object, {0, height * 0.7f, 0});
    Engine::ParticleEffect& blood = bloodObject.AddComponent<Engine::ParticleEffect>("blood", BloodColor);
    bloodObject.AddComponent<Engine::EffectLook>(Engine::EffectKind::Blood);

    // The component is added before it has its parts, so its constructor can't use them; SetParts
    // must follow before the zombie is handed out.
    Zombie& zombie = MakeZombieOfKind(object, type, t);
    Zombie::Parts parts;
    parts.skinTr = &skin.GetTransform();
    parts.transformForAiming = &aim.GetTransform();
    parts.capsRewardAfterKilling = &caps.GetTransform();
    parts.hitTr = &hits.GetTransform();
    parts.blood = &blood;
    parts.textCaps = &caps;
    parts.hits = &hits;
    parts.healthBar = &bar;
    parts.healhFillAmount = &fill;
    parts.cardIcon = &icon;
    parts.rigidbody = &body;
    parts.coll = &collider;
    parts.zombieAnimController = &anim;
    zombie.SetParts(parts);
    // The cast holds because MakeZombieOfKind creates a DistanceZombie for this very type. If that
    // switch changes, this condition must change with it.
    if (type == ZombieType::Distance) {
        AddGrenade(scene, static_cast<DistanceZombie&>(zombie), skin, data, height);
    }
    return zombie;
}

// Builds one bullet for the pool. Collider, body and trail are on the root, and the drawn model is
// a child whose transform is passed on separately.
Boolet& BuildBoolet(Engine::Scene& scene, Engine::Transform* container, const BattleData& data) {
    Engine::GameObject& object = scene.CreateObject("Boolet", container);
    object.SetTag("Boolet");
    object.SetLayer("Boolet");
    Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
    Engine::Collider& collider = object.AddComponent<Engine::Collider>();
    collider.SetSphere(BooletRadius);
    // Zombies are solid, so the bullet has to be the trigger of the pair; without this flag its
    // hits on them would not be looked for.
    collider.SetTrigger(true);
    Engine::GameObject& model = Child(scene, "Model", object);
    Engine::Visual& look = model.AddComponent<Engine::Visual>(
        Engine::VisualShape::Capsule, Engine::Vector3{0.08f, 0.08f, 0.35f}, BooletColor);
    look.SetGroup("Boolet");
    look.SetUnlit(true);
    Engine::TrailRenderer& trail = object.AddComponent<Engine::TrailRenderer>(0.08f, BooletColor);
    Boolet& boolet = object.AddComponent<Boolet>();
    boolet.SetParts({&body, &model.GetTransform(), &trail});
    boolet.SetBooletSpeed(data.booletSpeed);
    boolet.SetMaxFlight(data.booletRange);
    return boolet;
}

// Only zombies listen for contacts, and only to bullets and to the tower (on the default layer); pairs of
// bullets and grenades with anything else are switched off, so the contact search never looks at them
// (all bullets leave from the same muzzle).
void IgnoreUnheardContacts(Engine::Scene& scene) {
    // The survivor, whose collider is the tower, is never given a layer in this builder. Anything
    // else left on the default layer is covered by the tower's pairs too.
    const int tower = scene.LayerId("Default");
    const int zombie = scene.LayerId("Zombie");
    const int boolet = scene.LayerId("Boolet");
    const int grenade = scene.LayerId("Grenade");
    // Four layers make ten pairs, counting a layer with itself, and six are switched off here.
    // Those that remain are bullet with zombie, zombie with tower, zombie with zombie and default
    // with default. The first two are the contacts the battle relies on, so neither may be added
    // to this list.
    const int unheard[][2] = {{boolet, boolet},   {boolet, tower},  {boolet, grenade},
                              {grenade, grenade}, {grenade, tower}, {grenade, zombie}};
    for (const auto& pair : unheard) {
        scene.GetPhysics().IgnoreLayerCollision(pair[0], pair[1]);
    }
}

} // namespace

// The pointers in the result refer to objects that live in the scene, so they are of use only as
// long as the scene is. The towers are built early because their batches are collected near the
// end.
BattleObjects BuildBattle(Engine::Scene& scene, const BattleData& data) {
    BattleObjects out;
    IgnoreUnheardContacts(scene);

    // Ground, scenery and tower are each chapter's own.
    out.towers = BuildTowers(scene, data);
    RegisterSceneries(scene.GetPlatform().GetResources(), data);

    // The survivor stands at the tower's foot point (zombies walk on the ground plane towards it); its
    // body is drawn on top of the tower. Its collider is the tower that zombies punch.
    Engine::GameObject& survivor = scene.CreateObject("Survivor");
    survivor.SetTag("Player");
    Engine::Collider& towerCollider = survivor.AddComponent<Engine::Collider>();
    // One capsule covers the tower and the survivor on top: with a tower 3 high the total is 4.8
    // and the centre is at 2.4. The body is raised by the same towerHeight, so the figure's feet
    // meet the tower's top.
    towerCollider.SetCapsule(data.towerRadius, data.towerHeight + SurvivorHeight,
                             {0, (data.towerHeight + SurvivorHeight) / 2, 0});
    // Zombies are solid, so the tower must be the trigger for their contact with it to be found.
    towerCollider.SetTrigger(true);
    Engine::GameObject& body = Child(survivor.GetScene(), "Body", survivor, {0, data.towerHeight, 0});
    body.AddComponent<Engine::Visual>(Engine::VisualShape::Capsule,
                                      Engine::Vector3{0.6f, SurvivorHeight, 0.6f}, SurvivorColor,
                                      Engine::Vector3{0, SurvivorHeight / 2, 0});
    Engine::Animator& animator = body.AddComponent<Engine::Animator>();
    ConfigureSurvivorAnimator(animator);
    Engine::AimRig& rig = body.AddComponent<Engine::AimRig>();
    // The rig begins without influence on the pose; it is handed to the CharacterIKController
    // below, which holds it from then on.
    rig.SetWeight(0);
    Engine::GameObject& rifle = Child(scene, "Rifle", body, {0.25f, 1.2f, 0.3f});
    Engine::Visual& rifleLook = rifle.AddComponent<Engine::Visual>(
        Engine::VisualShape::Box, Engine::Vector3{0.08f, 0.12f, 0.8f}, Engine::Color::Hex(0x222222));
    Engine::FigureStyle survivorStyle;
    survivorStyle.kind = Engine::FigureKind::Survivor;
    survivorStyle.height = SurvivorHeight;
    survivorStyle.skin = Engine::Color::Hex(0xd9a77c);
    survivorStyle.shirt = SurvivorColor;
    survivorStyle.trousers = Engine::Color::Hex(0x4b4f3a);
    survivorStyle.cap = true;
    survivorStyle.capColor = Engine::Color::Hex(0x5b6b3a);
    body.AddComponent<Engine::FigureLook>(survivorStyle).SetHeld(&rifleLook);
    // Two poses for the rifle. The shooting one equals the place the rifle is built at, while the
    // idle one is 0.2 lower, 0.1 further back and tilted by 40 degrees.
    Engine::GameObject& idlePose = Child(scene, "RifleIdle", body, {0.25f, 1.0f, 0.2f});
    idlePose.GetTransform().SetLocalEulerAngles({40, 0, 0});
    Engine::GameObject& shootPose = Child(scene, "RifleShoot", body, {0.25f, 1.2f, 0.3f});
    // The rifle is 0.8 long and centred at z 0.3, so its front end is at 0.7; the muzzle sits just
    // beyond it at 0.75. Moving or resizing the rifle means moving this point and the poses as
    // well.
    Engine::GameObject& muzzle = Child(scene, "Muzzle", body, {0.25f, 1.2f, 0.75f});
    Engine::ParticleEffect& flash = muzzle.AddComponent<Engine::ParticleEffect>("muzzle", BooletColor);
    muzzle.AddComponent<Engine::EffectLook>(Engine::EffectKind::MuzzleFlash);
    Engine::GameObject& shellPoint = Child(scene, "Shell", body, {0.35f, 1.2f, 0.3f});
    Engine::ParticleEffect& shell = shellPoint.AddComponent<Engine::ParticleEffect>("shell", BooletColor);
    shellPoint.AddComponent<Engine::EffectLook>(Engine::EffectKind::Shell);
    // Created at the root of the scene and not under the survivor, so turning the survivor doesn't
    // drag the aim along. The rig and the gun share this one transform, which keeps the body and
    // the shots directed at the same point.
    Engine::GameObject& aimPoint = scene.CreateObject("AimPoint");
    rig.SetTarget(&aimPoint.GetTransform());

    // Lifted slightly off the ground so that the two surfaces don't coincide and flicker.
    Engine::GameObject& circle = Child(scene, "RangeCircle", survivor, {0, 0.05f, 0});
    // The ring lies in its local XY plane, turned flat onto the ground; scale 1 is the base range.
    circle.GetTransform().SetLocalEulerAngles({90, 0, 0});
    // A visual's size is a full width, so the radius is doubled: a view radius of 5 gives a ring
    // 10 across. The character receives the same radius below, and the two must agree for the ring
    // to show the true range.
    Engine::Visual& ring = circle.AddComponent<Engine::Visual>(
        Engine::VisualShape::Ring, Engine::Vector3{data.radiusOfView * 2, data.radiusOfView * 2, 0.05f},
        RangeColor);
    ring.SetUnlit(true);
    Engine::Text& healthText =
        FloatingText(scene, "HealthText", survivor, {0, data.towerHeight + SurvivorHeight + 0.6f, 0});
    Engine::Image& cardIcon = CardIcon(scene, survivor, {0, data.towerHeight + SurvivorHeight + 1.4f, 0});

    // The wiring goes from the inside out: the rig into the IK controller, that into the animation
    // controller, and finally the gun and the animation controller into the character.
    Engine::GameObject& gunObject = Child(scene, "Gun", body);
    Gun& gun = gunObject.AddComponent<Gun>();
    gun.SetParts({&muzzle.GetTransform(), &aimPoint.GetTransform(), &flash, &shell});
    gun.SetBaseReloadTime(data.baseReloadTime);
    CharacterIKController& ik = survivor.AddComponent<CharacterIKController>();
    ik.SetMainRig(&rig);
    CharacterAnimController& anim = survivor.AddComponent<CharacterAnimController>();
    anim.SetParts(
        {&animator, &ik, &rifle.GetTransform(), &idlePose.GetTransform(), &shootPose.GetTransform()});
    CharacterController& character = survivor.AddComponent<CharacterController>();
    character.SetParts(
        {&gun, &anim, &circle.GetTransform(), &healthText.GetTransform(), &healthText, &cardIcon});
    character.SetRadiusOfView(data.radiusOfView);
    // Turns the survivor and its children by half a circle, so local forward points along world
    // -z. The muzzle's offset of (0.25, 0.75) in x and z ends up at (-0.25, -0.75).
    survivor.GetTransform().SetEulerAngles({0, 180, 0});
    out.survivor = &survivor;
    out.characterController = &character;
    out.gun = &gun;

    Engine::GameObject& pools = scene.CreateObject("Pools");
    ObjectPoolingController& pooling = pools.AddComponent<ObjectPoolingController>();
    pooling.SetContainer(&pools.GetTransform());
    std::vector<ObjectPoolingController::ZombieTemplate> templates;
    std::vector<int32_t> amounts;
    // The templates keep their own copy: pools fill when the scene starts, after the caller returns.
    auto shared = std::make_shared<const BattleData>(data);
    // The index is the zombie type, and both lists grow together, so entry k of the templates and
    // entry k of the amounts belong to the same kind. A kind's amount is its poolSize.
    for (size_t k = 0; k < data.zombies.size(); ++k) {
        const auto type = static_cast<ZombieType>(k);
        // Each lambda holds a share of the data, which therefore lives as long as any template
        // does. The return type must be written out: without it the lambda would return a Zombie
        // by value instead of a reference to the one in the scene.
        templates.emplace_back([shared, type](Engine::Scene& s, Engine::Transform* container) -> Zombie& {
            return BuildZombie(s, container, type, *shared);
        });
        amounts.push_back(data.zombies[k].poolSize);
    }
    pooling.SetZombiesToPool(std::move(templates), std::move(amounts));
    pooling.SetBooletsToPool(
        [shared](Engine::Scene& s, Engine::Transform* container) -> Boolet& {
            return BuildBoolet(s, container, *shared);
        },
        data.booletCount);
    // Needs nothing from the battle data, so unlike the other two factories it captures nothing.
    pooling.SetAudioToPool(
        [](Engine::Scene& s, Engine::Transform* container) -> Engine::AudioSource& {
            return s.CreateObject("AudioSource", container).AddComponent<Engine::AudioSource>();
        },
        data.audioCount);
    out.objectPoolingController = &pooling;
    pools.AddComponent<SkinController>();

    // The scenery's shapes are merged a while after the start, when the first frames have been shown.
    MeshCombineController& combiner = scene.CreateObject("MeshCombine").AddComponent<MeshCombineController>();
    // Follows the order of out.towers with no entry skipped, so every tower is expected to carry
    // its own StaticBatch.
    std::vector<Engine::StaticBatch*> towerBatches;
    for (Engine::GameObject* tower : out.towers) {
        towerBatches.push_back(tower->GetComponent<Engine::StaticBatch>());
    }
    combiner.SetMeshCombiners(std::move(towerBatches));

    // The spawner gets only its timing and radius here; it and the wave controller are not linked
    // to the pools or to each other in this function, but returned for the caller to do so.
    Engine::GameObject& spawnerObject = scene.CreateObject("ZombieSpawner");
    ZombieSpawner& spawner = spawnerObject.AddComponent<ZombieSpawner>();
    spawner.SetSpawnTime(data.spawnTimeMin, data.spawnTimeMax);
    spawner.SetRadiusSpawn(data.radiusSpawn);
    out.zombieSpawner = &spawner;

    Engine::GameObject& waveObject = scene.CreateObject("WaveController");
    WaveController& waves = waveObject.AddComponent<WaveController>();
    waves.SetWaveDatas(data.waves);
    waves.SetCurves(data.healthCurve, data.attackCurve);
    out.waveController = &waves;
    return out;
}

} // namespace Game
