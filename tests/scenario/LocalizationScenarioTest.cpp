#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "MenuQueries.h"
#include "game/scene/Scenes.h"
#include "game/ui/SettingController.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
using Testing::World;

// Where each term was met, for the failure message.
using Uses = std::map<std::string, std::string>;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> TermsOf(const std::string& language) {
    const nlohmann::json json =
        nlohmann::json::parse(Read(DefaultDataDir() + "/localization/" + language + ".json"));
    std::set<std::string> terms;
    for (const auto& item : json.items()) {
        terms.insert(item.key());
    }
    return terms;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The string literals of `text` from `from` up to the first `;`.
void AddLiterals(const std::string& text, size_t from, Uses& uses, const std::string& where) {
    const size_t end = text.find(';', from);
    for (size_t open = text.find('"', from); open < end; open = text.find('"', open + 1)) {
        const size_t close = text.find('"', open + 1);
        if (close > end) {
            break;
        }
        if (close > open + 1) {
            uses.emplace(text.substr(open + 1, close - open - 1), where);
        }
        open = close;
    }
}

// A lookup's object: the localization itself or a variable named for it (`loc.Get`, `localization->Get`).
bool OnLocalization(std::string_view before) {
    if (before.ends_with(".")) {
        before.remove_suffix(1);
    } else if (before.ends_with("->")) {
        before.remove_suffix(2);
    } else {
        return false;
    }
    if (before.ends_with("Localization()")) {
        return true;
    }
    size_t start = before.size();
    while (start > 0 && IsWordChar(before[start - 1])) {
        --start;
    }
    const std::string_view name = before.substr(start);
    return name.starts_with("loc") || name.starts_with("Loc");
}

// A table of terms: a constant or member whose name ends in Term, Terms, Texts or Loc, set to literals.
bool IsTermTable(std::string_view name) {
    return (name.starts_with("k") || name.starts_with("_")) &&
           (name.ends_with("Term") || name.ends_with("Terms") || name.ends_with("Texts") ||
            name.ends_with("Loc"));
}

// The terms the code asks for by name: lookups and term switches with a literal, and the tables of terms.
void AddCodeTerms(Uses& uses) {
    const fs::path game = fs::path(DefaultDataDir()).parent_path() / "game";
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        const std::string source = Read(entry.path());
        const std::string where = entry.path().filename().string();
        for (const std::string_view call : {"Get(\"", "SetTerm(\""}) {
            for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
                if (call == "SetTerm(\"" || OnLocalization(std::string_view(source).substr(0, at))) {
                    const size_t open = at + call.size();
                    uses.emplace(source.substr(open, source.find('"', open) - open), where);
                }
            }
        }
        for (size_t i = 0; i < source.size(); ++i) {
            if (!IsWordChar(source[i]) || (i > 0 && IsWordChar(source[i - 1]))) {
                continue;
            }
            size_t end = i;
            while (end < source.size() && IsWordChar(source[end])) {
                ++end;
            }
            const std::string_view name = std::string_view(source).substr(i, end - i);
            size_t next = source.find_first_not_of(" \t\n", end);
            if (IsTermTable(name) && next != std::string::npos) {
                if (source[next] == '=') {
                    next = source.find_first_not_of(" \t\n", next + 1);
                }
                if (next != std::string::npos && (source[next] == '{' || source[next] == '"')) {
                    AddLiterals(source, next, uses, where);
                }
            }
            i = end;
        }
    }
}

// A data field that names a term: ending in Term or Loc (with a number), or the upgrades' unlock names.
bool IsTermField(std::string_view key) {
    while (!key.empty() && std::isdigit(static_cast<unsigned char>(key.back())) != 0) {
        key.remove_suffix(1);
    }
    return key.ends_with("Term") || key.ends_with("Loc") || key == "unlockNames";
}

