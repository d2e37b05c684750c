#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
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

// The terms the code asks for by name: lookups and term switches with a literal, and the tables of terms
// (names ending in Term, Terms, Texts or Loc, set to literals).
void AddCodeTerms(Uses& uses) {
    static const std::regex call(
        R"re((?:(?:Localization\(\)|\b[Ll]oc\w*)\s*(?:\.|->)\s*Get|SetTerm)\(\s*"([^"\\]+)")re");
    static const std::regex table(R"re(\b[k_]\w*(?:Terms?|Texts|Loc)\s*(?:\{|=\s*(?="))([^;]*);)re");
    static const std::regex literal(R"re("([^"\\]+)")re");
    const fs::path game = fs::path(DefaultDataDir()).parent_path() / "game";
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        const std::string source = Read(entry.path());
        const std::string where = entry.path().filename().string();
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
            uses.emplace((*it)[1].str(), where);
        }
        for (std::sregex_iterator it(source.begin(), source.end(), table), end; it != end; ++it) {
            const std::string body = (*it)[1].str();
            for (std::sregex_iterator t(body.begin(), body.end(), literal); t != end; ++t) {
                uses.emplace((*t)[1].str(), where);
            }
        }
    }
}

// The terms the data name: fields ending in Term or Loc (with a number), the upgrades' unlock names and
// the chapters' names.
void AddDataTerms(Uses& uses) {
    static const std::regex field(R"re(.*(Term|Loc\d*)$|unlockNames)re");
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
        } else if (value.is_string() && (std::regex_match(key, field) || (everyName && key == "name"))) {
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
