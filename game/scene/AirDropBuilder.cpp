#include "game/scene/AirDropBuilder.h"

#include <vector>

#include "game/rewards/AirDrop.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/BoxRewardController.h"
#include "game/rewards/Clocks.h"
#include "game/rewards/DroppingBoxAnimation.h"
#include "game/ui/BlinkColor.h"
#include "game/rewards/Plane.h"
#include "game/ui/Sprites.h"
#include "platform/EffectLook.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Visual.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::VisualShape;

const Color PlaneOlive = Color::Hex(0x6b7340);
const Color PlaneGrey = Color::Hex(0x70757a);
const Color CockpitGlass = Color::Hex(0x2a3440);
const Color CrateWood = Color::Hex(0x9a6a34);
const Color CrateBand = Color::Hex(0xd9482b);
const Color ClockRing = Color::Hex(0xffcc33);
const Color ParachuteCloth = Color::Hex(0xe6ddc4);

// The plane crosses the field in front of the tower, high enough to pass over the zombies and low
// enough for the camera (at (0, 18, -16), looking down 48 degrees) to see it; it starts and ends out
// of sight.
constexpr float PlaneHeight = 7;
constexpr float PlaneLineZ = 2;
constexpr float PlaneStartX = -16;
constexpr float PlaneEndX = 16;
constexpr float PlaneFlight = 5;
// The crate's size, and how far over it the ring hangs.
constexpr float CrateSize = 1.2f;
constexpr float RingHeight = 2.3f;
constexpr float RingBelowIcon = -0.45f;
constexpr float CanopyHeight = 3.2f;
// The ring runs out with the box: it starts 1.5 s after the landing and the box goes at 15 s.
constexpr float RingDuration = BoxRewardController::BoxLifetime - BoxRewardController::ClockDelay;

// Where a box may fall: on the open ground the camera sees, clear of the tower (radius 1.5), of the
// buildings along the sides and of the HUD.
const Vector3 DropPoints[] = {{-3.5f, 0, -4}, {3.5f, 0, -4}, {-3.5f, 0, 3}, {3.5f, 0, 3}, {0, 0, -5.5f}};
// The model's size on screen: seen this close it would hide half the field at full size.
constexpr float PlaneScale = 0.75f;

Engine::GameObject& Child(Engine::Scene& scene, const char* name, Engine::GameObject& parent,
                          Vector3 at = {}) {
    Engine::GameObject& child = scene.CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(at);
    return child;
}

Engine::Visual& Part(Engine::Scene& scene, const char* name, Engine::GameObject& parent, VisualShape shape,
                     Vector3 size, Color color, Vector3 at, Vector3 euler = {}) {
    Engine::GameObject& part = Child(scene, name, parent, at);
    part.GetTransform().SetLocalEulerAngles(euler);
    return part.AddComponent<Engine::Visual>(shape, size, color);
}

// A propeller plane seen from above: fuselage, wings, tail fin and tail plane, cockpit and propeller.
// Its nose (local forward) points along +x, the way it flies.
Engine::GameObject& BuildPlaneModel(Engine::Scene& scene, Engine::GameObject& parent) {
    Engine::GameObject& model = Child(scene, "PlaneModel", parent);
    model.GetTransform().SetLocalEulerAngles({0, 90, 0});
    model.GetTransform().SetLocalScale({PlaneScale, PlaneScale, PlaneScale});
    Part(scene, "Fuselage", model, VisualShape::Capsule, {0.9f, 5, 0.9f}, PlaneOlive, {}, {90, 0, 0});
    Part(scene, "Wings", model, VisualShape::Box, {7, 0.14f, 1.3f}, PlaneOlive, {0, 0, 0.3f});
    Part(scene, "TailPlane", model, VisualShape::Box, {2.6f, 0.1f, 0.7f}, PlaneGrey, {0, 0.15f, -2.1f});
    Part(scene, "TailFin", model, VisualShape::Box, {0.12f, 1.3f, 0.9f}, PlaneGrey, {0, 0.75f, -2.1f});
    Part(scene, "Cockpit", model, VisualShape::Sphere, {0.6f, 0.5f, 0.9f}, CockpitGlass, {0, 0.4f, 1.2f});
    Part(scene, "Propeller", model, VisualShape::Disc, {1.6f, 1.6f, 0.05f}, PlaneGrey, {0, 0, 2.55f});
    return model;
}

// The box's layer makes no contacts: zombies, bullets, grenades and the tower pass it by; taps still
// find its collider.
void KeepOutOfContacts(Engine::Scene& scene, int crateLayer) {
    for (const char* other : {"Default", "Zombie", "Boolet", "Grenade"}) {
        scene.GetPhysics().IgnoreLayerCollision(crateLayer, scene.LayerId(other));
    }
    scene.GetPhysics().IgnoreLayerCollision(crateLayer, crateLayer);
}

} // namespace

