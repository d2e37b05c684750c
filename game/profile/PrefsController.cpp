/*
 * Reads and writes the player's saved profile through the platform's key-value store, giving typed
 * values and falling back to defaults where a key is absent or damaged. Numbers and flags pass
 * through ReadInt, which checks them against a range; lists, card maps and moments are stored as
 * text, which ReadIntList, ReadCardMap and ReadDateTime decode, while the plain string getters
 * hand the same text back unchecked. Range checks happen on reading, not in the setters, and a
 * correction is returned to the caller without being written back. The profile itself lives in the
 * store; the object's own state used here is a small cache of flags, valid for one store revision,
 * and the last error line reported per key.
 */
#include "game/profile/PrefsController.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"

namespace Game {

namespace {

// The domains of the stored numbers. Anything outside is a damaged or edited profile, never the game's own
// writing, so it is brought to the nearest bound rather than trusted.
constexpr int32_t kMaxAmount = std::numeric_limits<int32_t>::max(); // wallet sums saturate here
constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();  // counters saturate here
// Far beyond any run: a level lasts tens of seconds, so this is hours of one run at top speed. It also
// bounds the per-level analytics catch-up, which pays one write per level.
constexpr int32_t kMaxLevel = 10000;
constexpr int32_t kMaxChapter = kMaxLevel; // a chapter has at least one level
constexpr int32_t kMaxUpgradeTier = 100;   // far more tiers than any upgrade panel has
constexpr int32_t kMaxCardLevel = 1000;    // far more levels than any card has
// This is the lowest stored difficulty accepted, yet GameDifficulty can still give 0, because its
// default for an absent key lies below this bound on purpose of the call and is returned
// unchecked.
constexpr int32_t kMinDifficulty = 1;
// Also the greatest length of the AttemptsString and MaxLevelsAnalyticsString lists. Raising it
// admits longer lists there, but their default texts in the table keep five zeros until they are
// edited too.
constexpr int32_t kMaxDifficulty = 5;
// Limits both daily quest lists and the value ForAllDailyQuestsCompletedCount may read. The
// default texts of the two lists hold three entries to match, so change them together.
constexpr int32_t kDailyQuests = 3;
constexpr int32_t kMaxQuestIndex = 1000; // far more records than the quest catalogue has
constexpr int32_t kAchievements = 12;
constexpr int32_t kMaxAchievementStage = 100; // far more stages than any achievement has
// Limits the two active-card lists, whose default texts in the table hold five entries to match.
constexpr int32_t kActiveSlots = 5;
constexpr int32_t kCards = 12; // "Attack" to "InstantKill"
// Room for every level reward of the chapter map, short enough that a damaged list stays cheap.
constexpr int32_t kMaxLevelRewards = 1000;
// Stands for "no integer" when probing the store: outside every domain, so a stored value rarely equals it.
constexpr int32_t kProbe = std::numeric_limits<int32_t>::min();
// Stands for "no text" when probing the store; no key of the game ever holds it.
constexpr std::string_view kNoText = "\x1f";
// Stored texts are cut to this length in error lines.
constexpr size_t kMaxQuotedText = 40;

enum class TextKind { IntList, CardMap, Decimal, DateTime };

// How many entries a list may have and what each may hold (for a card map, each member's value).
struct ListDomain {
    // A zero length accepts no entries. Rows that give no domain, such as CurrentHealth, get this
    // value, so Bounded would empty any list read under such a key.
    size_t maxLength = 0;
    // Both bounds are inclusive: with 0 to 2, the values 0 and 2 are kept and 3 becomes 2.
    int32_t min = 0;
    int32_t max = 0;
};

// One row of the table behind the typed readers. The views point at string literals, so rows need
// no storage of their own and stay valid for the whole run.
struct TextKey {
    std::string_view key;
    // Used by the typed readers through DefaultText, whereas the plain string getters take theirs
    // from PrefsDefaults. The two must agree, or an absent key would read differently by the two
    // routes.
    std::string_view fallback;
    TextKind kind;
    // Applies to the lists and card maps; rows of the Decimal and DateTime kinds leave it out and
    // are read without it.
    ListDomain domain{};
};

// PrevDay's default is the present time, so it has no fixed text here.
constexpr TextKey kTextKeys[] = {
    {"LevelRewardsStateString", "[0,0,0,0,0,0,0,0,0]", TextKind::IntList, {kMaxLevelRewards, 0, 2}},
    {"AttackImprovesCountersString", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", TextKind::IntList, {10, 0, kMaxLevel}},
    {"DefenceImprovesCountersString", "[0, 0, 0, 0, 0, 0]", TextKind::IntList, {6, 0, kMaxLevel}},
    {"ProfitImprovesCountersString", "[0, 0, 0, 0]", TextKind::IntList, {4, 0, kMaxLevel}},
    {"CurrentHealth", "0", TextKind::Decimal},
    {"InGameAttackImprovesCountersString",
     "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
     TextKind::IntList,
     {10, 0, kMaxLevel}},
    {"InGameDefenceImprovesCountersString", "[0, 0, 0, 0, 0, 0]", TextKind::IntList, {6, 0, kMaxLevel}},
    {"InGameProfitImprovesCountersString", "[0, 0, 0, 0]", TextKind::IntList, {4, 0, kMaxLevel}},
    {"CardLevelString",
     "{\"Attack\":-1,\"Health\":-1,\"AttackSpeed\":-1,\"AttackRange\":-1,\"Regeneration\":-1,\"Caps\":-1,"
     "\"CriticalAttackChance\":-1,\"SlowDown\":-1,\"Paralysis\":-1,\"EnemiesMoveBack\":-1,\"ChanceToRevive\":"
     "-1,\"InstantKill\":-1}",
     TextKind::CardMap,
     {kCards, -1, kMaxCardLevel}},
    {"CurrentCardsCountInLevelString",
     "{\"Attack\":0,\"Health\":0,\"AttackSpeed\":0,\"AttackRange\":0,\"Regeneration\":0,\"Caps\":0,"
     "\"CriticalAttackChance\":0,\"SlowDown\":0,\"Paralysis\":0,\"EnemiesMoveBack\":0,\"ChanceToRevive\":0,"
     "\"InstantKill\":0}",
     TextKind::CardMap,
     {kCards, 0, kMaxCount}},
    {"CellStatesForActiveCardsString", "[0,1,2,2,2]", TextKind::IntList, {kActiveSlots, 0, 3}},
    {"ActiveCardsTypeString", "[12,12,12,12,12]", TextKind::IntList, {kActiveSlots, 0, 12}},
    {"TimeForGasoline", "0", TextKind::DateTime},
    {"FreeLoot", "0", TextKind::DateTime},
    {"DailyQuestsIndexesString", "[-1,-1,-1]", TextKind::IntList, {kDailyQuests, -1, kMaxQuestIndex}},
    {"DailyQuestsItemContString", "[0,0,0]", TextKind::IntList, {kDailyQuests, -1, kMaxCount}},
    {"PrevDay", "", TextKind::DateTime},
    {"UnlockedAchivesString",
     "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
     TextKind::IntList,
     {kAchievements, 0, kMaxAchievementStage}},
    {"AchivesProgressCountString",
     "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
     TextKind::IntList,
     {kAchievements, 0, kMaxCount}},
    {"AttemptsString", "[0, 0, 0, 0, 0]", TextKind::IntList, {kMaxDifficulty, 0, kMaxCount}},
    {"MaxLevelsAnalyticsString", "[0, 0, 0, 0, 0]", TextKind::IntList, {kMaxDifficulty, 0, kMaxLevel}},
};

// A linear search, enough for a table this small. The pointer leads into the static table, so it
// never dangles; null means the key has no row, and callers must test for it.
const TextKey* FindTextKey(std::string_view key) {
    for (const auto& k : kTextKeys) {
        if (k.key == key) {
            return &k;
        }
    }
    return nullptr;
}

ListDomain DomainOf(std::string_view key) {
    const TextKey* k = FindTextKey(key);
    // A list the table does not know is only kept within the 32-bit range.
    return k ? k->domain
             : ListDomain{std::numeric_limits<size_t>::max(), std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()};
}

// Keeps a long damaged text from flooding the log. A text of 40 bytes is quoted whole; one of 100
// bytes gives its first 40 followed by three dots.
std::string Quoted(std::string_view text) {
    if (text.size() <= kMaxQuotedText) {
        return std::string(text);
    }
    return std::string(text.substr(0, kMaxQuotedText)) + "...";
}

// Brings a list read from the profile into its key's domain, one error line per entry it changes.
std::vector<int32_t> Bounded(std::string_view key, std::vector<int32_t> values) {
    const ListDomain domain = DomainOf(key);
    // The length is cut before the entries are checked, so an oversized list costs one error line
    // here and at most maxLength more below. A list that is too short is left short;
    // ReadIntListOfSize pads it where a caller needs a fixed size.
    if (values.size() > domain.maxLength) {
        Engine::Log::Current().Errorf("Profile key \"{}\" holds {} entries, more than {}; using the first {}",
                                      key, values.size(), domain.maxLength, domain.maxLength);
        values.resize(domain.maxLength);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] < domain.min || values[i] > domain.max) {
            // Each entry is corrected alone, so its neighbours keep their values. For
            // LevelRewardsStateString, with bounds 0 and 2, the list 5, -1, 1 becomes 2, 0, 1 with
            // two error lines.
            const int32_t used = std::clamp(values[i], domain.min, domain.max);
            Engine::Log::Current().Errorf("Profile key \"{}\" entry {} holds {}, outside {} to {}; using {}",
                                          key, i, values[i], domain.min, domain.max, used);
            values[i] = used;
        }
    }
    return values;
}

// Turns a default text into a list. A text that does not parse gives an empty list, so
// DecodeIntList has something to return even for a key without a usable default.
std::vector<int32_t> ParseOrEmpty(std::string_view text) {
    auto parsed = Engine::ParseIntArray(text);
    return parsed ? *parsed : std::vector<int32_t>{};
}

// A card map's members by card; a member that names no card or NONE, repeats a card or holds no 32-bit
// integer is dropped with an error line, so one damaged entry costs that card alone. Gives nothing when
// the text is no JSON object.
std::optional<CardMap> ParseCardMap(std::string_view key, std::string_view text, bool report) {
    const Engine::JsonResult parsed = Engine::ParseJson(text);
    // The test for a value must come first, since is_object may be asked only of a parsed
    // document. Returning nothing differs from returning an empty map: the first makes
    // DecodeCardMap report the whole text, the second is a valid object with no usable members.
    if (!parsed.value || !parsed.value->is_object()) {
        return std::nullopt;
    }
    // Only the value bounds are used here. The length limit needs no check, because refusing
    // repeated cards already holds the map to one entry per card.
    const ListDomain domain = DomainOf(key);
    CardMap cards;
    for (const auto& [name, member] : parsed.value->items()) {
        CardsType type{};
        // The name NONE may parse, but it marks the lack of a card, so it is refused along with
        // unknown names. Testing TryParse first also means type is looked at only after it has
        // been filled in.
        const bool known = TryParse(name, type) && type != CardsType::NONE;
        // Compares with the members kept so far, not with those dropped. If a card's first member
        // has a bad value, a later member for the same card can still be accepted.
        const bool repeated = known && std::any_of(cards.begin(), cards.end(),
                                                   [type](const auto& card) { return card.first == type; });
        const std::optional<int32_t> value = Engine::JsonToInt(member);
        if (!known || repeated || !value) {
            // DecodeCardMap switches reporting off while it parses the default text, so messages
            // concern only what the profile holds.
            if (report) {
                Engine::Log::Current().Errorf(
                    "Profile key \"{}\" has a bad card entry \"{}\": {}; dropping it", key, Quoted(name),
                    !known     ? "no such card"
                    : repeated ? "a repeated card"
                               : "no 32-bit integer");
            }
            continue;
        }
        int32_t used = *value;
        // A number out of range is corrected rather than dropped, unlike a member with no integer
        // at all. In CardLevelString, whose bounds are -1 and 1000, 1500 becomes 1000 and -7
        // becomes -1.
        if (used < domain.min || used > domain.max) {
            used = std::clamp(used, domain.min, domain.max);
            if (report) {
                Engine::Log::Current().Errorf(
                    "Profile key \"{}\" card \"{}\" holds {}, outside {} to {}; using {}", key, name, *value,
                    domain.min, domain.max, used);
            }
        }
        // Appending keeps the members in the order the parser gives them, which DecodeCardMap
        // counts on when it puts missing cards back.
        cards.emplace_back(type, used);
    }
    return cards;
}

} // namespace

