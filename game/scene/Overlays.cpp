/*
 * Builds three layers that all start hidden and records them in build.widgets for the UI
 * controller to show later. The reward layer holds one canvas per reward panel, while the final
 * screen and the loading cover are single layers. Their order numbers, 3, 5 and 10, put the cover
 * above the other two.
 */
#include <string>

#include "game/scene/Screens.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {
using namespace Layout;
} // namespace

// The layers over the pop-ups: reward panels, the final screen and the loading cover (the tutorial's
// layer between them is TutorialScreen.cpp's).
void BuildOverlays(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    Engine::Transform* root = build.root;
    UIController* panels = build.links.uiController;

    // Reward panels.
    Engine::GameObject& reward = ui.Layer("RewardCanvas", root, 3);
    w.reward = LayerOf(reward);
    Hide(w.reward);
    // The canvases enter rewardCanvases in the order of this list, so RewardBox is entry 0 and
    // ChapterReward entry 2; reordering the list shifts those entries.
    for (RewardPanels panel :
         {RewardPanels::RewardBox, RewardPanels::SimpleReward, RewardPanels::ChapterReward}) {
        Engine::GameObject& canvas = ui.Layer(std::string(ToString(panel)), UiFactory::Of(reward), 0);
        canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
        canvas.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
        w.rewardCanvases.push_back(canvas.GetComponent<Engine::Canvas>());
    }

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
    // The whole object is switched off here, not just its canvas as above, so showing the cover
    // through w.loading means activating the object.
    loading.SetActive(false);
    w.loading = &loading;
}

} // namespace Game
