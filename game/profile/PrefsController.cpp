#include "game/profile/PrefsController.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"

namespace Game {

namespace {

enum class TextKind { IntList, CardMap, Decimal, DateTime };

struct TextKey {
    std::string_view key;
    std::string_view fallback;
    TextKind kind;
};

// PrevDay's default is the present time, so it has no fixed text here.
constexpr TextKey kTextKeys[] = {
    {"LevelRewardsStateString", "[0,0,0,0,0,0,0,0,0]", TextKind::IntList},
    {"AttackImprovesCountersString", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", TextKind::IntList},
    {"DefenceImprovesCountersString", "[0, 0, 0, 0, 0, 0]", TextKind::IntList},
    {"ProfitImprovesCountersString", "[0, 0, 0, 0]", TextKind::IntList},
    {"CurrentHealth", "0", TextKind::Decimal},
    {"InGameAttackImprovesCountersString", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", TextKind::IntList},
    {"InGameDefenceImprovesCountersString", "[0, 0, 0, 0, 0, 0]", TextKind::IntList},
    {"InGameProfitImprovesCountersString", "[0, 0, 0, 0]", TextKind::IntList},
    {"CardLevelString",
     "{\"Attack\":-1,\"Health\":-1,\"AttackSpeed\":-1,\"AttackRange\":-1,\"Regeneration\":-1,\"Caps\":-1,"
     "\"CriticalAttackChance\":-1,\"SlowDown\":-1,\"Paralysis\":-1,\"EnemiesMoveBack\":-1,\"ChanceToRevive\":"
     "-1,\"InstantKill\":-1}",
     TextKind::CardMap},
    {"CurrentCardsCountInLevelString",
     "{\"Attack\":0,\"Health\":0,\"AttackSpeed\":0,\"AttackRange\":0,\"Regeneration\":0,\"Caps\":0,"
     "\"CriticalAttackChance\":0,\"SlowDown\":0,\"Paralysis\":0,\"EnemiesMoveBack\":0,\"ChanceToRevive\":0,"
     "\"InstantKill\":0}",
     TextKind::CardMap},
    {"CellStatesForActiveCardsString", "[0,1,2,2,2]", TextKind::IntList},
    {"ActiveCardsTypeString", "[12,12,12,12,12]", TextKind::IntList},
    {"TimeForGasoline", "0", TextKind::DateTime},
    {"FreeLoot", "0", TextKind::DateTime},
    {"DailyQuestsIndexesString", "[-1,-1,-1]", TextKind::IntList},
    {"DailyQuestsItemContString", "[0,0,0]", TextKind::IntList},
    {"PrevDay", "", TextKind::DateTime},
    {"UnlockedAchivesString", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", TextKind::IntList},
    {"AchivesProgressCountString", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", TextKind::IntList},
    {"AttemptsString", "[0, 0, 0, 0, 0]", TextKind::IntList},
    {"MaxLevelsAnalyticsString", "[0, 0, 0, 0, 0]", TextKind::IntList},
};

const TextKey* FindTextKey(std::string_view key) {
    for (const auto& k : kTextKeys) {
        if (k.key == key) {
            return &k;
        }
    }
    return nullptr;
}

std::vector<int32_t> ParseOrEmpty(std::string_view text) {
    auto parsed = Engine::ParseIntArray(text);
    return parsed ? *parsed : std::vector<int32_t>{};
}

std::optional<CardMap> ParseCardMap(std::string_view text) {
    auto members = Engine::ParseIntObject(text);
    if (!members) {
        return std::nullopt;
    }
    CardMap cards;
    for (const auto& [name, value] : *members) {
        CardsType type{};
        if (!TryParse(name, type) || type == CardsType::NONE) {
            return std::nullopt;
        }
        cards.emplace_back(type, value);
    }
    return cards;
}

} // namespace

Engine::KeyValueStore& PrefsController::Store() const {
    return GetPlatform().Store();
}

std::string PrefsController::Now() const {
    return GetPlatform().Clock().Now().ToString();
}

int32_t PrefsController::Coins() const {
    return Store().GetInt(std::string(PrefsKeys::Coins), 0);
}
void PrefsController::SetCoins(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::Coins), value);
}

int32_t PrefsController::Bullets() const {
    return Store().GetInt(std::string(PrefsKeys::Bullets), 0);
}
void PrefsController::SetBullets(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::Bullets), value);
}

int32_t PrefsController::Gasoline() const {
    return Store().GetInt(std::string(PrefsKeys::Gasoline), 0);
}
void PrefsController::SetGasoline(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::Gasoline), value);
}

