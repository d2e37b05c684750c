#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/ChapterData.h"
#include "platform/Component.h"

namespace Game {

class ChapterUIController;
class EnvironmentManager;
class GameController;
class GameUI;
class MoneyController;
class PrefsController;
class UIController;
class WaveController;

// Chapters and levels: which chapter is played, whether a completed level ends it, the passage's banner
// and scenery, the unlock of the next chapter with its reward at the menu, the browsing of the chapter
// map, its level rewards and the chapter-skip offer. The game controller calls it at scene start, at
// every wave, at the menu and from the offer's starts; the map's buttons call it. Chapters are counted
// from 0 here and in the profile.
class ChapterController : public Engine::Component {
public:
    // The chapter tables, from the scene builder.
    void SetChapterData(ChapterData data);
    int32_t ChapterCount() const { return static_cast<int32_t>(_needLevelsForNewChapter.size()); }

    // Scene start and the chapter passages.
    void SetChapter();
    bool CheckNewChapter();
    void TranclateToNewChapter(int index);
    void ActiveNextChapter(int chapterFrom, int chapterTo);
    void SetTower(bool isEnable);

    // The menu: the unlock with its reward, the map's refresh and arrows.
    void CheckUnlockChapter();
    void NewChapterReward(int chapterIndexKostyl);
    void UpdateChapterLevel();
    void TranslateChapterName();
    std::string GetCurrentChapterName() const;
    std::string ChapterName(int chapter) const;
    void ChangeChapterButton(bool isLeft);

    // The level rewards of the chapter map.
    void SetLevelRewards();
    void SetRewardsInCurrentChapter();
    void ChangeLevelRewardsState(int maxLevel);
    void ClaimBoxForLevelReward(int index);
    const std::vector<int32_t>& LevelRewardsState() const { return _levelRewardsState; }

    // The chapter-skip offer and the starts from it.
    void SetSkipPanel(bool needSave);
    void IncreaseChapter();
    void DecreaseChapter();
    int32_t TempChapterLevel() const { return _tempChapterLevel; }
    void SetFastTrevelWave();
    void SetStartFromFirstChapter();
    void SetEnv();

    bool IsTheEndOfGame() const { return _isTheEndOfGame; }
    void SetIsTheEndOfGame(bool value) { _isTheEndOfGame = value; }
    bool TowerShown() const { return _towerShown; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The active chapter as an index into the tables: a profile naming a chapter past the last opens the
    // first, as a locked one does.
    int32_t ActiveChapter() const;
    // The last level of the chapter before `chapter` (0 before the first).
    int32_t LevelsBefore(int32_t chapter) const;
    // The map's view of the active chapter: number, name, level, lock or rewards.
    void ShowActiveChapter();
    void SaveLevelRewards() const;

    std::vector<int32_t> _needLevelsForNewChapter;
    std::vector<std::string> _chapterNamesLoc;
    std::vector<int32_t> _chapterCoinsReward;
    std::vector<int32_t> _coinsForSkip;
    std::vector<int32_t> _capsForSkip;
    std::vector<int32_t> _completeLevelsForReward;
    std::vector<int32_t> _levelRewardsState;
    int32_t _startIndex = 0;
    int32_t _endIndex = 0;
    int32_t _tempChapterLevel = 0;
    bool _isTheEndOfGame = false;
    bool _towerShown = true;
    bool _sceneryBuilt = false; // SetChapter has run
    int _languageListener = 0;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    EnvironmentManager* _environmentManager = nullptr;
    ChapterUIController* _chapterUIController = nullptr;
    MoneyController* _moneyController = nullptr;
    WaveController* _waveController = nullptr;
    GameUI* _gameUI = nullptr;
    UIController* _uiController = nullptr;
};

} // namespace Game
