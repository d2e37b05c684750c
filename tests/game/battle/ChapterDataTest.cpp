/*
 * Checks the chapter table from its text form up to the loading of the whole game's data. A small
 * struct and a builder turn chapters into JSON, so a test can start from a good table and spoil
 * one record. The loader must then either give flat lists in chapter order or stop with a
 * DataError naming file, record and field. The shipped data and a copied data directory with one
 * file replaced cover the path through LoadGameData.
 */
#include "game/battle/ChapterData.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "game/scene/DataReader.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"

namespace Game {
namespace {

// Holds the values the cases vary; the coin and cap amounts are fixed in Table. The rewards are
// kept as raw JSON so that a case can write a list of the wrong length.
struct Chapter {
    std::string name;
    int lastLevel;
    std::string levelRewards; // the JSON array as written
};

// Builds the document by plain joining: the first good chapter becomes a record with
// "lastLevel":30 and "levelRewards":[10,20,30]. Nothing is escaped, so a name must not contain
// quotes or backslashes.
std::string Table(const std::vector<Chapter>& chapters) {
    std::string text = R"({"chapters":[)";
    for (size_t i = 0; i < chapters.size(); ++i) {
        const Chapter& c = chapters[i];
        // A comma goes before each record except the first, which keeps the array valid for one
        // record or many.
        text += (i ? "," : "") + std::string(R"({"name":")") + c.name + R"(","lastLevel":)" +
                std::to_string(c.lastLevel) +
                R"(,"coinsReward":100,"coinsForSkip":10,"capsForSkip":5,"levelRewards":)" + c.levelRewards +
                "}";
    }
    return text + "]}";
}

// The base for the broken cases. Ends rise by 30, and the three rewards of a chapter lie above the
// previous end and at or below its own, so a case that changes one record breaks only the rule it
// is about.
const std::vector<Chapter> kGood = {{"Chapter City", 30, "[10,20,30]"},
                                    {"Chapter Desert", 60, "[40,50,60]"},
                                    {"Chapter Forest", 90, "[70,80,90]"},
                                    {"Chapter Winter", 120, "[100,110,120]"}};

TEST(ChapterData, TheShippedChaptersLoadAsFourWithRisingEnds) {
    const ChapterData data = LoadGameData(DefaultDataDir()).chapters;
    // Fatal on purpose: the loop below indexes this list by chapter and would read past its end if
    // it were short.
    ASSERT_EQ(data.needLevelsForNewChapter.size(), ChapterData::kChapterCount);
    EXPECT_EQ(data.completeLevelsForReward.size(), 3 * ChapterData::kChapterCount);
    EXPECT_EQ(data.chapterNamesLoc.size(), ChapterData::kChapterCount);
    // Each chapter's rewards are earned inside it.
    for (size_t c = 0; c < ChapterData::kChapterCount; ++c) {
        // The first chapter has no predecessor, so its lower bound is 0. For c = 1 the bound is
        // the end of chapter 0 and the rewards are entries 3, 4 and 5 of the flat list. A reward
        // may fall on the chapter's last level but not on the previous one's.
        const int before = c ? data.needLevelsForNewChapter[c - 1] : 0;
        for (size_t i = 3 * c; i < 3 * c + 3; ++i) {
            EXPECT_GT(data.completeLevelsForReward[i], before) << "reward " << i;
            EXPECT_LE(data.completeLevelsForReward[i], data.needLevelsForNewChapter[c]) << "reward " << i;
        }
    }
}

TEST(ChapterData, AGoodTableGivesEveryListInChapterOrder) {
    const ChapterData data = LoadChapterData(DataReader::FromText(Table(kGood), "chapters/chapters.json"));
    EXPECT_EQ(data.needLevelsForNewChapter, (std::vector<int32_t>{30, 60, 90, 120}));
    EXPECT_EQ(data.chapterNamesLoc.back(), "Chapter Winter");
    EXPECT_EQ(data.completeLevelsForReward,
              (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    EXPECT_EQ(data.capsForSkip, (std::vector<int32_t>{5, 5, 5, 5}));
}

TEST(ChapterData, ABrokenTableNamesFileRecordAndField) {
    // Copies the good table and replaces one record, leaving kGood untouched for the next case.
    const auto with = [](size_t index, Chapter chapter) {
        std::vector<Chapter> chapters = kGood;
        chapters[index] = std::move(chapter);
        return chapters;
    };
    // Some rows differ by a single number. Rewards 25, 50, 60 are in order among themselves, but
    // 25 lies inside the first chapter, which ends at 30; 121 is one past the last level of 120. A
    // chapter with an empty name cannot be identified by it, so its record is expected by index.
    const struct {
        const char* what;
        std::vector<Chapter> chapters;
        const char* record;
        const char* field;
    } cases[] = {
        {"three chapters", {kGood[0], kGood[1], kGood[2]}, "(root)", "chapters"},
        {"two level rewards", with(1, {"Chapter Desert", 60, "[40,50]"}), "Chapter Desert", "levelRewards"},
        {"four level rewards", with(2, {"Chapter Forest", 90, "[62,70,80,90]"}), "Chapter Forest",
         "levelRewards"},
        {"rewards out of order", with(1, {"Chapter Desert", 60, "[50,40,60]"}), "Chapter Desert",
         "levelRewards"},
        {"a reward below the previous chapter's", with(1, {"Chapter Desert", 60, "[25,50,60]"}),
         "Chapter Desert", "levelRewards"},
        {"an end not above the previous", with(2, {"Chapter Forest", 60, "[70,80,90]"}), "Chapter Forest",
         "lastLevel"},
        {"an end below the previous", with(1, {"Chapter Desert", 20, "[40,50,60]"}), "Chapter Desert",
         "lastLevel"},
        {"a reward past the last level", with(3, {"Chapter Winter", 120, "[100,110,121]"}), "Chapter Winter",
         "levelRewards"},
        {"an empty name", with(0, {"", 30, "[10,20,30]"}), "chapters[0]", "name"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        try {
            LoadChapterData(DataReader::FromText(Table(test.chapters), "chapters/chapters.json"));
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("chapters/chapters.json"), std::string::npos) << message;
            EXPECT_NE(message.find(test.record), std::string::npos) << message;
            // The quotes matter: the path itself contains the word chapters, so a bare search for
            // that field would succeed on any message that names the file.
            EXPECT_NE(message.find(std::string("'") + test.field + "'"), std::string::npos) << message;
        }
    }
    // The same from a file on disk, as start-up reads it.
    try {
        LoadChapterData(DataReader(HOLDOUT_TEST_FIXTURES, "chapters/chapters_end_not_rising.json"));
        ADD_FAILURE() << "a chapter ending where the previous one ends was accepted";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("chapters_end_not_rising.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Chapter Forest"), std::string::npos) << message;
        EXPECT_NE(message.find("'lastLevel'"), std::string::npos) << message;
    }
    // A negative skip amount is outside its domain.
    std::string negative = Table(kGood);
    // The 15 characters replaced are the key with its quotes, the colon and the digit. Only the
    // first match changes, so the first chapter alone gets -5. If Table wrote this pair
    // differently, find would return npos and replace would throw std::out_of_range.
    negative.replace(negative.find(R"("capsForSkip":5)"), 15, R"("capsForSkip":-5)");
    EXPECT_THROW(LoadChapterData(DataReader::FromText(negative, "chapters/chapters.json")), DataError);
}

TEST(ChapterData, ABrokenChapterFileStopsTheGamesDataFromLoading) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("holdout_chapters_" + std::to_string(::getpid()));
    // Clears anything an earlier process with the same id left behind, so the copy starts from
    // nothing.
    fs::remove_all(dir);
    fs::copy(DefaultDataDir(), dir, fs::copy_options::recursive);
    // The copied data may already hold this file, and copy_file reports an error for an existing
    // target unless overwriting is requested.
    fs::copy_file(fs::path(HOLDOUT_TEST_FIXTURES) / "chapters/chapters_end_not_rising.json",
                  dir / "chapters/chapters.json", fs::copy_options::overwrite_existing);
    try {
        LoadGameData(dir.string());
        ADD_FAILURE() << "the game's data loaded with a broken chapter table";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("chapters/chapters.json"), std::string::npos) << message;
        EXPECT_NE(message.find("'lastLevel'"), std::string::npos) << message;
    }
    // The checks above are non-fatal, so the directory is removed even after one of them has
    // failed.
    fs::remove_all(dir);
}

} // namespace
} // namespace Game
