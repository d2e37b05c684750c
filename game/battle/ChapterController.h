#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Game {

class EnvironmentManager;
class GameController;
class GameUI;
class PrefsController;

// Chapters and levels: which chapter is played, whether a level ends it, the towers and scenery, the
// chapter-skip offer and the chapter map's level rewards. Chapter data comes from the scene builder.
class ChapterController : public Engine::Component {
public:
    void SetNeedLevelsForNewChapter(std::vector<int32_t> levels) {
        _needLevelsForNewChapter = std::move(levels);
    }
    void SetChapterNames(std::vector<std::string> terms) { _chapterNamesLoc = std::move(terms); }

    // Scene start and the chapter passages.
    void SetChapter();
    bool CheckNewChapter();
    void TranclateToNewChapter(int index);
    void ActiveNextChapter(int chapterFrom, int chapterTo);
    void SetTower(bool isEnable);
    void CheckUnlockChapter();
    void NewChapterReward(int chapterIndexKostyl);
    std::string GetCurrentChapterName() const;
    void ChangeLevelRewardsState(int maxLevel);

    // The chapter-skip offer.
    void SetSkipPanel(bool needSave);
    void SetFastTrevelWave();
    void SetStartFromFirstChapter();

    bool IsTheEndOfGame() const { return _isTheEndOfGame; }
    void SetIsTheEndOfGame(bool value) { _isTheEndOfGame = value; }
    bool TowerShown() const { return _towerShown; }

protected:
    void Start() override;

private:
    std::vector<int32_t> _needLevelsForNewChapter;
    std::vector<std::string> _chapterNamesLoc;
    bool _isTheEndOfGame = false;
    bool _towerShown = true;
    GameController* _gameController = nullptr;
    PrefsController* _prefsController = nullptr;
    EnvironmentManager* _environmentManager = nullptr;
    GameUI* _gameUI = nullptr;
};

} // namespace Game
