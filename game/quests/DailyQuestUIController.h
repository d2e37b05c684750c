#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

class AudioController;
class BoxAnimation;
class QuestsController;

// The daily page's common views: the tab's badge, the notice of a completed quest, the all-three block
// and the five-day block with its box.
class DailyQuestUIController : public Engine::Component {
public:
    static constexpr size_t kDays = 4; // the fifth day is the box itself
    struct Widgets {
        QuestsController* questsController = nullptr;
        AudioController* audioController = nullptr;
        Engine::GameObject* dailyQuestCounter = nullptr;
        Engine::Text* dailyQuestCounterText = nullptr;
        Engine::GameObject* dailyQuestNotification = nullptr;
        Engine::Image* iconImage = nullptr;
        Engine::Text* dailtyText = nullptr; // a "Quest Text" term, parameter VALUE
        Engine::Image* fillAmount = nullptr;
        Engine::Text* fillCounter = nullptr;
        Engine::GameObject* claim = nullptr;
        Engine::GameObject* reward = nullptr;
        Engine::GameObject* mark = nullptr;
        std::array<Engine::Image*, kDays> progress{};
        Engine::Image* progressAllDaily5TimesFillAmount = nullptr;
        BoxAnimation* fiveDaysBoxAnim = nullptr;
        std::string dayCompletedSprite;
    };
    void SetWidgets(Widgets widgets);

    void ShowDailyQuests(const std::string& sprite, const std::string& text);
    void SetCompletedDailyQuestsCount(int count);
    void SetAllDailyProgress(int count, bool showReward);
    void ClaimAllDailyQuests();
    void ClaimAll5DailyQuests();
    void SetAllDailyQuests5Times(int count, bool showReward);

private:
    Widgets _w;
    Engine::OwnedTween _hideNotice;
    int _dailyQuests = 0;
};

} // namespace Game
