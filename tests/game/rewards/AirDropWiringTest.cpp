/*
 * Hands each part of the air drop its links twice, once complete and once with one link lacking,
 * and expects the refusal to name the type and the field. The engine components come from a single
 * object in a loaded scene, while the parts under test are plain local values. The records form
 * one table, which a shared helper takes in a single call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "game/rewards/AirDrop.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/AirDropRewardControllerUI.h"
#include "game/rewards/BoxRewardController.h"
#include "game/rewards/Clocks.h"
#include "game/rewards/DroppingBoxAnimation.h"
#include "game/rewards/Plane.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Visual.h"
#include "testing/MissingLinks.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::ExpectEachSingleLinkRequired;
using Testing::SingleLink;

// The air drop's pieces stand alone here, over engine parts of a real scene, so a refused set leaves the
// game as it was.
TEST(AirDropWiring, EachPieceNamesTheLinkItLacks) {
    Testing::World world;
    world.LoadMain();
    Engine::GameObject& object = world.Scene().CreateObject("Parts");
    // One transform stands in for several links, because the records vary whether a link is
    // present and not which transform it is.
    Engine::Transform* tr = &object.GetTransform();
    Engine::Image* image = &object.AddComponent<Engine::Image>();
    Engine::Text* text = &object.AddComponent<Engine::Text>();
    Engine::MeshOutline* outline = &object.AddComponent<Engine::MeshOutline>();
    Engine::ParticleEffect* smoke = &object.AddComponent<Engine::ParticleEffect>();
    // These are declared after the world and so are destroyed before it, while the engine objects
    // they point to still exist.
    Plane plane;
    Clocks clocks;
    DroppingBoxAnimation fall;
    BoxRewardController box;
    AirDrop drop;
    AirDropRewardControllerUI view;
    AirDropRewardController controller;
    // Six names make the complete icon list; the short list further down has two.
    const std::vector<std::string> icons(6, "coin");
    // A record holds the expected message, a call with complete links and a call that differs from
    // it in one argument, so the refusal can be traced to that argument.
    ExpectEachSingleLinkRequired({
        {"Plane is not wired: endPos", [&] { plane.SetParts(&object, tr, tr); },
         [&] { plane.SetParts(&object, tr, nullptr); }},
        {"Clocks is not wired: iconClock", [&] { clocks.SetParts(outline, &object, image); },
         [&] { clocks.SetParts(outline, nullptr, image); }},
        {"DroppingBoxAnimation is not wired: parachute", [&] { fall.SetParachute(&object); },
         [&] { fall.SetParachute(nullptr); }},
        {"BoxRewardController is not wired: droppingBoxAnimation",
         [&] { box.SetParts(&object, smoke, &fall, &clocks); },
         [&] { box.SetParts(&object, smoke, nullptr, &clocks); }},
        {"AirDrop is not wired: pointsForFrop",
         [&] {
             // Two points stand here against an empty list; the next record shows that a single
             // point is enough.
             drop.SetParts({tr, tr}, &plane, &box);
         },
         [&] { drop.SetParts({}, &plane, &box); }},
        {"AirDrop is not wired: pointsForFrop", [&] { drop.SetParts({tr}, &plane, &box); },
         [&] {
             // The list is not empty, but its second point is null, and the expected message is
             // the same as for an empty list.
             drop.SetParts({tr, nullptr}, &plane, &box);
         }},
        {"AirDropRewardControllerUI is not wired: icons", [&] { view.SetParts(text, image, icons); },
         [&] {
             // Nothing is null here: the list is refused for its length, two names instead of six.
             view.SetParts(text, image, {"coin", "bullet"});
         }},
        {"AirDropRewardControllerUI is not wired: valueText", [&] { view.SetParts(text, image, icons); },
         [&] { view.SetParts(nullptr, image, icons); }},
        {"AirDropRewardController is not wired: airDrop", [&] { controller.SetAirDropParts(&box, &drop); },
         [&] { controller.SetAirDropParts(&box, nullptr); }},
        {"AirDropRewardController is not wired: airDropRewardControllerUI",
         [&] { controller.SetAirDropRewardControllerUI(&view); },
         [&] { controller.SetAirDropRewardControllerUI(nullptr); }},
    });
}

} // namespace
} // namespace Game
