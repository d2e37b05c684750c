#include "game/battle/ChapterController.h"

#include <algorithm>

#include "game/battle/EnvironmentManager.h"
#include "game/battle/WaveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/ChapterUIController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/SaturatingMath.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// Every chapter reward brings this much gasoline besides its coins.
constexpr int kChapterRewardGasoline = 2;
// The cover while the scenery changes under the menu, in seconds.
constexpr float kChangeChapterLoading = 0.5f;
// The first two boxes of a chapter hold a silver key, the third a gold one.
constexpr int kGoldKeyBox = 2;
constexpr size_t kBoxes = ChapterData::kLevelRewardsPerChapter;
} // namespace

void ChapterController::SetChapterData(ChapterData data) {
    // The loader checks the designer's tables; these are the ones the rules index without a check.
    const size_t count = data.needLevelsForNewChapter.size();
    if (count == 0 || data.chapterNamesLoc.size() != count || data.chapterCoinsReward.size() != count ||
        data.coinsForSkip.size() != count || data.capsForSkip.size() != count ||
        data.completeLevelsForReward.size() != count * kBoxes) {
        throw Engine::WiringError("ChapterController: the chapter tables are empty or of different lengths");
    }
    _needLevelsForNewChapter = std::move(data.needLevelsForNewChapter);
    _chapterNamesLoc = std::move(data.chapterNamesLoc);
    _chapterCoinsReward = std::move(data.chapterCoinsReward);
    _coinsForSkip = std::move(data.coinsForSkip);
    _capsForSkip = std::move(data.capsForSkip);
    _completeLevelsForReward = std::move(data.completeLevelsForReward);
}

void ChapterController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
    _environmentManager = _gameController->EnvironmentManager();
    _uiController = _gameController->UIController();
    _chapterUIController = _uiController->ChapterUIController();
    _moneyController = _gameController->MoneyController();
    _waveController = _gameController->WaveController();
    _gameUI = _gameController->GameUI();
    if (_needLevelsForNewChapter.empty()) {
        throw Engine::WiringError("ChapterController: no chapter tables were set");
    }
    SetLevelRewards();
    // The names and the map's texts follow the language.
    _languageListener = GetPlatform().GetLocalization().AddListener([this] { UpdateChapterLevel(); });
}

void ChapterController::OnDestroy() {
    if (_languageListener != 0) {
        GetPlatform().GetLocalization().RemoveListener(_languageListener);
        _languageListener = 0;
    }
}

int32_t ChapterController::ActiveChapter() const {
    const int32_t chapter = _prefsController->ActiveChapter();
    return chapter < ChapterCount() ? chapter : 0;
}

int32_t ChapterController::LevelsBefore(int32_t chapter) const {
    return chapter > 0 ? _needLevelsForNewChapter[static_cast<size_t>(chapter - 1)] : 0;
}

void ChapterController::SetChapter() {
    Game::PrefsController& prefs = *_prefsController;
    const int32_t stored = prefs.ActiveChapter();
    // The player left the map on a locked chapter (or the profile names one the game does not have). A
    // run left unfinished in a chapter it passed into keeps it: it resumes there, and would pass into it a
    // second time from the first chapter.
    const bool locked = prefs.AvailableChapter() < stored && prefs.IsRunCompleted();
    if (locked || stored >= ChapterCount()) {
        _environmentManager->SetTower(stored, false);
        prefs.SetActiveChapter(0);
    }
    const int32_t chapter = ActiveChapter();
    _environmentManager->SetEnv(chapter);
    _environmentManager->SetTower(chapter, true);
    _towerShown = true;
    _sceneryBuilt = true;
    ShowActiveChapter();
}

bool ChapterController::CheckNewChapter() {
    // The counter has not risen yet: it is the level just completed.
    const int32_t completed = _waveController->GameWaveIndex();
    const int32_t chapter = ActiveChapter();
    if (_isTheEndOfGame || _needLevelsForNewChapter[static_cast<size_t>(chapter)] - 1 >= completed) {
        return false;
    }
    if (chapter + 1 >= ChapterCount()) {
        _isTheEndOfGame = true;
        _prefsController->SetActiveChapter(chapter);
    } else {
        _prefsController->SetActiveChapter(chapter + 1);
    }
    return true;
}

