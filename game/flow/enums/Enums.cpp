/*
 * Converts the game's enumerations to their names and back, using one constant table of value and
 * name pairs for each enumeration. The ToString and TryParse overloads only pick a table; the
 * templates NameOf and Parse do the searching. Both directions read the same rows, so a name
 * produced by one is accepted by the other. A new enumerator needs a row here and a larger array
 * size, or it has no name and cannot be parsed. The tables are fixed at compile time, so calls
 * share no changing state and may come in any order.
 */
#include "game/flow/enums/Enums.h"

#include <array>
#include <utility>

namespace Game {

namespace {

// Searches the rows from the top and returns the first match, so the position of a row need not
// equal its number. E is deduced from the table and from the value, so pairing a table with
// another enumeration does not compile. The returned view points at a string literal and stays
// valid after the call.
template <typename E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, n] : names) {
        if (v == value) {
            return n;
        }
    }
    // Reached when an integer without a row was cast to the enumeration, such as 7 for GameState.
    // The caller gets an empty view rather than an exception.
    return {};
}

// The reverse search compares the whole text, case included: "Play" matches, while "play" or "Play
// " with a trailing space does not. The result is written only on a match.
template <typename E, size_t N>
bool Parse(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text, E& out) {
    for (const auto& [v, n] : names) {
        if (n == text) {
            out = v;
            return true;
        }
    }
    // The caller's variable still holds its earlier value here, so a default set before the call
    // survives unknown text.
    return false;
}

// The array size is written by hand and must equal the number of rows. Too many rows do not
// compile, but too few leave zero-filled pairs at the end, and with those Parse would accept empty
// text as the value 0. The same holds for each table below.
constexpr std::array<std::pair<GameState, std::string_view>, 7> kGameStateNames{{
    {GameState::Start, "Start"},
    {GameState::Play, "Play"},
    {GameState::Complete, "Complete"},
    {GameState::Restart, "Restart"},
    {GameState::Menu, "Menu"},
    {GameState::Lose, "Lose"},
    {GameState::LeaveGame, "LeaveGame"},
}};

// These strings are matched letter for letter, so "Speede" is the only text that gives
// ZombieType::Speede. Changing a string here changes what TryParse accepts for names already
// written out.
constexpr std::array<std::pair<ZombieType, std::string_view>, 5> kZombieTypeNames{{
    {ZombieType::Simple, "Simple"},
    {ZombieType::Speede, "Speede"},
    {ZombieType::Tank, "Tank"},
    {ZombieType::Distance, "Distance"},
    {ZombieType::Boss, "Boss"},
}};

constexpr std::array<std::pair<ZombieAnimationType, std::string_view>, 5> kZombieAnimationTypeNames{{
    {ZombieAnimationType::Run, "Run"},
    {ZombieAnimationType::Punch, "Punch"},
    {ZombieAnimationType::Biting, "Biting"},
    {ZombieAnimationType::Death, "Death"},
    {ZombieAnimationType::ThrowGrenade, "ThrowGrenade"},
}};

// The empty choice is spelled "None" here but "NONE" in the other tables that have one. Since case
// counts, "NONE" is rejected for this enumeration.
constexpr std::array<std::pair<CharacterAnimationType, std::string_view>, 5> kCharacterAnimationTypeNames{{
    {CharacterAnimationType::Idle, "Idle"},
    {CharacterAnimationType::Shoot, "Shoot"},
    {CharacterAnimationType::Fall, "Fall"},
    {CharacterAnimationType::Bited, "Bited"},
    {CharacterAnimationType::None, "None"},
}};

// NONE has a row like the real groups, so parsing "NONE" succeeds and gives 3. A caller that needs
// one of the three groups must test for it separately.
constexpr std::array<std::pair<ImproveType, std::string_view>, 4> kImproveTypeNames{{
    {ImproveType::Attack, "Attack"},
    {ImproveType::Defence, "Defence"},
    {ImproveType::Profit, "Profit"},
    {ImproveType::NONE, "NONE"},
}};

