#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Game {

class BoxAnimation;

// The chapter map of the menu's battle tab, with the chapter reward panel and the chapter-skip offer. It
// only displays: ChapterController decides which chapter is shown, what is unlocked and earned, and calls
// every operation here. Chapters arrive counted from 0 and are shown from 1.
class ChapterUIController : public Engine::Component {
public:
    static constexpr size_t kBoxes = 3;

    // Everything the scene builder wires.
    struct Widgets {
        // The chapter view.
        Engine::Text* chapterText = nullptr;     // "Chapter N"
        Engine::Text* chapterNameText = nullptr; // the chapter's name
        Engine::Text* maxLevel = nullptr;        // the level number
        Engine::Text* textDescribeForUnlockChapter = nullptr;
        std::array<Engine::Text*, kBoxes> needLevelsForBoxRewards{};
        std::array<Engine::Button*, kBoxes> boxes{};        // claims the box
        std::array<Engine::GameObject*, kBoxes> boxGlows{}; // shown while a box can be claimed
        std::array<Engine::GameObject*, kBoxes> marks{};    // shown once claimed
        std::array<BoxAnimation*, kBoxes> boxAnimations{};  // pulses a box while it can be claimed
        Engine::GameObject* levelText = nullptr;
        Engine::GameObject* chapterLeftArrow = nullptr;
        Engine::GameObject* chapterRightArrow = nullptr;
        Engine::GameObject* startText = nullptr;
        Engine::GameObject* lockIcon = nullptr;
        Engine::GameObject* boxesOnLevel = nullptr;
        Engine::GameObject* describeBox = nullptr;
        Engine::Button* startButton = nullptr;
        // The chapter reward panel.
        Engine::Text* chapterCompletedText = nullptr;
        Engine::Text* chapterCompletedCoinsText = nullptr;
        Engine::Text* chapterCompletedGasolineText = nullptr;
        // The chapter-skip offer.
        Engine::Text* chapterInSkipPanel = nullptr;
        Engine::Text* coinsInSkipPanel = nullptr;
        Engine::Text* capsInSkipPanel = nullptr;
        Engine::GameObject* leftArrowChapter = nullptr;
        Engine::GameObject* rightArrowChapter = nullptr;
        Engine::Text* changeChapterInSkipPanel = nullptr;
        Engine::GameObject* startFromFirstBtn = nullptr;
        Engine::GameObject* skipBtn = nullptr;
    };
    void SetWidgets(const Widgets& widgets);
    const Widgets& GetWidgets() const { return _w; }

    // The chapter view.
    void SetChapter(int chapter, const std::string& chapterName, int level);
    void SetLevel(int level);
    void CheckChapter(bool isChapterAvailable);
    void SetRewardInCurrentChapter(int index, int level, bool active, bool hasMark);
    void ClaimReward(int index);

    // The chapter reward panel and the chapter-skip offer (chapters counted from 1 here).
    void ChapterReward(int chapter, const std::string& chapterName, int coinsCount, int gasolineCount);
    void SetSkipPanel(int currentChapter, int coins, int caps, int maxChapterx);
    void UpdateArrows(int currentChapter, int maxLevel);

private:
    // The map's arrows cover this many chapters.
    static constexpr int kLastChapter = 3;

    std::string Localized(std::string_view term,
                          const std::vector<std::pair<std::string, std::string>>& parameters) const;

    Widgets _w;
};

} // namespace Game