// Asks the platform on each call instead of keeping a reference. As the data lives in the store,
// the setters can be const.
Engine::KeyValueStore& PrefsController::Store() const {
    return GetPlatform().Store();
}

// Produces the same text form that WriteDateTime stores, so the PrevDay default can go through the
// same parsing as a stored moment.
std::string PrefsController::Now() const {
    return GetPlatform().Clock().Now().ToString();
}

// An absent key reads 0. A stored -50 also reads 0, but with an error line, and the -50 stays in
// the store until the next set. The other wallet getters below follow the same rule.
int32_t PrefsController::Coins() const {
    return ReadInt(PrefsKeys::Coins, 0, 0, kMaxAmount);
}
// Writes the number as given. Saturating a sum or refusing a negative is the caller's task; a
// negative written here would read back as 0.
void PrefsController::SetCoins(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::Coins), value);
}

int32_t PrefsController::Bullets() const {
    return ReadInt(PrefsKeys::Bullets, 0, 0, kMaxAmount);
}
void PrefsController::SetBullets(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::Bullets), value);
}

int32_t PrefsController::Gasoline() const {
    return ReadInt(PrefsKeys::Gasoline, 0, 0, kMaxAmount);
}
void PrefsController::SetGasoline(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::Gasoline), value);
}

int32_t PrefsController::SilverKey() const {
    return ReadInt(PrefsKeys::SilverKey, 0, 0, kMaxAmount);
}
void PrefsController::SetSilverKey(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::SilverKey), value);
}

