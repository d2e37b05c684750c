/*
 * Fills the labels and switches the objects of the chapter view, the chapter reward panel and the
 * skip offer. The widgets in _w are the one thing the methods share: SetWidgets has to run first,
 * since the others use the pointers without testing them. No chapter or level is remembered, so
 * each call must bring the values it shows. Texts with a localized term go through Localized,
 * while names and plain numbers are written directly.
 */
#include "game/ui/ChapterUIController.h"

#include "game/rewards/BoxAnimation.h"

#include <string>

#include "game/economy/Abbreviate.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

void Show(Engine::GameObject* object, bool isActive) {
    object->SetActive(isActive);
}

} // namespace

// Returns a finished string in which the parameters are already filled in. A label set from it is
// not rewritten here when the language changes, until the method that fills it is called again.
std::string
ChapterUIController::Localized(std::string_view term,
                               const std::vector<std::pair<std::string, std::string>>& parameters) const {
    return GetPlatform().GetLocalization().Get(term, parameters);
}

// Throws Engine::WiringError on a missing link, before _w is touched. The box arrays are listed
// slot by slot so that the error can name the slot; a larger kBoxes needs new entries here, or the
// added slots go unchecked.
void ChapterUIController::SetWidgets(const Widgets& w) {
    Engine::RequireLinks("ChapterUIController",
                         {
                             {"chapterText", w.chapterText},
                             {"chapterNameText", w.chapterNameText},
                             {"maxLevel", w.maxLevel},
                             {"textDescribeForUnlockChapter", w.textDescribeForUnlockChapter},
                             {"needLevelsForBoxRewards[0]", w.needLevelsForBoxRewards[0]},
                             {"needLevelsForBoxRewards[1]", w.needLevelsForBoxRewards[1]},
                             {"needLevelsForBoxRewards[2]", w.needLevelsForBoxRewards[2]},
                             {"boxes[0]", w.boxes[0]},
                             {"boxes[1]", w.boxes[1]},
                             {"boxes[2]", w.boxes[2]},
                             {"boxGlows[0]", w.boxGlows[0]},
                             {"boxGlows[1]", w.boxGlows[1]},
                             {"boxGlows[2]", w.boxGlows[2]},
                             {"marks[0]", w.marks[0]},
                             {"marks[1]", w.marks[1]},
                             {"marks[2]", w.marks[2]},
                             {"boxAnimations[0]", w.boxAnimations[0]},
                             {"boxAnimations[1]", w.boxAnimations[1]},
                             {"boxAnimations[2]", w.boxAnimations[2]},
                             {"levelText", w.levelText},
                             {"chapterLeftArrow", w.chapterLeftArrow},
                             {"chapterRightArrow", w.chapterRightArrow},
                             {"startText", w.startText},
                             {"lockIcon", w.lockIcon},
                             {"boxesOnLevel", w.boxesOnLevel},
                             {"describeBox", w.describeBox},
                             {"startButton", w.startButton},
                             {"chapterCompletedText", w.chapterCompletedText},
                             {"chapterCompletedCoinsText", w.chapterCompletedCoinsText},
                             {"chapterCompletedGasolineText", w.chapterCompletedGasolineText},
                             {"chapterInSkipPanel", w.chapterInSkipPanel},
                             {"coinsInSkipPanel", w.coinsInSkipPanel},
                             {"capsInSkipPanel", w.capsInSkipPanel},
                             {"leftArrowChapter", w.leftArrowChapter},
                             {"rightArrowChapter", w.rightArrowChapter},
                             {"changeChapterInSkipPanel", w.changeChapterInSkipPanel},
                             {"startFromFirstBtn", w.startFromFirstBtn},
                             {"skipBtn", w.skipBtn},
                         });
    _w = w;
}

// Both chapter and level count from 0. With chapter 2 and level 4 the heading gets 3, the level
// label shows 5 and the lock text names chapter 2. Whether the chapter is open is not decided
// here: CheckChapter switches between the open and the locked look.
void ChapterUIController::SetChapter(int chapter, const std::string& chapterName, int level) {
    _w.chapterText->SetText(Localized("Chapter Number", {{"CHAPTER_VALUE", std::to_string(chapter + 1)}}));
    SetLevel(level);
    _w.chapterNameText->SetText(chapterName);
    // The lock names the chapter before it, which counted from 1 is this one's index.
    _w.textDescribeForUnlockChapter->SetText(
        Localized("Unlock Chapter Describe", {{"CHAPTER", std::to_string(chapter)}}));
    Show(_w.chapterLeftArrow, chapter != 0);
    // kLastChapter is compared with the index counted from 0, so the right arrow shows for
    // chapters 0 to 2 and is hidden from 3 on.
    Show(_w.chapterRightArrow, chapter < kLastChapter);
}