// "AttackSpeed" appears here as 1 and in the card table as 2. The names are unique only within one
// table, so stored text has to be read back with the enumeration it was written from.
constexpr std::array<std::pair<ImproveAttack, std::string_view>, 10> kImproveAttackNames{{
    {ImproveAttack::Damage, "Damage"},
    {ImproveAttack::AttackSpeed, "AttackSpeed"},
    {ImproveAttack::AttackDistance, "AttackDistance"},
    {ImproveAttack::DistanceDamageIncrease, "DistanceDamageIncrease"},
    {ImproveAttack::ChanceCriticalAttack, "ChanceCriticalAttack"},
    {ImproveAttack::CriticalAttackRatio, "CriticalAttackRatio"},
    {ImproveAttack::SlowChance, "SlowChance"},
    {ImproveAttack::SlowPower, "SlowPower"},
    {ImproveAttack::KnockbackChance, "KnockbackChance"},
    {ImproveAttack::KnockbackForce, "KnockbackForce"},
}};

// "Health" and "Regeneration" are 0 and 1 here but 1 and 4 among the cards, so the numbers cannot
// be carried from one enumeration to the other.
constexpr std::array<std::pair<ImproveDefence, std::string_view>, 6> kImproveDefenceNames{{
    {ImproveDefence::Health, "Health"},
    {ImproveDefence::Regeneration, "Regeneration"},
    {ImproveDefence::DamageProtection, "DamageProtection"},
    {ImproveDefence::DecreasedEnemyDamage, "DecreasedEnemyDamage"},
    {ImproveDefence::SpikedSkin, "SpikedSkin"},
    {ImproveDefence::Vampirism, "Vampirism"},
}};

// The 25 is part of the name only; nothing here reads it as a number.
constexpr std::array<std::pair<ImproveProfit, std::string_view>, 4> kImproveProfitNames{{
    {ImproveProfit::CapsPer25Enemies, "CapsPer25Enemies"},
    {ImproveProfit::CapsPerWave, "CapsPerWave"},
    {ImproveProfit::CoinsPer25Enemies, "CoinsPer25Enemies"},
    {ImproveProfit::CoinsPerWave, "CoinsPerWave"},
}};

// NONE is 3 and sits in the middle, with M and PersentPerM after it. Code that treats NONE as the
// end of the range would miss 4 and 5.
constexpr std::array<std::pair<ImproveValueView, std::string_view>, 6> kImproveValueViewNames{{
    {ImproveValueView::Persent, "Persent"},
    {ImproveValueView::X, "X"},
    {ImproveValueView::HPerS, "HPerS"},
    {ImproveValueView::NONE, "NONE"},
    {ImproveValueView::M, "M"},
    {ImproveValueView::PersentPerM, "PersentPerM"},
}};

constexpr std::array<std::pair<MoneyTextAnimation, std::string_view>, 3> kMoneyTextAnimationNames{{
    {MoneyTextAnimation::Simple, "Simple"},
    {MoneyTextAnimation::LiftingAnimation, "LiftingAnimation"},
    {MoneyTextAnimation::WithShake, "WithShake"},
}};

// The row "Gasoline" stands for 2 here and for 7 in the video reward table; the type of the output
// variable decides which is meant.
constexpr std::array<std::pair<RewardType, std::string_view>, 6> kRewardTypeNames{{
    {RewardType::Coins, "Coins"},
    {RewardType::Bullets, "Bullets"},
    {RewardType::Gasoline, "Gasoline"},
    {RewardType::SimpleBoxSilverKey, "SimpleBoxSilverKey"},
    {RewardType::GoldenBoxGoldKey, "GoldenBoxGoldKey"},
    {RewardType::LegendaryBoxPinkKey, "LegendaryBoxPinkKey"},
}};