int32_t PrefsController::GoldKey() const {
    return ReadInt(PrefsKeys::GoldKey, 0, 0, kMaxAmount);
}
void PrefsController::SetGoldKey(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GoldKey), value);
}

int32_t PrefsController::PinkKey() const {
    return ReadInt(PrefsKeys::PinkKey, 0, 0, kMaxAmount);
}
void PrefsController::SetPinkKey(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::PinkKey), value);
}

int32_t PrefsController::ActiveChapter() const {
    return ReadInt(PrefsKeys::ActiveChapter, 0, 0, kMaxChapter);
}
void PrefsController::SetActiveChapter(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ActiveChapter), value);
}

int32_t PrefsController::AvailableChapter() const {
    return ReadInt(PrefsKeys::AvailableChapter, 0, 0, kMaxChapter);
}
void PrefsController::SetAvailableChapter(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::AvailableChapter), value);
}

// Clamped rather than reset, so a stored 20000 reads 10000 and a stored -3 reads 0.
int32_t PrefsController::MaxLevel() const {
    return ReadInt(PrefsKeys::MaxLevel, 0, 0, kMaxLevel);
}
void PrefsController::SetMaxLevel(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::MaxLevel), value);
}

bool PrefsController::HasGasoline() const {
    return ReadFlag(PrefsKeys::HasGasoline, false);
}
// Flags are stored as the integers 1 and 0, the form ReadFlag expects: it takes 1 as true and
// other integers as false.
void PrefsController::SetHasGasoline(bool value) const {
    Store().SetInt(std::string(PrefsKeys::HasGasoline), value ? 1 : 0);
}

