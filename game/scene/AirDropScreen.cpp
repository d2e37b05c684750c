/*
 * Fills the air drop's pop-up, whose canvas must already be in the widgets' list and have a child
 * named "Frame", since each control is placed under that frame. The picture and the buttons are
 * fixed, while the reward's icon and value start as placeholders ("coin" and "0") and are handed
 * to a view component on the same frame. The view in turn goes to the air drop controller, so it
 * is registered only once it has its parts.
 */
#include <string>
#include <vector>

#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/AirDropRewardControllerUI.h"
#include "game/scene/Screens.h"
#include "game/services/AdsController.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

// Counts the reward types from the last one's value, so LegendaryBoxPinkKey must stay last in the
// enum: a type added after it would get no icon below.
constexpr size_t kRewardTypes = static_cast<size_t>(RewardType::LegendaryBoxPinkKey) + 1;

} // namespace

// The air drop's pop-up: the reward in the box, a take button that plays the video reward and a close
// control that lets the battle go on with the box still on the ground.
void BuildAirDropPanel(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    AirDropRewardController* airDrop = build.links.airDropRewardController;
    AdsController* ads = build.links.adsController;
    Engine::Canvas* canvas =
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::AirDrop)];
    Engine::Transform* frame = canvas->Owner().GetTransform().Find("Frame");

    ui.Image("AirDropPicture", frame, kCenter, {0, 230}, {260, 260}, Color::Hex(0x9a6a34),
             std::string(Sprites::AirDropBox));
    Engine::Image& icon =
        ui.Image("AirDropRewardIcon", frame, kCenter, {-90, 0}, {130, 130}, Color::White(), "coin");
    Engine::Text& value = ui.Label("AirDropRewardValue", frame, kCenter, {80, 0}, {260, 130}, "0", 80);
    // The lambda keeps a copy of the pointer, so the links must be filled before this panel is
    // built.
    Engine::Button& take = ui.Button("AirDropTake", frame, kBottom, {0, 300}, {520, 160}, "Take",
                                     [ads] { ads->ShowRewardedAd(VideoRewardType::AirDrop); });
    ui.Image("AirDropTakeVideo", UiFactory::Of(take.Owner()), kCenter, {-200, 0}, {90, 90}, Color::White(),
             std::string(Sprites::Video));
    UiFactory::Key(ui.Button("AirDropClose", frame, kBottom, {0, 110}, {400, 130}, "Close",
                             [airDrop] { airDrop->CloseAirDropPanel(); }),
                   Engine::ShortcutKey::Back);

    // Icons are pushed in enum order from 0, so an icon's index equals the numeric value of its
    // RewardType.
    std::vector<std::string> icons;
    for (size_t type = 0; type < kRewardTypes; ++type) {
        icons.push_back(Sprites::RewardSprite(static_cast<RewardType>(type)));
    }
    AirDropRewardControllerUI& view = frame->Owner().AddComponent<AirDropRewardControllerUI>();
    view.SetParts(&value, &icon, std::move(icons));
    airDrop->SetAirDropRewardControllerUI(&view);
}

} // namespace Game
