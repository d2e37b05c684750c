/*
 * Builds what the player sees of chapters outside the battle: the chapter card with its reward
 * boxes on the battle tab, the reward panel of a completed chapter and the offer to skip ahead.
 * Three helpers each fill their share of one Widgets set, which is then given to a
 * ChapterUIController placed on the battle tab. Texts that depend on the chapter are created empty
 * or with a placeholder, and their pointers are kept for later updates. Clicks go to the chapter,
 * game or UI controller, so these, the tab, the play button and the pop-up canvases must already
 * be in build.
 */
#include <array>
#include <string>

#include "game/battle/ChapterController.h"
#include "game/rewards/BoxAnimation.h"
#include "game/scene/Screens.h"
#include "game/ui/Sprites.h"
#include "game/ui/ChapterUIController.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

const Color kCoinColor = kHighlight;
const Color kCapsColor{0.9f, 0.6f, 0.2f, 1};
const Color kGasolineColor{0.9f, 0.3f, 0.2f, 1};
const Color kBoxColor{0.55f, 0.36f, 0.2f, 1};
const Color kLockColor{0.25f, 0.27f, 0.32f, 1};
const Color kClaimedColor{0.3f, 0.8f, 0.35f, 1};
const Color kStampColor{0.08f, 0.1f, 0.12f, 0.9f};
// The chapter's reward opens over the skip offer: nothing of it may show through.
const Color kOpaquePanel{kPanel.r, kPanel.g, kPanel.b, 1};
// Box positions across the row, left to right.
constexpr std::array<float, ChapterUIController::kBoxes> kBoxX{-290, 0, 290};
// The key each box holds, as the rules pay it, with its picture.
constexpr std::array<std::string_view, ChapterUIController::kBoxes> kBoxKeys{"Silver Key", "Silver Key",
                                                                             "Gold Key"};
// Runs parallel to kBoxKeys: the word under a box comes from that table and the picture from this
// one, so change both together.
constexpr std::array<BoxType, ChapterUIController::kBoxes> kBoxKeyKinds{
    BoxType::SilverBox, BoxType::SilverBox, BoxType::GoldenBox};

// An amount with its icon on the left and its word on the right.
Engine::Text& Amount(UiFactory& ui, Engine::Transform* parent, const char* name, Engine::Vector2 at,
                     Color icon, std::string sprite) {
    // Only the icon and the number are made here; BuildReward adds its words itself. The icon
    // spans -260 to -180 around at.x and the number -170 to 290, which leaves a gap of 10.
    ui.Image(std::string(name) + "Icon", parent, kCenter, {at.x - 220, at.y}, {80, 80}, icon,
             std::move(sprite));
    return ui.Label(name, parent, kCenter, {at.x + 60, at.y}, {460, 90}, "0", 52);
}

