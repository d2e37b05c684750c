/*
 * Shows and hides the screen's panels by switching a panel's own canvas first and then the layer
 * around it, which reads the canvases back to decide whether it may go dark. The named pop-up
 * methods end in SetActiveInteractivePanel, which also keeps one clock flag per pop-up and derives
 * the time scale from the whole set. Reward and tutorial panels take the same two steps without a
 * flag. Counters and the loading cover go straight to their widgets. SetWidgets must run before
 * Start, which writes the coin counter, and Start before pop-up calls, which read the game speed
 * through the controller it fetches.
 */
#include "game/ui/UIController.h"

#include <algorithm>
#include <string>

#include "game/economy/Abbreviate.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/profile/PrefsController.h"
#include "game/rewards/StoreUI.h"
#include "game/ui/BottomPanelUI.h"
#include "game/ui/CounterTextAnimation.h"
#include "game/ui/EndGamePanelUI.h"
#include "platform/GameObject.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

// A list is wired when it holds one entry for every value of its enumeration and none is missing.
bool Complete(const std::vector<Engine::Canvas*>& canvases, size_t count) {
    return canvases.size() == count && std::find(canvases.begin(), canvases.end(), nullptr) == canvases.end();
}

// Both halves of a layer are checked because SetLayer dereferences the canvas and the group
// without a test of its own.
bool Complete(const std::vector<PanelLayer>& layers, size_t count) {
    return layers.size() == count && std::all_of(layers.begin(), layers.end(), [](const PanelLayer& layer) {
               return layer.canvas != nullptr && layer.group != nullptr;
           });
}

// Turns the check into a pointer, the form the link list below takes: an incomplete list becomes
// null and is reported by its name, just like a missing single link.
template <class List> const void* IfComplete(const List& list, size_t count) {
    return Complete(list, count) ? &list : nullptr;
}

// Each count is the last enumerator plus one, which holds while the values run from zero without
// gaps. A value added after the named one must replace it here, and for InteractivePanels also in
// the size of _clockStoppers.
constexpr size_t kInteractivePanels = static_cast<size_t>(InteractivePanels::AirDrop) + 1;
constexpr size_t kRewardPanels = static_cast<size_t>(RewardPanels::ChapterReward) + 1;
constexpr size_t kMenuPanels = static_cast<size_t>(MenuPanels::Survivors) + 1;
constexpr size_t kTutorialPanels = static_cast<size_t>(TutorialType::GoodLuck) + 1;

} // namespace

void UIController::SetWidgets(Widgets widgets) {
    const Widgets& w = widgets;
    Engine::RequireLinks("UIController",
                         {
                             {"chapterUIController", w.chapterUIController},
                             {"endGamePanelUI", w.endGamePanelUI},
                             {"bottomPanelUI", w.bottomPanelUI},
                             {"storeUI", w.storeUI},
                             {"interactiveCanvases", IfComplete(w.interactiveCanvases, kInteractivePanels)},
                             {"rewardCanvases", IfComplete(w.rewardCanvases, kRewardPanels)},
                             {"menuCanvases", IfComplete(w.menuCanvases, kMenuPanels)},
                             {"tutorialCanvases", IfComplete(w.tutorialCanvases, kTutorialPanels)},
                             {"menu.canvas", w.menu.canvas},
                             {"menu.group", w.menu.group},
                             {"game.canvas", w.game.canvas},
                             {"game.group", w.game.group},
                             {"interactive.canvas", w.interactive.canvas},
                             {"interactive.group", w.interactive.group},
                             {"reward.canvas", w.reward.canvas},
                             {"reward.group", w.reward.group},
                             {"tutorial.canvas", w.tutorial.canvas},
                             {"tutorial.group", w.tutorial.group},
                             {"gasolineTopPanel", w.gasolineTopPanel},
                             {"coinsGameText", w.coinsGameText},
                             {"coinsCounter", w.coinsCounter},
                             {"addedCoinsText", w.addedCoinsText},
                             {"coinsTextForLiftingAnimationTr", w.coinsTextForLiftingAnimationTr},
                             {"coinsMenuText", w.coinsMenuText},
                             {"bulletMenuText", w.bulletMenuText},
                             {"menuGasolineText", w.menuGasolineText},
                             {"useGasolineText", w.useGasolineText},
                             {"reviveTimer", w.reviveTimer},
                             {"bg", w.bg},
                             {"loading", w.loading},
                             {"scrollContent", w.scrollContent},
                             {"endGame", w.endGame},
                             {"areYouSureDescribe", w.areYouSureDescribe},
                         });
    // Reached only when the check did not throw, so a failed call leaves the earlier widgets in
    // place. The reference w must not be read after this move.
    _w = std::move(widgets);
}

void UIController::Start() {
    _gameController = &GameController::Require();
    SetCoinsInGame(0, false);
}

void UIController::SetLayer(const PanelLayer& layer, bool isActive) {
    layer.canvas->SetEnabled(isActive);
    layer.group->SetInteractable(isActive);
}

