#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Game {

// The end-of-game panel: counts the run's coins up and offers the bonus.
class EndGamePanelUI : public Engine::Component {
public:
    void SetEndGameReward(int from, int coins, bool needActiveReward);
    void ActiveReward(bool isActive);
    void ActiveTapToContinue(bool isActive);
    void SetWidgets(Engine::Text* coinsText, Engine::GameObject* rewardBtn,
                    Engine::GameObject* tapToContinue);
    int32_t ShownCoins() const { return _shownCoins; }

private:
    Engine::Text* _coinsText = nullptr;
    Engine::GameObject* _rewardBtn = nullptr;
    Engine::GameObject* _tapToContine = nullptr;
    Engine::OwnedTween _countTween;
    int32_t _shownCoins = 0;
};

} // namespace Game