int32_t PrefsController::SilverKey() const {
    return Store().GetInt(std::string(PrefsKeys::SilverKey), 0);
}
void PrefsController::SetSilverKey(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::SilverKey), value);
}

int32_t PrefsController::GoldKey() const {
    return Store().GetInt(std::string(PrefsKeys::GoldKey), 0);
}
void PrefsController::SetGoldKey(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GoldKey), value);
}

int32_t PrefsController::PinkKey() const {
    return Store().GetInt(std::string(PrefsKeys::PinkKey), 0);
}
void PrefsController::SetPinkKey(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::PinkKey), value);
}

int32_t PrefsController::ActiveChapter() const {
    return Store().GetInt(std::string(PrefsKeys::ActiveChapter), 0);
}
void PrefsController::SetActiveChapter(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ActiveChapter), value);
}

int32_t PrefsController::AvailableChapter() const {
    return Store().GetInt(std::string(PrefsKeys::AvailableChapter), 0);
}
void PrefsController::SetAvailableChapter(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::AvailableChapter), value);
}

int32_t PrefsController::MaxLevel() const {
    return Store().GetInt(std::string(PrefsKeys::MaxLevel), 0);
}
void PrefsController::SetMaxLevel(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::MaxLevel), value);
}

bool PrefsController::HasGasoline() const {
    return Store().GetInt(std::string(PrefsKeys::HasGasoline), 0) == 1;
}
void PrefsController::SetHasGasoline(bool value) const {
    Store().SetInt(std::string(PrefsKeys::HasGasoline), value ? 1 : 0);
}

std::string PrefsController::LevelRewardsStateString() const {
    return Store().GetString(std::string(PrefsKeys::LevelRewardsStateString),
                             std::string(PrefsDefaults::LevelRewardsStateString));
}
void PrefsController::SetLevelRewardsStateString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::LevelRewardsStateString), value);
}

int32_t PrefsController::ImproveAttackIndex() const {
    return Store().GetInt(std::string(PrefsKeys::ImproveAttackIndex), 0);
}
void PrefsController::SetImproveAttackIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ImproveAttackIndex), value);
}

int32_t PrefsController::ImproveDeffenceIndex() const {
    return Store().GetInt(std::string(PrefsKeys::ImproveDeffenceIndex), 0);
}
void PrefsController::SetImproveDeffenceIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ImproveDeffenceIndex), value);
}

int32_t PrefsController::ImproveProfitIndex() const {
    return Store().GetInt(std::string(PrefsKeys::ImproveProfitIndex), 0);
}
void PrefsController::SetImproveProfitIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ImproveProfitIndex), value);
}

std::string PrefsController::AttackImprovesCountersString() const {
    return Store().GetString(std::string(PrefsKeys::AttackImprovesCountersString),
                             std::string(PrefsDefaults::AttackImprovesCountersString));
}
void PrefsController::SetAttackImprovesCountersString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::AttackImprovesCountersString), value);
}

std::string PrefsController::DefenceImprovesCountersString() const {
    return Store().GetString(std::string(PrefsKeys::DefenceImprovesCountersString),
                             std::string(PrefsDefaults::DefenceImprovesCountersString));
}
void PrefsController::SetDefenceImprovesCountersString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::DefenceImprovesCountersString), value);
}

std::string PrefsController::ProfitImprovesCountersString() const {
    return Store().GetString(std::string(PrefsKeys::ProfitImprovesCountersString),
                             std::string(PrefsDefaults::ProfitImprovesCountersString));
}
void PrefsController::SetProfitImprovesCountersString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::ProfitImprovesCountersString), value);
}

bool PrefsController::IsRunCompleted() const {
    return Store().GetInt(std::string(PrefsKeys::IsRunCompleted), 1) == 1;
}
void PrefsController::SetIsRunCompleted(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsRunCompleted), value ? 1 : 0);
}

int32_t PrefsController::GameDifficulty() const {
    return Store().GetInt(std::string(PrefsKeys::GameDifficulty), 0);
}
void PrefsController::SetGameDifficulty(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GameDifficulty), value);
}

int32_t PrefsController::CoinsInGame() const {
    return Store().GetInt(std::string(PrefsKeys::CoinsInGame), 0);
}
void PrefsController::SetCoinsInGame(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::CoinsInGame), value);
}

int32_t PrefsController::CapsInGame() const {
    return Store().GetInt(std::string(PrefsKeys::CapsInGame), 0);
}
void PrefsController::SetCapsInGame(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::CapsInGame), value);
}