void ChapterUIController::SetLevel(int level) {
    _w.maxLevel->SetText(std::to_string(level + 1));
}

// Swaps two sets of objects that must not be seen together: boxes, start text and level text for
// an open chapter, lock icon and description for a locked one. The start button's own object is
// not hidden, so it has to be made unresponsive as well.
void ChapterUIController::CheckChapter(bool isChapterAvailable) {
    Show(_w.boxesOnLevel, isChapterAvailable);
    Show(_w.startText, isChapterAvailable);
    Show(_w.levelText, isChapterAvailable);
    Show(_w.lockIcon, !isChapterAvailable);
    Show(_w.describeBox, !isChapterAvailable);
    _w.startButton->SetInteractable(isChapterAvailable);
}

// Unlike SetLevel, this prints level as given, without adding 1. The flags are independent: a box
// not yet earned has both false, one ready to claim has active, and one already claimed has
// hasMark.
void ChapterUIController::SetRewardInCurrentChapter(int index, int level, bool active, bool hasMark) {
    // An index outside 0 to 2 is ignored, so the arrays are not read past their ends.
    if (index < 0 || static_cast<size_t>(index) >= kBoxes) {
        return;
    }
    const auto i = static_cast<size_t>(index);
    _w.needLevelsForBoxRewards[i]->SetText(
        Localized("Level Reward Need", {{"LEVEL", std::to_string(level)}}));
    // Only an earned box that is still closed answers a tap, glows and pulses.
    _w.boxAnimations[i]->ActiveBox(active);
    Show(_w.marks[i], hasMark);
}

// Leaves the box as SetRewardInCurrentChapter would with active false and hasMark true, but keeps
// its level text.
void ChapterUIController::ClaimReward(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kBoxes) {
        return;
    }
    const auto i = static_cast<size_t>(index);
    _w.boxAnimations[i]->ActiveBox(false);
    Show(_w.marks[i], true);
}

// Here chapter already counts from 1 and is printed unchanged. The amounts are written in full,
// not abbreviated as in the skip offer. Showing the panel is left to the caller.
void ChapterUIController::ChapterReward(int chapter, const std::string& chapterName, int coinsCount,
                                        int gasolineCount) {
    _w.chapterCompletedText->SetText(Localized(
        "Chapter Reward Text", {{"VALUE", std::to_string(chapter)}, {"CHAPTER_NAME", chapterName}}));
    _w.chapterCompletedCoinsText->SetText(std::to_string(coinsCount));
    _w.chapterCompletedGasolineText->SetText(std::to_string(gasolineCount));
}

void ChapterUIController::SetSkipPanel(int currentChapter, int coins, int caps, int maxChapterx) {
    _w.chapterInSkipPanel->SetText(
        Localized("Skip To Chapter", {{"CHAPTER_VALUE", std::to_string(currentChapter)}}));
    // Composed in two steps: the short number and its localized word are joined first, then passed
    // as one VALUE into the surrounding phrase.
    const auto amount = [this](int value, std::string_view word) {
        const std::string text =
            Abbreviate::AbbreviateNumber(value, false) + " " + GetPlatform().GetLocalization().Get(word);
        return Localized("Skip Amount", {{"VALUE", text}});
    };
    _w.coinsInSkipPanel->SetText(amount(coins, "Coins Word"));
    _w.capsInSkipPanel->SetText(amount(caps, "Caps Word"));
    UpdateArrows(currentChapter, maxChapterx);
}

// Refreshes the chapter heading, arrows and buttons, but not the target chapter or the coin and
// cap amounts, which SetSkipPanel writes. Despite its name, maxLevel is a chapter number. With 3
// as the maximum, chapter 1 shows the right arrow and the start-from-first button, chapter 2 both
// arrows and the skip button, and chapter 3 the left arrow and the skip button.
void ChapterUIController::UpdateArrows(int currentChapter, int maxLevel) {
    _w.changeChapterInSkipPanel->SetText(
        Localized("Chapter Number", {{"CHAPTER_VALUE", std::to_string(currentChapter)}}));
    const bool first = currentChapter == 1;
    Show(_w.leftArrowChapter, !first);
    // Past the furthest chapter unlocked there is nothing to choose.
    Show(_w.rightArrowChapter, currentChapter < maxLevel);
    Show(_w.startFromFirstBtn, first);
    Show(_w.skipBtn, !first);
}

} // namespace Game
