/*
 * Fills the quests pop-up with two tabbed pages, daily quests and achievements, and adds its
 * button to the battle tab and a notice layer over the other screens. Each page builder creates
 * its rows, collects their widgets, attaches a view component to the page and hands rows and view
 * to that page's controller. Clicks then travel the other way: a claim button calls the controller
 * with its row's index. QuestsController, placed on the pop-up's canvas, is shared by both views
 * and switches between the pages.
 */
#include <array>
#include <string>

#include "game/quests/Achievement.h"
#include "game/quests/AchievementsController.h"
#include "game/quests/AchievementsUIController.h"
#include "game/quests/DailyQuestContainer.h"
#include "game/quests/DailyQuestController.h"
#include "game/quests/DailyQuestUIController.h"
#include "game/quests/QuestsController.h"
#include "game/rewards/BoxAnimation.h"
#include "game/scene/Screens.h"
#include "game/ui/Sprites.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace Game {

namespace {

using Engine::Color;
using namespace Layout;

const Color kIconColor{0.95f, 0.95f, 0.95f, 1};
const Color kCoinColor{0.95f, 0.75f, 0.2f, 1};
const Color kBulletColor{0.9f, 0.3f, 0.2f, 1};
const Color kPinkColor{0.85f, 0.35f, 0.7f, 1};
const Color kMarkColor{0.3f, 0.8f, 0.35f, 1};
const Color kAlarmColor{0.95f, 0.15f, 0.15f, 1};
const Color kRow{0.16f, 0.18f, 0.24f, 1};
const Color kDayColor{0.3f, 0.32f, 0.38f, 1};

// A progress bar: the empty track with the filled part over it and the count label on top.
struct Bar {
    Engine::Image* fill;
    Engine::Text* counter;
};
Bar MakeBar(UiFactory& ui, const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
            Engine::Vector2 position, Engine::Vector2 size, float fontSize) {
    Engine::Image& track = ui.Image(name + "Bar", parent, anchor, position, size, kBar);
    // The fill has the track's size and centre, so its fraction reads directly as progress along
    // the track. It starts at 0 and stays there until the holder of the returned pointers updates
    // it together with the label.
    Engine::Image& fill = ui.Image(name + "Fill", UiFactory::Of(track.Owner()), kCenter, {0, 0}, size, kFill);
    fill.SetFilled(true);
    fill.SetFill(0);
    Engine::Text& counter =
        ui.Label(name + "Progress", UiFactory::Of(track.Owner()), kCenter, {0, 0}, size, "0/0", fontSize);
    return {&fill, &counter};
}

// A badge: the red dot with the count in it.
Engine::Text& Badge(UiFactory& ui, const std::string& name, Engine::Transform* parent) {
    Engine::Image& dot = ui.Image(name, parent, kTopRight, {-10, -10}, {56, 56}, kAlarmColor);
    Engine::Text& count =
        ui.Label(name + "Text", UiFactory::Of(dot.Owner()), kCenter, {0, 0}, {56, 56}, "0", 36);
    // Switching off the dot hides the count inside it too. Only the text is returned, so callers
    // reach the dot as the text's parent; putting another object between them would break that.
    dot.Owner().SetActive(false);
    return count;
}

// An amount with its picture on the left.
Engine::Text& Amount(UiFactory& ui, const std::string& name, Engine::Transform* parent,
                     const std::string& sprite, Color color, float iconSize, float fontSize) {
    // The offsets make icon and count meet without a gap: at iconSize 50 the icon covers 0 to 50
    // from the parent's left edge, and the 120-wide label, centred at 110, covers 50 to 170.
    ui.Image(name + "Icon", parent, {0, 0.5f}, {iconSize / 2, 0}, {iconSize, iconSize}, color, sprite);
    return ui.Label(name + "Count", parent, {0, 0.5f}, {iconSize + 60, 0}, {120, iconSize}, "0", fontSize);
}

// Builds the daily page from top to bottom: one row per slot, the all-three reward, the five-day
// bar and the notice. The badge and the notice layer are passed in because they sit outside the
// page, on the tab button and over the screens.
void BuildDailyPage(ScreenBuild& build, Engine::Transform* page, QuestsController& quests,
                    const std::vector<DailtyQuestData>& catalogue, Engine::Text& dailyBadge,
                    Engine::GameObject& notices) {
    UiFactory& ui = build.ui;
    // The claim buttons copy this pointer when they are built, so the link must already be set;
    // filling it in afterwards would not reach them.
    DailyQuestController* daily = build.links.dailyQuestController;
    std::array<DailyQuestContainer*, DailyQuestController::kSlots> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i);
        // Copied into the claim button's callback, so each button keeps its own slot number after
        // the loop moves on. It equals the row's place in rows, which ties the claim to the row it
        // is shown on.
        const int index = static_cast<int>(i);
        // Rows are 170 high at a step of 190, leaving 20 between them: centres at -95, -285 and
        // -475. A fourth would be centred at -665 and cover the all-three row at -675, so more
        // slots mean moving everything below.
        Engine::Image& row =
            ui.Image("QuestRow" + n, page, kTop, {0, -95 - 190 * static_cast<float>(i)}, {940, 170}, kRow);
        Engine::Transform* rowTr = UiFactory::Of(row.Owner());
        DailyQuestContainer::Widgets w;
        w.icon = &ui.Image("QuestIcon" + n, rowTr, {0, 0.5f}, {70, 0}, {100, 100}, kIconColor);
        w.describe = &ui.Term("QuestText" + n, rowTr, {0, 0.5f}, {400, 40}, {520, 60}, "Quest Text", 40);
        const Bar bar = MakeBar(ui, "Quest" + n, rowTr, {0, 0.5f}, {400, -35}, {520, 46}, 34);
        w.fillAmount = bar.fill;
        w.progressCounter = bar.counter;
        // The box groups the coin icon with its amount, so coinsGo shows or hides both at once.
        Engine::GameObject& coins = ui.Box("QuestCoins" + n, rowTr, {1, 0.5f}, {-140, 50}, {220, 56});
        w.coinsRewardText = &Amount(ui, "QuestCoins" + n, UiFactory::Of(coins), std::string(Sprites::Coin),
                                    kCoinColor, 50, 38);
        w.coinsGo = &coins;
        w.claim = &ui.Button("QuestClaim" + n, rowTr, {1, 0.5f}, {-140, -25}, {220, 90}, "Quest Claim",
                             [daily, index] { daily->ClaimReward(index); })
                       .Owner();
        // The tick overlaps the area of both the coins and the claim button, so it reads properly
        // only while those two are hidden.
        w.completeMarkGo = &ui.Image("QuestDone" + n, rowTr, {1, 0.5f}, {-140, 0}, {90, 90}, kMarkColor,
                                     std::string(Sprites::Tick))
                                .Owner();
        DailyQuestContainer& container = row.Owner().AddComponent<DailyQuestContainer>();
        container.SetWidgets(w);
        rows[i] = &container;
    }

    DailyQuestUIController::Widgets uw;
    uw.questsController = &quests;
    uw.audioController = build.links.audioController;
    // The counter object is the badge's dot, found as the parent of its text; toggling it takes
    // the number along.
    uw.dailyQuestCounter = &dailyBadge.Owner().GetTransform().Parent()->Owner();
    uw.dailyQuestCounterText = &dailyBadge;

    // All three today: the bar of three, the bullets it pays and the claim.
    Engine::Image& all = ui.Image("QuestsAllDaily", page, kTop, {0, -675}, {940, 170}, kRow);
    Engine::Transform* allTr = UiFactory::Of(all.Owner());
    ui.Term("QuestsAllDailyText", allTr, {0, 0.5f}, {330, 40}, {600, 60}, "Quest All Daily", 38);
    const Bar allBar = MakeBar(ui, "QuestsAllDaily", allTr, {0, 0.5f}, {330, -35}, {600, 46}, 34);
    uw.fillAmount = allBar.fill;
    uw.fillCounter = allBar.counter;
    Engine::GameObject& reward = ui.Box("QuestsAllDailyReward", allTr, {1, 0.5f}, {-140, 50}, {220, 56});
    // This amount is a constant, so the label is written once here and no pointer to it is kept,
    // unlike the coin amounts of the rows above.
    Amount(ui, "QuestsAllDailyReward", UiFactory::Of(reward), std::string(Sprites::Bullet), kBulletColor, 50,
           38)
        .SetText(std::to_string(DailyQuestController::kAllDailyBullets));
    uw.reward = &reward;
    uw.claim =
        &ui.Button("QuestsAllDailyClaim", allTr, {1, 0.5f}, {-140, -25}, {220, 90}, "Quest Claim", [daily] {
               daily->ClaimAllDailyQuests();
           }).Owner();
    // Claim and tick both start hidden, which leaves only the reward showing on the right of the
    // row.
    uw.claim->SetActive(false);
    uw.mark = &ui.Image("QuestsAllDailyDone", allTr, {1, 0.5f}, {-140, 0}, {90, 90}, kMarkColor,
                        std::string(Sprites::Tick))
                   .Owner();
    uw.mark->SetActive(false);

    // Five days with all three: four day marks along a bar, the fifth is the box with its pink key.
    Engine::Image& five = ui.Image("QuestsFiveDays", page, kTop, {0, -920}, {940, 280}, kRow);
    Engine::Transform* fiveTr = UiFactory::Of(five.Owner());
    ui.Term("QuestsFiveDaysText", fiveTr, kTop, {0, -40}, {900, 60}, "Quest Five Days", 38);
    Engine::Image& track = ui.Image("QuestsFiveDaysBar", fiveTr, {0, 0.5f}, {340, -30}, {600, 30}, kBar);
    Engine::Image& fill =
        ui.Image("QuestsFiveDaysFill", UiFactory::Of(track.Owner()), kCenter, {0, 0}, {600, 30}, kFill);
    fill.SetFilled(true);
    fill.SetFill(0);
    uw.progressAllDaily5TimesFillAmount = &fill;
    // The track is 600 wide and centred at 340, so it runs from 40 to 640. Marks at 40 + 200 * d
    // fall at 40, 240, 440 and 640: the first and last sit on its ends, the others at each third.
    // The box, centred at 820, stands clear of the last one.
    for (size_t d = 0; d < DailyQuestUIController::kDays; ++d) {
        uw.progress[d] = &ui.Image("QuestsDay" + std::to_string(d), fiveTr, {0, 0.5f},
                                   {40 + 200 * static_cast<float>(d), -30}, {90, 90}, kDayColor);
    }
    uw.dayCompletedSprite = std::string(Sprites::Tick);
    // Made before the box and on the same centre, so it lies behind it; 190 against the box's 150
    // leaves a rim of 20 on every side.
    Engine::Image& glow =
        ui.Image("QuestsFiveDaysGlow", fiveTr, {1, 0.5f}, {-120, -30}, {190, 190}, kPinkColor, "");
    Engine::Button& box = ui.Button("QuestsFiveDaysBox", fiveTr, {1, 0.5f}, {-120, -30}, {150, 150}, "",
                                    [daily] { daily->ClaimPinkChess(); });
    box.Owner().GetComponent<Engine::Image>()->SetSprite(Sprites::BoxSprite(BoxType::LegendaryBox));
    ui.Image("QuestsFiveDaysKey", UiFactory::Of(box.Owner()), kCenter, {0, 0}, {90, 90}, kPinkColor,
             Sprites::KeySprite(BoxType::LegendaryBox));
    BoxAnimation& anim = box.Owner().AddComponent<BoxAnimation>();
    anim.SetParts({&box, &box.Owner().GetTransform(), &glow.Owner()});
    // Until something makes the box interactable, a click on it cannot reach ClaimPinkChess. The
    // glow stays off for the same starting state.
    box.SetInteractable(false);
    glow.Owner().SetActive(false);
    uw.fiveDaysBoxAnim = &anim;

    // The notice of a completed quest, over every screen.
    Engine::Image& notice =
        ui.Image("QuestNotice", UiFactory::Of(notices), kTop, {0, -150}, {900, 160}, kPanel);
    Engine::Transform* noticeTr = UiFactory::Of(notice.Owner());
    uw.iconImage = &ui.Image("QuestNoticeIcon", noticeTr, {0, 0.5f}, {80, 0}, {100, 100}, kIconColor);
    ui.Term("QuestNoticeTitle", noticeTr, {0, 0.5f}, {480, 35}, {680, 60}, "Quest Completed", 40)
        .SetColor(kHighlight);
    uw.dailtyText = &ui.Term("QuestNoticeText", noticeTr, {0, 0.5f}, {480, -35}, {680, 60}, "Quest Text", 38);
    // Only this notice is switched off, not the layer it sits in, because the achievement notice
    // shares that layer.
    notice.Owner().SetActive(false);
    uw.dailyQuestNotification = &notice.Owner();

    // The order matters: the view gets its widgets first, then the controller receives it together
    // with the finished rows, so it is never handed a half-built page.
    DailyQuestUIController& view = page->Owner().AddComponent<DailyQuestUIController>();
    view.SetWidgets(uw);
    daily->SetViews(catalogue, rows, view);
}