// Thirteen rows for twelve cards: "NONE" parses successfully to 12. A true result from TryParse
// therefore does not prove that the value is usable as a card key, which covers 0 to 11.
constexpr std::array<std::pair<CardsType, std::string_view>, 13> kCardsTypeNames{{
    {CardsType::Attack, "Attack"},
    {CardsType::Health, "Health"},
    {CardsType::AttackSpeed, "AttackSpeed"},
    {CardsType::AttackRange, "AttackRange"},
    {CardsType::Regeneration, "Regeneration"},
    {CardsType::Caps, "Caps"},
    {CardsType::CriticalAttackChance, "CriticalAttackChance"},
    {CardsType::SlowDown, "SlowDown"},
    {CardsType::Paralysis, "Paralysis"},
    {CardsType::EnemiesMoveBack, "EnemiesMoveBack"},
    {CardsType::ChanceToRevive, "ChanceToRevive"},
    {CardsType::InstantKill, "InstantKill"},
    {CardsType::NONE, "NONE"},
}};

// The rows follow the numbers, from C as 0 up to S as 3, so a higher number means a rarer card.
// The names are single capital letters, and "s" is not accepted.
constexpr std::array<std::pair<Rarity, std::string_view>, 4> kRarityNames{{
    {Rarity::C, "C"},
    {Rarity::B, "B"},
    {Rarity::A, "A"},
    {Rarity::S, "S"},
}};

// "RedyForBy" has to match the text exactly, like the enumerator it stands for; other spellings
// return false.
constexpr std::array<std::pair<CellStateForActiveCards, std::string_view>, 4> kCellStateForActiveCardsNames{{
    {CellStateForActiveCards::Empty, "Empty"},
    {CellStateForActiveCards::RedyForBy, "RedyForBy"},
    {CellStateForActiveCards::Locked, "Locked"},
    {CellStateForActiveCards::Active, "Active"},
}};

constexpr std::array<std::pair<BoxType, std::string_view>, 3> kBoxTypeNames{{
    {BoxType::SilverBox, "SilverBox"},
    {BoxType::GoldenBox, "GoldenBox"},
    {BoxType::LegendaryBox, "LegendaryBox"},
}};

// The numbers 3 and 4 have no row, so casting either to RewardPanels and asking for its name gives
// an empty view.
constexpr std::array<std::pair<RewardPanels, std::string_view>, 3> kRewardPanelsNames{{
    {RewardPanels::RewardBox, "RewardBox"},
    {RewardPanels::SimpleReward, "SimpleReward"},
    {RewardPanels::ChapterReward, "ChapterReward"},
}};

// Names follow the C++ identifiers, so the text for X1_5 has an underscore; "X1.5" is not
// recognised. The free loot names count from 1 while their values count from 0: "FreeLoot1" is 0
// and "FreeLoot5" is 4.
constexpr std::array<std::pair<VideoRewardType, std::string_view>, 9> kVideoRewardTypeNames{{
    {VideoRewardType::FreeLoot1, "FreeLoot1"},
    {VideoRewardType::FreeLoot2, "FreeLoot2"},
    {VideoRewardType::FreeLoot3, "FreeLoot3"},
    {VideoRewardType::FreeLoot4, "FreeLoot4"},
    {VideoRewardType::FreeLoot5, "FreeLoot5"},
    {VideoRewardType::Reviwe, "Reviwe"},
    {VideoRewardType::X1_5, "X1_5"},
    {VideoRewardType::Gasoline, "Gasoline"},
    {VideoRewardType::AirDrop, "AirDrop"},
}};

