#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

// The quests window: its two pages with their tab buttons, and the menu badge that counts everything
// waiting to be claimed on both.
class QuestsController : public Engine::Component {
public:
    struct Tab {
        Engine::Image* buttonImage = nullptr;
        Engine::GameObject* focus = nullptr;
        Engine::Text* text = nullptr;
    };
    struct Widgets {
        Engine::GameObject* questMark = nullptr;
        Engine::Text* questMrakText = nullptr;
        Engine::GameObject* dailyQuestPanel = nullptr;
        Engine::GameObject* achievePanel = nullptr;
        Tab daily;
        Tab achive;
    };
    void SetWidgets(Widgets widgets);

    void SetDailyCount(int count);
    void SetAchievementCount(int count);
    void SetAllQuestMarks();
    void ChangeQuestPanel(bool isDaily);

    int AllQuests() const { return _allQueast; }

private:
    void ActiveButton(const Tab& tab, bool active);

    Widgets _w;
    Engine::Color _notActiveColor{0.6f, 0.6f, 0.65f, 1};
    Engine::Color _activeColor{1, 1, 1, 1};
    int _dailyQuests = 0;
    int _achievementQuests = 0;
    int _allQueast = 0;
};

} // namespace Game