int32_t PrefsController::LastLevelIndex() const {
    return Store().GetInt(std::string(PrefsKeys::LastLevelIndex), 0);
}
void PrefsController::SetLastLevelIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::LastLevelIndex), value);
}

bool PrefsController::IsGameRevived() const {
    return Store().GetInt(std::string(PrefsKeys::IsGameRevived), 0) == 1;
}
void PrefsController::SetIsGameRevived(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsGameRevived), value ? 1 : 0);
}

std::string PrefsController::CurrentHealth() const {
    return Store().GetString(std::string(PrefsKeys::CurrentHealth),
                             std::string(PrefsDefaults::CurrentHealth));
}
void PrefsController::SetCurrentHealth(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::CurrentHealth), value);
}

std::string PrefsController::InGameAttackImprovesCountersString() const {
    return Store().GetString(std::string(PrefsKeys::InGameAttackImprovesCountersString),
                             std::string(PrefsDefaults::InGameAttackImprovesCountersString));
}
void PrefsController::SetInGameAttackImprovesCountersString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::InGameAttackImprovesCountersString), value);
}

std::string PrefsController::InGameDefenceImprovesCountersString() const {
    return Store().GetString(std::string(PrefsKeys::InGameDefenceImprovesCountersString),
                             std::string(PrefsDefaults::InGameDefenceImprovesCountersString));
}
void PrefsController::SetInGameDefenceImprovesCountersString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::InGameDefenceImprovesCountersString), value);
}

std::string PrefsController::InGameProfitImprovesCountersString() const {
    return Store().GetString(std::string(PrefsKeys::InGameProfitImprovesCountersString),
                             std::string(PrefsDefaults::InGameProfitImprovesCountersString));
}
void PrefsController::SetInGameProfitImprovesCountersString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::InGameProfitImprovesCountersString), value);
}

std::string PrefsController::CardLevelString() const {
    return Store().GetString(std::string(PrefsKeys::CardLevelString),
                             std::string(PrefsDefaults::CardLevelString));
}
void PrefsController::SetCardLevelString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::CardLevelString), value);
}

std::string PrefsController::CurrentCardsCountInLevelString() const {
    return Store().GetString(std::string(PrefsKeys::CurrentCardsCountInLevelString),
                             std::string(PrefsDefaults::CurrentCardsCountInLevelString));
}
void PrefsController::SetCurrentCardsCountInLevelString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::CurrentCardsCountInLevelString), value);
}

std::string PrefsController::CellStatesForActiveCardsString() const {
    return Store().GetString(std::string(PrefsKeys::CellStatesForActiveCardsString),
                             std::string(PrefsDefaults::CellStatesForActiveCardsString));
}
void PrefsController::SetCellStatesForActiveCardsString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::CellStatesForActiveCardsString), value);
}

std::string PrefsController::ActiveCardsTypeString() const {
    return Store().GetString(std::string(PrefsKeys::ActiveCardsTypeString),
                             std::string(PrefsDefaults::ActiveCardsTypeString));
}
void PrefsController::SetActiveCardsTypeString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::ActiveCardsTypeString), value);
}

int32_t PrefsController::SilverBoxBoughtCount() const {
    return Store().GetInt(std::string(PrefsKeys::SilverBoxBoughtCount), 0);
}
void PrefsController::SetSilverBoxBoughtCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::SilverBoxBoughtCount), value);
}

int32_t PrefsController::GoldBoxBoughtCount() const {
    return Store().GetInt(std::string(PrefsKeys::GoldBoxBoughtCount), 0);
}
void PrefsController::SetGoldBoxBoughtCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GoldBoxBoughtCount), value);
}

int32_t PrefsController::EpicBoxBoughtCount() const {
    return Store().GetInt(std::string(PrefsKeys::EpicBoxBoughtCount), 0);
}
void PrefsController::SetEpicBoxBoughtCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::EpicBoxBoughtCount), value);
}

int32_t PrefsController::GasolineVideoCount() const {
    return Store().GetInt(std::string(PrefsKeys::GasolineVideoCount), 0);
}
void PrefsController::SetGasolineVideoCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GasolineVideoCount), value);
}

std::string PrefsController::TimeForGasoline() const {
    return Store().GetString(std::string(PrefsKeys::TimeForGasoline),
                             std::string(PrefsDefaults::TimeForGasoline));
}
void PrefsController::SetTimeForGasoline(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::TimeForGasoline), value);
}

