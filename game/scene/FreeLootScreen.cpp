/*
 * Builds the free loot pop-up and the battle-tab button that opens it. The pop-up's canvas and the
 * battle tab must already exist in `build`, as both serve as parents here. Each widget the loot
 * controller needs later is gathered in one Widgets struct, which is handed over at the end.
 * Clicks and the timer call back into the controllers through captured pointers, so those
 * controllers must live as long as the widgets.
 */
#include <string>

#include "game/rewards/LootSearchingController.h"
#include "game/rewards/StoreData.h"
#include "game/rewards/Timer.h"
#include "game/scene/Screens.h"
#include "game/ui/Sprites.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

// Indexed by the numeric value of a slot's rewardType, so the order follows that enumeration.
// There are six entries: a value above 5 would read past the end, and a new reward kind needs a
// colour here.
const Color kRewardColors[]{kHighlight,
                            {0.8f, 0.8f, 0.85f, 1},
                            {0.9f, 0.3f, 0.2f, 1},
                            {0.75f, 0.78f, 0.82f, 1},
                            {0.95f, 0.75f, 0.2f, 1},
                            {0.85f, 0.35f, 0.7f, 1}};
const Color kMarkColor{0.85f, 0.85f, 0.9f, 1};
const Color kVideoColor{0.3f, 0.55f, 0.95f, 1};
const Color kAlarmColor{0.95f, 0.15f, 0.15f, 1};

} // namespace

void BuildFreeLootScreen(ScreenBuild& build, const StoreData& data) {
    UiFactory& ui = build.ui;
    LootSearchingController* loot = build.links.lootSearchingController;
    UIController* panels = build.links.uiController;
    // The controller and the rows below are fed from the same StoreData, so an index passed to
    // CheckGetLoot means the same slot on both sides.
    loot->SetLootData(data);
    LootSearchingController::Widgets lw;

    // The pop-up: the five slots, or the notice with the countdown once all are taken.
    Engine::Transform* tr = UiFactory::Of(
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::FreeLootPopUp)]->Owner());
    // The slots and the notice are separate boxes under one parent, so either can be shown without
    // the other.
    Engine::GameObject& slots = ui.Box("LootSlots", tr, kCenter, {0, 20}, {840, 780});
    Engine::Transform* slotsTr = UiFactory::Of(slots);
    for (size_t i = 0; i < LootSearchingController::kSlots; ++i) {
        // Captured by value in the button's handler, which runs long after the loop has ended.
        const int index = static_cast<int>(i);
        const std::string n = std::to_string(i);
        const LootSlot& slot = data.lootSlots[i];
        // Rows step down by 150 and are 135 high, leaving a gap of 15: row 0 sits at -80, row 1 at
        // -230.
        Engine::Image& row =
            ui.Image("LootSlot" + n, slotsTr, kTop, {0, -80 - 150 * static_cast<float>(i)}, {820, 135}, kBar);
        Engine::Transform* rowTr = UiFactory::Of(row.Owner());
        ui.Image("LootReward" + n, rowTr, {0, 0.5f}, {80, 0}, {90, 90},
                 kRewardColors[static_cast<size_t>(slot.rewardType)], Sprites::RewardSprite(slot.rewardType));
        // Coin amounts follow the player's level (SetPrices); the others are what the slot pays.
        lw.prices[i] =
            &ui.Label("LootPrice" + n, rowTr, {0, 0.5f}, {230, 0}, {180, 80}, std::to_string(slot.count), 48);
        Engine::Button& take = ui.Button("LootTake" + n, rowTr, {1, 0.5f}, {-170, 0}, {300, 110},
                                         "Free Loot Take", [loot, index] { loot->CheckGetLoot(index); });
        ui.Image("LootTakeVideo" + n, UiFactory::Of(take.Owner()), {0, 0.5f}, {40, 0}, {56, 56}, kVideoColor,
                 std::string(Sprites::Video));
        UiFactory::IndentCaption(take, 70);
        lw.takeButtons[i] = &take.Owner();
        // The mark has the same anchor and offset as the Take button, so the two overlap. Both
        // objects go into `lw`, along with the mark's image, to let the controller reach each of
        // them.
        Engine::Image& mark = ui.Image("LootMark" + n, rowTr, {1, 0.5f}, {-170, 0}, {90, 90}, kMarkColor,
                                       std::string(Sprites::Lock));
        lw.locksOrMarks[i] = &mark.Owner();
        lw.locksOrMarksImages[i] = &mark;
    }
    lw.searchingPanel = &slots;
    Engine::GameObject& notice = ui.Box("LootComeBack", tr, kCenter, {0, 60}, {840, 400});
    Engine::Transform* noticeTr = UiFactory::Of(notice);
    ui.Term("LootComeBackText", noticeTr, kTop, {0, -60}, {820, 160}, "Free Loot Come Back", 48);
    ui.Image("LootTimerClock", noticeTr, kCenter, {-170, -60}, {80, 80}, kHighlight,
             std::string(Sprites::Clock));
    Engine::Text& countdown = ui.Label("LootTimer", noticeTr, kCenter, {60, -60}, {340, 90}, "", 60);
    // The timer sits on the notice itself and writes to the countdown label, which starts out
    // empty.
    Timer& timer = notice.AddComponent<Timer>();
    timer.SetText(&countdown);
    // The countdown runs on game time; the wall clock decides whether the wait is over.
    timer.AddOnTimerEnd([loot] { loot->SetLoot(); });
    // The notice starts hidden, while the slots box is left active.
    notice.SetActive(false);
    lw.tommorowText = &notice;
    lw.timer = &timer;
    UiFactory::Key(ui.Button("FreeLootClose", tr, kCenter, {0, -450}, {400, 130}, "Close",
                             [panels] { panels->ActiveFreeLootPopUp(false); }),
                   Engine::ShortcutKey::Back);

    // The menu's button on the battle tab, with the red dot while loot is waiting.
    Engine::Button& open = ui.Button("FreeLootButton", UiFactory::Of(*build.battleTab), kTopRight,
                                     {-160, -1010}, {290, 130}, "Free Loot", [loot, panels] {
                                         // Prices are set before the pop-up opens, so the amounts
                                         // from the data, put in the labels at build time, are
                                         // updated for the player's level first.
                                         loot->SetPrices();
                                         panels->ActiveFreeLootPopUp(true);
                                     });
    ui.Image("FreeLootButtonIcon", UiFactory::Of(open.Owner()), {0, 0.5f}, {40, 0}, {56, 56}, kVideoColor,
             std::string(Sprites::Video));
    UiFactory::IndentCaption(open, 70);
    lw.redAlarm =
        &ui.Image("FreeLootRedDot", UiFactory::Of(open.Owner()), kTopRight, {-10, -10}, {40, 40}, kAlarmColor)
             .Owner();
    // Comes last because `lw` is filled piece by piece above; its entries point at widgets made
    // throughout this function.
    loot->SetWidgets(lw);
}

} // namespace Game