// The amounts inside the names are plain text and have no link to the values: "Kill_100_Enemies"
// is 0 and "Kill_25_Enemies" is 2. A quest with another amount needs its own enumerator and row.
constexpr std::array<std::pair<DailyQuestType, std::string_view>, 15> kDailyQuestTypeNames{{
    {DailyQuestType::Kill_100_Enemies, "Kill_100_Enemies"},
    {DailyQuestType::Kill_50_Enemies, "Kill_50_Enemies"},
    {DailyQuestType::Kill_25_Enemies, "Kill_25_Enemies"},
    {DailyQuestType::Survive_5_Levels, "Survive_5_Levels"},
    {DailyQuestType::Survive_3_Levels, "Survive_3_Levels"},
    {DailyQuestType::Kill_2_Bosses, "Kill_2_Bosses"},
    {DailyQuestType::Kill_1_Boss, "Kill_1_Boss"},
    {DailyQuestType::Upgrade_3_Skills, "Upgrade_3_Skills"},
    {DailyQuestType::Upgrade_1_Skill, "Upgrade_1_Skill"},
    {DailyQuestType::Play_2_Games, "Play_2_Games"},
    {DailyQuestType::Play_1_Game, "Play_1_Game"},
    {DailyQuestType::Kill_20_Speede_Zombies, "Kill_20_Speede_Zombies"},
    {DailyQuestType::Kill_10_Speede_Zombies, "Kill_10_Speede_Zombies"},
    {DailyQuestType::Spend_250_Coins, "Spend_250_Coins"},
    {DailyQuestType::Spend_150_Coins, "Spend_150_Coins"},
}};

// The N is a literal letter, not a placeholder that gets filled in. "Kill_N_Bosses" gives 10,
// while "Kill_5_Bosses" matches no row.
constexpr std::array<std::pair<AchievementType, std::string_view>, 12> kAchievementTypeNames{{
    {AchievementType::Kill_N_Enemies, "Kill_N_Enemies"},
    {AchievementType::Kill_N_SimpleZombies, "Kill_N_SimpleZombies"},
    {AchievementType::Spend_N_Gold, "Spend_N_Gold"},
    {AchievementType::Complete_N_Level, "Complete_N_Level"},
    {AchievementType::Kill_N_RangedZombies, "Kill_N_RangedZombies"},
    {AchievementType::Upgrade_N_Skills, "Upgrade_N_Skills"},
    {AchievementType::Kill_N_TankZombies, "Kill_N_TankZombies"},
    {AchievementType::Unlock_N_Cards, "Unlock_N_Cards"},
    {AchievementType::Kill_N_SpeedeZombies, "Kill_N_SpeedeZombies"},
    {AchievementType::Complete_N_DalilyQuests, "Complete_N_DalilyQuests"},
    {AchievementType::Kill_N_Bosses, "Kill_N_Bosses"},
    {AchievementType::Watch_N_Videos, "Watch_N_Videos"},
}};

// The values skip 5: RewardPanel is 4 and TutorialPanel is 6. Six rows therefore reach up to the
// number 6, and an array indexed by these values needs seven places.
constexpr std::array<std::pair<Panels, std::string_view>, 6> kPanelsNames{{
    {Panels::Menu, "Menu"},
    {Panels::Start, "Start"},
    {Panels::Game, "Game"},
    {Panels::Interactive, "Interactive"},
    {Panels::RewardPanel, "RewardPanel"},
    {Panels::TutorialPanel, "TutorialPanel"},
}};

// "AirDrop" is 12 here and 8 in the video reward table, and "EndGame" is 1 here and 19 among the
// sounds.
constexpr std::array<std::pair<InteractivePanels, std::string_view>, 13> kInteractivePanelsNames{{
    {InteractivePanels::Settings, "Settings"},
    {InteractivePanels::EndGame, "EndGame"},
    {InteractivePanels::BoxPopUp, "BoxPopUp"},
    {InteractivePanels::BoxInfoPopUp, "BoxInfoPopUp"},
    {InteractivePanels::CardInfoPopUp, "CardInfoPopUp"},
    {InteractivePanels::FreeLootPopUp, "FreeLootPopUp"},
    {InteractivePanels::PauseMenu, "PauseMenu"},
    {InteractivePanels::AreYSurePopUp, "AreYSurePopUp"},
    {InteractivePanels::RevivePopUp, "RevivePopUp"},
    {InteractivePanels::Quests, "Quests"},
    {InteractivePanels::SkipChapter, "SkipChapter"},
    {InteractivePanels::RateUs, "RateUs"},
    {InteractivePanels::AirDrop, "AirDrop"},
}};