int32_t PrefsController::LootSearchingAvailableIndex() const {
    return Store().GetInt(std::string(PrefsKeys::LootSearchingAvailableIndex), 0);
}
void PrefsController::SetLootSearchingAvailableIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::LootSearchingAvailableIndex), value);
}

std::string PrefsController::FreeLootTimer() const {
    return Store().GetString(std::string(PrefsKeys::FreeLootTimer),
                             std::string(PrefsDefaults::FreeLootTimer));
}
void PrefsController::SetFreeLootTimer(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::FreeLootTimer), value);
}

std::string PrefsController::DailyQuestsIndexesString() const {
    return Store().GetString(std::string(PrefsKeys::DailyQuestsIndexesString),
                             std::string(PrefsDefaults::DailyQuestsIndexesString));
}
void PrefsController::SetDailyQuestsIndexesString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::DailyQuestsIndexesString), value);
}

std::string PrefsController::DailyQuestsItemContString() const {
    return Store().GetString(std::string(PrefsKeys::DailyQuestsItemContString),
                             std::string(PrefsDefaults::DailyQuestsItemContString));
}
void PrefsController::SetDailyQuestsItemContString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::DailyQuestsItemContString), value);
}

int32_t PrefsController::ForAllDailyQuestsCompletedCount() const {
    return Store().GetInt(std::string(PrefsKeys::ForAllDailyQuestsCompletedCount), 0);
}
void PrefsController::SetForAllDailyQuestsCompletedCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ForAllDailyQuestsCompletedCount), value);
}

bool PrefsController::IsAllDailyQuestReward() const {
    return Store().GetInt(std::string(PrefsKeys::IsAllDailyQuestReward), 0) == 1;
}
void PrefsController::SetIsAllDailyQuestReward(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsAllDailyQuestReward), value ? 1 : 0);
}

int32_t PrefsController::All5DailyQuestsCompletedCount() const {
    return Store().GetInt(std::string(PrefsKeys::All5DailyQuestsCompletedCount), 0);
}
void PrefsController::SetAll5DailyQuestsCompletedCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::All5DailyQuestsCompletedCount), value);
}

bool PrefsController::IsAll5DailyQuestsCompleted() const {
    return Store().GetInt(std::string(PrefsKeys::IsAll5DailyQuestsCompleted), 0) == 1;
}
void PrefsController::SetIsAll5DailyQuestsCompleted(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsAll5DailyQuestsCompleted), value ? 1 : 0);
}

std::string PrefsController::PrevDay() const {
    return Store().GetString(std::string(PrefsKeys::PrevDay), Now());
}
void PrefsController::SetPrevDay(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::PrevDay), value);
}

std::string PrefsController::UnlockedAchivesString() const {
    return Store().GetString(std::string(PrefsKeys::UnlockedAchivesString),
                             std::string(PrefsDefaults::UnlockedAchivesString));
}
void PrefsController::SetUnlockedAchivesString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::UnlockedAchivesString), value);
}

std::string PrefsController::AchivesProgressCountString() const {
    return Store().GetString(std::string(PrefsKeys::AchivesProgressCountString),
                             std::string(PrefsDefaults::AchivesProgressCountString));
}
void PrefsController::SetAchivesProgressCountString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::AchivesProgressCountString), value);
}

bool PrefsController::IsMusicOn() const {
    return Store().GetInt(std::string(PrefsKeys::IsMusicOn), 1) == 1;
}
void PrefsController::SetIsMusicOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsMusicOn), value ? 1 : 0);
}

bool PrefsController::IsSoundOn() const {
    return Store().GetInt(std::string(PrefsKeys::IsSoundOn), 1) == 1;
}
void PrefsController::SetIsSoundOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsSoundOn), value ? 1 : 0);
}

bool PrefsController::IsVibrationOn() const {
    return Store().GetInt(std::string(PrefsKeys::IsVibrationOn), 1) == 1;
}
void PrefsController::SetIsVibrationOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsVibrationOn), value ? 1 : 0);
}

bool PrefsController::IsBloodOn() const {
    return Store().GetInt(std::string(PrefsKeys::IsBloodOn), 1) == 1;
}
void PrefsController::SetIsBloodOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsBloodOn), value ? 1 : 0);
}

bool PrefsController::IsIncomeOn() const {
    return Store().GetInt(std::string(PrefsKeys::IsIncomeOn), 1) == 1;
}
void PrefsController::SetIsIncomeOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsIncomeOn), value ? 1 : 0);
}

