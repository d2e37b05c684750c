/*
 * Compares the shipped localization files with the list of languages the settings offer, and the
 * terms of each language with the English ones. A file is read into a map from term to text, and
 * the parameter names in braces are collected from both texts and compared as sets.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/scene/Scenes.h"
#include "game/ui/SettingController.h"

namespace Game {
namespace {

using Terms = std::map<std::string, std::string>;

Terms Load(const std::string& language) {
    std::ifstream in(DefaultDataDir() + "/localization/" + language + ".json");
    EXPECT_TRUE(in.good()) << language;
    // A file that cannot be opened is reported by language above, and the parse of its empty
    // stream then throws and ends the test.
    const nlohmann::json json = nlohmann::json::parse(in);
    Terms terms;
    for (const auto& [term, text] : json.items()) {
        terms.emplace(term, text.get<std::string>());
    }
    return terms;
}

// The {NAME} parameters a text carries: a translation that drops or renames one loses the value.
std::set<std::string> Parameters(const std::string& text) {
    // A set ignores order and repetition, so a translation may move a parameter or use it twice.
    std::set<std::string> names;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // An opening brace with no closing one after it gives no name. For {NAME} at the start of
        // a text, open is 0 and close is 5, which leaves the four characters between them.
        if (close != std::string::npos) {
            names.insert(text.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

TEST(LocalizationFiles, TheShippedLanguagesAreTheOnesTheSettingsOffer) {
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(DefaultDataDir() + "/localization")) {
        if (entry.path().extension() == ".json") {
            shipped.insert(entry.path().stem().string());
        }
    }
    const std::set<std::string> offered(SettingController::Languages.begin(),
                                        SettingController::Languages.end());
    // Equal sets rule out both a file nobody can choose and a choice without a file.
    EXPECT_EQ(shipped, offered);
}

TEST(LocalizationFiles, EveryLanguageHasExactlyTheEnglishTermsWithTheirParameters) {
    const Terms english = Load("English");
    ASSERT_FALSE(english.empty());
    for (std::string_view name : SettingController::Languages) {
        const std::string language(name);
        const Terms terms = Load(language);
        for (const auto& [term, text] : english) {
            const auto it = terms.find(term);
            if (it == terms.end()) {
                ADD_FAILURE() << language << " lacks \"" << term << "\"";
                // Without an entry there is no text to compare, and the iterator must not be read.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << language << " \"" << term << "\"";
            EXPECT_EQ(Parameters(it->second), Parameters(text)) << language << " \"" << term << "\"";
        }
        // The loop above finds terms a language lacks; this one goes the other way and finds terms
        // that English does not have.
        for (const auto& [term, text] : terms) {
            EXPECT_TRUE(english.count(term) == 1)
                << language << " has \"" << term << "\", which English lacks";
        }
    }
}

} // namespace
} // namespace Game
