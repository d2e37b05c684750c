/*
 * Plays the settings pop-up, the pause menu and short battles in a simulated World, and checks
 * that what the player taps shows at once on screen, in the profile store and in the game.
 * Settings holds a World with the menu already loaded; a restart is played by building a second
 * Settings from the values that Restarted copies out of the first one's store. Expected words are
 * mostly read from the localization files, so they follow the shipped terms. For the battle flags,
 * PlayWith runs one battle with at most one flag off and returns an Effects, which is compared
 * with the run that has none off.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BattleScenario.h"
#include "MenuQueries.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"
#include "game/services/ServiceLinks.h"
#include "game/ui/AudioController.h"
#include "game/ui/SettingController.h"
#include "game/ui/ToggleUI.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/Visual.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;
using Testing::Menu::Named;
using Testing::Menu::Press;
using Testing::Menu::TextOf;

// The six switches: the row the player taps in the settings pop-up, the copy in the pause menu (for the
// three drawn twice) and the profile key.
struct Switch {
    const char* row;
    const char* pauseRow; // nullptr: drawn once
    const char* key;
};
constexpr std::array<Switch, 6> kSwitches{{
    {"Music", "PauseMusic", "IsMusicOn"},
    {"Sound", "PauseSound", "IsSoundOn"},
    {"Vibration", "PauseVibration", "IsVibrationOn"},
    {"Blood", nullptr, "IsBloodOn"},
    {"Hits", nullptr, "IsHitsOn"},
    {"Income", nullptr, "IsIncomeOn"},
}};

// Reads the language file again on every call. A file that cannot be opened or parsed makes parse
// throw, and a missing term makes at throw, so a gap in the data fails the test instead of
// comparing against an empty text.
std::string Term(const std::string& language, const std::string& term) {
    std::ifstream in(DefaultDataDir() + "/localization/" + language + ".json");
    const nlohmann::json terms = nlohmann::json::parse(in);
    return terms.at(term).get<std::string>();
}

// The row is the name without its suffix: "Music" finds MusicSwitch in the pop-up and "PauseMusic"
// finds PauseMusicSwitch. The component is dereferenced unchecked, so the row must name an object
// that carries a ToggleUI.
ToggleUI& Drawing(World& world, const std::string& row) {
    return *Named(world, row + "Switch").GetComponent<ToggleUI>();
}

// The knob is the toggle's image, and its position is taken from the RectTransform of the object
// that owns that image.
float KnobX(World& world, const std::string& row) {
    return Drawing(world, row)
        .ToggleImage()
        ->Owner()
        .GetComponent<Engine::RectTransform>()
        ->AnchoredPosition()
        .x;
}

// What a drawing shows: the side of its knob and its word agree with its state.
void ExpectShows(World& world, const std::string& row, bool on) {
    EXPECT_EQ(Drawing(world, row).IsOn(), on) << row;
    EXPECT_FLOAT_EQ(KnobX(world, row), on ? ToggleUI::KnobOffset : -ToggleUI::KnobOffset) << row;
    // The word is compared with the English terms, so this helper only fits a world whose current
    // language is English.
    EXPECT_EQ(TextOf(world, row + "State"), Term("English", on ? "Toggle On" : "Toggle Off")) << row;
}

// The menu of a player past the tutorials, with the settings pop-up opened by its button.
struct Settings {
    World world;
    // Every Settings starts with the main scene loaded but the pop-up still closed; tests that tap
    // its controls call Open first. Options passed in replace the Player defaults altogether.
    explicit Settings(WorldOptions options = Testing::Menu::Player({})) : world(std::move(options)) {
        world.LoadMain();
    }
    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // and its later presses may fail as well.
    void Open() { ASSERT_TRUE(Press(world, "MenuSettingsButton")); }
    void Close() { ASSERT_TRUE(Press(world, "Close")); }
    // Looked up anew on each call, so a test keeps no reference to the source across StartGame.
    Engine::AudioSource& Music() { return *world.Game().AudioController()->MusicAudioSource(); }
    // The pooled players now sounding the click.
    int Clicks() {
        int clicks = 0;
        for (Engine::AudioSource* source : world.Game().ObjectPoolingController()->AudioSources()) {
            // Both conditions are needed: an active player may hold some other clip, and an idle
            // one may still hold the click it played last.
            clicks += source->Owner().ActiveSelf() && source->Clip() == "UIClick" ? 1 : 0;
        }
        return clicks;
    }
    // Builds the options for a second World as if the game had been closed and started again. Only
    // the six switches and the language are carried over; the rest comes from Player. A key that
    // was never written is left out, so the new world meets it as absent and uses its own default.
    WorldOptions Restarted() {
        WorldOptions options = Testing::Menu::Player({});
        for (const Switch& s : kSwitches) {
            if (world.Store().HasKey(s.key)) {
                options.profile[s.key] = world.Store().GetInt(s.key, -1);
            }
        }
        // The language is stored as text while the switches are integers, so it needs its own copy
        // step outside the loop.
        if (world.Store().HasKey(std::string(LanguageKey))) {
            options.profile[std::string(LanguageKey)] = world.Store().GetString(std::string(LanguageKey), "");
        }
        return options;
    }
};

TEST(SettingsScenario, AFreshProfileShowsEverySwitchOnWithItsKnobRight) {
    // Default options are passed instead of the Player ones, and the pop-up is never opened: the
    // drawings must be right from loading on, not only after the first opening.
    Settings s(WorldOptions{});
    for (const Switch& sw : kSwitches) {
        ExpectShows(s.world, sw.row, true);
        if (sw.pauseRow != nullptr) {
            ExpectShows(s.world, sw.pauseRow, true);
        }
    }
}

TEST(SettingsScenario, EachSwitchIsStoredAtOnceAndReadBackAfterARestart) {
    for (const Switch& sw : kSwitches) {
        Settings s;
        // Taken before the press, as a copy, so that it can be compared with the colour after the
        // switch goes off.
        const Engine::Color on = Drawing(s.world, sw.row).ToggleImage()->GetColor();
        s.Open();
        ASSERT_TRUE(Press(s.world, std::string(sw.row) + "Switch")) << sw.row;
        // The fallback of -1 is neither on nor off, so a key that was not written fails here too.
        // The pop-up is still open at this point, which shows that storing does not wait for it to
        // close.
        EXPECT_EQ(s.world.Store().GetInt(sw.key, -1), 0) << sw.key;
        ExpectShows(s.world, sw.row, false);
        // The knob's colour tells on from off too.
        EXPECT_NE(Drawing(s.world, sw.row).ToggleImage()->GetColor(), on) << sw.row;
        Settings restarted(s.Restarted());
        for (const Switch& other : kSwitches) {
            // The addresses can be compared because both loops walk kSwitches by reference. Only
            // the switch that was tapped may come back off; an off state on any other row means
            // that two switches share a key or a drawing.
            ExpectShows(restarted.world, other.row, &other == &sw ? false : true);
        }
        restarted.Open();
        ASSERT_TRUE(Press(restarted.world, std::string(sw.row) + "Switch"));
        // Switching on again must write 1. Merely removing the key would give -1 here, even though
        // the switch would look the same.
        EXPECT_EQ(restarted.world.Store().GetInt(sw.key, -1), 1) << sw.key;
        ExpectShows(restarted.world, sw.row, true);
    }
}

TEST(SettingsScenario, MusicOffInTheMenuMutesAtOnceAndTheNextBattleStartsMuted) {
    Settings s;
    ASSERT_EQ(s.world.Game().AudioController()->CurrentMusic(), MusicType::MenuMusic);
    ASSERT_FALSE(s.Music().Mute());
    s.Open();
    ASSERT_TRUE(Press(s.world, "MusicSwitch"));
    EXPECT_TRUE(s.Music().Mute());
    // Off means muted, not stopped, which is why switching on again can be heard at once without
    // starting the track anew.
    EXPECT_TRUE(s.Music().IsPlaying()) << "muted music keeps running";
    s.Close();
    s.world.Game().StartGame();
    s.world.StepFrames(2);
    EXPECT_EQ(s.world.Game().AudioController()->CurrentMusic(), MusicType::GameMusic);
    // By now the track has changed from the menu's to the battle's, so the mute has to hold for
    // the new music as well.
    EXPECT_TRUE(s.Music().Mute());
    // Switched on again from the pause menu, the battle's music sounds at once.
    ASSERT_TRUE(Press(s.world, "PauseButton"));
    ASSERT_TRUE(Press(s.world, "PauseMusicSwitch"));
    EXPECT_FALSE(s.Music().Mute());
    // The press was on the pause menu's copy, while this looks at the pop-up's row: the two
    // drawings must stay in step.
    ExpectShows(s.world, "Music", true);
}

TEST(SettingsScenario, SwitchingSoundOffIsSilentAndSwitchingItOnClicks) {
    Settings s;
    s.Open();
    // Opening the pop-up leaves no click counted, so the counts below come from the switches
    // alone.
    ASSERT_EQ(s.Clicks(), 0);
    ASSERT_TRUE(Press(s.world, "SoundSwitch"));
    // The new state must apply before the click is asked for; in the other order the press that
    // turns sound off would still be heard.
    EXPECT_EQ(s.Clicks(), 0);
    ASSERT_TRUE(Press(s.world, "BloodSwitch"));
    EXPECT_EQ(s.Clicks(), 0) << "no switch clicks while sound is off";
    ASSERT_TRUE(Press(s.world, "SoundSwitch"));
    // The same order makes the press that turns sound on audible. Exactly one click also shows
    // that the two silent presses were not saved up and played late.
    EXPECT_EQ(s.Clicks(), 1);
}

TEST(SettingsScenario, BothDrawingsOfVibrationChangeTogetherWhicheverIsTapped) {
    Settings s;
    s.world.Game().StartGame();
    s.world.StepFrames(2);
    // In battle the pop-up has another button than in the menu, so Settings::Open, which presses
    // MenuSettingsButton, is not used here.
    ASSERT_TRUE(Press(s.world, "SettingsButton"));
    ASSERT_TRUE(Press(s.world, "VibrationSwitch"));
    ExpectShows(s.world, "Vibration", false);
    ExpectShows(s.world, "PauseVibration", false);
    ASSERT_TRUE(Press(s.world, "Close"));
    ASSERT_TRUE(Press(s.world, "PauseButton"));
    ASSERT_TRUE(Press(s.world, "PauseVibrationSwitch"));
    ExpectShows(s.world, "Vibration", true);
    ExpectShows(s.world, "PauseVibration", true);
    // Both drawings write the same key: the first press took it to 0 and the press in the pause
    // menu brought it back to 1.
    EXPECT_EQ(s.world.Store().GetInt("IsVibrationOn", -1), 1);
}

// What a battle shows of each flag: a zombie shot dead beside the tower and one hit on the tower.
struct Effects {
    // The expected values in the battle test are filled in by position, so moving or inserting a
    // field here shifts their meaning without a compile error among the bools.
    bool blood = false;
    bool zombieHitNumber = false;
    bool towerHitNumber = false;
    bool income = false;
    int pulses = 0;
};

// Stores offKey as 0 before the battle is built, or leaves the profile alone when offKey is empty.
// Each call makes its own battle, so nothing carries over from one flag's run to the next.
Effects PlayWith(const std::string& offKey) {
    WorldOptions options = Testing::BattleOptions();
    if (!offKey.empty()) {
        options.profile[offKey] = 0;
    }
    Testing::Battle b(std::move(options));
    b.Quiet();
    b.Attack(ImproveAttack::Damage) = Engine::Decimal(30);
    // Casting to a reference throws std::bad_cast if the platform has other haptics, so the pulses
    // are never read from the wrong type.
    auto& haptics = dynamic_cast<Engine::SilentHaptics&>(b.world.Platform().GetHaptics());
    // Pulses made while the battle was being set up are subtracted at the end.
    const int pulsesBefore = haptics.Count();
    Zombie& zombie = b.Place(ZombieType::Speede, b.Tower() + Engine::Vector3{0, 0, 8}, 50);
    Effects seen;
    // EXPECT is used because ASSERT cannot return from a function with a result. A zombie that
    // outlives the limit is reported, and the remaining effects are still collected.
    EXPECT_TRUE(b.StepUntil(3, [&] {
        // The number may appear and vanish between steps, so one sighting is kept. It is looked at
        // before the check for death, so the step of the killing shot counts too.
        seen.zombieHitNumber = seen.zombieHitNumber || zombie.GetParts().hitTr->Owner().ActiveSelf();
        return !zombie.IsAlive();
    }));
    // A play count still tells of the effect after it has ended. These parts are read right after
    // the death, with no further step in between.
    seen.blood = zombie.GetParts().blood->PlayCount() > 0;
    seen.income = zombie.GetParts().capsRewardAfterKilling->Owner().ActiveSelf();
    b.Character().GetHit(Engine::Decimal(1));
    seen.towerHitNumber = Named(b.world, "HealthText").ActiveSelf();
    seen.pulses = haptics.Count() - pulsesBefore;
    return seen;
}

TEST(SettingsScenario, EachFlagSwitchesOffOnlyItsOwnEffectInBattle) {
    const Effects all = PlayWith("");
    // If an effect were missing with every flag on, its absence in the runs below would prove
    // nothing.
    ASSERT_TRUE(all.blood && all.zombieHitNumber && all.towerHitNumber && all.income);
    // At least one shot and the tower's hit.
    ASSERT_GE(all.pulses, 2);
    // IsHitsOn is the one flag that governs two effects, the numbers on the zombie and on the
    // tower. Pulses are compared exactly with the first run, so the battle has to play out the
    // same way each time; only IsVibrationOn brings them to 0.
    const struct {
        const char* key;
        Effects expected;
    } cases[] = {
        {"IsBloodOn", {false, true, true, true, all.pulses}},
        {"IsHitsOn", {true, false, false, true, all.pulses}},
        {"IsIncomeOn", {true, true, true, false, all.pulses}},
        {"IsVibrationOn", {true, true, true, true, 0}},
    };
    for (const auto& c : cases) {
        const Effects seen = PlayWith(c.key);
        EXPECT_EQ(seen.blood, c.expected.blood) << c.key;
        EXPECT_EQ(seen.zombieHitNumber, c.expected.zombieHitNumber) << c.key;
        EXPECT_EQ(seen.towerHitNumber, c.expected.towerHitNumber) << c.key;
        EXPECT_EQ(seen.income, c.expected.income) << c.key;
        EXPECT_EQ(seen.pulses, c.expected.pulses) << c.key;
    }
}

TEST(SettingsScenario, TheLanguageArrowsWalkTheNineLanguagesEachInItsOwnName) {
    Settings s;
    s.Open();
    std::vector<std::string> names;
    for (size_t step = 0; step < SettingController::Languages.size(); ++step) {
        const std::string language(SettingController::Languages[step]);
        EXPECT_EQ(s.world.Platform().GetLocalization().CurrentLanguage(), language);
        // The expected name comes from the file of the language just reached, not from the English
        // one.
        EXPECT_EQ(TextOf(s.world, "LanguageName"), Term(language, "Language Name"));
        names.push_back(TextOf(s.world, "LanguageName"));
        ASSERT_TRUE(Press(s.world, "LanguageNext"));
    }
    EXPECT_EQ(s.world.Platform().GetLocalization().CurrentLanguage(), "English") << "the walk comes round";
    // std::unique only drops equal neighbours, so the names are sorted first; getting the end back
    // means that no two languages share a name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    // One step back from the first language wraps round to the last.
    ASSERT_TRUE(Press(s.world, "LanguagePrevious"));
    EXPECT_EQ(s.world.Platform().GetLocalization().CurrentLanguage(), "Turkish");
}

TEST(SettingsScenario, ALanguageChangesShownTextsAndTheChapterNameAndIsRemembered) {
    Settings s;
    const std::string chapterTerm = "Chapter City";
    ASSERT_EQ(TextOf(s.world, "ChapterName"), Term("English", chapterTerm));
    s.Open();
    // Ukrainian is three steps back from English.
    for (int i = 0; i < 3; ++i) {
        // The first press wraps from English to Turkish at the end of the list, and two more reach
        // Ukrainian.
        ASSERT_TRUE(Press(s.world, "LanguagePrevious"));
    }
    ASSERT_EQ(s.world.Platform().GetLocalization().CurrentLanguage(), "Ukrainian");
    EXPECT_EQ(TextOf(s.world, "MusicLabel"), Term("Ukrainian", "Music"));
    EXPECT_EQ(TextOf(s.world, "MusicState"), Term("Ukrainian", "Toggle On"));
    // The chapter name belongs to the menu behind the pop-up, so texts outside the settings must
    // follow the language too.
    EXPECT_EQ(TextOf(s.world, "ChapterName"), Term("Ukrainian", chapterTerm));
    EXPECT_EQ(s.world.Store().GetString(std::string(LanguageKey), ""), "Ukrainian");

    Settings restarted(s.Restarted());
    EXPECT_EQ(restarted.world.Platform().GetLocalization().CurrentLanguage(), "Ukrainian");
    EXPECT_EQ(TextOf(restarted.world, "ChapterName"), Term("Ukrainian", chapterTerm));
    // Written out rather than read with Term, so that a wrong name in the language file itself is
    // noticed.
    EXPECT_EQ(TextOf(restarted.world, "LanguageName"), "Українська");
}

TEST(SettingsScenario, ALanguageChangedDuringABattleLeavesTheRunAsItWas) {
    Settings s;
    s.world.Game().StartGame();
    s.world.Advance(1);
    // Kept so that the check after the pop-up closes can tell a continued run from one that was
    // restarted.
    const int wave = s.world.Game().WaveController()->GameWaveIndex();
    ASSERT_TRUE(Press(s.world, "SettingsButton"));
    EXPECT_EQ(s.world.Scene().GetTime().TimeScale(), 0) << "the settings hold the battle";
    ASSERT_TRUE(Press(s.world, "LanguageNext"));
    ASSERT_TRUE(Press(s.world, "Close"));
    EXPECT_EQ(s.world.Game().GameState(), GameState::Play);
    EXPECT_EQ(s.world.Scene().GetTime().TimeScale(), 1);
    EXPECT_EQ(s.world.Game().WaveController()->GameWaveIndex(), wave);
    // One press of the next arrow leads from English to Spanish, and the battle's own caption has
    // to follow while the run stays alive.
    EXPECT_EQ(TextOf(s.world, "WaveBarCaption"), Term("Spanish", "Level Caption"));
    s.world.Game().Menu();
    s.world.StepFrames(2);
    EXPECT_EQ(TextOf(s.world, "ChapterName"), Term("Spanish", "Chapter City"));
    EXPECT_TRUE(s.world.ErrorLines().empty());
}

TEST(SettingsScenario, AnUnknownStoredLanguageFallsBackToEnglishWithAnErrorLine) {
    Settings s(Testing::Menu::Player({{std::string(LanguageKey), std::string("Klingon")}}));
    EXPECT_EQ(s.world.Platform().GetLocalization().CurrentLanguage(), "English");
    EXPECT_EQ(TextOf(s.world, "LanguageName"), Term("English", "Language Name"));
    // Held in a variable so that both iterators below belong to the same container. Exactly one
    // line may name the bad value: it must be reported, but not again on each lookup.
    const auto errors = s.world.ErrorLines();
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& line) { return line.find("Klingon") != std::string::npos; }),
        1);
}

TEST(SettingsScenario, ThePrivacyPageOpensFromTheSettingsAndAFailureIsShown) {
    Settings s;
    std::vector<std::string> opened;
    bool browserWorks = false;
    // The opener captures browserWorks by reference, so setting it later changes the result of the
    // next press without installing another opener.
    s.world.Platform().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return browserWorks;
    });
    // Read from the same data file as the shipped links, so the test holds when the address
    // changes.
    const std::string policy =
        LoadServiceLinks(DataReader(DefaultDataDir(), "services/links.json")).privacyUrl;
    s.Open();
    ASSERT_TRUE(Press(s.world, "SettingsPrivacy"));
    // The failed attempt is still recorded, and exactly once: the game does not retry by itself.
    EXPECT_EQ(opened, std::vector<std::string>{policy});
    EXPECT_TRUE(Testing::Menu::Shown(s.world, "SettingsPrivacyOpenFailed"));
    browserWorks = true;
    ASSERT_TRUE(Press(s.world, "SettingsPrivacy"));
    EXPECT_EQ(opened.size(), 2u);
    // The failure note must go away once a later attempt succeeds.
    EXPECT_FALSE(Testing::Menu::Shown(s.world, "SettingsPrivacyOpenFailed"));
}

} // namespace
} // namespace Game
