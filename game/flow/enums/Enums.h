#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

// The game's shared vocabulary. The numbers are stored in the profile and index arrays of scene objects
// and data records: never renumber them. For each enumeration ToString gives a value's name exactly as
// JSON keys and analytics event names use it ("" for a number without a name), TryParse reads it back.

// The state of the game controller; writing it runs the state's entry actions.
enum class GameState : int32_t {
    Start = 0,
    Play = 1,
    Complete = 2,
    Restart = 3,
    Menu = 4,
    Lose = 5,
    LeaveGame = 6,
};
std::string_view ToString(GameState value);
bool TryParse(std::string_view text, GameState& value);

// The five kinds of zombie; Distance throws grenades. Keys the zombie pools.
enum class ZombieType : int32_t {
    Simple = 0,
    Speede = 1,
    Tank = 2,
    Distance = 3,
    Boss = 4,
};
std::string_view ToString(ZombieType value);
bool TryParse(std::string_view text, ZombieType& value);

// Animation requests of a zombie.
enum class ZombieAnimationType : int32_t {
    Run = 0,
    Punch = 1,
    Biting = 2,
    Death = 3,
    ThrowGrenade = 4,
};
std::string_view ToString(ZombieAnimationType value);
bool TryParse(std::string_view text, ZombieAnimationType& value);

// Animation requests of the survivor.
enum class CharacterAnimationType : int32_t {
    Idle = 0,
    Shoot = 1,
    Fall = 2,
    Bited = 3,
    None = 4,
};
std::string_view ToString(CharacterAnimationType value);
bool TryParse(std::string_view text, CharacterAnimationType& value);

// The three upgrade groups.
enum class ImproveType : int32_t {
    Attack = 0,
    Defence = 1,
    Profit = 2,
    NONE = 3,
};
std::string_view ToString(ImproveType value);
bool TryParse(std::string_view text, ImproveType& value);

// The ten attack upgrades.
enum class ImproveAttack : int32_t {
    Damage = 0,
    AttackSpeed = 1,
    AttackDistance = 2,
    DistanceDamageIncrease = 3,
    ChanceCriticalAttack = 4,
    CriticalAttackRatio = 5,
    SlowChance = 6,
    SlowPower = 7,
    KnockbackChance = 8,
    KnockbackForce = 9,
};
std::string_view ToString(ImproveAttack value);
bool TryParse(std::string_view text, ImproveAttack& value);

// The six defence upgrades.
enum class ImproveDefence : int32_t {
    Health = 0,
    Regeneration = 1,
    DamageProtection = 2,
    DecreasedEnemyDamage = 3,
    SpikedSkin = 4,
    Vampirism = 5,
};
std::string_view ToString(ImproveDefence value);
bool TryParse(std::string_view text, ImproveDefence& value);

// The four profit upgrades.
enum class ImproveProfit : int32_t {
    CapsPer25Enemies = 0,
    CapsPerWave = 1,
    CoinsPer25Enemies = 2,
    CoinsPerWave = 3,
};
std::string_view ToString(ImproveProfit value);
bool TryParse(std::string_view text, ImproveProfit& value);

// How an upgrade's value is shown.
enum class ImproveValueView : int32_t {
    Persent = 0,
    X = 1,
    HPerS = 2,
    NONE = 3,
    M = 4,
    PersentPerM = 5,
};
std::string_view ToString(ImproveValueView value);
bool TryParse(std::string_view text, ImproveValueView& value);

// How a changed currency counter is animated.
enum class MoneyTextAnimation : int32_t {
    Simple = 0,
    LiftingAnimation = 1,
    WithShake = 2,
};
std::string_view ToString(MoneyTextAnimation value);
bool TryParse(std::string_view text, MoneyTextAnimation& value);

// What a reward pays out: a currency or a box key.
enum class RewardType : int32_t {
    Coins = 0,
    Bullets = 1,
    Gasoline = 2,
    SimpleBoxSilverKey = 3,
    GoldenBoxGoldKey = 4,
    LegendaryBoxPinkKey = 5,
};
std::string_view ToString(RewardType value);
bool TryParse(std::string_view text, RewardType& value);

// The twelve cards; the names of 0 to 11 key the profile's card maps.
enum class CardsType : int32_t {
    Attack = 0,
    Health = 1,
    AttackSpeed = 2,
    AttackRange = 3,
    Regeneration = 4,
    Caps = 5,
    CriticalAttackChance = 6,
    SlowDown = 7,
    Paralysis = 8,
    EnemiesMoveBack = 9,
    ChanceToRevive = 10,
    InstantKill = 11,
    NONE = 12,
};
std::string_view ToString(CardsType value);
bool TryParse(std::string_view text, CardsType& value);

// A card's rarity, lowest first.
enum class Rarity : int32_t {
    C = 0,
    B = 1,
    A = 2,
    S = 3,
};
std::string_view ToString(Rarity value);
bool TryParse(std::string_view text, Rarity& value);

// The state of one active card slot.
enum class CellStateForActiveCards : int32_t {
    Empty = 0,
    RedyForBy = 1,
    Locked = 2,
    Active = 3,
};
std::string_view ToString(CellStateForActiveCards value);
bool TryParse(std::string_view text, CellStateForActiveCards& value);

// The store's three boxes.
enum class BoxType : int32_t {
    SilverBox = 0,
    GoldenBox = 1,
    LegendaryBox = 2,
};
std::string_view ToString(BoxType value);
bool TryParse(std::string_view text, BoxType& value);

