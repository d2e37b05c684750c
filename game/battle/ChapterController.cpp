#include "game/battle/ChapterController.h"

#include "game/battle/EnvironmentManager.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/GameUI.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/SaturatingMath.h"

namespace Game {

void ChapterController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _environmentManager = _gameController->EnvironmentManager();
    _gameUI = _gameController->GameUI();
}

void ChapterController::SetChapter() {
    _environmentManager->SetEnv(_prefsController->ActiveChapter());
    _environmentManager->SetTower(_prefsController->ActiveChapter(), true);
}

// Chapter ends are decided once the chapters' levels are laid out; until then a run stays in its chapter.
bool ChapterController::CheckNewChapter() {
    return false;
}

void ChapterController::TranclateToNewChapter(int index) {
    _gameUI->ChapterCompleted(index, GetCurrentChapterName());
}

void ChapterController::ActiveNextChapter(int chapterFrom, int chapterTo) {
    _environmentManager->SetTower(chapterFrom, false);
    _environmentManager->SetEnv(chapterTo);
    _environmentManager->SetTower(chapterTo, true);
}

void ChapterController::SetTower(bool isEnable) {
    _towerShown = isEnable;
    _environmentManager->SetTower(_prefsController->ActiveChapter(), isEnable);
}

void ChapterController::CheckUnlockChapter() {}

void ChapterController::NewChapterReward(int /*chapterIndexKostyl*/) {}

std::string ChapterController::GetCurrentChapterName() const {
    const int chapter = _prefsController->ActiveChapter();
    if (chapter < 0 || static_cast<size_t>(chapter) >= _chapterNamesLoc.size()) {
        return std::to_string(Engine::SaturatingAdd(chapter, 1));
    }
    return GetPlatform().GetLocalization().Get(_chapterNamesLoc[static_cast<size_t>(chapter)]);
}

void ChapterController::ChangeLevelRewardsState(int /*maxLevel*/) {}

void ChapterController::SetSkipPanel(bool /*needSave*/) {}

void ChapterController::SetFastTrevelWave() {}

void ChapterController::SetStartFromFirstChapter() {
    _prefsController->SetActiveChapter(0);
}

} // namespace Game