void ChapterController::TranclateToNewChapter(int index) {
    // `index` counts the finished chapter from 1, which from 0 is the chapter after it.
    _gameUI->ChapterCompleted(index, ChapterName(index - 1));
}

void ChapterController::ActiveNextChapter(int chapterFrom, int chapterTo) {
    _environmentManager->SetTower(chapterFrom, false);
    _environmentManager->SetEnv(chapterTo);
    _environmentManager->SetTower(chapterTo, true);
}

void ChapterController::SetTower(bool isEnable) {
    _towerShown = isEnable;
    _environmentManager->SetTower(ActiveChapter(), isEnable);
}

void ChapterController::CheckUnlockChapter() {
    Game::PrefsController& prefs = *_prefsController;
    const int32_t available = prefs.AvailableChapter();
    // The last chapter opens nothing; its end is paid by the game's end.
    if (available + 1 < ChapterCount() &&
        prefs.MaxLevel() > _needLevelsForNewChapter[static_cast<size_t>(available)] - 1) {
        prefs.SetAvailableChapter(available + 1);
        NewChapterReward(available);
        if (!prefs.HasGasoline()) {
            prefs.SetHasGasoline(true);
            _uiController->ActiveGasoline();
        }
    }
    // A run that went past the chapters unlocked so far (or left during a passage) comes back to the
    // furthest one: the map must not open on a lock the player never chose.
    // At scene start SetChapter, which comes next, opens the first chapter instead.
    const int32_t furthest = std::min(prefs.AvailableChapter(), ChapterCount() - 1);
    if (_sceneryBuilt && ActiveChapter() > furthest) {
        ActiveNextChapter(ActiveChapter(), furthest);
        prefs.SetActiveChapter(furthest);
    }
    UpdateChapterLevel();
}

void ChapterController::NewChapterReward(int chapterIndexKostyl) {
    // The chapter completed is named by the caller: the one just unlocked past, or the last at the end.
    const auto chapter = static_cast<size_t>(std::clamp(chapterIndexKostyl, 0, ChapterCount() - 1));
    const int32_t coins = _chapterCoinsReward[chapter];
    _chapterUIController->ChapterReward(static_cast<int>(chapter) + 1, ChapterName(static_cast<int>(chapter)),
                                        coins, kChapterRewardGasoline);
    _moneyController->SetGasoline(kChapterRewardGasoline);
    _moneyController->SetCoinsInMenu(coins, true);
    _uiController->ActiveChapterReward(true);
}

void ChapterController::UpdateChapterLevel() {
    ShowActiveChapter();
}

void ChapterController::TranslateChapterName() {
    const int32_t chapter = ActiveChapter();
    _chapterUIController->SetChapter(chapter, ChapterName(chapter), _prefsController->MaxLevel());
}

std::string ChapterController::GetCurrentChapterName() const {
    return ChapterName(ActiveChapter());
}

std::string ChapterController::ChapterName(int chapter) const {
    if (chapter < 0 || chapter >= ChapterCount()) {
        return std::to_string(Engine::SaturatingAdd(chapter, 1));
    }
    return GetPlatform().GetLocalization().Get(_chapterNamesLoc[static_cast<size_t>(chapter)]);
}

void ChapterController::ShowActiveChapter() {
    TranslateChapterName();
    const bool available = ActiveChapter() <= _prefsController->AvailableChapter();
    _chapterUIController->CheckChapter(available);
    if (available) {
        SetRewardsInCurrentChapter();
    }
}

void ChapterController::ChangeChapterButton(bool isLeft) {
    // The map is browsed at the menu only; a late click must not swap the scenery under a battle.
    if (_gameController->GameState() != GameState::Menu) {
        return;
    }
    const int32_t from = ActiveChapter();
    const int32_t to = isLeft ? from - 1 : from + 1;
    if (to < 0 || to >= ChapterCount()) {
        return;
    }
    _uiController->ActiveLoading(kChangeChapterLoading);
    _environmentManager->SetTower(from, false);
    _prefsController->SetActiveChapter(to);
    _environmentManager->SetEnv(to);
    _environmentManager->SetTower(to, true);
    ShowActiveChapter();
}

void ChapterController::SetLevelRewards() {
    _levelRewardsState = _prefsController->ReadIntList(PrefsKeys::LevelRewardsStateString);
    _levelRewardsState.resize(_completeLevelsForReward.size(), 0);
    // A best level reached under other thresholds still earns what it reaches now.
    ChangeLevelRewardsState(_prefsController->MaxLevel());
    SetRewardsInCurrentChapter();
}