// The reward panels; 3 and 4 are unassigned.
enum class RewardPanels : int32_t {
    RewardBox = 0,
    SimpleReward = 1,
    ChapterReward = 2,
};
std::string_view ToString(RewardPanels value);
bool TryParse(std::string_view text, RewardPanels& value);

// Reward actions requested with a reward button.
enum class VideoRewardType : int32_t {
    FreeLoot1 = 0,
    FreeLoot2 = 1,
    FreeLoot3 = 2,
    FreeLoot4 = 3,
    FreeLoot5 = 4,
    Reviwe = 5,
    X1_5 = 6,
    Gasoline = 7,
    AirDrop = 8,
};
std::string_view ToString(VideoRewardType value);
bool TryParse(std::string_view text, VideoRewardType& value);

// The fifteen daily quests.
enum class DailyQuestType : int32_t {
    Kill_100_Enemies = 0,
    Kill_50_Enemies = 1,
    Kill_25_Enemies = 2,
    Survive_5_Levels = 3,
    Survive_3_Levels = 4,
    Kill_2_Bosses = 5,
    Kill_1_Boss = 6,
    Upgrade_3_Skills = 7,
    Upgrade_1_Skill = 8,
    Play_2_Games = 9,
    Play_1_Game = 10,
    Kill_20_Speede_Zombies = 11,
    Kill_10_Speede_Zombies = 12,
    Spend_250_Coins = 13,
    Spend_150_Coins = 14,
};
std::string_view ToString(DailyQuestType value);
bool TryParse(std::string_view text, DailyQuestType& value);

// The twelve achievements; ranged zombies are Distance ones.
enum class AchievementType : int32_t {
    Kill_N_Enemies = 0,
    Kill_N_SimpleZombies = 1,
    Spend_N_Gold = 2,
    Complete_N_Level = 3,
    Kill_N_RangedZombies = 4,
    Upgrade_N_Skills = 5,
    Kill_N_TankZombies = 6,
    Unlock_N_Cards = 7,
    Kill_N_SpeedeZombies = 8,
    Complete_N_DalilyQuests = 9,
    Kill_N_Bosses = 10,
    Watch_N_Videos = 11,
};
std::string_view ToString(AchievementType value);
bool TryParse(std::string_view text, AchievementType& value);

// The top-level panel groups; 5 is unassigned.
enum class Panels : int32_t {
    Menu = 0,
    Start = 1,
    Game = 2,
    Interactive = 3,
    RewardPanel = 4,
    TutorialPanel = 6,
};
std::string_view ToString(Panels value);
bool TryParse(std::string_view text, Panels& value);

// The pop-ups shown over the other panels; 13 is unassigned.
enum class InteractivePanels : int32_t {
    Settings = 0,
    EndGame = 1,
    BoxPopUp = 2,
    BoxInfoPopUp = 3,
    CardInfoPopUp = 4,
    FreeLootPopUp = 5,
    PauseMenu = 6,
    AreYSurePopUp = 7,
    RevivePopUp = 8,
    Quests = 9,
    SkipChapter = 10,
    RateUs = 11,
    AirDrop = 12,
};
std::string_view ToString(InteractivePanels value);
bool TryParse(std::string_view text, InteractivePanels& value);

// The tabs of the main menu's bottom bar.
enum class MenuPanels : int32_t {
    Shop = 0,
    Improves = 1,
    Battle = 2,
    Cards = 3,
    Survivors = 4,
};
std::string_view ToString(MenuPanels value);
bool TryParse(std::string_view text, MenuPanels& value);

// The tutorial's steps, in order.
enum class TutorialType : int32_t {
    Hello = 0,
    Caps = 1,
    ImproveItems = 2,
    ImproveTypes = 3,
    Speed = 4,
    Play = 5,
    Upgrades = 6,
    Cards = 7,
    Shop = 8,
    Quests = 9,
    FreeLoot = 10,
    LevelBonus = 11,
    GoodLuck = 12,
};
std::string_view ToString(TutorialType value);
bool TryParse(std::string_view text, TutorialType& value);

// The sound effects, indices into the clip table; 32 is unassigned.
enum class AudioClipTypes : int32_t {
    Shoot = 0,
    SimpleZombieHit = 1,
    SimpleZombieDeath = 2,
    SpeedeZombieHit = 3,
    SpeedeZombieDeath = 4,
    TankZombieHit = 5,
    TankZombieDeath = 6,
    DistanceZombieGranadeBreack = 7,
    DistanceZombieGranadeFlame = 8,
    BossZombieStart = 9,
    BossZombieHit = 10,
    BossZombieDeath = 11,
    TowerDamage = 12,
    TowerBroke = 13,
    Lose = 14,
    MapOn = 15,
    MapOff = 16,
    UIClick = 17,
    Reward = 18,
    EndGame = 19,
    Coins = 20,
    Quest = 21,
    Upgrade = 22,
    ItemBought = 23,
    ChangeMenuPanel = 24,
    Cards = 25,
    BossStep1 = 26,
    BossStep2 = 27,
    NewWave = 28,
    NotEnoughBullets = 29,
    AirDrop_1 = 30,
    AirDrop_2 = 31,
};
std::string_view ToString(AudioClipTypes value);
bool TryParse(std::string_view text, AudioClipTypes& value);

// The music track to play; NONE is silence.
enum class MusicType : int32_t {
    MenuMusic = 0,
    GameMusic = 1,
    NONE = 2,
};
std::string_view ToString(MusicType value);
bool TryParse(std::string_view text, MusicType& value);

} // namespace Game