// Hands out the stored text as it is, damaged or not. Code that needs checked numbers goes through
// ReadIntList, which works on the same kind of text and clamps the entries.
std::string PrefsController::LevelRewardsStateString() const {
    return Store().GetString(std::string(PrefsKeys::LevelRewardsStateString),
                             std::string(PrefsDefaults::LevelRewardsStateString));
}
// Replaces the whole text without parsing it, so the caller must supply a complete list; a text
// that is no list of integers makes ReadIntList fall back to the default.
void PrefsController::SetLevelRewardsStateString(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::LevelRewardsStateString), value);
}

int32_t PrefsController::ImproveAttackIndex() const {
    return ReadInt(PrefsKeys::ImproveAttackIndex, 0, 0, kMaxUpgradeTier);
}
void PrefsController::SetImproveAttackIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ImproveAttackIndex), value);
}

int32_t PrefsController::ImproveDeffenceIndex() const {
    return ReadInt(PrefsKeys::ImproveDeffenceIndex, 0, 0, kMaxUpgradeTier);
}
void PrefsController::SetImproveDeffenceIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ImproveDeffenceIndex), value);
}

int32_t PrefsController::ImproveProfitIndex() const {
    return ReadInt(PrefsKeys::ImproveProfitIndex, 0, 0, kMaxUpgradeTier);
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

// An absent key reads true, so a new profile has no unfinished run. A stored integer other than 1
// reads false, while a stored text counts as unreadable and gives the default, true.
bool PrefsController::IsRunCompleted() const {
    return ReadFlag(PrefsKeys::IsRunCompleted, true);
}
void PrefsController::SetIsRunCompleted(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsRunCompleted), value ? 1 : 0);
}

// The default 0 lies outside the range 1 to 5, and ReadInt returns a default without checking it.
// An absent key thus gives 0, whereas a stored 0 is corrected to 1 with an error line, so callers
// must handle 0 as well as 1 to 5.
int32_t PrefsController::GameDifficulty() const {
    return ReadInt(PrefsKeys::GameDifficulty, 0, kMinDifficulty, kMaxDifficulty);
}
void PrefsController::SetGameDifficulty(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GameDifficulty), value);
}