// Works like the daily page, with one difference in the data: each row is given its own
// achievement entry along with its widgets, while daily rows get widgets alone and the catalogue
// goes to the controller.
void BuildAchievementsPage(ScreenBuild& build, Engine::Transform* page, QuestsController& quests,
                           const QuestsData& data, Engine::Text& achieveBadge, Engine::GameObject& notices) {
    UiFactory& ui = build.ui;
    AchievementsController* achievements = build.links.achievementsController;
    std::array<Achievement*, kAchievementsCount> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i);
        const int index = static_cast<int>(i);
        // Twelve rows must fit the page's height of 1300: at a step of 106 the last is centred at
        // -50 - 106 * 11 = -1216 and ends at -1265. Each is 98 high, which leaves 8 between
        // neighbours.
        Engine::Image& row =
            ui.Image("AchieveRow" + n, page, kTop, {0, -50 - 106 * static_cast<float>(i)}, {940, 98}, kRow);
        Engine::Transform* rowTr = UiFactory::Of(row.Owner());
        Achievement::Widgets w;
        w.icon = &ui.Image("AchieveIcon" + n, rowTr, {0, 0.5f}, {50, 0}, {70, 70}, kIconColor);
        w.explainText = &ui.Term("AchieveText" + n, rowTr, {0, 0.5f}, {310, 22}, {420, 46}, "Quest Text", 30);
        const Bar bar = MakeBar(ui, "Achieve" + n, rowTr, {0, 0.5f}, {310, -24}, {420, 36}, 28);
        w.fillImage = bar.fill;
        w.progressCount = bar.counter;
        w.tierText =
            &ui.Term("AchieveTier" + n, rowTr, {0, 0.5f}, {565, 0}, {100, 46}, "Achievement Tier", 26);
        Engine::GameObject& reward = ui.Box("AchieveReward" + n, rowTr, {1, 0.5f}, {-250, 0}, {130, 50});
        w.rewardCount = &Amount(ui, "AchieveReward" + n, UiFactory::Of(reward), std::string(Sprites::Bullet),
                                kBulletColor, 44, 32);
        w.rewardGO = &reward;
        w.claim = &ui.Button("AchieveClaim" + n, rowTr, {1, 0.5f}, {-85, 0}, {150, 80}, "Quest Claim",
                             [achievements, index] { achievements->ClaimAchievementReward(index); })
                       .Owner();
        w.claim->SetActive(false);
        w.markGO = &ui.Image("AchieveDone" + n, rowTr, {1, 0.5f}, {-85, 0}, {70, 70}, kMarkColor,
                             std::string(Sprites::Tick))
                        .Owner();
        w.markGO->SetActive(false);
        Achievement& achievement = row.Owner().AddComponent<Achievement>();
        // Entry i of the data, row i and the index sent by the claim button must stay the same
        // achievement, so the data needs an entry for every row.
        achievement.SetWidgets(data.achievements[i], w);
        rows[i] = &achievement;
    }

    AchievementsUIController::Widgets uw;
    uw.questsController = &quests;
    uw.audioController = build.links.audioController;
    uw.achievementCounter = &achieveBadge.Owner().GetTransform().Parent()->Owner();
    uw.achievementCounterText = &achieveBadge;
    // Placed below the daily notice so both can show at once: that one covers -70 to -230 from the
    // top, this one -250 to -410.
    Engine::Image& notice =
        ui.Image("AchieveNotice", UiFactory::Of(notices), kTop, {0, -330}, {900, 160}, kPanel);
    Engine::Transform* noticeTr = UiFactory::Of(notice.Owner());
    uw.iconImage = &ui.Image("AchieveNoticeIcon", noticeTr, {0, 0.5f}, {80, 0}, {100, 100}, kIconColor);
    ui.Term("AchieveNoticeTitle", noticeTr, {0, 0.5f}, {480, 35}, {680, 60}, "Achievement Reached", 40)
        .SetColor(kHighlight);
    uw.achieveText =
        &ui.Term("AchieveNoticeText", noticeTr, {0, 0.5f}, {480, -35}, {680, 60}, "Quest Text", 38);
    notice.Owner().SetActive(false);
    uw.achievement = &notice.Owner();

    AchievementsUIController& view = page->Owner().AddComponent<AchievementsUIController>();
    view.SetWidgets(uw);
    achievements->SetViews(data, rows, view);
}

} // namespace

