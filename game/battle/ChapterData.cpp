#include "game/battle/ChapterData.h"

#include <string_view>

#include "game/scene/DataReader.h"

namespace Game {

namespace {
// A level past any run a player could finish; levels are counted in 32 bits by the flow.
constexpr int32_t LastLevel = 1000000;
// A reward or a skip's start amount far above any balance, so sums in the wallet stay in range.
constexpr int32_t LargestAmount = 100000000;
} // namespace

ChapterData LoadChapterData(const DataReader& file) {
    ChapterData data;
    const std::vector<DataReader::Record> chapters = file.Records("chapters");
    if (chapters.size() != ChapterData::kChapterCount) {
        file.Fail("(root)", "chapters",
                  "needs " + std::to_string(ChapterData::kChapterCount) + " chapters, has " +
                      std::to_string(chapters.size()));
    }
    int32_t previousEnd = 0;
    int32_t previousThreshold = 0;
    for (const DataReader::Record& chapter : chapters) {
        std::string name = chapter.String("name");
        if (name.empty()) {
            chapter.Fail("name", "the name term is empty");
        }
        const int32_t lastLevel = chapter.Int("lastLevel", 1, LastLevel);
        // A chapter holds the levels after the previous one's end, so an end at or below it is empty.
        if (lastLevel <= previousEnd) {
            chapter.Fail("lastLevel", "must be above the previous chapter's " + std::to_string(previousEnd));
        }
        previousEnd = lastLevel;
        data.needLevelsForNewChapter.push_back(lastLevel);
        data.chapterNamesLoc.push_back(std::move(name));
        data.chapterCoinsReward.push_back(chapter.Int("coinsReward", 0, LargestAmount));
        data.coinsForSkip.push_back(chapter.Int("coinsForSkip", 0, LargestAmount));
        data.capsForSkip.push_back(chapter.Int("capsForSkip", 0, LargestAmount));
        const std::vector<int32_t> thresholds = chapter.IntArray("levelRewards", 1, LastLevel);
        if (thresholds.size() != ChapterData::kLevelRewardsPerChapter) {
            chapter.Fail("levelRewards", "needs " + std::to_string(ChapterData::kLevelRewardsPerChapter) +
                                             " levels, has " + std::to_string(thresholds.size()));
        }
        for (int32_t threshold : thresholds) {
            // The rewards are marked earned by one walk that stops at the first level not reached.
            if (threshold <= previousThreshold) {
                chapter.Fail("levelRewards", "levels must rise from reward to reward, across chapters too");
            }
            previousThreshold = threshold;
            data.completeLevelsForReward.push_back(threshold);
        }
    }
    // The best level stops at the last chapter's end, so a reward past it could never be earned.
    if (previousThreshold > previousEnd) {
        file.Fail(chapters.back().Name(), "levelRewards",
                  "a reward past the last level " + std::to_string(previousEnd) + " cannot be earned");
    }
    return data;
}

} // namespace Game
