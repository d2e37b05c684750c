#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class DataReader;

// The chapters of the game (chapters/chapters.json), one entry per chapter in each list: its last level,
// its name as a localization term, the coins for completing it, the coins and caps a run skipping to it
// starts with, and its three level rewards (entries 3c to 3c + 2, the best levels that earn them).
struct ChapterData {
    // The chapter map, the towers and the sceneries are made for this many chapters.
    static constexpr size_t kChapterCount = 4;
    static constexpr size_t kLevelRewardsPerChapter = 3;

    std::vector<int32_t> needLevelsForNewChapter;
    std::vector<std::string> chapterNamesLoc;
    std::vector<int32_t> chapterCoinsReward;
    std::vector<int32_t> coinsForSkip;
    std::vector<int32_t> capsForSkip;
    std::vector<int32_t> completeLevelsForReward;
};

// Validates as it reads and throws DataError naming file, record and field.
ChapterData LoadChapterData(const DataReader& file);

} // namespace Game
