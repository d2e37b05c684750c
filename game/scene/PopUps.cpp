#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/scene/Screens.h"
#include "game/services/AdsController.h"
#include "game/ui/EndGamePanelUI.h"
#include "game/ui/Sprites.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

const Color kVideoColor{0.3f, 0.55f, 0.95f, 1};

// Every pop-up with its title, in the order of InteractivePanels: the pop-up list is indexed by it.
constexpr std::array<std::pair<InteractivePanels, std::string_view>, 13> kPopUps{{
    {InteractivePanels::Settings, "Settings"},
    {InteractivePanels::EndGame, "Game Over"},
    {InteractivePanels::BoxPopUp, "Box"},
    {InteractivePanels::BoxInfoPopUp, "Box Info"},
    {InteractivePanels::CardInfoPopUp, "Card Info"},
    {InteractivePanels::FreeLootPopUp, "Free Loot"},
    {InteractivePanels::PauseMenu, "Pause"},
    {InteractivePanels::AreYSurePopUp, "Are You Sure"},
    {InteractivePanels::RevivePopUp, "Revive"},
    {InteractivePanels::Quests, "Quests"},
    {InteractivePanels::SkipChapter, "Skip Chapter"},
    {InteractivePanels::RateUs, "Rate Us"},
    {InteractivePanels::AirDrop, "Air Drop"},
}};

// A pop-up: a canvas of its own inside the pop-up layer with a framed panel and a title.
Engine::GameObject& PopUp(UiFactory& ui, Engine::Transform* layer, InteractivePanels panel,
                          std::string_view title) {
    Engine::GameObject& canvas = ui.Layer("PopUp" + std::string(ToString(panel)), layer, 0);
    // Nothing under an open pop-up takes a click, wherever it lies.
    canvas.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
    // The shade covers the whole window, also the sides a wide window adds to the layout.
    ui.Image("Shade", UiFactory::Of(canvas), kCenter, {0, 0}, {1080, 1920}, kShade)
        .Owner()
        .GetComponent<Engine::RectTransform>()
        ->Stretch();
    // Opaque, so the screen under it (the shop's prices, the field's numbers) does not show through.
    Engine::Image& frame = ui.Image("Frame", UiFactory::Of(canvas), kCenter, {0, 0}, {900, 1100},
                                    Color{kPanel.r, kPanel.g, kPanel.b, 1});
    ui.Term("Title", UiFactory::Of(frame.Owner()), kTop, {0, -90}, {800, 100}, title, 64);
    return frame.Owner();
}

} // namespace

