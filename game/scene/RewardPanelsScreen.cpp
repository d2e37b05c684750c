#include <string>
#include <vector>

#include "game/cards/RewardCard.h"
#include "game/rewards/BoxRewardOpenAmimation.h"
#include "game/rewards/RewardController.h"
#include "game/scene/Screens.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

const Color kDark{0.08f, 0.09f, 0.12f, 1};
const Color kBulletColor{0.8f, 0.8f, 0.85f, 1};
// One more view than a box can fill never shows; five hold a legendary box's most.
constexpr size_t kRewardCards = RewardController::MinRewardCards;
constexpr Engine::Vector2 kRewardCardSize{190, 290};
constexpr float kRewardCardStep = 200;

Engine::Transform* PanelOf(const UIController::Widgets& w, RewardPanels panel) {
    return UiFactory::Of(w.rewardCanvases[static_cast<size_t>(panel)]->Owner());
}

RewardCard& BuildRewardCard(UiFactory& ui, Engine::Transform* parent, size_t index) {
    const float x = (static_cast<float>(index) - static_cast<float>(kRewardCards - 1) / 2) * kRewardCardStep;
    Engine::GameObject& box =
        ui.Box("RewardCard" + std::to_string(index), parent, kCenter, {x, -180}, kRewardCardSize);
    RewardCard::Parts parts;
    parts.face = BuildCardFace(ui, UiFactory::Of(box), kRewardCardSize);
    Engine::Transform* faceTr = UiFactory::Of(*parts.face.card);
    Engine::Image& back = ui.Image("ProgressBack", faceTr, kCenter, {0, -kRewardCardSize.y * 0.39f},
                                   {kRewardCardSize.x - 24, 28}, kDark);
    parts.fill = &ui.Image("ProgressFill", UiFactory::Of(back.Owner()), kCenter, {0, 0},
                           {kRewardCardSize.x - 24, 28}, kFill);
    parts.fill->SetFilled(true);
    parts.cardsCount = &ui.Label("ProgressText", UiFactory::Of(back.Owner()), kCenter, {0, 0},
                                 {kRewardCardSize.x - 24, 28}, "", 24);
    Engine::Image& isNew =
        ui.Image("IsNew", faceTr, kTopRight, {-40, -18}, {90, 36}, Color{0.9f, 0.2f, 0.2f, 1});
    ui.Term("NewText", UiFactory::Of(isNew.Owner()), kCenter, {0, 0}, {90, 36}, "New Card", 24);
    parts.isNewText = &isNew.Owner();
    RewardCard& card = box.AddComponent<RewardCard>();
    card.SetParts(std::move(parts));
    // A view is shown only once a drawn card has filled it.
    box.SetActive(false);
    return card;
}

} // namespace

// The box panel (the opened box, its coins, the legendary box's bullets and the cards drawn) and the
// simple reward panel, inside the reward canvases of the overlays.
void BuildRewardPanelsScreen(ScreenBuild& build, const CardsCatalogue& data) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    RewardController* rewards = build.links.rewardController;
    RewardController::Widgets rw;

    Engine::Transform* boxPanel = PanelOf(w, RewardPanels::RewardBox);
    ui.Image("Shade", boxPanel, kCenter, {0, 0}, {1080, 1920}, kPanel);
    ui.Term("Title", boxPanel, kTop, {0, -300}, {900, 100}, "Box Opened", 64);
    rw.boxImage = &ui.Image("Box", boxPanel, kCenter, {0, 420}, {300, 240}, kHighlight,
                            Sprites::BoxSprite(BoxType::SilverBox));
    // The lid's dark inside, hinged on the box's top edge and seen from the front: edge-on while shut, it
    // swings up into view as the box opens.
    Engine::Image& lid = ui.Image("Lid", UiFactory::Of(rw.boxImage->Owner()), kTop, {0, -40}, {260, 120},
                                  Color{0.25f, 0.2f, 0.17f, 1});
    lid.Owner().GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0});
    BoxRewardOpenAmimation& lidAnimation = rw.boxImage->Owner().AddComponent<BoxRewardOpenAmimation>();
    lidAnimation.SetLid(&lid.Owner().GetTransform());
    lidAnimation.lidShutAngle = 90;
    lidAnimation.lidOpenAngle = 0;
    rw.boxRewardOpenAmimation = &lidAnimation;
    ui.Image("CoinIcon", boxPanel, kCenter, {-240, 170}, {80, 80}, kHighlight, std::string(Sprites::Coin));
    rw.coinsBoxReward = &ui.Label("CoinsBoxReward", boxPanel, kCenter, {-120, 170}, {200, 90}, "0", 56);
    Engine::GameObject& bullets = ui.Box("BulletsContainer", boxPanel, kCenter, {180, 170}, {320, 100});
    ui.Image("BulletIcon", UiFactory::Of(bullets), kCenter, {-80, 0}, {80, 80}, kBulletColor,
             std::string(Sprites::Bullet));
    rw.bulletsBoxReward =
        &ui.Label("BulletsBoxReward", UiFactory::Of(bullets), kCenter, {40, 0}, {160, 90}, "0", 56);
    bullets.SetActive(false);
    rw.bulletsContainer = &bullets;
    for (size_t i = 0; i < kRewardCards; ++i) {
        rw.boxRewardCards.push_back(&BuildRewardCard(ui, boxPanel, i));
    }
    UiFactory::Key(ui.Button("Close", boxPanel, kBottom, {0, 260}, {400, 140}, "Close",
                             [rewards] { rewards->CloseBoxPanel(); }),
                   Engine::ShortcutKey::Back);

    Engine::Transform* simplePanel = PanelOf(w, RewardPanels::SimpleReward);
    // Over the whole window, also the sides a wide window adds to the layout.
    ui.Image("Shade", simplePanel, kCenter, {0, 0}, {1080, 1920}, kShade)
        .Owner()
        .GetComponent<Engine::RectTransform>()
        ->Stretch();
    // Opaque: a reward often opens over another pop-up, whose texts must not show through.
    Engine::Image& frame =
        ui.Image("Frame", simplePanel, kCenter, {0, 0}, {800, 800}, Color{kPanel.r, kPanel.g, kPanel.b, 1});
    Engine::Transform* frameTr = UiFactory::Of(frame.Owner());
    ui.Term("Title", frameTr, kTop, {0, -80}, {700, 100}, "Reward", 64);
    rw.simpleRewardImage = &ui.Image("RewardIcon", frameTr, kCenter, {0, 110}, {200, 200}, Color::White(),
                                     std::string(Sprites::Coin));
    rw.simpleRewardName = &ui.Label("RewardName", frameTr, kCenter, {0, -40}, {700, 80}, "", 52);
    rw.simpleRewardCount = &ui.Label("RewardCount", frameTr, kCenter, {0, -130}, {500, 90}, "0", 64);
    UiFactory::Key(ui.Button("Close", frameTr, kBottom, {0, 100}, {400, 130}, "Close",
                             [rewards] { rewards->CloseSimpleReward(); }),
                   Engine::ShortcutKey::Back);

    rewards->SetWidgets(std::move(rw));
    rewards->SetBoxRanges(data.coinsInBox, data.bulletsInLegendaryBox);
}

} // namespace Game