// Kept under its own key, apart from Coins, so setting one leaves the other unchanged.
int32_t PrefsController::CoinsInGame() const {
    return ReadInt(PrefsKeys::CoinsInGame, 0, 0, kMaxAmount);
}
void PrefsController::SetCoinsInGame(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::CoinsInGame), value);
}

int32_t PrefsController::CapsInGame() const {
    return ReadInt(PrefsKeys::CapsInGame, 0, 0, kMaxAmount);
}
void PrefsController::SetCapsInGame(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::CapsInGame), value);
}

int32_t PrefsController::LastLevelIndex() const {
    return ReadInt(PrefsKeys::LastLevelIndex, 0, 0, kMaxLevel);
}
void PrefsController::SetLastLevelIndex(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::LastLevelIndex), value);
}

bool PrefsController::IsGameRevived() const {
    return ReadFlag(PrefsKeys::IsGameRevived, false);
}
void PrefsController::SetIsGameRevived(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsGameRevived), value ? 1 : 0);
}

// Health is held as decimal text rather than as an integer. It is returned without any check that
// it is a number, so whoever converts it must cope with damaged text.
std::string PrefsController::CurrentHealth() const {
    return Store().GetString(std::string(PrefsKeys::CurrentHealth),
                             std::string(PrefsDefaults::CurrentHealth));
}
void PrefsController::SetCurrentHealth(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::CurrentHealth), value);
}

// The InGame lists have keys of their own beside the lists without that prefix. Writing one does
// not touch the other, though both have the same length and bounds in the table.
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

// The raw text may lack cards or hold values out of range. ReadCardMap is the route that drops bad
// members and fills the gaps from the default.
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
    return ReadInt(PrefsKeys::SilverBoxBoughtCount, 0, 0, kMaxCount);
}
void PrefsController::SetSilverBoxBoughtCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::SilverBoxBoughtCount), value);
}

int32_t PrefsController::GoldBoxBoughtCount() const {
    return ReadInt(PrefsKeys::GoldBoxBoughtCount, 0, 0, kMaxCount);
}
void PrefsController::SetGoldBoxBoughtCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GoldBoxBoughtCount), value);
}

int32_t PrefsController::EpicBoxBoughtCount() const {
    return ReadInt(PrefsKeys::EpicBoxBoughtCount, 0, 0, kMaxCount);
}
void PrefsController::SetEpicBoxBoughtCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::EpicBoxBoughtCount), value);
}

int32_t PrefsController::GasolineVideoCount() const {
    return ReadInt(PrefsKeys::GasolineVideoCount, 0, 0, kMaxCount);
}
void PrefsController::SetGasolineVideoCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GasolineVideoCount), value);
}

// The text "0" means that no moment is set; ReadDateTime turns it into an empty optional, and
// WriteDateTime writes it for one.
std::string PrefsController::TimeForGasoline() const {
    return Store().GetString(std::string(PrefsKeys::TimeForGasoline),
                             std::string(PrefsDefaults::TimeForGasoline));
}
void PrefsController::SetTimeForGasoline(const std::string& value) const {
    Store().SetString(std::string(PrefsKeys::TimeForGasoline), value);
}

// Only a negative value can be corrected here, because the upper bound is the greatest 32-bit
// integer.
int32_t PrefsController::LootSearchingAvailableIndex() const {
    return ReadInt(PrefsKeys::LootSearchingAvailableIndex, 0, 0, kMaxCount);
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

// Entries may be -1, and the default is three of them, so code that uses an entry as an index must
// test for a negative first.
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

// Limited to the three quests of a day: a stored 4 reads 3. All5DailyQuestsCompletedCount below
// has no such small limit, whatever its name suggests.
int32_t PrefsController::ForAllDailyQuestsCompletedCount() const {
    return ReadInt(PrefsKeys::ForAllDailyQuestsCompletedCount, 0, 0, kDailyQuests);
}
void PrefsController::SetForAllDailyQuestsCompletedCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::ForAllDailyQuestsCompletedCount), value);
}

bool PrefsController::IsAllDailyQuestReward() const {
    return ReadFlag(PrefsKeys::IsAllDailyQuestReward, false);
}
void PrefsController::SetIsAllDailyQuestReward(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsAllDailyQuestReward), value ? 1 : 0);
}