// The chapter view on the battle tab: number and name with the arrows, the level reached, the three
// level-reward boxes, the lock with what opens it, and the hint over the play control.
void BuildView(ScreenBuild& build, ChapterUIController::Widgets& w, ChapterController* chapters) {
    UiFactory& ui = build.ui;
    Engine::Transform* tab = UiFactory::Of(*build.battleTab);

    Engine::Image& card = ui.Image("ChapterCard", tab, kTop, {0, -400}, {900, 260}, kPanel);
    Engine::Transform* cardTr = UiFactory::Of(card.Owner());
    // The flag tells the controller the direction: true from the left arrow, false from the right.
    // Each arrow is anchored to its own edge of the card and spans 15 to 135 inwards, clear of the
    // 600-wide texts in the middle.
    w.chapterLeftArrow =
        &ui.Button("ChapterLeftArrow", cardTr, {0, 0.5f}, {75, 0}, {120, 120}, "Arrow Left", [chapters] {
               chapters->ChangeChapterButton(true);
           }).Owner();
    w.chapterRightArrow =
        &ui.Button("ChapterRightArrow", cardTr, {1, 0.5f}, {-75, 0}, {120, 120}, "Arrow Right", [chapters] {
               chapters->ChangeChapterButton(false);
           }).Owner();
    w.chapterText = &ui.Label("ChapterNumber", cardTr, kTop, {0, -50}, {600, 80}, "", 60);
    w.chapterNameText = &ui.Label("ChapterName", cardTr, kCenter, {0, 0}, {600, 70}, "", 48);
    w.chapterNameText->SetColor(kHighlight);
    // The box groups the caption with the number, so switching w.levelText shows or hides both,
    // while w.maxLevel changes the number alone.
    Engine::GameObject& level = ui.Box("LevelText", cardTr, kBottom, {0, 50}, {600, 70});
    ui.Term("LevelTitle", UiFactory::Of(level), kCenter, {-70, 0}, {400, 70}, "Level Reached", 40);
    w.maxLevel = &ui.Label("MaxLevel", UiFactory::Of(level), kCenter, {190, 0}, {160, 70}, "1", 48);
    w.levelText = &level;

    Engine::GameObject& boxes = ui.Box("BoxesOnLevel", tab, kTop, {0, -720}, {900, 320});
    Engine::Transform* boxesTr = UiFactory::Of(boxes);
    ui.Term("BoxesTitle", boxesTr, kTop, {0, -20}, {900, 60}, "Level Rewards", 40);
    for (size_t i = 0; i < ChapterUIController::kBoxes; ++i) {
        // A copy for each pass, captured by value, so each box claims its own reward.
        const int index = static_cast<int>(i);
        Engine::Button& box =
            ui.Button("RewardBox" + std::to_string(i), boxesTr, kCenter, {kBoxX[i], 0}, {220, 170}, "",
                      [chapters, index] { chapters->ClaimBoxForLevelReward(index); });
        box.Owner().GetComponent<Engine::Image>()->SetColor(kBoxColor);
        Engine::Transform* boxTr = UiFactory::Of(box.Owner());
        ui.Image("KeyIcon", boxTr, kCenter, {0, 28}, {90, 90}, Color::White(),
                 Sprites::KeySprite(kBoxKeyKinds[i]));
        ui.Term("Key", boxTr, kCenter, {0, -42}, {210, 50}, kBoxKeys[i], 32);
        Engine::Image& glow = ui.Image("Glow", boxTr, kBottom, {0, 12}, {190, 16}, kHighlight);
        BoxAnimation& pulse = box.Owner().AddComponent<BoxAnimation>();
        // The animation receives the button, its transform and the glow as pointers; the glow is
        // also kept in w.boxGlows, so both the view and the animation can reach it.
        pulse.SetParts({&box, &box.Owner().GetTransform(), &glow.Owner()});
        w.boxAnimations[i] = &pulse;
        // A stamp over the key, so the word reads whatever lies under it.
        Engine::Image& stamp = ui.Image("ClaimedStamp", boxTr, kCenter, {0, 28}, {200, 56}, kStampColor);
        // The word is a child of the stamp, so w.marks needs only the stamp to show or hide both.
        Engine::Text& mark =
            ui.Term("Claimed", UiFactory::Of(stamp.Owner()), kCenter, {0, 0}, {190, 50}, "Claimed", 34);
        mark.SetColor(kClaimedColor);
        w.boxes[i] = &box;
        w.boxGlows[i] = &glow.Owner();
        w.marks[i] = &stamp.Owner();
        // The parent is the row and not the box, so changes the animation makes to the box's
        // transform do not carry over to this text. It lies below the box: the box ends 85 under
        // the row's centre and the text starts at 110.
        w.needLevelsForBoxRewards[i] =
            &ui.Label("NeedLevel", boxesTr, kBottom, {kBoxX[i], 20}, {260, 60}, "", 40);
    }
    w.boxesOnLevel = &boxes;

    // The lock and the description share their place with the reward boxes: the row covers -560 to
    // -880, the lock -550 to -750 and the description -765 to -895. Showing both sets at once
    // would make them overlap, so the view holds separate handles for them.
    Engine::Image& lock = ui.Image("LockIcon", tab, kTop, {0, -650}, {200, 200}, kLockColor, "lock");
    ui.Term("LockCaption", UiFactory::Of(lock.Owner()), kCenter, {0, 0}, {200, 80}, "Locked", 40);
    w.lockIcon = &lock.Owner();
    Engine::Image& describe = ui.Image("DescribeBox", tab, kTop, {0, -830}, {880, 130}, kPanel);
    w.textDescribeForUnlockChapter =
        &ui.Label("UnlockDescribe", UiFactory::Of(describe.Owner()), kCenter, {0, 0}, {840, 120}, "", 40);
    w.describeBox = &describe.Owner();
    w.startText = &ui.Term("StartText", tab, kBottom, {0, 540}, {800, 60}, "Chapter Start Hint", 40).Owner();
    // The play button is not made here, only passed on to the view, so build.playButton must be
    // set by now.
    w.startButton = build.playButton;
}

// The panel of a completed chapter, on its reward canvas: the chapter, its coins and gasoline.
void BuildReward(ScreenBuild& build, ChapterUIController::Widgets& w) {
    UiFactory& ui = build.ui;
    UIController* panels = build.links.uiController;
    // The canvas is looked up by its enum value and must have been created already; only its
    // content is added here.
    Engine::GameObject& canvas =
        build.widgets.rewardCanvases[static_cast<size_t>(RewardPanels::ChapterReward)]->Owner();
    Engine::Image& frame =
        ui.Image("ChapterRewardFrame", UiFactory::Of(canvas), kCenter, {0, 0}, {900, 900}, kOpaquePanel);
    Engine::Transform* tr = UiFactory::Of(frame.Owner());
    ui.Term("Title", tr, kTop, {0, -90}, {800, 100}, "Chapter Reward Title", 64);
    w.chapterCompletedText = &ui.Label("ChapterCompletedText", tr, kCenter, {0, 200}, {840, 120}, "", 48);
    w.chapterCompletedCoinsText = &Amount(ui, tr, "ChapterRewardCoins", {0, 40}, kCoinColor, "coin");
    ui.Term("CoinsWord", tr, kCenter, {300, 40}, {200, 80}, "Coins Word", 40);
    w.chapterCompletedGasolineText =
        &Amount(ui, tr, "ChapterRewardGasoline", {0, -90}, kGasolineColor, "gasoline");
    ui.Term("GasolineWord", tr, kCenter, {300, -90}, {200, 80}, "Gasoline Word", 40);
    // The Back key is tied to the same button as a click. The handler only tells the UI controller
    // to close the panel and grants nothing itself.
    UiFactory::Key(ui.Button("Claim", tr, kBottom, {0, 110}, {400, 140}, "Claim",
                             [panels] { panels->ActiveChapterReward(false); }),
                   Engine::ShortcutKey::Back);
}

