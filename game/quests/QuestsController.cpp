/*
 * Adds the daily and achievement counts into one mark and switches between the two quest panels.
 * Each count arrives through its own setter and is kept, so either side can report alone and in
 * any order. SetWidgets must come before the setters, because every refresh writes to the mark's
 * widgets.
 */
#include "game/quests/QuestsController.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
const Engine::Color kActiveTab{0.3f, 0.55f, 0.95f, 1};
const Engine::Color kNotActiveTab{0.18f, 0.2f, 0.26f, 1};
} // namespace

void QuestsController::SetWidgets(Widgets widgets) {
    Engine::RequireLinks("QuestsController", {{"questMark", widgets.questMark},
                                              {"questMrakText", widgets.questMrakText},
                                              {"dailyQuestPanel", widgets.dailyQuestPanel},
                                              {"achievePanel", widgets.achievePanel},
                                              {"dailyButtonImage", widgets.daily.buttonImage},
                                              {"dailyFocus", widgets.daily.focus},
                                              {"dailyText", widgets.daily.text},
                                              {"achiveButtonImage", widgets.achive.buttonImage},
                                              {"achiveFocus", widgets.achive.focus},
                                              {"achieveText", widgets.achive.text}});
    _w = widgets;
    // Refreshes at once, so the mark matches the counts held before either side reports.
    SetAllQuestMarks();
}

void QuestsController::SetDailyCount(int count) {
    _dailyQuests = count;
    SetAllQuestMarks();
}

void QuestsController::SetAchievementCount(int count) {
    _achievementQuests = count;
    SetAllQuestMarks();
}

// The sum is built anew from both counts: 2 daily and 1 achievement show "3". A sum of 0 hides the
// mark.
void QuestsController::SetAllQuestMarks() {
    _allQueast = _dailyQuests + _achievementQuests;
    _w.questMark->SetActive(_allQueast > 0);
    _w.questMrakText->SetText(std::to_string(_allQueast));
}

// Sets both panels and both tabs on each call, so no earlier choice has to be remembered and
// repeating a call changes nothing.
void QuestsController::ChangeQuestPanel(bool isDaily) {
    _w.dailyQuestPanel->SetActive(isDaily);
    _w.achievePanel->SetActive(!isDaily);
    ActiveButton(_w.daily, isDaily);
    ActiveButton(_w.achive, !isDaily);
}

void QuestsController::ActiveButton(const Tab& tab, bool active) {
    tab.buttonImage->SetColor(active ? kActiveTab : kNotActiveTab);
    tab.focus->SetActive(active);
    tab.text->SetColor(active ? _activeColor : _notActiveColor);
}

} // namespace Game
