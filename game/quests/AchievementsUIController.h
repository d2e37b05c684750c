#pragma once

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
class QuestsController;

// The achievements tab's badge and the notice of a reached tier.
class AchievementsUIController : public Engine::Component {
public:
    struct Widgets {
        QuestsController* questsController = nullptr;
        AudioController* audioController = nullptr;
        Engine::GameObject* achievementCounter = nullptr;
        Engine::Text* achievementCounterText = nullptr;
        Engine::GameObject* achievement = nullptr; // the notice
        Engine::Image* iconImage = nullptr;
        Engine::Text* achieveText = nullptr; // a "Quest Text" term, parameter VALUE
    };
    void SetWidgets(Widgets widgets);

    void ShowAchievement(const std::string& sprite, const std::string& text);
    void SetCompletedAchievementsCount(int count);

private:
    Widgets _w;
    Engine::OwnedTween _hideNotice;
    int _achievementQuests = 0;
};

} // namespace Game