void ChapterController::SetRewardsInCurrentChapter() {
    _startIndex = static_cast<int32_t>(kBoxes) * ActiveChapter();
    _endIndex = _startIndex + static_cast<int32_t>(kBoxes);
    for (int32_t i = _startIndex; i < _endIndex; ++i) {
        const int32_t state = _levelRewardsState[static_cast<size_t>(i)];
        _chapterUIController->SetRewardInCurrentChapter(
            i - _startIndex, _completeLevelsForReward[static_cast<size_t>(i)], state == 1, state == 2);
    }
}

void ChapterController::ChangeLevelRewardsState(int maxLevel) {
    for (size_t i = 0; i < _completeLevelsForReward.size(); ++i) {
        if (maxLevel < _completeLevelsForReward[i]) {
            break;
        }
        if (_levelRewardsState[i] == 0) {
            _levelRewardsState[i] = 1;
            SaveLevelRewards();
        }
    }
}

void ChapterController::ClaimBoxForLevelReward(int index) {
    if (_gameController->GameState() != GameState::Menu || index < 0 ||
        static_cast<size_t>(index) >= kBoxes || ActiveChapter() > _prefsController->AvailableChapter()) {
        return;
    }
    _startIndex = static_cast<int32_t>(kBoxes) * ActiveChapter();
    const auto entry = static_cast<size_t>(_startIndex + index);
    // A box opens once, and only after its level was reached.
    if (_levelRewardsState[entry] != 1) {
        return;
    }
    _levelRewardsState[entry] = 2;
    // The key and the claimed mark in one write: a crash between them must not pay the box twice.
    GetPlatform().Store().Atomically([this, index] {
        if (index == kGoldKeyBox) {
            _moneyController->GetGoldKeyReward(1);
        } else {
            _moneyController->GetSilverKeyReward(1);
        }
        SaveLevelRewards();
    });
    _chapterUIController->ClaimReward(index);
}

void ChapterController::SaveLevelRewards() const {
    _prefsController->WriteIntList(PrefsKeys::LevelRewardsStateString, _levelRewardsState);
}

void ChapterController::SetSkipPanel(bool needSave) {
    const int32_t furthest = std::min(_prefsController->AvailableChapter(), ChapterCount() - 1);
    if (needSave) {
        // A run that passed into a chapter not yet unlocked at this menu offers at most the furthest one.
        _tempChapterLevel = std::min(ActiveChapter(), furthest);
    }
    const auto chapter = static_cast<size_t>(_tempChapterLevel);
    _chapterUIController->SetSkipPanel(_tempChapterLevel + 1, _coinsForSkip[chapter], _capsForSkip[chapter],
                                       furthest + 1);
}

void ChapterController::IncreaseChapter() {
    if (_tempChapterLevel < std::min(_prefsController->AvailableChapter(), ChapterCount() - 1)) {
        ++_tempChapterLevel;
    }
    SetSkipPanel(false);
}

void ChapterController::DecreaseChapter() {
    if (_tempChapterLevel > 0) {
        --_tempChapterLevel;
    }
    SetSkipPanel(false);
}

void ChapterController::SetEnv() {
    const int32_t chapter = ActiveChapter();
    if (_tempChapterLevel == chapter) {
        return;
    }
    _uiController->ActiveLoading(kChangeChapterLoading);
    ActiveNextChapter(chapter, _tempChapterLevel);
    _prefsController->SetActiveChapter(_tempChapterLevel);
}

void ChapterController::SetStartFromFirstChapter() {
    _tempChapterLevel = 0;
    SetEnv();
}

void ChapterController::SetFastTrevelWave() {
    SetEnv();
    const int32_t chapter = ActiveChapter();
    // A skip starts at the chosen chapter's first level, whichever unlocked chapter it is.
    if (chapter > 0) {
        _waveController->SetIndexes(LevelsBefore(chapter));
    }
    _moneyController->SetCapsInGame(_capsForSkip[static_cast<size_t>(chapter)], MoneyTextAnimation::Simple,
                                    true);
    _moneyController->SetCoinsInGame(_coinsForSkip[static_cast<size_t>(chapter)], MoneyTextAnimation::Simple);
}

} // namespace Game
