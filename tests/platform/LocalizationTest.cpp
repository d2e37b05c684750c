/*
 * Runs Engine::Localization through loading, lookup, parameter filling, language changes and
 * listener calls, with JSON fixtures from disk and texts given inline, then follows a label
 * component that shows a localized term. Failures are observed through a Log that the fixture
 * makes current before the Localization exists, so tests count and search its error lines. Tests
 * that switch language load the good folder first, because SetLanguage refuses a language that is
 * not loaded. The last test builds its own Log, Localization and Platform so that a scene can end
 * before the Localization does.
 */
#include "platform/Localization.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {

const std::string Fixtures = std::string(HOLDOUT_TEST_FIXTURES) + "/localization";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { log.SetEcho(false); }

    // A failed ASSERT returns from this helper only; the calling test still goes on.
    void LoadGood() { ASSERT_TRUE(loc.LoadFolder(Fixtures + "/good")); }

    // Members are built in this order and destroyed in reverse, so log is current before loc is
    // built and outlives both scope and loc.
    Engine::Log log;
    Engine::ScopedLog scope{log};
    Engine::Localization loc;
};

TEST_F(LocalizationTest, LoadsEveryLanguageFileOfAFolder) {
    LoadGood();
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("Play"), "Play");
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageThenEnglishThenTheTermItself) {
    LoadGood();
    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(loc.Get("Play"), "Играть");
    // Falling back to English is no error: the error list is still empty below. HasTerm on a
    // missing term logs nothing either; only Get reports one.
    EXPECT_EQ(loc.Get("Only_English"), "Only in English");
    EXPECT_TRUE(loc.HasTerm("Only_English"));
    EXPECT_FALSE(loc.HasTerm("Nowhere"));
    EXPECT_TRUE(log.ErrorLines().empty());

    EXPECT_EQ(loc.Get("Nowhere"), "Nowhere");
    EXPECT_EQ(loc.Get("Nowhere"), "Nowhere");
    EXPECT_EQ(loc.Get("Elsewhere", {{"VALUE", "1"}}), "Elsewhere");
    // Once per missing term, however often a label asks for it.
    ASSERT_EQ(log.ErrorLines().size(), 2u);
    EXPECT_NE(log.ErrorLines()[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(log.ErrorLines()[1].find("Elsewhere"), std::string::npos);
}

TEST_F(LocalizationTest, ABadFileIsReportedOnceWithItsTermAndAddsNothing) {
    // One bad file makes the whole call return false, even though the other files of the folder
    // are loaded.
    EXPECT_FALSE(loc.LoadFolder(Fixtures + "/bad"));
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    const std::string line = log.ErrorLines()[0];
    EXPECT_NE(line.find("German.json"), std::string::npos) << line;
    EXPECT_NE(line.find("Level"), std::string::npos) << line;
    // The good file beside it still loads; the bad one leaves no half language behind.
    EXPECT_TRUE(loc.HasLanguage("English"));
    EXPECT_FALSE(loc.HasLanguage("German"));
}

TEST_F(LocalizationTest, RejectsTextsThatAreNotAnObjectOfTexts) {
    struct Case {
        const char* json;
        const char* named; // what the error line must name besides the file
    };
    const Case cases[] = {
        {"{\"Play\": \"Play\"", ""},
        {"", ""},
        {"[\"Play\"]", ""},
        {"\"Play\"", ""},
        {"{\"Play\": \"ok\", \"Two\": 2}", "Two"},
        {"{\"Empty\": null}", "Empty"},
        {"{\"Nested\": {\"a\": \"b\"}}", "Nested"},
    };
    for (const Case& c : cases) {
        log.ClearErrorLines();
        EXPECT_FALSE(loc.LoadLanguage("French", c.json, "French.json")) << c.json;
        ASSERT_EQ(log.ErrorLines().size(), 1u) << c.json;
        EXPECT_NE(log.ErrorLines()[0].find("French.json"), std::string::npos) << c.json;
        EXPECT_NE(log.ErrorLines()[0].find(c.named), std::string::npos) << c.json;
        // With "Two" the valid "Play" comes first, yet French must stay unknown: entries read
        // before the bad one are not kept.
        EXPECT_FALSE(loc.HasLanguage("French")) << c.json;
    }
}

TEST_F(LocalizationTest, AMissingOrEmptyFolderFails) {
    EXPECT_FALSE(loc.LoadFolder(Fixtures + "/no-such-folder"));
    // The fixture root exists but counts as empty here, since its languages sit one level down in
    // good and bad. Each failed call adds one error line.
    EXPECT_FALSE(loc.LoadFolder(Fixtures));
    EXPECT_EQ(log.ErrorLines().size(), 2u);
}

TEST_F(LocalizationTest, FillsNamedParameters) {
    ASSERT_TRUE(loc.LoadLanguage("English", R"({"Level": "Level {LEVEL}", "Plus": "+{VALUE}"})", "inline"));
    EXPECT_EQ(loc.Get("Level", {{"LEVEL", "12"}}), "Level 12");
    EXPECT_EQ(loc.Get("Plus", {{"VALUE", "3"}}), "+3");

    // A global parameter is a function that supplies the value when the call itself passes none of
    // that name.
    loc.SetGlobalParameter("CHAPTER", [] { return std::string("Two"); });
    struct Case {
        const char* text;
        Engine::Localization::Parameters parameters;
        const char* expected;
    };
    // Names match exactly, so blanks inside the braces, an empty pair or a missing closing brace
    // leave the text as it is. Inserted values are not scanned again: {VALUE} becomes {LEVEL} and
    // stays so, although LEVEL is 9. In {{VALUE}} only the inner pair is replaced, which gives
    // {3}. The call's own CHAPTER wins over the global one.
    const Case cases[] = {
        {"{VALUE} of {VALUE}", {{"VALUE", "5"}}, "5 of 5"},
        {"{A}{B}", {{"B", "b"}, {"A", "a"}}, "ab"},
        {"Level {LEVEL}", {}, "Level {LEVEL}"},
        {"Chapter {CHAPTER}", {}, "Chapter Two"},
        {"Chapter {CHAPTER}", {{"CHAPTER", "One"}}, "Chapter One"},
        {"{{VALUE}}", {{"VALUE", "3"}}, "{3}"},
        {"{ VALUE } {} {VALUE", {{"VALUE", "3"}}, "{ VALUE } {} {VALUE"},
        {"{VALUE}", {{"VALUE", "{LEVEL}"}, {"LEVEL", "9"}}, "{LEVEL}"},
        {"", {{"VALUE", "3"}}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loc.Fill(c.text, c.parameters), c.expected) << c.text;
    }
    // Passing nullptr takes the global parameter away, and its placeholder stays in the text
    // again.
    loc.SetGlobalParameter("CHAPTER", nullptr);
    EXPECT_EQ(loc.Fill("Chapter {CHAPTER}", {}), "Chapter {CHAPTER}");
}

TEST_F(LocalizationTest, RemembersTheLanguageInTheStore) {
    LoadGood();
    Engine::MemoryKeyValueStore store;
    // Attaching to a store without the key keeps the current language and writes nothing; the key
    // first appears with a successful SetLanguage.
    loc.Attach(&store, "Language");
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_FALSE(store.HasKey("Language"));

    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(store.GetString("Language", ""), "Russian");
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    EXPECT_EQ(loc.CurrentLanguage(), "Russian");
    EXPECT_EQ(store.GetString("Language", ""), "Russian");

    // The next launch starts in the remembered language.
    Engine::Localization next;
    // Loading comes before Attach, so Russian is already a known language when the remembered name
    // is applied.
    ASSERT_TRUE(next.LoadFolder(Fixtures + "/good"));
    next.Attach(&store, "Language");
    EXPECT_EQ(next.CurrentLanguage(), "Russian");
    EXPECT_EQ(next.Get("Level", {{"LEVEL", "4"}}), "Уровень 4");
}

TEST_F(LocalizationTest, AnUnknownRememberedLanguageKeepsEnglish) {
    LoadGood();
    Engine::MemoryKeyValueStore store;
    store.SetString("Language", "Klingon");
    loc.Attach(&store, "Language");
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Get("Play"), "Play");
}

TEST_F(LocalizationTest, NotifiesListenersOfAChangeOfLanguage) {
    LoadGood();
    std::vector<std::string> heard;
    // The listener asks for a term itself, which shows that the new language is in place before
    // listeners run. They are called in the order they were added.
    const int first = loc.AddListener([&] { heard.push_back("first " + loc.Get("Play")); });
    loc.AddListener([&] { heard.push_back("second"); });

    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first Играть", "second"}));

    heard.clear();
    // Choosing the current language again succeeds but notifies nobody, while an unknown one fails
    // and notifies nobody.
    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    EXPECT_TRUE(heard.empty()) << "nothing changed";

    loc.RemoveListener(first);
    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

TEST_F(LocalizationTest, ListenersMayRemoveListenersWhileBeingNotified) {
    LoadGood();
    std::vector<std::string> heard;
    // The ids are captured by reference because they are known only after AddListener has
    // returned.
    int self = 0;
    int later = 0;
    // The captured text makes a listener destroyed mid-call visible to the sanitizers.
    const std::string name(64, 'x');
    self = loc.AddListener([&, name] {
        heard.push_back("self " + std::to_string(name.size()));
        loc.RemoveListener(self);
        loc.RemoveListener(later);
        loc.AddListener([&] { heard.push_back("added"); });
    });
    later = loc.AddListener([&] { heard.push_back("later"); });

    ASSERT_TRUE(loc.SetLanguage("Russian"));
    // Removing "later" during the round takes effect at once, although its turn had not come. A
    // listener added during the round waits for the next change, so "added" is first heard below.
    EXPECT_EQ(heard, (std::vector<std::string>{"self 64"}));
    heard.clear();
    ASSERT_TRUE(loc.SetLanguage("English"));
    EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
}

} // namespace

namespace {

TEST(LocalizedTextTest, ALabelFollowsTheLanguageWithItsParametersUntilItsObjectIsGone) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::Localization loc;
    ASSERT_TRUE(loc.LoadFolder(Fixtures + "/good"));
    Engine::Platform platform{Engine::Platform::Services{.log = &log, .localization = &loc}};
    {
        // The inner block ends the scene while loc and platform still live, so the last
        // SetLanguage would call a label that had stayed registered.
        Engine::Scene scene{"ui", platform, 1};
        Engine::GameObject& object = scene.CreateObject("label");
        Engine::Text& text = object.AddComponent<Engine::Text>();
        Engine::LocalizedText& label = object.AddComponent<Engine::LocalizedText>();
        label.SetTerm("Level");
        label.SetParameter("LEVEL", "3");
        EXPECT_EQ(text.Value(), "Level 3");
        // No call on the label is needed here: it rewrites the Text beside it with the LEVEL it
        // was given earlier. SetParameter refreshes the text at once as well.
        ASSERT_TRUE(loc.SetLanguage("Russian"));
        EXPECT_EQ(text.Value(), "Уровень 3");
        label.SetParameter("LEVEL", "4");
        EXPECT_EQ(text.Value(), "Уровень 4");
        object.SetActive(false); // switched off, it still keeps up
        ASSERT_TRUE(loc.SetLanguage("English"));
        EXPECT_EQ(text.Value(), "Level 4");
    }
    // The scene and its label are gone: a change of language reaches nothing that is freed.
    EXPECT_TRUE(loc.SetLanguage("Russian"));
}

} // namespace