// Gives false for an empty list, and looks at the canvases' own switches, not at the layer that
// holds them.
bool UIController::AnyOpen(const std::vector<Engine::Canvas*>& canvases) {
    return std::any_of(canvases.begin(), canvases.end(),
                       [](const Engine::Canvas* c) { return c->Enabled(); });
}

void UIController::SetCanvas(const std::vector<Engine::Canvas*>& canvases, int index, bool isActive) {
    // The lists hold every value of their enumeration, so only a value from outside it can miss.
    canvases.at(static_cast<size_t>(index))->SetEnabled(isActive);
}

// Menu and Game exclude each other through a nested call that passes false, so the recursion stops
// after one step. Switching one of them off does not bring the other back; the caller has to ask
// for it.
void UIController::SetActivePanelGroup(Panels page, bool isActive) {
    switch (page) {
    case Panels::Menu:
        SetLayer(_w.menu, isActive);
        if (isActive) {
            SetActivePanelGroup(Panels::Game, false);
        }
        break;
    case Panels::Game:
        SetLayer(_w.game, isActive);
        if (isActive) {
            SetActivePanelGroup(Panels::Menu, false);
        }
        break;
    case Panels::Start:
        // The battle start has no layer of its own; it only leaves the menu.
        if (isActive) {
            SetActivePanelGroup(Panels::Menu, false);
        }
        break;
    // A layer of pop-ups stays on while any of its own is open: closing one must not hide the rest.
    case Panels::Interactive:
        // Relies on the pop-up's canvas having been switched already. With Settings and Quests
        // open, closing Quests arrives here with false, AnyOpen still finds Settings, and the
        // layer stays on and clickable.
        SetLayer(_w.interactive, isActive || AnyOpen(_w.interactiveCanvases));
        break;
    case Panels::RewardPanel:
        SetLayer(_w.reward, isActive || AnyOpen(_w.rewardCanvases));
        break;
    case Panels::TutorialPanel:
        SetLayer(_w.tutorial, isActive || AnyOpen(_w.tutorialCanvases));
        break;
    }
}

// The canvas is switched before the group, since the group's answer depends on it. The clock is
// then worked out afresh from the flags, not toggled, so pop-ups may close in any order and a
// repeated call does no harm.
void UIController::SetActiveInteractivePanel(InteractivePanels panel, bool isActive, bool needStopTime) {
    SetCanvas(_w.interactiveCanvases, static_cast<int>(panel), isActive);
    SetActivePanelGroup(Panels::Interactive, isActive);
    if (panel == InteractivePanels::EndGame && !isActive) {
        _w.endGamePanelUI->ActiveTapToContinue(false);
    }
    const auto index = static_cast<size_t>(panel);
    if (index < _clockStoppers.size()) {
        // Closing clears the flag whatever needStopTime says. Opening an already open panel again
        // overwrites its flag with the new request, so the last call decides whether that panel
        // holds the clock.
        _clockStoppers[index] = isActive && needStopTime;
    }
    // Every pop-up call sets the clock: stopped while any open pop-up pauses, otherwise the game speed.
    const bool stopped =
        std::find(_clockStoppers.begin(), _clockStoppers.end(), true) != _clockStoppers.end();
    // The speed is read at the moment of the call, so a speed changed during a pause takes effect
    // when the last stopping pop-up closes. With Settings and BoxPopUp open, closing BoxPopUp
    // keeps the scale at 0 because Settings still has its flag.
    const float scale =
        stopped ? 0 : static_cast<float>(_gameController->GameSpeedController()->CurrentGameSpeed());
    GetScene().GetTime().SetTimeScale(scale);
}

void UIController::ActiveSettingPanel(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::Settings, isActive, true);
}
void UIController::ActiveBoxPopUp(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::BoxPopUp, isActive, false);
}
void UIController::ActiveBoxPopUpInfo(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::BoxInfoPopUp, isActive, false);
}
void UIController::ActiveFreeLootPopUp(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::FreeLootPopUp, isActive, false);
}
void UIController::ActiveQuestsPanel(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::Quests, isActive, false);
}
void UIController::PauseMenu(bool isActive) {
    // The revive decision owns the screen after a death.
    if (_gameController->GameState() == GameState::Lose) {
        return;
    }
    SetActiveInteractivePanel(InteractivePanels::PauseMenu, isActive, true);
}
void UIController::AreYSurePopUp(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::AreYSurePopUp, isActive, true);
}
void UIController::ActiveSkipChapter(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::SkipChapter, isActive, false);
}
void UIController::ActiveRateUs(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::RateUs, isActive, false);
}
void UIController::ActiveAirDrop(bool isActive) {
    SetActiveInteractivePanel(InteractivePanels::AirDrop, isActive, false);
}
// The countdown image is set to full on closing as well as on opening, so the panel never
// reappears with an old fill. This panel does not itself stop the clock.
void UIController::RevivePanel(bool isActive) {
    SetTimerRevive(1);
    SetActiveInteractivePanel(InteractivePanels::RevivePopUp, isActive, false);
}