bool PrefsController::IsHitsOn() const {
    return Store().GetInt(std::string(PrefsKeys::IsHitsOn), 1) == 1;
}
void PrefsController::SetIsHitsOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsHitsOn), value ? 1 : 0);
}

bool PrefsController::IsTutorialInGameActive() const {
    return Store().GetInt(std::string(PrefsKeys::IsTutorialInGameActive), 1) == 1;
}
void PrefsController::SetIsTutorialInGameActive(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsTutorialInGameActive), value ? 1 : 0);
}

bool PrefsController::IsTutorialInMenuActive() const {
    return Store().GetInt(std::string(PrefsKeys::IsTutorialInMenuActive), 1) == 1;
}
void PrefsController::SetIsTutorialInMenuActive(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsTutorialInMenuActive), value ? 1 : 0);
}

bool PrefsController::CanRateUS() const {
    return Store().GetInt(std::string(PrefsKeys::CanRateUS), 1) == 1;
}
void PrefsController::SetCanRateUS(bool value) const {
    Store().SetInt(std::string(PrefsKeys::CanRateUS), value ? 1 : 0);
}

int32_t PrefsController::GameAttempt() const {
    return Store().GetInt(std::string(PrefsKeys::GameAttempt), 0);
}
void PrefsController::SetGameAttempt(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GameAttempt), value);
}

std::string PrefsController::AttemptsString() const {
    return Store().GetString(std::string(PrefsKeys::AttemptsString),
                             std::string(PrefsDefaults::AttemptsString));
}
void PrefsController::SetAttemptsString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::AttemptsString), value);
}

std::string PrefsController::MaxLevelsAnalyticsString() const {
    return Store().GetString(std::string(PrefsKeys::MaxLevelsAnalyticsString),
                             std::string(PrefsDefaults::MaxLevelsAnalyticsString));
}
void PrefsController::SetMaxLevelsAnalyticsString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::MaxLevelsAnalyticsString), value);
}

std::string PrefsController::DefaultText(std::string_view key) const {
    if (key == PrefsKeys::PrevDay) {
        return Now();
    }
    const TextKey* k = FindTextKey(key);
    return k ? std::string(k->fallback) : std::string();
}

std::vector<int32_t> PrefsController::DecodeIntList(std::string_view key, const std::string& text,
                                                    std::string_view fallback) {
    if (auto parsed = Engine::ParseIntArray(text)) {
        return *parsed;
    }
    Engine::Log::Current().Errorf("Profile key \"{}\" does not hold a list of integers; using its default",
                                  key);
    return ParseOrEmpty(fallback);
}

CardMap PrefsController::DecodeCardMap(std::string_view key, const std::string& text,
                                       std::string_view fallback) {
    if (auto cards = ParseCardMap(text)) {
        return *cards;
    }
    Engine::Log::Current().Errorf("Profile key \"{}\" does not hold a card map; using its default", key);
    return ParseCardMap(fallback).value_or(CardMap{});
}

std::vector<int32_t> PrefsController::ReadIntList(std::string_view key) const {
    const std::string fallback = DefaultText(key);
    return DecodeIntList(key, Store().GetString(std::string(key), fallback), fallback);
}

void PrefsController::WriteIntList(std::string_view key, const std::vector<int32_t>& values) const {
    Store().SetString(std::string(key), Engine::WriteIntArray(values));
}

CardMap PrefsController::ReadCardMap(std::string_view key) const {
    const std::string fallback = DefaultText(key);
    return DecodeCardMap(key, Store().GetString(std::string(key), fallback), fallback);
}

void PrefsController::WriteCardMap(std::string_view key, const CardMap& cards) const {
    Engine::JsonIntMembers members;
    members.reserve(cards.size());
    for (const auto& [type, value] : cards) {
        members.emplace_back(std::string(ToString(type)), value);
    }
    Store().SetString(std::string(key), Engine::WriteIntObject(members));
}

std::optional<Engine::DateTime> PrefsController::ReadDateTime(std::string_view key) const {
    const std::string fallback = DefaultText(key);
    const std::string text = Store().GetString(std::string(key), fallback);
    if (text == "0") {
        return std::nullopt;
    }
    if (auto moment = Engine::DateTime::Parse(text)) {
        return moment;
    }
    Engine::Log::Current().Errorf("Profile key \"{}\" does not hold a date and time; using its default", key);
    return Engine::DateTime::Parse(fallback);
}

void PrefsController::WriteDateTime(std::string_view key, std::optional<Engine::DateTime> moment) const {
    Store().SetString(std::string(key), moment ? moment->ToString() : std::string("0"));
}

} // namespace Game