// "Cards" and "Shop" also name tutorial steps, with other numbers: Cards is 3 here and 7 there,
// Shop is 0 here and 8 there.
constexpr std::array<std::pair<MenuPanels, std::string_view>, 5> kMenuPanelsNames{{
    {MenuPanels::Shop, "Shop"},
    {MenuPanels::Improves, "Improves"},
    {MenuPanels::Battle, "Battle"},
    {MenuPanels::Cards, "Cards"},
    {MenuPanels::Survivors, "Survivors"},
}};

// The rows are in step order, but the search does not depend on it. The order of the steps comes
// from the enumerator values, so moving a row changes nothing.
constexpr std::array<std::pair<TutorialType, std::string_view>, 13> kTutorialTypeNames{{
    {TutorialType::Hello, "Hello"},
    {TutorialType::Caps, "Caps"},
    {TutorialType::ImproveItems, "ImproveItems"},
    {TutorialType::ImproveTypes, "ImproveTypes"},
    {TutorialType::Speed, "Speed"},
    {TutorialType::Play, "Play"},
    {TutorialType::Upgrades, "Upgrades"},
    {TutorialType::Cards, "Cards"},
    {TutorialType::Shop, "Shop"},
    {TutorialType::Quests, "Quests"},
    {TutorialType::FreeLoot, "FreeLoot"},
    {TutorialType::LevelBonus, "LevelBonus"},
    {TutorialType::GoodLuck, "GoodLuck"},
}};

// The longest table, with rows for 0 to 31. Each lookup walks it from the top, so a name near the
// end, such as "AirDrop_2", takes up to 32 comparisons.
constexpr std::array<std::pair<AudioClipTypes, std::string_view>, 32> kAudioClipTypesNames{{
    {AudioClipTypes::Shoot, "Shoot"},
    {AudioClipTypes::SimpleZombieHit, "SimpleZombieHit"},
    {AudioClipTypes::SimpleZombieDeath, "SimpleZombieDeath"},
    {AudioClipTypes::SpeedeZombieHit, "SpeedeZombieHit"},
    {AudioClipTypes::SpeedeZombieDeath, "SpeedeZombieDeath"},
    {AudioClipTypes::TankZombieHit, "TankZombieHit"},
    {AudioClipTypes::TankZombieDeath, "TankZombieDeath"},
    {AudioClipTypes::DistanceZombieGranadeBreack, "DistanceZombieGranadeBreack"},
    {AudioClipTypes::DistanceZombieGranadeFlame, "DistanceZombieGranadeFlame"},
    {AudioClipTypes::BossZombieStart, "BossZombieStart"},
    {AudioClipTypes::BossZombieHit, "BossZombieHit"},
    {AudioClipTypes::BossZombieDeath, "BossZombieDeath"},
    {AudioClipTypes::TowerDamage, "TowerDamage"},
    {AudioClipTypes::TowerBroke, "TowerBroke"},
    {AudioClipTypes::Lose, "Lose"},
    {AudioClipTypes::MapOn, "MapOn"},
    {AudioClipTypes::MapOff, "MapOff"},
    {AudioClipTypes::UIClick, "UIClick"},
    {AudioClipTypes::Reward, "Reward"},
    {AudioClipTypes::EndGame, "EndGame"},
    {AudioClipTypes::Coins, "Coins"},
    {AudioClipTypes::Quest, "Quest"},
    {AudioClipTypes::Upgrade, "Upgrade"},
    {AudioClipTypes::ItemBought, "ItemBought"},
    {AudioClipTypes::ChangeMenuPanel, "ChangeMenuPanel"},
    {AudioClipTypes::Cards, "Cards"},
    {AudioClipTypes::BossStep1, "BossStep1"},
    {AudioClipTypes::BossStep2, "BossStep2"},
    {AudioClipTypes::NewWave, "NewWave"},
    {AudioClipTypes::NotEnoughBullets, "NotEnoughBullets"},
    {AudioClipTypes::AirDrop_1, "AirDrop_1"},
    {AudioClipTypes::AirDrop_2, "AirDrop_2"},
}};

