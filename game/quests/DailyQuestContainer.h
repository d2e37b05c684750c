#pragma once

#include <cstdint>

#include "game/quests/QuestsData.h"
#include "platform/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

// One quest row of the quests window: icon, text, progress "12/25" with its bar, the coin reward and the
// claim button, or the done mark once claimed.
class DailyQuestContainer : public Engine::Component {
public:
    struct Widgets {
        Engine::Image* icon = nullptr;
        Engine::Text* describe = nullptr; // a "Quest Text" term, parameter VALUE
        Engine::Text* progressCounter = nullptr;
        Engine::Text* coinsRewardText = nullptr;
        Engine::Image* fillAmount = nullptr;
        Engine::GameObject* coinsGo = nullptr;
        Engine::GameObject* completeMarkGo = nullptr;
        Engine::GameObject* claim = nullptr;
    };
    void SetWidgets(Widgets widgets);

    void SetContainer(const DailtyQuestData& data);
    void SetDailyProgress(int cont, bool needToEqualize);
    void Claim();
    void SetCompletedAtStart();
    void UpdateName();
    void SetCoinsReward(int coins);

    bool IsCompleted() const { return _isCompleted; }
    bool FirstCompleted() const { return _firstCompleted; }
    bool IsClaimed() const { return _isClaimed; }
    int32_t Count() const { return _lockcalCount; }

private:
    void ShowProgress();

    Widgets _w;
    int32_t _lockcalCount = 0;
    int32_t _maxCount = 1;
    const DailtyQuestData* _dailtyQuestDataTemp = nullptr;
    bool _isCompleted = false;
    bool _firstCompleted = false;
    bool _isClaimed = false;
};

} // namespace Game
