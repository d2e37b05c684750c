#include <string>

#include "game/scene/Screens.h"
#include "game/ui/TutorialController.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {
using namespace Layout;
} // namespace

// The layers over the pop-ups: reward panels, tutorial windows with the new player's greeting, the
// final screen and the loading cover.
void BuildOverlays(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    Engine::Transform* root = build.root;
    UIController* panels = build.links.uiController;

    // Reward panels and tutorial windows.
    Engine::GameObject& reward = ui.Layer("RewardCanvas", root, 3);
    w.reward = LayerOf(reward);
    Hide(w.reward);
    for (RewardPanels panel :
         {RewardPanels::RewardBox, RewardPanels::SimpleReward, RewardPanels::ChapterReward}) {
        Engine::GameObject& canvas = ui.Layer(std::string(ToString(panel)), UiFactory::Of(reward), 0);
        canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
        canvas.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
        w.rewardCanvases.push_back(canvas.GetComponent<Engine::Canvas>());
    }
    Engine::GameObject& tutorial = ui.Layer("TutorialCanvas", root, 4);
    w.tutorial = LayerOf(tutorial);
    Hide(w.tutorial);
    for (int i = 0; i <= static_cast<int>(TutorialType::GoodLuck); ++i) {
        Engine::GameObject& canvas = ui.Layer(
            "Tutorial" + std::string(ToString(static_cast<TutorialType>(i))), UiFactory::Of(tutorial), 0);
        canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
        w.tutorialCanvases.push_back(canvas.GetComponent<Engine::Canvas>());
    }
    // The greeting of a new player, with the control that starts the first level.
    Engine::Transform* hello =
        UiFactory::Of(w.tutorialCanvases[static_cast<size_t>(TutorialType::Hello)]->Owner());
    Engine::Image& helloBox = ui.Image("Describe", hello, kCenter, {0, 200}, {900, 400}, kPanel);
    ui.Term("Text", UiFactory::Of(helloBox.Owner()), kCenter, {0, 0}, {840, 360}, "Tutorial Hello", 52);
    TutorialController* tutorialController = build.links.tutorialController;
    Engine::Button& startButton = ui.Button("StartButton", hello, kBottom, {0, 420}, {520, 180}, "Play",
                                            [tutorialController] { tutorialController->StartFirstLevel(); });
    UiFactory::Key(startButton, Engine::ShortcutKey::StartFirstLevel);
    startButton.Owner().SetActive(false);
    tutorialController->SetStartButton(&startButton.Owner());

    // The final screen and the loading cover.
    Engine::GameObject& endGame = ui.Layer("GameCompletedCanvas", root, 5);
    ui.Term("Title", UiFactory::Of(endGame), kCenter, {0, 200}, {900, 200}, "Game Completed", 72);
    UiFactory::Key(ui.Button("Close", UiFactory::Of(endGame), kBottom, {0, 200}, {400, 140}, "Close",
                             [panels] { panels->ActiveEndGame(false); }),
                   Engine::ShortcutKey::Back);
    endGame.GetComponent<Engine::Canvas>()->SetEnabled(false);
    endGame.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
    w.endGame = endGame.GetComponent<Engine::Canvas>();
    Engine::GameObject& loading = ui.Layer("LoadingCover", root, 10);
    ui.Image("Background", UiFactory::Of(loading), kCenter, {0, 0}, {1080, 1920}, kBar);
    ui.Term("Text", UiFactory::Of(loading), kCenter, {0, 0}, {900, 160}, "Loading", 80);
    loading.SetActive(false);
    w.loading = &loading;
}

} // namespace Game
