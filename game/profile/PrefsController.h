#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/DateTime.h"

namespace Engine {
class KeyValueStore;
}

namespace Game {

// The stored keys, spelled as the profile has always spelled them; each equals its property's name
// except "FreeLoot".
namespace PrefsKeys {
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Bullets = "Bullets";
inline constexpr std::string_view Gasoline = "Gasoline";
inline constexpr std::string_view SilverKey = "SilverKey";
inline constexpr std::string_view GoldKey = "GoldKey";
inline constexpr std::string_view PinkKey = "PinkKey";
inline constexpr std::string_view ActiveChapter = "ActiveChapter";
inline constexpr std::string_view AvailableChapter = "AvailableChapter";
inline constexpr std::string_view MaxLevel = "MaxLevel";
inline constexpr std::string_view HasGasoline = "HasGasoline";
inline constexpr std::string_view LevelRewardsStateString = "LevelRewardsStateString";
inline constexpr std::string_view ImproveAttackIndex = "ImproveAttackIndex";
inline constexpr std::string_view ImproveDeffenceIndex = "ImproveDeffenceIndex";
inline constexpr std::string_view ImproveProfitIndex = "ImproveProfitIndex";
inline constexpr std::string_view AttackImprovesCountersString = "AttackImprovesCountersString";
inline constexpr std::string_view DefenceImprovesCountersString = "DefenceImprovesCountersString";
inline constexpr std::string_view ProfitImprovesCountersString = "ProfitImprovesCountersString";
inline constexpr std::string_view IsRunCompleted = "IsRunCompleted";
inline constexpr std::string_view GameDifficulty = "GameDifficulty";
inline constexpr std::string_view CoinsInGame = "CoinsInGame";
inline constexpr std::string_view CapsInGame = "CapsInGame";
inline constexpr std::string_view LastLevelIndex = "LastLevelIndex";
inline constexpr std::string_view IsGameRevived = "IsGameRevived";
inline constexpr std::string_view CurrentHealth = "CurrentHealth";
inline constexpr std::string_view InGameAttackImprovesCountersString = "InGameAttackImprovesCountersString";
inline constexpr std::string_view InGameDefenceImprovesCountersString = "InGameDefenceImprovesCountersString";
inline constexpr std::string_view InGameProfitImprovesCountersString = "InGameProfitImprovesCountersString";
inline constexpr std::string_view CardLevelString = "CardLevelString";
inline constexpr std::string_view CurrentCardsCountInLevelString = "CurrentCardsCountInLevelString";
inline constexpr std::string_view CellStatesForActiveCardsString = "CellStatesForActiveCardsString";
inline constexpr std::string_view ActiveCardsTypeString = "ActiveCardsTypeString";
inline constexpr std::string_view SilverBoxBoughtCount = "SilverBoxBoughtCount";
inline constexpr std::string_view GoldBoxBoughtCount = "GoldBoxBoughtCount";
inline constexpr std::string_view EpicBoxBoughtCount = "EpicBoxBoughtCount";
inline constexpr std::string_view GasolineVideoCount = "GasolineVideoCount";
inline constexpr std::string_view TimeForGasoline = "TimeForGasoline";
inline constexpr std::string_view LootSearchingAvailableIndex = "LootSearchingAvailableIndex";
inline constexpr std::string_view FreeLootTimer = "FreeLoot";
inline constexpr std::string_view DailyQuestsIndexesString = "DailyQuestsIndexesString";
inline constexpr std::string_view DailyQuestsItemContString = "DailyQuestsItemContString";
inline constexpr std::string_view ForAllDailyQuestsCompletedCount = "ForAllDailyQuestsCompletedCount";
inline constexpr std::string_view IsAllDailyQuestReward = "IsAllDailyQuestReward";
inline constexpr std::string_view All5DailyQuestsCompletedCount = "All5DailyQuestsCompletedCount";
inline constexpr std::string_view IsAll5DailyQuestsCompleted = "IsAll5DailyQuestsCompleted";
inline constexpr std::string_view PrevDay = "PrevDay";
inline constexpr std::string_view UnlockedAchivesString = "UnlockedAchivesString";
inline constexpr std::string_view AchivesProgressCountString = "AchivesProgressCountString";
inline constexpr std::string_view IsMusicOn = "IsMusicOn";
inline constexpr std::string_view IsSoundOn = "IsSoundOn";
inline constexpr std::string_view IsVibrationOn = "IsVibrationOn";
inline constexpr std::string_view IsBloodOn = "IsBloodOn";
inline constexpr std::string_view IsIncomeOn = "IsIncomeOn";
inline constexpr std::string_view IsHitsOn = "IsHitsOn";
inline constexpr std::string_view IsTutorialInGameActive = "IsTutorialInGameActive";
inline constexpr std::string_view IsTutorialInMenuActive = "IsTutorialInMenuActive";
inline constexpr std::string_view CanRateUS = "CanRateUS";
inline constexpr std::string_view GameAttempt = "GameAttempt";
inline constexpr std::string_view AttemptsString = "AttemptsString";
inline constexpr std::string_view MaxLevelsAnalyticsString = "MaxLevelsAnalyticsString";
} // namespace PrefsKeys

namespace PrefsDefaults {
inline constexpr std::string_view LevelRewardsStateString = "[0,0,0,0,0,0,0,0,0]";
inline constexpr std::string_view AttackImprovesCountersString = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
inline constexpr std::string_view DefenceImprovesCountersString = "[0, 0, 0, 0, 0, 0]";
inline constexpr std::string_view ProfitImprovesCountersString = "[0, 0, 0, 0]";
inline constexpr std::string_view CurrentHealth = "0";
inline constexpr std::string_view InGameAttackImprovesCountersString = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
inline constexpr std::string_view InGameDefenceImprovesCountersString = "[0, 0, 0, 0, 0, 0]";
inline constexpr std::string_view InGameProfitImprovesCountersString = "[0, 0, 0, 0]";
inline constexpr std::string_view CardLevelString =
    "{\"Attack\":-1,\"Health\":-1,\"AttackSpeed\":-1,\"AttackRange\":-1,\"Regeneration\":-1,\"Caps\":-1,"
    "\"CriticalAttackChance\":-1,\"SlowDown\":-1,\"Paralysis\":-1,\"EnemiesMoveBack\":-1,\"ChanceToRevive\":-"
    "1,\"InstantKill\":-1}";
inline constexpr std::string_view CurrentCardsCountInLevelString =
    "{\"Attack\":0,\"Health\":0,\"AttackSpeed\":0,\"AttackRange\":0,\"Regeneration\":0,\"Caps\":0,"
    "\"CriticalAttackChance\":0,\"SlowDown\":0,\"Paralysis\":0,\"EnemiesMoveBack\":0,\"ChanceToRevive\":0,"
    "\"InstantKill\":0}";
inline constexpr std::string_view CellStatesForActiveCardsString = "[0,1,2,2,2]";
inline constexpr std::string_view ActiveCardsTypeString = "[12,12,12,12,12]";
inline constexpr std::string_view TimeForGasoline = "0";
inline constexpr std::string_view FreeLootTimer = "0";
inline constexpr std::string_view DailyQuestsIndexesString = "[-1,-1,-1]";
inline constexpr std::string_view DailyQuestsItemContString = "[0,0,0]";
inline constexpr std::string_view UnlockedAchivesString = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
inline constexpr std::string_view AchivesProgressCountString = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
inline constexpr std::string_view AttemptsString = "[0, 0, 0, 0, 0]";
inline constexpr std::string_view MaxLevelsAnalyticsString = "[0, 0, 0, 0, 0]";
} // namespace PrefsDefaults

// A card map of the profile: cards with their values, in the order they were read.
using CardMap = std::vector<std::pair<CardsType, int32_t>>;

// The player's profile: one property per persisted key over the platform's key-value store. Nothing is
// cached, so every read sees the last write. Flags store 1 and 0 and read true only for 1. Every number is
// read within its key's domain (amounts and counts at least 0, levels and chapters bounded, difficulty 1
// to 5, flags 0 or 1, lists of bounded length and entries): a value outside is brought to the nearer
// bound, a key holding another kind gives its default, each with one error line naming the key and the
// value used. Lists, card maps, dates and decimals are text; the typed readers below decode them, and on
// text that is not what the key holds they log one error naming the key and give the key's default; a card
// map loses only its bad members. Stored values are left alone until the game writes the key again.
// Every game-scene component takes it from the game controller.
class PrefsController : public Engine::Component {
public:
    // Currencies.
    int32_t Coins() const;
    void SetCoins(int32_t value) const;
    int32_t Bullets() const;
    void SetBullets(int32_t value) const;
    int32_t Gasoline() const;
    void SetGasoline(int32_t value) const;
    int32_t SilverKey() const;
    void SetSilverKey(int32_t value) const;
    int32_t GoldKey() const;
    void SetGoldKey(int32_t value) const;
    int32_t PinkKey() const;
    void SetPinkKey(int32_t value) const;
    // Chapters and levels.
    int32_t ActiveChapter() const;
    void SetActiveChapter(int32_t value) const;
    int32_t AvailableChapter() const;
    void SetAvailableChapter(int32_t value) const;
    int32_t MaxLevel() const;
    void SetMaxLevel(int32_t value) const;
    bool HasGasoline() const;
    void SetHasGasoline(bool value) const;
    std::string LevelRewardsStateString() const;
    void SetLevelRewardsStateString(const std::string& value) const;
    // Permanent upgrades.
    int32_t ImproveAttackIndex() const;
    void SetImproveAttackIndex(int32_t value) const;
    int32_t ImproveDeffenceIndex() const;
    void SetImproveDeffenceIndex(int32_t value) const;
    int32_t ImproveProfitIndex() const;
    void SetImproveProfitIndex(int32_t value) const;
    std::string AttackImprovesCountersString() const;
    void SetAttackImprovesCountersString(const std::string& value) const;
    std::string DefenceImprovesCountersString() const;
    void SetDefenceImprovesCountersString(const std::string& value) const;
    std::string ProfitImprovesCountersString() const;
    void SetProfitImprovesCountersString(const std::string& value) const;
    // The unfinished run.
    bool IsRunCompleted() const;
    void SetIsRunCompleted(bool value) const;
    int32_t GameDifficulty() const;
    void SetGameDifficulty(int32_t value) const;
    int32_t CoinsInGame() const;
    void SetCoinsInGame(int32_t value) const;
    int32_t CapsInGame() const;
    void SetCapsInGame(int32_t value) const;
    int32_t LastLevelIndex() const;
    void SetLastLevelIndex(int32_t value) const;
    bool IsGameRevived() const;
    void SetIsGameRevived(bool value) const;
    std::string CurrentHealth() const;
    void SetCurrentHealth(const std::string& value) const;
    std::string InGameAttackImprovesCountersString() const;
    void SetInGameAttackImprovesCountersString(const std::string& value) const;
    std::string InGameDefenceImprovesCountersString() const;
    void SetInGameDefenceImprovesCountersString(const std::string& value) const;
    std::string InGameProfitImprovesCountersString() const;
    void SetInGameProfitImprovesCountersString(const std::string& value) const;
    // Cards.
    std::string CardLevelString() const;
    void SetCardLevelString(const std::string& value) const;
    std::string CurrentCardsCountInLevelString() const;
    void SetCurrentCardsCountInLevelString(const std::string& value) const;
    std::string CellStatesForActiveCardsString() const;
    void SetCellStatesForActiveCardsString(const std::string& value) const;
    std::string ActiveCardsTypeString() const;
    void SetActiveCardsTypeString(const std::string& value) const;
    // Store, gasoline and free loot.
    int32_t SilverBoxBoughtCount() const;
    void SetSilverBoxBoughtCount(int32_t value) const;
    int32_t GoldBoxBoughtCount() const;
    void SetGoldBoxBoughtCount(int32_t value) const;
    int32_t EpicBoxBoughtCount() const;
    void SetEpicBoxBoughtCount(int32_t value) const;
    int32_t GasolineVideoCount() const;
    void SetGasolineVideoCount(int32_t value) const;
    std::string TimeForGasoline() const;
    void SetTimeForGasoline(const std::string& value) const;
    int32_t LootSearchingAvailableIndex() const;
    void SetLootSearchingAvailableIndex(int32_t value) const;
    std::string FreeLootTimer() const;
    void SetFreeLootTimer(const std::string& value) const;
    // Daily quests and achievements.
    std::string DailyQuestsIndexesString() const;
    void SetDailyQuestsIndexesString(const std::string& value) const;
    std::string DailyQuestsItemContString() const;
    void SetDailyQuestsItemContString(const std::string& value) const;
    int32_t ForAllDailyQuestsCompletedCount() const;
    void SetForAllDailyQuestsCompletedCount(int32_t value) const;
    bool IsAllDailyQuestReward() const;
    void SetIsAllDailyQuestReward(bool value) const;
    int32_t All5DailyQuestsCompletedCount() const;
    void SetAll5DailyQuestsCompletedCount(int32_t value) const;
    bool IsAll5DailyQuestsCompleted() const;
    void SetIsAll5DailyQuestsCompleted(bool value) const;
    std::string PrevDay() const;
    void SetPrevDay(const std::string& value) const;
    std::string UnlockedAchivesString() const;
    void SetUnlockedAchivesString(const std::string& value) const;
    std::string AchivesProgressCountString() const;
    void SetAchivesProgressCountString(const std::string& value) const;
    // Settings, tutorial and rating.
    bool IsMusicOn() const;
    void SetIsMusicOn(bool value) const;
    bool IsSoundOn() const;
    void SetIsSoundOn(bool value) const;
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool value) const;
    bool IsBloodOn() const;
    void SetIsBloodOn(bool value) const;
    bool IsIncomeOn() const;
    void SetIsIncomeOn(bool value) const;
    bool IsHitsOn() const;
    void SetIsHitsOn(bool value) const;
    bool IsTutorialInGameActive() const;
    void SetIsTutorialInGameActive(bool value) const;
    bool IsTutorialInMenuActive() const;
    void SetIsTutorialInMenuActive(bool value) const;
    bool CanRateUS() const;
    void SetCanRateUS(bool value) const;
    // Analytics counters.
    int32_t GameAttempt() const;
    void SetGameAttempt(int32_t value) const;
    std::string AttemptsString() const;
    void SetAttemptsString(const std::string& value) const;
    std::string MaxLevelsAnalyticsString() const;
    void SetMaxLevelsAnalyticsString(const std::string& value) const;