// The terms the data name: fields ending in Term or Loc (with a number), the upgrades' unlock names and
// the chapters' names.
void AddDataTerms(Uses& uses) {
    const auto walk = [&uses](const auto& self, const nlohmann::json& value, const std::string& key,
                              bool everyName, const std::string& where) -> void {
        if (value.is_object()) {
            for (const auto& item : value.items()) {
                self(self, item.value(), item.key(), everyName, where);
            }
        } else if (value.is_array()) {
            for (const auto& item : value) {
                self(self, item, key, everyName, where);
            }
        } else if (value.is_string() && (IsTermField(key) || (everyName && key == "name"))) {
            uses.emplace(value.get<std::string>(), where);
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(DefaultDataDir())) {
        const fs::path& path = entry.path();
        if (path.extension() != ".json" || path.parent_path().filename() == "localization") {
            continue;
        }
        walk(walk, nlohmann::json::parse(Read(path)), "", path.filename() == "chapters.json",
             path.filename().string());
    }
}

TEST(LocalizationScenario, EveryTermOfTheMainSceneAndOfTheCodeExistsInEveryLanguage) {
    World world;
    world.LoadMain();
    Uses uses;
    // Every localized text of every layer, hidden ones too.
    for (const Engine::LocalizedText* text : world.Scene().FindComponents<Engine::LocalizedText>()) {
        if (!text->Term().empty()) {
            uses.emplace(text->Term(), "the object " + text->Owner().Name());
        }
    }
    const size_t inScene = uses.size();
    AddCodeTerms(uses);
    const size_t inCode = uses.size() - inScene;
    AddDataTerms(uses);
    // The gathering itself must have found the screens', the code's and the data's terms.
    ASSERT_GT(inScene, 100u);
    ASSERT_GT(inCode, 0u);
    ASSERT_EQ(uses.count("Max"), 1u);
    ASSERT_TRUE(uses.count("Chapter City") == 1 && uses.count("Quest Kill") == 1);
    for (std::string_view language : SettingController::Languages) {
        const std::set<std::string> terms = TermsOf(std::string(language));
        for (const auto& [term, where] : uses) {
            EXPECT_TRUE(terms.count(term) == 1) << language << " lacks \"" << term << "\" (" << where << ")";
        }
    }
}

TEST(LocalizationScenario, AfterAChangeOfLanguageNoTextOfTheSceneStillShowsEnglish) {
    World world(Testing::Menu::Player({}));
    world.LoadMain();
    // Every tab once, so that each has filled its texts, then back to the battle tab.
    for (int tab = 0; tab <= static_cast<int>(MenuPanels::Survivors); ++tab) {
        world.Game().ShowMenuCanvas(tab);
        world.StepFrames(1);
    }
    world.Game().ShowMenuCanvas(static_cast<int>(MenuPanels::Battle));
    ASSERT_TRUE(Testing::Menu::Press(world, "MenuSettingsButton"));
    // Ukrainian, three steps back from English, has no text in common with it.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Testing::Menu::Press(world, "LanguagePrevious"));
    }
    ASSERT_EQ(world.Platform().GetLocalization().CurrentLanguage(), "Ukrainian");
    world.StepFrames(1);
    const nlohmann::json english =
        nlohmann::json::parse(Read(DefaultDataDir() + "/localization/English.json"));
    const nlohmann::json ukrainian =
        nlohmann::json::parse(Read(DefaultDataDir() + "/localization/Ukrainian.json"));
    std::vector<std::string> englishOnly;
    for (const auto& item : english.items()) {
        const std::string text = item.value().get<std::string>();
        bool shared = text.size() < 3 || text.find('{') != std::string::npos;
        for (const auto& other : ukrainian.items()) {
            shared = shared || other.value().get<std::string>().find(text) != std::string::npos;
        }
        if (!shared) {
            englishOnly.push_back(text);
        }
    }
    ASSERT_GT(englishOnly.size(), 150u);
    for (const Engine::Text* text : world.Scene().FindComponents<Engine::Text>()) {
        const auto stale = std::find_if(englishOnly.begin(), englishOnly.end(), [text](const std::string& e) {
            return text->Value().find(e) != std::string::npos;
        });
        EXPECT_EQ(stale, englishOnly.end())
            << text->Owner().Name() << " still shows \"" << text->Value() << "\"";
    }
}

} // namespace
} // namespace Game