// NONE is a named value here too, so silence is written as "NONE" and read back as 2, which
// differs from an unknown number that gives an empty view.
constexpr std::array<std::pair<MusicType, std::string_view>, 3> kMusicTypeNames{{
    {MusicType::MenuMusic, "MenuMusic"},
    {MusicType::GameMusic, "GameMusic"},
    {MusicType::NONE, "NONE"},
}};

} // namespace

// Overloads are chosen by the argument's type, so an integer must first be cast to its
// enumeration. GameState::Lose gives "Lose", and a cast 7 gives an empty view.
std::string_view ToString(GameState value) {
    return NameOf(kGameStateNames, value);
}
// The type of the output variable picks the table: "Start" read into a GameState gives 0, and read
// into a Panels gives 1. Check the result before using the value, since failure leaves it as it
// was.
bool TryParse(std::string_view text, GameState& value) {
    return Parse(kGameStateNames, text, value);
}

std::string_view ToString(ZombieType value) {
    return NameOf(kZombieTypeNames, value);
}
bool TryParse(std::string_view text, ZombieType& value) {
    return Parse(kZombieTypeNames, text, value);
}

std::string_view ToString(ZombieAnimationType value) {
    return NameOf(kZombieAnimationTypeNames, value);
}
bool TryParse(std::string_view text, ZombieAnimationType& value) {
    return Parse(kZombieAnimationTypeNames, text, value);
}

std::string_view ToString(CharacterAnimationType value) {
    return NameOf(kCharacterAnimationTypeNames, value);
}
bool TryParse(std::string_view text, CharacterAnimationType& value) {
    return Parse(kCharacterAnimationTypeNames, text, value);
}

std::string_view ToString(ImproveType value) {
    return NameOf(kImproveTypeNames, value);
}
// True also for "NONE", so success means a known name, not necessarily an upgrade group.
bool TryParse(std::string_view text, ImproveType& value) {
    return Parse(kImproveTypeNames, text, value);
}

std::string_view ToString(ImproveAttack value) {
    return NameOf(kImproveAttackNames, value);
}
bool TryParse(std::string_view text, ImproveAttack& value) {
    return Parse(kImproveAttackNames, text, value);
}

std::string_view ToString(ImproveDefence value) {
    return NameOf(kImproveDefenceNames, value);
}
bool TryParse(std::string_view text, ImproveDefence& value) {
    return Parse(kImproveDefenceNames, text, value);
}

std::string_view ToString(ImproveProfit value) {
    return NameOf(kImproveProfitNames, value);
}
bool TryParse(std::string_view text, ImproveProfit& value) {
    return Parse(kImproveProfitNames, text, value);
}

std::string_view ToString(ImproveValueView value) {
    return NameOf(kImproveValueViewNames, value);
}
bool TryParse(std::string_view text, ImproveValueView& value) {
    return Parse(kImproveValueViewNames, text, value);
}

std::string_view ToString(MoneyTextAnimation value) {
    return NameOf(kMoneyTextAnimationNames, value);
}
bool TryParse(std::string_view text, MoneyTextAnimation& value) {
    return Parse(kMoneyTextAnimationNames, text, value);
}

