/*
 * Draws what the three daily rows have in common, from values its caller passes in; it decides no
 * reward itself. The badge count is also forwarded to QuestsController for the shared mark. The
 * reward views are opened by a showReward of true and closed by the two claim methods, so passing
 * false does not hide a reward already on show. SetWidgets must come before the other calls.
 */
#include "game/quests/DailyQuestUIController.h"

#include <algorithm>

#include "game/quests/QuestsController.h"
#include "game/rewards/BoxAnimation.h"
#include "game/ui/AudioController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kNoticeSeconds = 2;
}

void DailyQuestUIController::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("DailyQuestUIController",
                         {{"questsController", widgets.questsController},
                          {"audioController", widgets.audioController},
                          {"dailyQuestCounter", widgets.dailyQuestCounter},
                          {"dailyQuestCounterText", widgets.dailyQuestCounterText},
                          {"dailyQuestNotification", widgets.dailyQuestNotification},
                          {"iconImage", widgets.iconImage},
                          {"dailtyText", widgets.dailtyText},
                          {"fillAmount", widgets.fillAmount},
                          {"fillCounter", widgets.fillCounter},
                          {"claim", widgets.claim},
                          {"reward", widgets.reward},
                          {"mark", widgets.mark},
                          {"progress0", widgets.progress[0]},
                          {"progress1", widgets.progress[1]},
                          {"progress2", widgets.progress[2]},
                          {"progress3", widgets.progress[3]},
                          {"progressAllDaily5TimesFillAmount", widgets.progressAllDaily5TimesFillAmount},
                          {"5DaysBoxAnim", widgets.fiveDaysBoxAnim}});
    // Widgets carries a string besides its pointers, so it is moved rather than copied.
    _w = std::move(widgets);
}

void DailyQuestUIController::ShowDailyQuests(const std::string& sprite, const std::string& text) {
    _w.iconImage->SetSprite(sprite);
    _w.dailtyText->Owner().GetComponent<Engine::LocalizedText>()->SetParameter("VALUE", text);
    _w.dailyQuestNotification->SetActive(true);
    _w.audioController->PlayAudioClip(AudioClipTypes::Quest);
    Engine::GameObject* notice = _w.dailyQuestNotification;
    // The final true runs the delay on real time, so the notice also leaves while the game clock
    // stands still.
    _hideNotice = GetScene().GetTweens().DelayedCall(
        kNoticeSeconds, [notice] { notice->SetActive(false); }, true);
}

void DailyQuestUIController::SetCompletedDailyQuestsCount(int count) {
    _w.dailyQuestCounter->SetActive(count > 0);
    _w.dailyQuestCounterText->SetText(std::to_string(count));
    _dailyQuests = count;
    _w.questsController->SetDailyCount(count);
}

// The fixed 3 in the text and the division must match DailyQuestController's kSlots; a count of 2
// gives "2/3" and a bar of two thirds.
void DailyQuestUIController::SetAllDailyProgress(int count, bool showReward) {
    _w.fillCounter->SetText(std::to_string(count) + "/3");
    _w.fillAmount->SetFill(static_cast<float>(count) / 3.0f);
    if (showReward) {
        _w.claim->SetActive(true);
        _w.reward->SetActive(true);
        _w.mark->SetActive(false);
    }
}

// Hides the button and the reward and shows the done mark. It is also used at start to restore a
// reward that was already claimed.
void DailyQuestUIController::ClaimAllDailyQuests() {
    _w.claim->SetActive(false);
    _w.reward->SetActive(false);
    _w.mark->SetActive(true);
}

// Closes the box and returns the day panels and the bar to zero. The box needs its own call, since
// a showReward of false leaves it as it is.
void DailyQuestUIController::ClaimAll5DailyQuests() {
    _w.fiveDaysBoxAnim->ActiveBox(false);
    SetAllDailyQuests5Times(0, false);
}

void DailyQuestUIController::SetAllDailyQuests5Times(int count, bool showReward) {
    for (size_t i = 0; i < kDays; ++i) {
        // An empty sprite name is the plain day panel.
        _w.progress[i]->SetSprite(static_cast<int>(i) < count ? _w.dayCompletedSprite : std::string());
    }
    // The bar spans the four gaps between five days, so the first day adds nothing: 1 gives 0, 3
    // gives 0.5 and 5 gives 1. The test also keeps a count of 0 from giving a negative fill.
    _w.progressAllDaily5TimesFillAmount->SetFill(count > 1 ? static_cast<float>(count - 1) * 0.25f : 0.0f);
    if (showReward) {
        _w.fiveDaysBoxAnim->ActiveBox(true);
    }
}

} // namespace Game
