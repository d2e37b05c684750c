#pragma once

#include <cstdint>
#include <string>

#include "game/quests/QuestsData.h"
#include "platform/Component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

// One achievement row: its tier, progress "12/25" with the bar, the tier's bullets and the claim button,
// or "Max" with the mark once every tier is claimed.
class Achievement : public Engine::Component {
public:
    struct Widgets {
        Engine::GameObject* claim = nullptr;
        Engine::GameObject* rewardGO = nullptr;
        Engine::GameObject* markGO = nullptr;
        Engine::Text* progressCount = nullptr;
        Engine::Text* rewardCount = nullptr;
        Engine::Text* explainText = nullptr; // a "Quest Text" term, parameter VALUE
        Engine::Text* tierText = nullptr;    // an "Achievement Tier" term, parameter VALUE
        Engine::Image* fillImage = nullptr;
        Engine::Image* icon = nullptr;
    };
    void SetWidgets(const AchievementData& data, Widgets widgets);

    void SetAchievement(int achievementIndex, int achievementCount, int price);
    void Claim();
    int ResetAchieveValue(int index, int value) const;
    std::string GetAchieveString() const;
    void UpdateName();

    const std::string& IconSprite() const { return _data->_iconSprite; }
    bool IsCompleted() const { return _isCompleted; }
    bool FirstCompleted() const { return _firstCompleted; }
    void ClearFirstCompleted() { _firstCompleted = false; }
    bool IsMax() const { return _isMax; }
    int Tiers() const { return static_cast<int>(_data->_achievementsCount.size()); }

private:
    const AchievementData* _data = nullptr;
    Widgets _w;
    float _fillAmount = 0;
    bool _isMax = false;
    int _achieveNeed = 1;
    bool _isCompleted = false;
    bool _firstCompleted = false;
};

} // namespace Game
