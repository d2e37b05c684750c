#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/scene/Screens.h"
#include "game/ui/ArrowsAnimation.h"
#include "game/ui/HandAnimation.h"
#include "game/ui/Sprites.h"
#include "game/ui/TutorialController.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Layout;

constexpr Vector2 kBottomLeft{0, 0};
// A hand points up with its fingertip at the top middle of its picture.
constexpr Vector2 kHandSize{140, 165};
// An arrow points down with its tip at the bottom middle.
constexpr Vector2 kArrowSize{70, 80};
const Color kHandColor{1, 0.86f, 0.7f, 1};
const Color kArrowColor{1, 0.8f, 0.2f, 1};
// Dims the menu behind its tutorial, light enough that the controls the hands show still read.
const Color kBackground{0, 0, 0, 0.35f};

size_t Index(TutorialType step) {
    return static_cast<size_t>(step);
}

// What each step says, and where its speech box stands (anchored y from the middle of the screen), kept
// clear of the controls its hands point at.
struct Step {
    TutorialType step;
    std::string_view term;
    float describeY;
};
constexpr std::array<Step, TutorialController::kSteps> kSteps{{
    {TutorialType::Hello, "Tutorial Hello", 200},
    {TutorialType::Caps, "Tutorial Caps", 300},
    {TutorialType::ImproveItems, "Tutorial Improve Items", 180},
    {TutorialType::ImproveTypes, "Tutorial Improve Types", 180},
    {TutorialType::Speed, "Tutorial Speed", 250},
    {TutorialType::Play, "Tutorial Play", 150},
    {TutorialType::Upgrades, "Tutorial Upgrades", 0},
    {TutorialType::Cards, "Tutorial Cards", 0},
    {TutorialType::Shop, "Tutorial Shop", 0},
    {TutorialType::Quests, "Tutorial Quests", 420},
    {TutorialType::FreeLoot, "Tutorial Free Loot", 420},
    {TutorialType::LevelBonus, "Tutorial Level Bonus", -330},
    {TutorialType::GoodLuck, "Tutorial Good Luck", 0},
}};

// Where each hand's fingertip rests, in reference pixels from the bottom left of the screen, on the
// control its step talks about as the screens' builders and the fixed layout place it: the greeting's
// start control; the caps counter; the first row of in-battle upgrades and the three group tabs over
// them; the speed button; the menu's Upgrades, Cards and Shop tabs; the battle tab's Quests and Free
// loot buttons; the first of the level reward boxes.
struct Hand {
    TutorialType step;
    Vector2 tip;
};
constexpr std::array<Hand, 14> kHands{{
    {TutorialType::Hello, {540, 400}},
    {TutorialType::Caps, {220, 1800}},
    {TutorialType::ImproveItems, {285, 380}},
    {TutorialType::ImproveItems, {795, 380}},
    {TutorialType::ImproveTypes, {200, 470}},
    {TutorialType::ImproveTypes, {540, 470}},
    {TutorialType::ImproveTypes, {880, 470}},
    {TutorialType::Speed, {990, 1660}},
    {TutorialType::Upgrades, {324, 175}},
    {TutorialType::Cards, {756, 175}},
    {TutorialType::Shop, {108, 175}},
    {TutorialType::Quests, {160, 890}},
    {TutorialType::FreeLoot, {920, 890}},
    {TutorialType::LevelBonus, {250, 1150}},
}};
// Arrows over the upgrade groups' tabs and the speed button, tips just above them.
constexpr std::array<Hand, 4> kArrows{{
    {TutorialType::ImproveTypes, {200, 555}},
    {TutorialType::ImproveTypes, {540, 555}},
    {TutorialType::ImproveTypes, {880, 555}},
    {TutorialType::Speed, {990, 1750}},
}};

} // namespace