    // Typed access to the text keys.
    std::vector<int32_t> ReadIntList(std::string_view key) const;
    // A list with one entry per kind: a short one (an older build, an edit) is padded with 0 and logged,
    // a long one cut.
    std::vector<int32_t> ReadIntListOfSize(std::string_view key, size_t size) const;
    void WriteIntList(std::string_view key, const std::vector<int32_t>& values) const;
    // A card map; a card its text lacks or has damaged takes its default. Writing skips NONE.
    CardMap ReadCardMap(std::string_view key) const;
    void WriteCardMap(std::string_view key, const CardMap& cards) const;
    // A stored moment; "0" (nothing stored) and text that is not a moment give the key's default, which is
    // no moment except for PrevDay.
    std::optional<Engine::DateTime> ReadDateTime(std::string_view key) const;
    void WriteDateTime(std::string_view key, std::optional<Engine::DateTime> moment) const;
    // The default text of a text key ("" for an unknown key; PrevDay's is the clock's present time).
    std::string DefaultText(std::string_view key) const;

    // The same decoding without a component, for code that runs before the game scene.
    static std::vector<int32_t> DecodeIntList(std::string_view key, const std::string& text,
                                              std::string_view fallback);
    static CardMap DecodeCardMap(std::string_view key, const std::string& text, std::string_view fallback);

private:
    Engine::KeyValueStore& Store() const;
    std::string Now() const;
    // An integer key within [min, max]: absent gives fallback; another kind gives fallback and a value
    // outside gives the nearer bound (or `outside` when given), each with one error line.
    int32_t ReadInt(std::string_view key, int32_t fallback, int32_t min, int32_t max,
                    std::optional<int32_t> outside = std::nullopt) const;
    bool ReadFlag(std::string_view key, bool fallback) const;
    // Logs a bad stored value once while it stays the same.
    void Report(std::string_view key, std::string line) const;

    // The last error line per key, so a value read on every frame or hit is reported once.
    mutable std::map<std::string, std::string, std::less<>> _reported;
    // Flags read on every hit or sound (blood, hits, sound...) kept as read until the store changes;
    // keyed by the key's text, which is always one of PrefsKeys' constants.
    struct CachedFlag {
        const char* key = nullptr;
        uint64_t revision = 0;
        bool fallback = false;
        bool value = false;
    };
    mutable std::array<CachedFlag, 8> _flags{};
    mutable size_t _nextFlag = 0;
};

} // namespace Game
