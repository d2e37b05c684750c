#include "game/ui/EndGamePanelUI.h"

#include <string>

#include "game/flow/GameController.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kCountDuration = 0.3f;
// The bonus is offered first; the way out comes after, so it is not tapped by a hurried thumb.
constexpr float kTapToContinueDelay = 1.5f;
} // namespace

void EndGamePanelUI::SetWidgets(Engine::Text* coinsText, Engine::GameObject* rewardBtn,
                                Engine::GameObject* tapToContinue) {
    Engine::RequireLinks(
        "EndGamePanelUI",
        {{"coinsText", coinsText}, {"rewardBtn", rewardBtn}, {"tapToContinue", tapToContinue}});
    _coinsText = coinsText;
    _rewardBtn = rewardBtn;
    _tapToContine = tapToContinue;
}

void EndGamePanelUI::Start() {
    _audioController = GameController::Require().AudioController();
}

void EndGamePanelUI::ShowCoins(int32_t coins) {
    _shownCoins = coins;
    _coinsText->SetText(std::to_string(coins));
}

void EndGamePanelUI::SetEndGameReward(int from, int coins, bool needActiveReward) {
    _audioController->PlayAudioClip(AudioClipTypes::Coins);
    if (needActiveReward) {
        // A bonus left untaken in the last run is not offered over this run's count before it ends.
        ActiveReward(false);
    }
    ShowCoins(from);
    _countTween =
        GetScene().GetTweens().Float(static_cast<float>(from), static_cast<float>(coins), kCountDuration,
                                     [this](float v) { ShowCoins(static_cast<int32_t>(v)); });
    _countTween->SetEase(Engine::Ease::Linear).OnComplete([this, coins, needActiveReward] {
        ShowCoins(coins);
        if (!needActiveReward) {
            return;
        }
        ActiveReward(true);
        _tapCall =
            GetScene().GetTweens().DelayedCall(kTapToContinueDelay, [this] { ActiveTapToContinue(true); });
    });
}

void EndGamePanelUI::ActiveReward(bool isActive) {
    _rewardBtn->SetActive(isActive);
}

void EndGamePanelUI::ActiveTapToContinue(bool isActive) {
    if (!isActive) {
        // Hidden as the panel closes: a pending reveal must not show it over the next screen.
        _tapCall.Reset();
    }
    _tapToContine->SetActive(isActive);
}

} // namespace Game
