/*
 * Keeps one quest's count, goal and state flags, and redraws the row when they change.
 * SetContainer binds a quest and clears the state, so it comes before the calls that restore or
 * add progress. A claimed quest is restored by SetCompletedAtStart followed by Claim. The row pays
 * and stores nothing; its owner reads the getters and does both.
 */
#include "game/quests/DailyQuestContainer.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Platform.h"
#include "platform/SaturatingMath.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void DailyQuestContainer::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("DailyQuestContainer", {{"icon", widgets.icon},
                                                 {"describe", widgets.describe},
                                                 {"progressCounter", widgets.progressCounter},
                                                 {"coinsRewardText", widgets.coinsRewardText},
                                                 {"fillAmount", widgets.fillAmount},
                                                 {"coinsGo", widgets.coinsGo},
                                                 {"completeMarkGo", widgets.completeMarkGo},
                                                 {"claim", widgets.claim}});
    _w = widgets;
}

// The row keeps a pointer to the record for later renaming, so the record must outlive the row's
// use of it.
void DailyQuestContainer::SetContainer(const DailtyQuestData& data) {
    _dailtyQuestDataTemp = &data;
    _w.icon->SetSprite(data.Icon());
    _maxCount = data.Count();
    _lockcalCount = 0;
    _isCompleted = false;
    _firstCompleted = false;
    _isClaimed = false;
    UpdateName();
    _w.claim->SetActive(false);
    _w.coinsGo->SetActive(true);
    _w.completeMarkGo->SetActive(false);
    ShowProgress();
}

void DailyQuestContainer::SetDailyProgress(int cont, bool needToEqualize) {
    _firstCompleted = false;
    // With needToEqualize the new value replaces the count, otherwise it is added. At 12 of 25,
    // adding 20 gives 32, which is cut to 25 and completes the quest.
    _lockcalCount = needToEqualize ? cont : Engine::SaturatingAdd(_lockcalCount, cont);
    if (_lockcalCount >= _maxCount) {
        _lockcalCount = _maxCount;
        _isCompleted = true;
        // True just after a call that reaches the goal. A further call at the goal would raise it
        // again, so callers check IsCompleted first.
        _firstCompleted = true;
        _w.claim->SetActive(!_isClaimed);
    }
    _lockcalCount = std::max(_lockcalCount, 0);
    ShowProgress();
}

void DailyQuestContainer::Claim() {
    _w.claim->SetActive(false);
    _w.coinsGo->SetActive(false);
    _w.completeMarkGo->SetActive(true);
    _isClaimed = true;
}

// Leaves FirstCompleted false and the claim button untouched, so a restored quest does not count
// as newly finished.
void DailyQuestContainer::SetCompletedAtStart() {
    _lockcalCount = _maxCount;
    _isCompleted = true;
    ShowProgress();
}

void DailyQuestContainer::UpdateName() {
    if (_dailtyQuestDataTemp != nullptr && GetPlatform().HasLocalization()) { // no record before SetContainer
        _w.describe->Owner().GetComponent<Engine::LocalizedText>()->SetParameter(
            "VALUE", _dailtyQuestDataTemp->QuestName(GetPlatform().GetLocalization()));
    }
}

void DailyQuestContainer::SetCoinsReward(int coins) {
    _w.coinsRewardText->SetText(std::to_string(coins));
}

void DailyQuestContainer::ShowProgress() {
    _w.progressCounter->SetText(std::to_string(_lockcalCount) + "/" + std::to_string(_maxCount));
    // Both sides are cast before dividing: 12 of 25 fills 0.48, where whole numbers would give 0.
    _w.fillAmount->SetFill(static_cast<float>(_lockcalCount) / static_cast<float>(_maxCount));
}

} // namespace Game