// The pop-up layer: settings, the pause menu and its leave question, the end-of-game panel, the
// revive offer and the pop-ups that only close.
void BuildPopUps(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    GameUI::Widgets& gw = build.gameWidgets;
    Engine::Transform* root = build.root;
    GameController* gc = &build.game;
    UIController* panels = build.links.uiController;
    AdsController* ads = build.links.adsController;

    Engine::GameObject& interactive = ui.Layer("InteractiveCanvas", root, 2);
    w.interactive = LayerOf(interactive);
    Hide(w.interactive);
    Engine::Transform* popTr = UiFactory::Of(interactive);
    std::vector<Engine::GameObject*> frames;
    for (const auto& [panel, title] : kPopUps) {
        frames.push_back(&PopUp(ui, popTr, panel, title));
        Engine::Canvas* canvas =
            frames.back()->GetTransform().Parent()->Owner().GetComponent<Engine::Canvas>();
        canvas->SetEnabled(false);
        w.interactiveCanvases.push_back(canvas);
    }
    auto frame = [&frames](InteractivePanels p) -> Engine::GameObject& {
        return *frames[static_cast<size_t>(p)];
    };
    auto frameOf = [&frame](InteractivePanels p) { return UiFactory::Of(frame(p)); };
    UiFactory::Key(ui.Button("Close", frameOf(InteractivePanels::Settings), kBottom, {0, 110}, {400, 140},
                             "Close", [panels] { panels->ActiveSettingPanel(false); }),
                   Engine::ShortcutKey::Back);
    UiFactory::Key(ui.Button("Resume", frameOf(InteractivePanels::PauseMenu), kBottom, {0, 280}, {400, 140},
                             "Resume", [panels] { panels->PauseMenu(false); }),
                   Engine::ShortcutKey::Back);
    ui.Button("Leave", frameOf(InteractivePanels::PauseMenu), kBottom, {0, 110}, {400, 140}, "Leave",
              [panels] { panels->AreYSurePopUp(true); });
    w.areYouSureDescribe = &ui.Label("Describe", frameOf(InteractivePanels::AreYSurePopUp), kCenter, {0, 100},
                                     {800, 300}, "", 44);
    ui.Button("Yes", frameOf(InteractivePanels::AreYSurePopUp), kBottom, {-200, 110}, {340, 140}, "Yes",
              [gc, panels] {
                  // The pause menu under the question goes too, or it would come back with the next pop-up.
                  panels->AreYSurePopUp(false);
                  panels->PauseMenu(false);
                  gc->ShowEndGameReward(false);
              });
    UiFactory::Key(ui.Button("No", frameOf(InteractivePanels::AreYSurePopUp), kBottom, {200, 110}, {340, 140},
                             "No", [panels] { panels->AreYSurePopUp(false); }),
                   Engine::ShortcutKey::Back);
    // The end-of-game panel.
    Engine::Transform* endTr = frameOf(InteractivePanels::EndGame);
    EndGamePanelUI& endPanel = frame(InteractivePanels::EndGame).AddComponent<EndGamePanelUI>();
    gw.endGameWave = &ui.Term("EndGameWave", endTr, kCenter, {0, 300}, {800, 120}, "Reached Level", 72);
    gw.endGameChapter = &ui.Term("EndGameChapter", endTr, kCenter, {0, 180}, {800, 90}, "Chapter Name", 44);
    // The run's coins, beside the coin they are.
    ui.Image("EndGameCoinIcon", endTr, kCenter, {-100, 40}, {90, 90}, kHighlight, "coin");
    Engine::Text& endCoins = ui.Label("EndGameCoins", endTr, kCenter, {50, 40}, {200, 110}, "0", 72);
    Engine::Button& rewardBtn = ui.Button("RewardButton", endTr, kBottom, {0, 320}, {520, 150}, "Claim x1.5",
                                          [ads] { ads->ShowRewardedAd(VideoRewardType::X1_5); });
    Engine::Button& tap = ui.Button("TapToContinue", endTr, kBottom, {0, 120}, {700, 140}, "Tap To Continue",
                                    [gc] { gc->Menu(); });
    // Both reward buttons show the video's picture, as every reward button of the game does.
    ui.Image("RewardButtonVideo", UiFactory::Of(rewardBtn.Owner()), {0, 0.5f}, {50, 0}, {64, 64}, kVideoColor,
             std::string(Sprites::Video));
    UiFactory::IndentCaption(rewardBtn, 80);
    rewardBtn.Owner().SetActive(false);
    tap.Owner().SetActive(false);
    endPanel.SetWidgets(&endCoins, &rewardBtn.Owner(), &tap.Owner());
    w.endGamePanelUI = &endPanel;
    // The revive offer.
    Engine::Transform* reviveTr = frameOf(InteractivePanels::RevivePopUp);
    Engine::Image& timerBack = ui.Image("ReviveTimerBack", reviveTr, kCenter, {0, 250}, {600, 40}, kBar);
    w.reviveTimer =
        &ui.Image("ReviveTimer", UiFactory::Of(timerBack.Owner()), kCenter, {0, 0}, {600, 40}, kFill);
    w.reviveTimer->SetFilled(true);
    // Above each revive, the caps it pays, as a gain beside the caps icon; under the full one, its price.
    ui.Term("ReviveRewardCaption", reviveTr, kCenter, {0, 150}, {800, 60}, "Revive Reward Caption", 36);
    for (const float x : {-200.0f, 200.0f}) {
        ui.Image(x < 0 ? "HalfCapsIcon" : "FullCapsIcon", reviveTr, kCenter, {x - 90, 60}, {64, 64},
                 Color{0.9f, 0.6f, 0.2f, 1}, "caps");
    }
    gw.halfCapsForReviwe = &ui.Label("HalfCaps", reviveTr, kCenter, {-150, 60}, {160, 90}, "+0");
    gw.fullCapsForReviwe = &ui.Label("FullCaps", reviveTr, kCenter, {250, 60}, {160, 90}, "+0");
    Engine::Button& halfRevive =
        ui.Button("HalfRevive", reviveTr, kCenter, {-200, -100}, {340, 150}, "Revive Free",
                  [ads] { ads->ShowRewardedAd(VideoRewardType::Reviwe); });
    ui.Image("HalfReviveVideo", UiFactory::Of(halfRevive.Owner()), {0, 0.5f}, {45, 0}, {56, 56}, kVideoColor,
             std::string(Sprites::Video));
    UiFactory::IndentCaption(halfRevive, 70);
    ui.Button("FullRevive", reviveTr, kCenter, {200, -100}, {340, 150}, "Revive Full",
              [gc] { gc->Reviving(false); });
    ui.Image("FullRevivePriceIcon", reviveTr, kCenter, {160, -215}, {50, 50}, Color{0.8f, 0.8f, 0.85f, 1},
             "bullet");
    build.bulletPrices.push_back(&ui.Label("FullRevivePrice", reviveTr, kCenter, {230, -215}, {100, 60},
                                           std::to_string(GameController::FullReviveBullets), 40));
    ui.Button("NoThanks", reviveTr, kBottom, {0, 110}, {400, 130}, "No Thanks",
              [gc] { gc->ShowEndGameReward(false); });
    // Every other pop-up closes with its own controls: the chapter-skip offer (ChapterMapScreen.cpp), the
    // box, free-loot, air-drop, card-info, quests and rating pop-ups (StoreScreen.cpp, FreeLootScreen.cpp,
    // AirDropScreen.cpp, CardsScreen.cpp, QuestsScreen.cpp, RateUsScreen.cpp).
}

} // namespace Game