// Needs the pop-ups and the menu built first: it looks up the quests canvas in interactiveCanvases
// by its enum value and puts its open button on build.battleTab.
void BuildQuestsScreen(ScreenBuild& build, const QuestsData& data) {
    UiFactory& ui = build.ui;
    UIController* panels = build.links.uiController;
    // This is the pop-up's canvas, not its frame, so the positions below count from the centre. In
    // a frame 1780 high, reaching 890 each way, the tabs span 745 to 635, the pages 610 to -690
    // and the close button -725 to -855.
    Engine::Transform* tr = UiFactory::Of(
        build.widgets.interactiveCanvases[static_cast<size_t>(InteractivePanels::Quests)]->Owner());
    // The pop-up's frame (after its shade) grows to hold the twelve achievements.
    tr->Children()[1]->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({1000, 1780});

    QuestsController& quests = tr->Owner().AddComponent<QuestsController>();
    QuestsController::Widgets qw;
    Engine::Button* dailyTab = nullptr;
    Engine::Button* achieveTab = nullptr;
    // The tab callbacks copy this pointer and use it long after this function has returned, so the
    // component must live as long as the buttons.
    QuestsController* q = &quests;
    dailyTab = &ui.Button("QuestsDailyTab", tr, kCenter, {-230, 690}, {440, 110}, "Daily Quests Tab",
                          [q] { q->ChangeQuestPanel(true); });
    achieveTab = &ui.Button("QuestsAchieveTab", tr, kCenter, {230, 690}, {440, 110}, "Achievements Tab",
                            [q] { q->ChangeQuestPanel(false); });
    auto tab = [&ui](Engine::Button& button, const std::string& name) {
        QuestsController::Tab t;
        t.buttonImage = button.Owner().GetComponent<Engine::Image>();
        t.focus =
            &ui.Image(name + "Focus", UiFactory::Of(button.Owner()), kBottom, {0, 4}, {400, 8}, kHighlight)
                 .Owner();
        // Finds the caption by searching the button's children. The tabs are collected before the
        // badges are added, so a badge's count cannot be picked up in its place.
        t.text = button.Owner().GetComponentInChildren<Engine::Text>();
        return t;
    };
    qw.daily = tab(*dailyTab, "QuestsDailyTab");
    qw.achive = tab(*achieveTab, "QuestsAchieveTab");
    Engine::Text& dailyBadge = Badge(ui, "QuestsDailyBadge", UiFactory::Of(dailyTab->Owner()));
    Engine::Text& achieveBadge = Badge(ui, "QuestsAchieveBadge", UiFactory::Of(achieveTab->Owner()));

    // Both pages take the same place and size, so only one may be visible at a time;
    // ChangeQuestPanel makes that choice.
    Engine::GameObject& dailyPage = ui.Box("QuestsDailyPage", tr, kCenter, {0, -40}, {960, 1300});
    Engine::GameObject& achievePage = ui.Box("QuestsAchievePage", tr, kCenter, {0, -40}, {960, 1300});
    qw.dailyQuestPanel = &dailyPage;
    qw.achievePanel = &achievePage;
    UiFactory::Key(ui.Button("QuestsClose", tr, kCenter, {0, -790}, {400, 130}, "Close",
                             [panels] { panels->ActiveQuestsPanel(false); }),
                   Engine::ShortcutKey::Back);

    // The menu's button on the battle tab, left of the free loot's, with the count of all claims.
    Engine::Button& open = ui.Button("QuestsButton", UiFactory::Of(*build.battleTab), kTopLeft, {160, -1010},
                                     {290, 130}, "Quests", [panels] { panels->ActiveQuestsPanel(true); });
    ui.Image("QuestsButtonIcon", UiFactory::Of(open.Owner()), {0, 0.5f}, {40, 0}, {56, 56}, kHighlight,
             std::string(Sprites::StarOn));
    // The icon covers 12 to 68 from the button's left edge, and an indent of 70 keeps the caption
    // clear of it.
    UiFactory::IndentCaption(open, 70);
    Engine::Text& badge = Badge(ui, "QuestsBadge", UiFactory::Of(open.Owner()));
    qw.questMark = &badge.Owner().GetTransform().Parent()->Owner();
    qw.questMrakText = &badge;
    quests.SetWidgets(qw);

    // The notices show over every screen, also in battle.
    Engine::GameObject& notices = ui.Layer("QuestNotices", build.root, 6);
    // Both pages put their notices in one layer of order 6, above the pop-ups (2), the rewards (3)
    // and the final screen (5) but below the loading cover (10).
    BuildDailyPage(build, UiFactory::Of(dailyPage), quests, data.dailyQuests, dailyBadge, notices);
    BuildAchievementsPage(build, UiFactory::Of(achievePage), quests, data, achieveBadge, notices);
    // Opens on the daily page. This comes last because the switch needs the panels and tabs given
    // in SetWidgets, and until now neither page has been hidden.
    quests.ChangeQuestPanel(true);
}

} // namespace Game