void BuildAirDrop(Engine::Scene& scene, AirDropRewardController& controller) {
    Engine::GameObject& root = scene.CreateObject("AirDrop");

    // The plane and the two ends of its flight.
    Engine::GameObject& start = Child(scene, "PlaneStart", root, {PlaneStartX, PlaneHeight, PlaneLineZ});
    Engine::GameObject& end = Child(scene, "PlaneEnd", root, {PlaneEndX, PlaneHeight, PlaneLineZ});
    Engine::GameObject& planeObject =
        Child(scene, "AirDropPlane", root, start.GetTransform().LocalPosition());
    BuildPlaneModel(scene, planeObject);
    Plane& plane = root.AddComponent<Plane>();
    plane.SetParts(&planeObject, &start.GetTransform(), &end.GetTransform());
    plane.SetDuration(PlaneFlight);
    planeObject.SetActive(false);

    // The crate: a wooden box with a coloured band, tapped through its collider.
    Engine::GameObject& crate = Child(scene, "AirDropBox", root);
    crate.SetLayer("AirDrop");
    KeepOutOfContacts(scene, scene.LayerId("AirDrop"));
    Engine::Collider& collider = crate.AddComponent<Engine::Collider>();
    collider.SetBox({CrateSize, CrateSize, CrateSize}, {0, CrateSize / 2, 0});
    collider.SetTrigger(false);
    Engine::Visual& wood = crate.AddComponent<Engine::Visual>(
        VisualShape::Box, Vector3{CrateSize, CrateSize, CrateSize}, CrateWood, Vector3{0, CrateSize / 2, 0});
    wood.SetGroup("AirDropBox");
    Part(scene, "Band", crate, VisualShape::Box, {CrateSize + 0.04f, 0.28f, CrateSize + 0.04f}, CrateBand,
         {0, CrateSize / 2, 0});
    Part(scene, "Strap", crate, VisualShape::Box, {0.28f, CrateSize + 0.04f, CrateSize + 0.04f}, CrateBand,
         {0, CrateSize / 2, 0});
    Engine::MeshOutline& outline = crate.AddComponent<Engine::MeshOutline>();
    outline.SetColor(ClockRing);
    outline.SetEnabled(false);
    // The outline hurries toward red over the box's last seconds, so a player sees it is about to go.
    BlinkColor& blink = crate.AddComponent<BlinkColor>();
    blink.SetOutline(&outline);
    DroppingBoxAnimation& fall = crate.AddComponent<DroppingBoxAnimation>();

    // The parachute the crate falls under; it folds away at the first landing.
    Engine::GameObject& parachute = Child(scene, "AirDropParachute", crate);
    Part(scene, "Canopy", parachute, VisualShape::Sphere, {2.6f, 0.9f, 2.6f}, ParachuteCloth,
         {0, CanopyHeight, 0});
    Part(scene, "Cords", parachute, VisualShape::Cylinder, {0.06f, CanopyHeight - CrateSize, 0.06f},
         ParachuteCloth, {0, (CanopyHeight + CrateSize) / 2, 0});
    parachute.SetActive(false);
    fall.SetParachute(&parachute);

    // The countdown over the crate: the clock's picture with a world-space ring under it that empties;
    // both show only while the clock runs.
    Engine::GameObject& icon = Child(scene, "AirDropClockIcon", crate, {0, RingHeight, 0});
    Engine::Image& iconImage = icon.AddComponent<Engine::Image>();
    iconImage.SetSprite(std::string(Sprites::Clock));
    iconImage.SetColor(Color::White());
    Engine::GameObject& ringObject = Child(scene, "AirDropClockRing", icon, {0, RingBelowIcon, 0});
    ringObject.AddComponent<Engine::ImageLook>(Engine::ImageShape::Round);
    Engine::Image& ring = ringObject.AddComponent<Engine::Image>();
    ring.SetFilled(true);
    ring.SetColor(ClockRing);
    icon.SetActive(false);
    Clocks& clocks = crate.AddComponent<Clocks>();
    clocks.SetParts(&outline, &icon, &ring);
    clocks.SetDuration(RingDuration);

    Engine::GameObject& smokeObject = Child(scene, "AirDropSmoke", root);
    Engine::ParticleEffect& smoke =
        smokeObject.AddComponent<Engine::ParticleEffect>("smoke", Color::Hex(0xd8d8d0));
    smokeObject.AddComponent<Engine::EffectLook>(Engine::EffectKind::Smoke);

    BoxRewardController& box = root.AddComponent<BoxRewardController>();
    box.SetParts(&crate, &smoke, &fall, &clocks);
    box.SetBlinkColor(&blink);
    crate.SetActive(false);

    std::vector<Engine::Transform*> points;
    for (const Vector3& at : DropPoints) {
        points.push_back(&Child(scene, "DropPoint", root, at).GetTransform());
    }
    AirDrop& drop = root.AddComponent<AirDrop>();
    drop.SetParts(std::move(points), &plane, &box);
    controller.SetAirDropParts(&box, &drop);
}

} // namespace Game