int32_t PrefsController::All5DailyQuestsCompletedCount() const {
    return ReadInt(PrefsKeys::All5DailyQuestsCompletedCount, 0, 0, kMaxCount);
}
void PrefsController::SetAll5DailyQuestsCompletedCount(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::All5DailyQuestsCompletedCount), value);
}

bool PrefsController::IsAll5DailyQuestsCompleted() const {
    return ReadFlag(PrefsKeys::IsAll5DailyQuestsCompleted, false);
}
void PrefsController::SetIsAll5DailyQuestsCompleted(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsAll5DailyQuestsCompleted), value ? 1 : 0);
}

// The default is the present moment, taken anew on each call and not stored. Until SetPrevDay is
// called, two reads at different times can differ.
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

// This switch and the ones below default to on, so a new profile starts with them enabled. Turning
// one off stores 0, which is distinct from an absent key.
bool PrefsController::IsMusicOn() const {
    return ReadFlag(PrefsKeys::IsMusicOn, true);
}
void PrefsController::SetIsMusicOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsMusicOn), value ? 1 : 0);
}

bool PrefsController::IsSoundOn() const {
    return ReadFlag(PrefsKeys::IsSoundOn, true);
}
void PrefsController::SetIsSoundOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsSoundOn), value ? 1 : 0);
}

bool PrefsController::IsVibrationOn() const {
    return ReadFlag(PrefsKeys::IsVibrationOn, true);
}
void PrefsController::SetIsVibrationOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsVibrationOn), value ? 1 : 0);
}

bool PrefsController::IsBloodOn() const {
    return ReadFlag(PrefsKeys::IsBloodOn, true);
}
void PrefsController::SetIsBloodOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsBloodOn), value ? 1 : 0);
}

bool PrefsController::IsIncomeOn() const {
    return ReadFlag(PrefsKeys::IsIncomeOn, true);
}
void PrefsController::SetIsIncomeOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsIncomeOn), value ? 1 : 0);
}

bool PrefsController::IsHitsOn() const {
    return ReadFlag(PrefsKeys::IsHitsOn, true);
}
void PrefsController::SetIsHitsOn(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsHitsOn), value ? 1 : 0);
}

// Both tutorial flags read true while their keys are absent, so a tutorial stays active until the
// game stores false for it.
bool PrefsController::IsTutorialInGameActive() const {
    return ReadFlag(PrefsKeys::IsTutorialInGameActive, true);
}
void PrefsController::SetIsTutorialInGameActive(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsTutorialInGameActive), value ? 1 : 0);
}

bool PrefsController::IsTutorialInMenuActive() const {
    return ReadFlag(PrefsKeys::IsTutorialInMenuActive, true);
}
void PrefsController::SetIsTutorialInMenuActive(bool value) const {
    Store().SetInt(std::string(PrefsKeys::IsTutorialInMenuActive), value ? 1 : 0);
}

bool PrefsController::CanRateUS() const {
    return ReadFlag(PrefsKeys::CanRateUS, true);
}
void PrefsController::SetCanRateUS(bool value) const {
    Store().SetInt(std::string(PrefsKeys::CanRateUS), value ? 1 : 0);
}

int32_t PrefsController::GameAttempt() const {
    return ReadInt(PrefsKeys::GameAttempt, 0, 0, kMaxCount);
}
void PrefsController::SetGameAttempt(int32_t value) const {
    Store().SetInt(std::string(PrefsKeys::GameAttempt), value);
}

// Up to five counters in one text. Changing one of them means decoding the list, altering the
// entry and writing the whole list back.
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

// Supplies the default for the typed readers. PrevDay is handled before the lookup because its row
// in the table has no usable text; a key without a row gives an empty string.
std::string PrefsController::DefaultText(std::string_view key) const {
    if (key == PrefsKeys::PrevDay) {
        return Now();
    }
    const TextKey* k = FindTextKey(key);
    return k ? std::string(k->fallback) : std::string();
}

// Damage is handled at two levels. Text that does not parse as a list of integers is given up
// whole for the default, while a list that parses keeps its good entries and has only the bad ones
// corrected by Bounded. The default itself is not passed through Bounded.
std::vector<int32_t> PrefsController::DecodeIntList(std::string_view key, const std::string& text,
                                                    std::string_view fallback) {
    if (auto parsed = Engine::ParseIntArray(text)) {
        return Bounded(key, std::move(*parsed));
    }
    Engine::Log::Current().Errorf("Profile key \"{}\" does not hold a list of integers; using its default",
                                  key);
    return ParseOrEmpty(fallback);
}

