#include "game/ui/EndGamePanelUI.h"

#include <string>

#include "game/economy/Abbreviate.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace Game {

namespace {
constexpr float kCountDuration = 0.3f;
}

void EndGamePanelUI::SetWidgets(Engine::Text* coinsText, Engine::GameObject* rewardBtn,
                                Engine::GameObject* tapToContinue) {
    _coinsText = coinsText;
    _rewardBtn = rewardBtn;
    _tapToContine = tapToContinue;
}

void EndGamePanelUI::SetEndGameReward(int from, int coins, bool needActiveReward) {
    _shownCoins = from;
    _countTween = GetScene().GetTweens().Float(static_cast<float>(from), static_cast<float>(coins),
                                               kCountDuration, [this](float v) {
                                                   _shownCoins = static_cast<int32_t>(v);
                                                   if (_coinsText) {
                                                       _coinsText->SetText(std::to_string(_shownCoins));
                                                   }
                                               });
    _countTween->SetEase(Engine::Ease::Linear).OnComplete([this, coins, needActiveReward] {
        _shownCoins = coins;
        if (_coinsText) {
            _coinsText->SetText(std::to_string(coins));
        }
        ActiveReward(needActiveReward);
        ActiveTapToContinue(true);
    });
}

void EndGamePanelUI::ActiveReward(bool isActive) {
    if (_rewardBtn) {
        _rewardBtn->SetActive(isActive);
    }
}

void EndGamePanelUI::ActiveTapToContinue(bool isActive) {
    if (_tapToContine) {
        _tapToContine->SetActive(isActive);
    }
}

} // namespace Game