// The chapter-skip offer, over its pop-up's frame: the chapter to start at with its arrows, what the run
// starts with, and either the start from the beginning or the skip for gasoline.
void BuildSkipOffer(ScreenBuild& build, ChapterUIController::Widgets& w, ChapterController* chapters) {
    UiFactory& ui = build.ui;
    // The handlers capture this pointer and not build, so they depend on the game controller
    // staying alive but not on the ScreenBuild.
    GameController* gc = &build.game;
    UIController* panels = build.links.uiController;
    Engine::Transform* tr = UiFactory::Of(
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::SkipChapter)]->Owner());
    w.chapterInSkipPanel = &ui.Label("SkipToChapter", tr, kCenter, {0, 350}, {800, 80}, "", 52);
    // These arrows choose the chapter through DecreaseChapter and IncreaseChapter, separate calls
    // from the ChangeChapterButton used by the arrows on the chapter card.
    w.leftArrowChapter =
        &ui.Button("SkipLeftArrow", tr, kCenter, {-300, 220}, {120, 120}, "Arrow Left", [chapters] {
               chapters->DecreaseChapter();
           }).Owner();
    w.rightArrowChapter =
        &ui.Button("SkipRightArrow", tr, kCenter, {300, 220}, {120, 120}, "Arrow Right", [chapters] {
               chapters->IncreaseChapter();
           }).Owner();
    w.changeChapterInSkipPanel = &ui.Label("SkipChapterNumber", tr, kCenter, {0, 220}, {400, 100}, "", 56);
    ui.Term("SkipStartsWith", tr, kCenter, {0, 110}, {800, 60}, "Skip Starts With", 40);
    w.coinsInSkipPanel = &Amount(ui, tr, "SkipCoins", {0, 20}, kCoinColor, "coin");
    w.capsInSkipPanel = &Amount(ui, tr, "SkipCaps", {0, -80}, kCapsColor, "caps");
    // This button and the skip button below have the same position and size, so only one may be
    // active at a time. Both are handed to the view, and neither is hidden here.
    w.startFromFirstBtn =
        &ui.Button("StartFromBegin", tr, kCenter, {0, -230}, {600, 150}, "Start From Begin", [gc] {
               gc->StartFromBegin();
           }).Owner();
    Engine::Button& skip = ui.Button("StartFromLast", tr, kCenter, {0, -230}, {600, 150}, "Use Gasoline",
                                     [gc] { gc->StartFromLastChapter(); });
    Engine::Transform* skipTr = UiFactory::Of(skip.Owner());
    // Measured from the button's right edge, the icon spans -160 to -100 and the count -95 to -5,
    // so the price stays at the right end of the button.
    ui.Image("GasolineIcon", skipTr, {1, 0.5f}, {-130, 0}, {60, 60}, kGasolineColor, "gasoline");
    // This text goes into the UI controller's widgets, unlike the other parts of the offer, which
    // go into w.
    build.widgets.useGasolineText = &ui.Label("UseGasolineText", skipTr, {1, 0.5f}, {-50, 0}, {90, 80}, "0x");
    w.skipBtn = &skip.Owner();
    UiFactory::Key(ui.Button("Close", tr, kBottom, {0, 520}, {400, 130}, "Close",
                             [panels] { panels->ActiveSkipChapter(false); }),
                   Engine::ShortcutKey::Back);
}

} // namespace

// Builds the chapter view, the reward panel and the skip offer. The three calls write different
// fields of the same w, so SetWidgets must come after all of them, or the view would miss the
// parts built later. The view is also published in build.widgets, where the UI controller's set
// can reach it.
void BuildChapterMap(ScreenBuild& build) {
    ChapterController* chapters = build.links.chapterController;
    ChapterUIController::Widgets w;
    BuildView(build, w, chapters);
    BuildReward(build, w);
    BuildSkipOffer(build, w, chapters);
    ChapterUIController& view = build.battleTab->AddComponent<ChapterUIController>();
    view.SetWidgets(w);
    build.widgets.chapterUIController = &view;
}

} // namespace Game
