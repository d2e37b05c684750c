/*
 * Offers each component a complete set of widgets with one link broken at a time, and expects the
 * refusal to name that link. ExpectEachMissingLinkNamed takes the component's name, the full set,
 * a call to the setter, and a table pairing each reported name with the edit that removes it. The
 * fixture supplies the loaded world and a few plain widgets for the setters that take loose
 * pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/GameController.h"
#include "game/ui/EndGamePanelUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/NotEnoughBulletsUIAnimation.h"
#include "game/ui/WaveInfoInGame.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/MissingLinks.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::ExpectEachMissingLinkNamed;

// The battle screen's components write their widgets without asking, so a builder that forgets one
// must fail at once, naming it. The real scene's widgets are the full sets; the components under test
// stand alone.
class BattleScreenWiring : public ::testing::Test {
protected:
    // The main scene has to be loaded first: the widgets are created in it, and the full GameUI
    // set is read from the game it brings up.
    BattleScreenWiring() {
        world.LoadMain();
        object = &world.Scene().CreateObject("Widgets");
        text = &object->AddComponent<Engine::Text>();
        other = &world.Scene().CreateObject("Other").AddComponent<Engine::Text>();
    }

    Testing::World world;
    // These three point at things created in the world's scene, so they are of use only while that
    // world lives.
    Engine::GameObject* object = nullptr;
    Engine::Text* text = nullptr;
    Engine::Text* other = nullptr;
};

TEST_F(BattleScreenWiring, TheBattleScreenNamesTheMissingWidget) {
    using W = GameUI::Widgets;
    GameUI gameUI;
    // The set is read from the loaded game's GameUI but handed to the local one, so the loaded
    // screen is not rewired.
    ExpectEachMissingLinkNamed<W>("GameUI", world.Game().GameUI()->GetWidgets(),
                                  [&gameUI](const W& w) { gameUI.SetWidgets(w); },
                                  {
                                      {"waveFillAmount", [](W& w) { w.waveFillAmount = nullptr; }},
                                      {"capsCounter", [](W& w) { w.capsCounter = nullptr; }},
                                      {"halfCapsForReviwe", [](W& w) { w.halfCapsForReviwe = nullptr; }},
                                      {"levelText", [](W& w) { w.levelText = nullptr; }},
                                      {"bossImage", [](W& w) { w.bossImage = nullptr; }},
                                  });
}

TEST_F(BattleScreenWiring, TheEndPanelNamesTheMissingWidget) {
    // SetWidgets takes three separate pointers here, so this struct gathers them into one value
    // the edits can change. The table holds the names to be reported: clearing coins must be
    // reported as coinsText.
    struct W {
        Engine::Text* coins;
        Engine::GameObject* reward;
        Engine::GameObject* tap;
    };
    EndGamePanelUI panel;
    // One object stands for both reward and tap, since the rows only tell a null link from a set
    // one.
    ExpectEachMissingLinkNamed<W>("EndGamePanelUI", {text, object, object},
                                  [&panel](const W& w) { panel.SetWidgets(w.coins, w.reward, w.tap); },
                                  {
                                      {"coinsText", [](W& w) { w.coins = nullptr; }},
                                      {"rewardBtn", [](W& w) { w.reward = nullptr; }},
                                      {"tapToContinue", [](W& w) { w.tap = nullptr; }},
                                  });
}

TEST_F(BattleScreenWiring, TheNotEnoughShakeAndTheWaveInfoNameTheirMissingTexts) {
    struct W {
        Engine::Text* first;
        Engine::Text* second;
    };
    NotEnoughBulletsUIAnimation shake;
    // Clearing first must be reported as bulletText and clearing second as gasolineText, so names
    // given to the wrong argument would show.
    ExpectEachMissingLinkNamed<W>("NotEnoughBulletsUIAnimation", {text, other},
                                  [&shake](const W& w) { shake.SetCounters(w.first, w.second); },
                                  {
                                      {"bulletText", [](W& w) { w.first = nullptr; }},
                                      {"gasolineText", [](W& w) { w.second = nullptr; }},
                                  });
    WaveInfoInGame info;
    ExpectEachMissingLinkNamed<W>("WaveInfoInGame", {text, other},
                                  [&info](const W& w) { info.SetTexts(w.first, w.second); },
                                  {
                                      {"text1", [](W& w) { w.first = nullptr; }},
                                      {"text2", [](W& w) { w.second = nullptr; }},
                                  });
}

} // namespace
} // namespace Game