// The tutorial layer: a window per step holding its hands and arrows, over them the shared speech box
// with the step's text and the Next button, and the greeting's start control.
void BuildTutorial(ScreenBuild& build) {
    UiFactory& ui = build.ui;
    UIController::Widgets& w = build.widgets;
    TutorialController* tutorialController = build.links.tutorialController;
    TutorialController::Widgets tw;

    Engine::GameObject& tutorial = ui.Layer("TutorialCanvas", build.root, 4);
    Engine::Transform* tutorialTr = UiFactory::Of(tutorial);
    w.tutorial = LayerOf(tutorial);
    Hide(w.tutorial);
    tw.bacground =
        &ui.Image("TutorialBackground", tutorialTr, kCenter, {0, 0}, Engine::ReferenceSize, kBackground)
             .Owner();
    tw.bacground->SetActive(false);
    for (const Step& step : kSteps) {
        Engine::GameObject& canvas = ui.Layer("Tutorial" + std::string(ToString(step.step)), tutorialTr, 0);
        canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
        // A window takes every touch under it while it is read: its Next leads on, and nothing pressed
        // behind it can open a pop-up under the window or start a battle under the menu's walk.
        canvas.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
        w.tutorialCanvases.push_back(canvas.GetComponent<Engine::Canvas>());
        tw.termsForTutor[Index(step.step)] = std::string(step.term);
        tw.yPosForDescribe[Index(step.step)] = step.describeY;
    }
    auto windowOf = [&w](TutorialType step) {
        return UiFactory::Of(w.tutorialCanvases[Index(step)]->Owner());
    };
    // The greeting's start control, under its speech box and its hand.
    Engine::Button& startButton =
        ui.Button("StartButton", windowOf(TutorialType::Hello), kBottom, {0, 420}, {520, 180}, "Play",
                  [tutorialController] { tutorialController->StartFirstLevel(); });
    UiFactory::Key(startButton, Engine::ShortcutKey::StartFirstLevel);
    startButton.Owner().SetActive(false);
    tw.startButton = &startButton.Owner();

    for (const Hand& hand : kHands) {
        const size_t n = tw.hands[Index(hand.step)].size();
        Engine::Image& image = ui.Image("Hand" + std::to_string(n), windowOf(hand.step), kBottomLeft,
                                        {hand.tip.x, hand.tip.y - kHandSize.y / 2}, kHandSize, kHandColor,
                                        std::string(Sprites::Hand));
        HandAnimation& animation = image.Owner().AddComponent<HandAnimation>();
        // Towards the control and back: every hand stands under what it points at.
        animation.SetHand(hand.step, true, tutorialController);
        tw.hands[Index(hand.step)].push_back(&animation);
    }
    for (const Hand& arrow : kArrows) {
        const size_t n = tw.arrows[Index(arrow.step)].size();
        Engine::Image& image = ui.Image("Arrow" + std::to_string(n), windowOf(arrow.step), kBottomLeft,
                                        {arrow.tip.x, arrow.tip.y + kArrowSize.y / 2}, kArrowSize,
                                        kArrowColor, std::string(Sprites::Arrow));
        // Pulses about its tip, so a swell never covers the control under it.
        image.Owner().GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0});
        image.Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(arrow.tip);
        ArrowsAnimation& animation = image.Owner().AddComponent<ArrowsAnimation>();
        image.Owner().SetActive(false);
        tw.arrows[Index(arrow.step)].push_back(&animation);
    }

    // The speech box every window shares, placed per step, with the step's text and Next.
    Engine::Image& describe = ui.Image("TutorialDescribe", tutorialTr, kCenter, {0, 0}, {960, 440}, kPanel);
    Engine::Transform* describeTr = UiFactory::Of(describe.Owner());
    tw.characterDescribe = describe.Owner().GetComponent<Engine::RectTransform>();
    Engine::Text& text =
        ui.Term("TutorialText", describeTr, kTop, {0, -150}, {900, 270}, "Tutorial Window", 44);
    tw.textLPM = text.Owner().GetComponent<Engine::LocalizedText>();
    Engine::Button& next = ui.Button("NextButton", describeTr, kBottom, {0, 75}, {360, 110}, "Next", nullptr);
    next.Owner().SetActive(false);
    tw.nextButton = &next;

    tutorialController->SetWidgets(std::move(tw));
}

} // namespace Game
