/*
 * Checks that the menu-side components refuse an incomplete set of links and name the one at
 * fault. Setters that take a whole Widgets struct go through ExpectEachMissingLinkNamed, which
 * starts from a full set and applies one breaking edit per row. Setters of a single link go
 * through ExpectEachSingleLinkRequired, where each row brings its own good and bad call. The full
 * sets come from the loaded game where it has them, and otherwise from objects the test creates in
 * its scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/DifficultyUI.h"
#include "game/flow/GameController.h"
#include "game/flow/Init.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/AudioController.h"
#include "game/ui/BottomPanelUI.h"
#include "game/ui/CounterTextAnimation.h"
#include "game/ui/TutorialController.h"
#include "game/ui/UIController.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"
#include "testing/MissingLinks.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::ExpectEachMissingLinkNamed;

// The real game scene: its screens' widgets are the full sets; the components under test stand alone,
// so a refused set leaves the scene as it was.
class ScreenWidgetsWiring : public ::testing::Test {
protected:
    // A new fixture is built for each test, so objects one test adds to the scene are gone for the
    // next.
    ScreenWidgetsWiring() { world.LoadMain(); }

    Engine::GameObject& Object(const std::string& name) { return world.Scene().CreateObject(name); }

    Testing::World world;
};

TEST_F(ScreenWidgetsWiring, TheUIControllerNamesTheMissingWidget) {
    using W = UIController::Widgets;
    UIController ui;
    // The last three rows damage lists instead of single pointers: one canvas is dropped from the
    // end, one place is nulled at index 3, and one entry at index 1 loses its group. The at()
    // calls throw if the loaded scene's lists hold fewer than four and two entries.
    ExpectEachMissingLinkNamed<W>("UIController", world.Game().UIController()->GetWidgets(),
                                  [&ui](const W& w) { ui.SetWidgets(w); },
                                  {
                                      {"endGamePanelUI", [](W& w) { w.endGamePanelUI = nullptr; }},
                                      {"menu.group", [](W& w) { w.menu.group = nullptr; }},
                                      {"coinsCounter", [](W& w) { w.coinsCounter = nullptr; }},
                                      {"loading", [](W& w) { w.loading = nullptr; }},
                                      // A list short of a pop-up, or holding an empty place, is not wired.
                                      {"interactiveCanvases", [](W& w) { w.interactiveCanvases.pop_back(); }},
                                      {"tutorialCanvases", [](W& w) { w.tutorialCanvases.at(3) = nullptr; }},
                                      {"menuCanvases", [](W& w) { w.menuCanvases.at(1).group = nullptr; }},
                                  });
}

TEST_F(ScreenWidgetsWiring, TheTutorialNamesTheMissingWidget) {
    using W = TutorialController::Widgets;
    TutorialController tutorial;
    // The last two rows pick one tutorial's list by its TutorialType value. Shop's terms are
    // emptied, while Speed's hands gain a null after whatever they already hold, so one bad entry
    // must be enough for a refusal.
    ExpectEachMissingLinkNamed<W>(
        "TutorialController", world.Game().TutorialController()->GetWidgets(),
        [&tutorial](const W& w) { tutorial.SetWidgets(w); },
        {
            {"startButton", [](W& w) { w.startButton = nullptr; }},
            {"nextButton", [](W& w) { w.nextButton = nullptr; }},
            {"bacground", [](W& w) { w.bacground = nullptr; }},
            {"textLPM", [](W& w) { w.textLPM = nullptr; }},
            {"termsForTutor", [](W& w) { w.termsForTutor[static_cast<size_t>(TutorialType::Shop)].clear(); }},
            {"hands", [](W& w) { w.hands[static_cast<size_t>(TutorialType::Speed)].push_back(nullptr); }},
        });
}

TEST_F(ScreenWidgetsWiring, TheDifficultySelectorNamesTheMissingWidget) {
    using W = DifficultyUI::Widgets;
    Engine::GameObject& object = Object("Selector");
    Engine::Text& text = object.AddComponent<Engine::Text>();
    DifficultyUI selector;
    // The values fill the struct in its declared order, two objects and then two texts. Sharing
    // them is fine: a row clears one member and leaves its twin set.
    ExpectEachMissingLinkNamed<W>("DifficultyUI", {&object, &object, &text, &text},
                                  [&selector](const W& w) { selector.SetWidgets(w); },
                                  {
                                      {"leftArrow", [](W& w) { w.leftArrow = nullptr; }},
                                      {"coinsMulty", [](W& w) { w.coinsMulty = nullptr; }},
                                  });
}

// The setters of one link each: the loading scene's prompt, the music source, the tab highlights and a
// counter's rising text.
TEST_F(ScreenWidgetsWiring, ASingleLinkSetterNamesItsLink) {
    Engine::GameObject& object = Object("Widgets");
    Engine::AudioSource& music = object.AddComponent<Engine::AudioSource>();
    Engine::Text& counter = object.AddComponent<Engine::Text>();
    Engine::GameObject& placed = Object("Placed");
    Engine::Text& placedText = placed.AddComponent<Engine::Text>();
    placed.AddComponent<Engine::RectTransform>();
    // This text gets no RectTransform, unlike the placed one. Attach must refuse it for that
    // alone, since it receives a real text and not a null.
    Engine::Text& unplacedText = Object("Unplaced").AddComponent<Engine::Text>();
    // The size is the value of Survivors plus one, which makes Survivors the last valid index. The
    // slots all share one object because the row below tests the length of the list.
    const std::vector<Engine::GameObject*> tabs(static_cast<size_t>(MenuPanels::Survivors) + 1, &object);
    Init init;
    AudioController audio;
    BottomPanelUI bottom;
    // Each row holds the expected message, a call with a good link and a call with a bad one. The
    // lambdas capture the locals by reference, so they have to run before this function returns,
    // as they do below.
    const std::vector<Testing::SingleLink> rows = {
        {"Init is not wired: resumePrompt", [&] { init.SetResumePrompt(&object); },
         [&] { init.SetResumePrompt(nullptr); }},
        {"AudioController is not wired: musicAudioSource", [&] { audio.SetMusicAudioSource(&music); },
         [&] { audio.SetMusicAudioSource(nullptr); }},
        {"BottomPanelUI is not wired: highlights", [&] { bottom.SetHighlights(tabs); },
         [&] {
             // Copies all the tabs but the last: a list one short must be refused as a null link
             // is.
             bottom.SetHighlights({tabs.begin(), tabs.end() - 1});
         }},
        {"CounterTextAnimation is not wired: added text's RectTransform",
         [&] { CounterTextAnimation::Attach(counter, placedText); },
         [&] { CounterTextAnimation::Attach(counter, unplacedText); }},
    };
    Testing::ExpectEachSingleLinkRequired(rows);
}

} // namespace
} // namespace Game