// Combines what is usable in the text with the default, so a card missing from the text still has
// a value. Whatever the default lacks is not invented: if it has no cards, the result holds just
// those of the text.
CardMap PrefsController::DecodeCardMap(std::string_view key, const std::string& text,
                                       std::string_view fallback) {
    // Parsed before the text because it serves two ends: it replaces a text that is no map and it
    // fills single gaps in one that is.
    CardMap defaults = ParseCardMap(key, fallback, false).value_or(CardMap{});
    auto cards = ParseCardMap(key, text, true);
    if (!cards) {
        Engine::Log::Current().Errorf("Profile key \"{}\" does not hold a card map; using its default", key);
        return defaults;
    }
    // A card the text lacks (a dropped entry) takes its default, at its own place when the others are in
    // order, so readers that go by position still find each card where it belongs.
    for (const auto& card : defaults) {
        const bool present = std::any_of(cards->begin(), cards->end(),
                                         [&card](const auto& held) { return held.first == card.first; });
        if (!present) {
            // The card's number is its wanted index, limited to the current size so the insertion
            // point is valid. If the text holds cards 0, 1 and 3, card 2 goes in at index 2,
            // before 3. If it holds only card 3, adding 0, 1 and 2 in that order gives 0, 1, 2, 3;
            // adding them in another order could misplace them.
            const auto place = std::min(static_cast<size_t>(card.first), cards->size());
            cards->insert(cards->begin() + static_cast<std::ptrdiff_t>(place), card);
        }
    }
    return *cards;
}

// For callers that index up to a fixed size: the result has exactly that many entries whatever the
// profile holds. With size 5, the list 4, 2, 1 becomes 4, 2, 1, 0, 0. The error line is written on
// each such read, as it does not pass through Report.
std::vector<int32_t> PrefsController::ReadIntListOfSize(std::string_view key, size_t size) const {
    std::vector<int32_t> list = ReadIntList(key);
    if (list.size() < size) {
        Engine::Log::Current().Errorf(
            "Profile key \"{}\" holds {} entries, fewer than {}; the rest read as 0", key, list.size(), size);
    }
    // Also shortens a list that is longer than asked for, and does so without an error line.
    list.resize(size, 0);
    return list;
}

// The default text is given to the store as well as to the decoder, so an absent key and a damaged
// one end with the same list, but only the damaged one is reported.
std::vector<int32_t> PrefsController::ReadIntList(std::string_view key) const {
    const std::string fallback = DefaultText(key);
    return DecodeIntList(key, Store().GetString(std::string(key), fallback), fallback);
}

// Stores the entries without checking them against the key's domain. An entry outside it is
// corrected, with an error line, each time ReadIntList reads it.
void PrefsController::WriteIntList(std::string_view key, const std::vector<int32_t>& values) const {
    Store().SetString(std::string(key), Engine::WriteIntArray(values));
}

// Works as ReadIntList does, but one unreadable member costs only that card, since DecodeCardMap
// takes its value from the default.
CardMap PrefsController::ReadCardMap(std::string_view key) const {
    const std::string fallback = DefaultText(key);
    return DecodeCardMap(key, Store().GetString(std::string(key), fallback), fallback);
}

// Writes members by card name, in the order of the given map. Repeated cards are not merged here,
// so the caller must pass each card once.
void PrefsController::WriteCardMap(std::string_view key, const CardMap& cards) const {
    Engine::JsonIntMembers members;
    members.reserve(cards.size());
    for (const auto& [type, value] : cards) {
        // NONE (an empty slot) or a number without a card has no member: written, it would cost the map.
        if (type < CardsType::Attack || type > CardsType::InstantKill) {
            Engine::Log::Current().Errorf("Profile key \"{}\" has no member for card {}; not writing it", key,
                                          static_cast<int32_t>(type));
            // Skips just this entry, so the other cards are still saved.
            continue;
        }
        members.emplace_back(std::string(ToString(type)), value);
    }
    // Replaces the stored map as a whole. A card left out is not kept from the old text; on the
    // next read it takes its default.
    Store().SetString(std::string(key), Engine::WriteIntObject(members));
}

