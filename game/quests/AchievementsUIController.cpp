/*
 * Puts a finished achievement's notice on screen for two seconds and keeps the badge with the
 * achievement count. The count also goes on to QuestsController, which adds it to the daily count
 * for the shared mark. SetWidgets has to come first, because the other methods use the stored
 * links without a null check.
 */
#include "game/quests/AchievementsUIController.h"

#include "game/quests/QuestsController.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kNoticeSeconds = 2;
}

void AchievementsUIController::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("AchievementsUIController",
                         {{"questsController", widgets.questsController},
                          {"audioController", widgets.audioController},
                          {"achievementCounter", widgets.achievementCounter},
                          {"achievementCounterText", widgets.achievementCounterText},
                          {"achievement", widgets.achievement},
                          {"iconImage", widgets.iconImage},
                          {"achieveText", widgets.achieveText}});
    _w = widgets;
}

void AchievementsUIController::ShowAchievement(const std::string& sprite, const std::string& text) {
    _w.iconImage->SetSprite(sprite);
    _w.achieveText->Owner().GetComponent<Engine::LocalizedText>()->SetParameter("VALUE", text);
    _w.achievement->SetActive(true);
    _w.audioController->PlayAudioClip(AudioClipTypes::Quest);
    // The callback holds the notice itself and not the controller, so it reads no member when it
    // fires.
    Engine::GameObject* notice = _w.achievement;
    // Real time: the notice goes also while a pop-up stops the clock.
    _hideNotice = GetScene().GetTweens().DelayedCall(
        kNoticeSeconds, [notice] { notice->SetActive(false); }, true);
}

void AchievementsUIController::SetCompletedAchievementsCount(int count) {
    _achievementQuests = count;
    // At 0 the badge is hidden, though its text is still set to "0".
    _w.achievementCounter->SetActive(count > 0);
    _w.achievementCounterText->SetText(std::to_string(count));
    _w.questsController->SetAchievementCount(count);
}

} // namespace Game