void UIController::SetActiveRewardPanel(RewardPanels panel, bool isActive) {
    SetCanvas(_w.rewardCanvases, static_cast<int>(panel), isActive);
    SetActivePanelGroup(Panels::RewardPanel, isActive);
    if (panel == RewardPanels::RewardBox) {
        // Runs both when the box reward opens and when it closes, so the box pop-up is gone in
        // either case. The last argument has no effect here, because a closing call always clears
        // the flag; the call does set the time scale again.
        SetActiveInteractivePanel(InteractivePanels::BoxPopUp, false, true);
    }
}
void UIController::ActiveBoxRewardCanvas(bool isActive) {
    SetActiveRewardPanel(RewardPanels::RewardBox, isActive);
}
void UIController::ActiveSimpleRewardCanvas(bool isActive) {
    SetActiveRewardPanel(RewardPanels::SimpleReward, isActive);
}
void UIController::ActiveChapterReward(bool isActive) {
    SetActiveRewardPanel(RewardPanels::ChapterReward, isActive);
}

// Leaves the time scale alone, unlike the interactive pop-ups.
void UIController::SetActiveTutorialPanel(TutorialType tutorialType, bool isActive) {
    SetCanvas(_w.tutorialCanvases, static_cast<int>(tutorialType), isActive);
    SetActivePanelGroup(Panels::TutorialPanel, isActive);
}

// Open tabs are switched off before the chosen one goes on, so choosing the current tab again ends
// with it open. The background is shown behind every tab except Battle.
void UIController::OpenMenuCanvases(MenuPanels menuPanels) {
    for (const PanelLayer& tab : _w.menuCanvases) {
        if (tab.canvas->Enabled()) {
            SetLayer(tab, false);
        }
    }
    SetLayer(_w.menuCanvases.at(static_cast<size_t>(menuPanels)), true);
    _w.bottomPanelUI->SetActiveMenuPanel(menuPanels);
    const bool show = menuPanels != MenuPanels::Battle;
    if (_w.bg->ActiveSelf() != show) {
        _w.bg->SetActive(show);
    }
}

void UIController::OpenStoreForBuyingItem(int index) {
    OpenMenuCanvases(MenuPanels::Shop);
    // Any other index still opens the shop, but leaves the scroll where it was.
    if (index < 0 || index > 2) {
        return;
    }
    // The gasoline item sits above the first two sections once it is in the shop.
    const bool hasGasoline = _gameController->PrefsController()->HasGasoline();
    static constexpr float withGasoline[] = {1675, 1360, 920};
    static constexpr float withoutGasoline[] = {1270, 945, 920};
    // Index 1 scrolls to 1360 with gasoline in the shop and to 945 without it, while index 2 lands
    // on 920 either way.
    const float y = hasGasoline ? withGasoline[index] : withoutGasoline[index];
    _w.scrollContent->SetAnchoredPosition({0, y});
}

void UIController::SetCoinsInGame(int coins, bool needShake) {
    if (needShake) {
        _w.coinsCounter->SetValueWithShake(coins);
    } else {
        _w.coinsCounter->SetValue(coins);
    }
}

void UIController::SetLiftingAnimationCoins(int coins, int addedCoins) {
    _w.coinsCounter->SetValueWithLift(coins, addedCoins);
}

void UIController::SetMenuCoins(int coins) {
    _w.coinsMenuText->SetText(Abbreviate::AbbreviateNumber(coins, false));
}

void UIController::SetMenuBullets(int crystals) {
    _w.bulletMenuText->SetText(std::to_string(crystals));
}

// A count of 3 is written as "3" in the menu and as "3x" on the use text.
void UIController::SetGasoline(int count) {
    _w.menuGasolineText->SetText(std::to_string(count));
    _w.useGasolineText->SetText(std::to_string(count) + "x");
}

void UIController::ActiveGasoline() {
    _w.gasolineTopPanel->SetActive(true);
    _w.storeUI->SetGasolineInStore();
}

void UIController::SetTimerRevive(float f) {
    _w.reviveTimer->SetFill(f);
}

void UIController::ActiveLoading(float duration) {
    _w.loading->SetActive(true);
    Engine::GameObject* loading = _w.loading;
    // The callback holds the cover's pointer rather than this, so it reads no member when it
    // fires. A second call puts its own handle in _loadingCall in place of the first.
    _loadingCall = GetScene().GetTweens().DelayedCall(
        duration, [loading] { loading->SetActive(false); }, true);
}

// Switches this one canvas only; neither the interactive layer nor the clock is touched.
void UIController::ActiveEndGame(bool active) {
    _w.endGame->SetEnabled(active);
}

void UIController::SetLeaveConfirmationText() {
    // Held as a term, so the question follows a change of language.
    Engine::GameObject& describe = _w.areYouSureDescribe->Owner();
    Engine::LocalizedText* term = describe.GetComponent<Engine::LocalizedText>();
    // The component is added on the first call and found again on later ones, so repeated calls
    // never stack a second one on the same object.
    if (term == nullptr) {
        term = &describe.AddComponent<Engine::LocalizedText>();
    }
    term->SetTerm("You Will Receive All");
}

} // namespace Game