// Tells apart an absent key, a value of another kind, an integer out of range and a good integer.
// The first two give the fallback, which is not checked against the range, and the third gives
// outside if supplied, else the nearest bound. The caller must pass min no greater than max, as
// std::clamp requires.
int32_t PrefsController::ReadInt(std::string_view key, int32_t fallback, int32_t min, int32_t max,
                                 std::optional<int32_t> outside) const {
    // Probing with a value that is hardly ever stored lets an ordinary read finish with one store
    // call; the further questions below are asked only when the probe comes back.
    const int32_t value = Store().GetInt(key, kProbe);
    if (value == kProbe) {
        // An absent key is normal for a new profile, so it gives the default without an error
        // line.
        if (!Store().HasKey(key)) {
            return fallback;
        }
        // The store gives the default for a key of another kind (text, or in SQLite a real or NULL) as for
        // an absent one; a second default tells that apart from a stored kProbe.
        if (Store().GetInt(key, 0) != kProbe) {
            const std::string text = Store().GetString(key, kNoText);
            // Text can be quoted in the error line, which helps to find the damage; another kind
            // of value has nothing to quote and gets the plainer message.
            if (text != kNoText) {
                Report(key, fmt::format("Profile key \"{}\" holds the text \"{}\", not an integer; using its "
                                        "default {}",
                                        key, Quoted(text), fallback));
            } else {
                Report(key, fmt::format("Profile key \"{}\" holds no 32-bit integer; using its default {}",
                                        key, fallback));
            }
            return fallback;
        }
    }
    if (value < min || value > max) {
        // Coins at -50 becomes 0, the nearest bound. A flag stored as 7 would clamp to 1, but
        // ReadFlag passes 0 as outside, so it becomes 0 and reads false.
        const int32_t used = outside.value_or(std::clamp(value, min, max));
        Report(key, fmt::format("Profile key \"{}\" holds {}, outside {} to {}; using {}", key, value, min,
                                max, used));
        return used;
    }
    return value;
}

// Gives a flag without asking the store for its value again as long as the store's revision is
// unchanged. It is const, yet a miss updates the cache.
bool PrefsController::ReadFlag(std::string_view key, bool fallback) const {
    const uint64_t revision = Store().Revision();
    for (const CachedFlag& flag : _flags) {
        // The revision must match so that a flag read before a change is not reused after it. The
        // fallback must match too, because an absent key read with the other default has the other
        // answer. Matching uses the address of the key's text, so callers should pass lasting
        // constants such as those in PrefsKeys, not temporary buffers.
        if (flag.key == key.data() && flag.revision == revision && flag.fallback == fallback) {
            return flag.value;
        }
    }
    // Only 1 reads true, so anything else stored reads false rather than the nearer bound.
    const bool value = ReadInt(key, fallback ? 1 : 0, 0, 1, 0) == 1;
    // Overwrites the slots in turn, whether or not their entries are still current. The index
    // wraps to 0 after the last slot, so it stays within the array.
    _flags[_nextFlag] = {key.data(), revision, fallback, value};
    _nextFlag = (_nextFlag + 1) % _flags.size();
    return value;
}

// Holds one line per key, the last one reported. Coins read a hundred times at -50 logs once; a
// change to -60 logs again, and so does a return to -50. A good value in between does not clear
// the entry, so the same bad value coming back after it stays quiet.
void PrefsController::Report(std::string_view key, std::string line) const {
    // A value read on every hit would otherwise log on every hit; a new bad value logs again.
    auto found = _reported.find(key);
    if (found != _reported.end()) {
        if (found->second == line) {
            return;
        }
        found->second = line;
    } else {
        // The map gets its own copy of the key, as the view passed in may not outlive the call.
        found = _reported.emplace(std::string(key), line).first;
    }
    Engine::Log::Current().Error(found->second);
}

// An empty result means that no moment is set, or that neither the text nor the default could be
// parsed, so callers must test it before use.
std::optional<Engine::DateTime> PrefsController::ReadDateTime(std::string_view key) const {
    const std::string fallback = DefaultText(key);
    const std::string text = Store().GetString(std::string(key), fallback);
    // Checked before parsing because "0" is a valid stored state, not damage, and must not cause
    // an error line.
    if (text == "0") {
        return std::nullopt;
    }
    if (auto moment = Engine::DateTime::Parse(text)) {
        return moment;
    }
    Engine::Log::Current().Errorf("Profile key \"{}\" does not hold a date and time; using its default", key);
    // For PrevDay the default is the present moment, so a damaged date there reads as now.
    return Engine::DateTime::Parse(fallback);
}

// The counterpart of ReadDateTime: an empty optional is stored as "0", which reads back as empty.
// The key stays present in the store rather than being removed.
void PrefsController::WriteDateTime(std::string_view key, std::optional<Engine::DateTime> moment) const {
    Store().SetString(std::string(key), moment ? moment->ToString() : std::string("0"));
}

} // namespace Game
