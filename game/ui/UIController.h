#pragma once

#include <array>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Game {

class BottomPanelUI;
class CounterTextAnimation;
class ChapterUIController;
class EndGamePanelUI;
class GameController;
class StoreUI;

// A layer of the screen: a canvas with its group, switched together so a hidden layer takes no click.
struct PanelLayer {
    Engine::Canvas* canvas = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

// The one component that switches the screen's layers: panel groups, pop-ups (where the clock stops and
// restarts), reward panels, tutorial windows and the menu's tabs. It also writes the menu's counters and
// the battle coin counter, shows the loading cover and fills the revive countdown. Others only call it.
class UIController : public Engine::Component {
public:
    // Everything the scene builder wires, every field required; vectors are indexed by their enumeration
    // and hold an entry for each value. A missing one throws Engine::WiringError naming it.
    struct Widgets {
        ChapterUIController* chapterUIController = nullptr;
        EndGamePanelUI* endGamePanelUI = nullptr;
        BottomPanelUI* bottomPanelUI = nullptr;
        StoreUI* storeUI = nullptr;
        std::vector<Engine::Canvas*> interactiveCanvases; // by InteractivePanels
        std::vector<Engine::Canvas*> rewardCanvases;      // by RewardPanels
        std::vector<PanelLayer> menuCanvases;             // by MenuPanels
        std::vector<Engine::Canvas*> tutorialCanvases;    // by TutorialType
        PanelLayer menu, game, interactive, reward, tutorial;
        Engine::GameObject* gasolineTopPanel = nullptr;
        Engine::Text* coinsGameText = nullptr;
        CounterTextAnimation* coinsCounter = nullptr; // its animation
        Engine::Text* addedCoinsText = nullptr;
        Engine::RectTransform* coinsTextForLiftingAnimationTr = nullptr;
        Engine::Text* coinsMenuText = nullptr;
        Engine::Text* bulletMenuText = nullptr;
        Engine::Text* menuGasolineText = nullptr;
        Engine::Text* useGasolineText = nullptr;
        Engine::Image* reviveTimer = nullptr;
        Engine::GameObject* bg = nullptr;
        Engine::GameObject* loading = nullptr;
        Engine::RectTransform* scrollContent = nullptr;
        Engine::Canvas* endGame = nullptr;
        Engine::Text* areYouSureDescribe = nullptr;
    };
    void SetWidgets(Widgets widgets);
    const Widgets& GetWidgets() const { return _w; }

    Game::ChapterUIController* ChapterUIController() const { return _w.chapterUIController; }
    Game::EndGamePanelUI* EndGamePanelUI() const { return _w.endGamePanelUI; }
    Game::StoreUI* StoreUI() const { return _w.storeUI; }

    // Panel groups, pop-ups, reward panels and tutorial windows. A layer of pop-ups stays on while any
    // of its own is open, and the clock stays stopped while any open pop-up stops it.
    void SetActivePanelGroup(Panels page, bool isActive);
    void SetActiveInteractivePanel(InteractivePanels panel, bool isActive, bool needStopTime);
    void ActiveSettingPanel(bool isActive);
    void ActiveBoxPopUp(bool isActive);
    void ActiveBoxPopUpInfo(bool isActive);
    void ActiveFreeLootPopUp(bool isActive);
    void ActiveQuestsPanel(bool isActive);
    void PauseMenu(bool isActive);
    void AreYSurePopUp(bool isActive);
    void ActiveSkipChapter(bool isActive);
    void ActiveRateUs(bool isActive);
    void ActiveAirDrop(bool isActive);
    void RevivePanel(bool isActive);
    void SetActiveRewardPanel(RewardPanels panel, bool isActive);
    void ActiveBoxRewardCanvas(bool isActive);
    void ActiveSimpleRewardCanvas(bool isActive);
    void ActiveChapterReward(bool isActive);
    void SetActiveTutorialPanel(TutorialType tutorialType, bool isActive);

    // Menu tabs and the shop's scroll.
    void OpenMenuCanvases(MenuPanels menuPanels);
    void OpenStoreForBuyingItem(int index);

    // Counters (the wallet calls these).
    void SetCoinsInGame(int coins, bool needShake);
    void SetLiftingAnimationCoins(int coins, int addedCoins);
    void SetMenuCoins(int coins);
    void SetMenuBullets(int crystals);
    void SetGasoline(int count);
    void ActiveGasoline();

    // Other screens.
    void SetTimerRevive(float f);
    void ActiveLoading(float duration);
    void ActiveEndGame(bool active);
    void SetLeaveConfirmationText();

protected:
    void Start() override;

private:
    static void SetLayer(const PanelLayer& layer, bool isActive);
    static void SetCanvas(const std::vector<Engine::Canvas*>& canvases, int index, bool isActive);
    static bool AnyOpen(const std::vector<Engine::Canvas*>& canvases);

    Widgets _w;
    // Which open pop-ups stop the clock, by InteractivePanels (AirDrop is the last).
    std::array<bool, static_cast<size_t>(InteractivePanels::AirDrop) + 1> _clockStoppers{};
    GameController* _gameController = nullptr;
    Engine::OwnedTween _loadingCall;
};

} // namespace Game