std::string_view ToString(RewardType value) {
    return NameOf(kRewardTypeNames, value);
}
bool TryParse(std::string_view text, RewardType& value) {
    return Parse(kRewardTypeNames, text, value);
}

std::string_view ToString(CardsType value) {
    return NameOf(kCardsTypeNames, value);
}
// Text from a stored card map, such as "Caps", gives 5 here; the same text read into a
// TutorialType gives 1.
bool TryParse(std::string_view text, CardsType& value) {
    return Parse(kCardsTypeNames, text, value);
}

std::string_view ToString(Rarity value) {
    return NameOf(kRarityNames, value);
}
bool TryParse(std::string_view text, Rarity& value) {
    return Parse(kRarityNames, text, value);
}

std::string_view ToString(CellStateForActiveCards value) {
    return NameOf(kCellStateForActiveCardsNames, value);
}
bool TryParse(std::string_view text, CellStateForActiveCards& value) {
    return Parse(kCellStateForActiveCardsNames, text, value);
}

std::string_view ToString(BoxType value) {
    return NameOf(kBoxTypeNames, value);
}
bool TryParse(std::string_view text, BoxType& value) {
    return Parse(kBoxTypeNames, text, value);
}

// An empty result marks a number without a panel, so test for it before using the name as a key.
std::string_view ToString(RewardPanels value) {
    return NameOf(kRewardPanelsNames, value);
}
bool TryParse(std::string_view text, RewardPanels& value) {
    return Parse(kRewardPanelsNames, text, value);
}

std::string_view ToString(VideoRewardType value) {
    return NameOf(kVideoRewardTypeNames, value);
}
bool TryParse(std::string_view text, VideoRewardType& value) {
    return Parse(kVideoRewardTypeNames, text, value);
}

std::string_view ToString(DailyQuestType value) {
    return NameOf(kDailyQuestTypeNames, value);
}
bool TryParse(std::string_view text, DailyQuestType& value) {
    return Parse(kDailyQuestTypeNames, text, value);
}

std::string_view ToString(AchievementType value) {
    return NameOf(kAchievementTypeNames, value);
}
bool TryParse(std::string_view text, AchievementType& value) {
    return Parse(kAchievementTypeNames, text, value);
}

// For the unassigned number 5 the search runs through all six rows and returns an empty view.
std::string_view ToString(Panels value) {
    return NameOf(kPanelsNames, value);
}
bool TryParse(std::string_view text, Panels& value) {
    return Parse(kPanelsNames, text, value);
}

std::string_view ToString(InteractivePanels value) {
    return NameOf(kInteractivePanelsNames, value);
}
bool TryParse(std::string_view text, InteractivePanels& value) {
    return Parse(kInteractivePanelsNames, text, value);
}

std::string_view ToString(MenuPanels value) {
    return NameOf(kMenuPanelsNames, value);
}
bool TryParse(std::string_view text, MenuPanels& value) {
    return Parse(kMenuPanelsNames, text, value);
}

std::string_view ToString(TutorialType value) {
    return NameOf(kTutorialTypeNames, value);
}
// "Play" gives step 5 here but 1 when read into a GameState.
bool TryParse(std::string_view text, TutorialType& value) {
    return Parse(kTutorialTypeNames, text, value);
}

// Number 32, one past the last row, yields an empty view instead of reading outside the table,
// because the value is compared and never used as an index.
std::string_view ToString(AudioClipTypes value) {
    return NameOf(kAudioClipTypesNames, value);
}
bool TryParse(std::string_view text, AudioClipTypes& value) {
    return Parse(kAudioClipTypesNames, text, value);
}

std::string_view ToString(MusicType value) {
    return NameOf(kMusicTypeNames, value);
}
// Unknown text leaves the caller's track unchanged; it does not turn into NONE.
bool TryParse(std::string_view text, MusicType& value) {
    return Parse(kMusicTypeNames, text, value);
}

} // namespace Game
