/*
 * Checks visual feedback in the menu and in battle: a blinking outline, the frame-rate label,
 * prices that turn red or dim when the player cannot pay, and numbers standing without an icon or
 * a word. The blink tests share Blinker as their scene and BlinkAt as a separate calculation of
 * the expected colour. Blink and frame rate follow real time, so those tests advance it while the
 * game clock is stopped or sped up. The last test goes through the drawn objects of a scene and
 * measures the distances between their rectangles.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "MenuQueries.h"
#include "game/cards/ActiveCard.h"
#include "game/economy/GameImproveItem.h"
#include "game/economy/MoneyController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/BlinkColor.h"
#include "game/ui/CheckingPurchasesForBullets.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/Visual.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::Menu::Named;
using Testing::Menu::Player;

// The length of one simulated frame. The two-frame tolerances and the expected reading of 60 both
// rest on it.
constexpr double kFrame = 1.0 / 60;
const Engine::Color kOwn{0.2f, 0.4f, 0.9f, 1};

void ExpectColor(Engine::Color actual, Engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// The outline's colour a blink shows at a moment of real time, worked out on its own.
Engine::Color BlinkAt(const BlinkColor& blink, double realTime) {
    // The share of the run that is done, clamped so that a last frame past the duration still
    // gives 1. It multiplies the frequency below, so a first run starts slowly and reaches its
    // full rate at the end.
    const double t = std::clamp(static_cast<double>(blink.ElapsedTime()) / blink.duration, 0.0, 1.0);
    const double x = realTime * blink.maxBlinkFrequency * t;
    // Folds the phase into a triangle wave with a period of 2: x = 0.5 gives p = 0.5, x = 1 gives
    // 1, x = 1.5 gives 0.5 and x = 2 is back at 0. At p = 0 the outline has its own colour, at p =
    // 1 the blink's.
    const double wrapped = std::fmod(x, 2.0);
    const double p = 1 - std::fabs(wrapped - 1);
    const Engine::Color a = blink.OriginalColor();
    const Engine::Color b = blink.blinkColor;
    const auto mix = [p](float from, float to) { return static_cast<float>(from + (to - from) * p); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// An outlined object of the menu scene with a blink of the default settings.
struct Blinker {
    World world{Player({})};
    // Both pointers refer to components of an object in the scene, so they are good no longer than
    // world is.
    Engine::MeshOutline* outline = nullptr;
    BlinkColor* blink = nullptr;

    Blinker() {
        world.LoadMain();
        Engine::GameObject& object = world.Scene().CreateObject("Blinker");
        outline = &object.AddComponent<Engine::MeshOutline>();
        outline->SetColor(kOwn);
        // Switched off at first, so that a test can see PlayBlink turn it on and the end of the
        // run turn it off.
        outline->SetEnabled(false);
        blink = &object.AddComponent<BlinkColor>();
        blink->SetOutline(outline);
        world.StepFrames(1);
    }
    Engine::Time& Clock() { return world.Scene().GetTime(); }
    // The unscaled clock, since the phase in BlinkAt is taken from real time.
    double Now() { return Clock().UnscaledTimeSinceStart(); }
};

TEST(UiEffectsScenario, ABlinkRunLastsTenSecondsOfRealTimeFromItsOwnColourToTheOutlineOffInIt) {
    Blinker b;
    // The waits below are written for ten seconds; another default stops the test here instead of
    // failing in odd places later.
    ASSERT_EQ(b.blink->duration, 10.0f);
    b.blink->PlayBlink();
    EXPECT_TRUE(b.outline->Enabled());
    // Called by hand before any time has passed, so that the colour at t = 0 can be seen.
    b.blink->UpdateBlink();
    ExpectColor(b.outline->GetColor(), kOwn, "at t = 0 the blink has not begun");

    b.world.AdvanceRealtime(5);
    EXPECT_NEAR(b.blink->ElapsedTime(), 5, 2 * kFrame);
    ExpectColor(b.outline->GetColor(), BlinkAt(*b.blink, b.Now()), "half-way, at the real time's phase");

    // 5 + 4.9 seconds stop just short of the end and 0.2 more go past it, which pins the end
    // between 9.9 and 10.1.
    b.world.AdvanceRealtime(4.9);
    EXPECT_TRUE(b.blink->IsBlinking());
    EXPECT_TRUE(b.outline->Enabled());
    b.world.AdvanceRealtime(0.2);
    EXPECT_FALSE(b.blink->IsBlinking());
    EXPECT_FALSE(b.outline->Enabled());
    ExpectColor(b.outline->GetColor(), kOwn, "the end gives the outline its own colour back");
    EXPECT_FLOAT_EQ(b.blink->ElapsedTime(), b.blink->duration);
}

TEST(UiEffectsScenario, AStoppedOrFastGameClockNeitherHoldsNorHurriesABlinkRun) {
    // Stopped, normal and five times as fast: the run has to end in the same stretch of real time,
    // between 9.9 and 10.1 seconds.
    for (const float scale : {0.0f, 1.0f, 5.0f}) {
        SCOPED_TRACE(scale);
        Blinker b;
        b.Clock().SetTimeScale(scale);
        b.blink->PlayBlink();
        b.world.AdvanceRealtime(9.9);
        EXPECT_TRUE(b.blink->IsBlinking());
        EXPECT_NEAR(b.blink->ElapsedTime(), 9.9, 2 * kFrame);
        b.world.AdvanceRealtime(0.2);
        EXPECT_FALSE(b.blink->IsBlinking());
        EXPECT_FALSE(b.outline->Enabled());
    }
}

TEST(UiEffectsScenario, ASecondBlinkRunStartsAtTheFullRateAndLastsAsLong) {
    Blinker b;
    b.blink->PlayBlink();
    b.world.AdvanceRealtime(10.2);
    ASSERT_FALSE(b.blink->IsBlinking());

    b.blink->PlayBlink();
    // The elapsed time stays at the full duration, so t is 1 from the first frame of this run. Its
    // length therefore cannot be read from that value, and the waits below measure it instead.
    EXPECT_FLOAT_EQ(b.blink->ElapsedTime(), b.blink->duration) << "the progress is kept between runs";
    // Seven frames are about 0.12 s. The 9.8 s below bring the run to roughly 9.92, still
    // blinking, and the last 0.2 s end it.
    b.world.StepFrames(7);
    EXPECT_TRUE(b.outline->Enabled());
    ExpectColor(b.outline->GetColor(), BlinkAt(*b.blink, b.Now()), "the full rate from the start");
    b.world.AdvanceRealtime(9.8);
    EXPECT_TRUE(b.blink->IsBlinking());
    b.world.AdvanceRealtime(0.2);
    EXPECT_FALSE(b.blink->IsBlinking());
}

TEST(UiEffectsScenario, APausedBlinkHoldsItsProgressAndAKilledOneEndsAtOnceAsIfCompleted) {
    Blinker b;
    b.blink->PlayBlink();
    b.world.AdvanceRealtime(2);
    b.blink->PauseTween();
    const float held = b.blink->ElapsedTime();
    b.world.AdvanceRealtime(5);
    EXPECT_FLOAT_EQ(b.blink->ElapsedTime(), held);
    EXPECT_TRUE(b.outline->Enabled()) << "paused, not ended";
    b.blink->ResumeTween();
    b.world.AdvanceRealtime(1);
    EXPECT_NEAR(b.blink->ElapsedTime(), held + 1, 2 * kFrame);

    // Killed after about 3 of its 10 seconds, the run must leave the same state as a finished one,
    // down to an elapsed time that jumps to the full duration.
    b.blink->KillBlink();
    EXPECT_FALSE(b.blink->IsBlinking());
    EXPECT_FALSE(b.outline->Enabled());
    ExpectColor(b.outline->GetColor(), kOwn, "killed, the outline has its own colour");
    EXPECT_FLOAT_EQ(b.blink->ElapsedTime(), b.blink->duration);
    b.world.AdvanceRealtime(1);
    EXPECT_FALSE(b.outline->Enabled()) << "nothing of the killed run comes back";
}

TEST(UiEffectsScenario, TheFrameRateIsSmoothedOnRealTimeUnderAStoppedClockAndShownOnlyWhenAsked) {
    World world(Player({}));
    world.LoadMain();
    FPSDisplay& fps = *world.Scene().FindComponent<FPSDisplay>();
    Engine::GameObject& label = Named(world, "FpsText");
    EXPECT_FALSE(label.ActiveInHierarchy()) << "hidden until the player asks";

    world.Scene().GetTime().SetTimeScale(0);
    const float before = fps.DeltaTime();
    world.StepFrames(1);
    // Each frame moves the stored length towards the real one by the share Smoothing. With a share
    // of 0.1, a stored 0.02 and a frame of 0.01 would give 0.019.
    EXPECT_FLOAT_EQ(fps.DeltaTime(), before + (static_cast<float>(kFrame) - before) * FPSDisplay::Smoothing);
    // After 300 equal frames the first value has faded out of the average, so the result no longer
    // depends on how loading went.
    world.StepFrames(300);
    EXPECT_NEAR(fps.DeltaTime(), kFrame, 1e-6);

    fps.SetShown(true);
    world.StepFrames(1);
    EXPECT_TRUE(label.ActiveInHierarchy());
    EXPECT_EQ(label.GetComponent<Engine::Text>()->Value(), "FPS: 60");
}

TEST(UiEffectsScenario, ABulletPriceEqualToTheBulletsHeldKeepsItsColourAndOneBulletMoreIsRed) {
    World world(Player({{"Bullets", 5000}, {"HasGasoline", 1}}));
    world.LoadMain();
    MoneyController& money = *world.Game().MoneyController();
    const CheckingPurchasesForBullets& checking = *world.Scene().FindComponent<CheckingPurchasesForBullets>();
    Engine::Text* slotPrice = nullptr;
    // Takes the first slot whose price is not 0, because the loop below goes one bullet under each
    // price and a free slot leaves no room for that.
    for (ActiveCard* slot : world.Scene().FindComponents<ActiveCard>()) {
        if (slot->GetParts().cellPriceText->Value() != "0") {
            slotPrice = slot->GetParts().cellPriceText;
            break;
        }
    }
    ASSERT_NE(slotPrice, nullptr);
    const struct {
        const char* what;
        Engine::Text* text;
    } prices[] = {
        {"a store box", Named(world, "StoreBoxPriceText0").GetComponent<Engine::Text>()},
        {"a coin pack", Named(world, "CoinPackPrice0").GetComponent<Engine::Text>()},
        {"a gasoline pack", Named(world, "GasolinePackPrice0").GetComponent<Engine::Text>()},
        {"a card slot", slotPrice},
        {"the full revive", Named(world, "FullRevivePrice").GetComponent<Engine::Text>()},
    };
    for (const auto& c : prices) {
        SCOPED_TRACE(c.what);
        const Engine::Color own = c.text->GetColor();
        ASSERT_NE(own, checking.RedColor()) << "affordable at the start";
        const int price = std::stoi(c.text->Value());
        const int held = world.Game().PrefsController()->Bullets();
        // SetBullets takes a change. With 5000 held and a price of 80, -4920 leaves exactly 80,
        // the -1 below makes it 79, and 5000 - 79 = 4921 brings back the 5000 that the next row
        // starts from.
        money.SetBullets(price - held);
        EXPECT_EQ(c.text->GetColor(), own) << "an equal amount is enough";
        money.SetBullets(-1);
        EXPECT_EQ(c.text->GetColor(), checking.RedColor());
        money.SetBullets(5000 - (price - 1));
        EXPECT_EQ(c.text->GetColor(), own);
    }
}

TEST(UiEffectsScenario, APriceTextThatIsNotAWholeNumberIsReportedAndNeverTurnsRed) {
    World world(Player({}));
    world.LoadMain();
    Engine::GameObject& object = world.Scene().CreateObject("Prices");
    const auto text = [&](const char* name, const char* value) {
        Engine::Text& t =
            world.Scene().CreateObject(name, &object.GetTransform()).AddComponent<Engine::Text>();
        t.SetText(value);
        t.SetColor(kOwn);
        return &t;
    };
    Engine::Text* good = text("GoodPrice", "12");
    Engine::Text* bad = text("BadPrice", "12 bullets");
    CheckingPurchasesForBullets& checking = object.AddComponent<CheckingPurchasesForBullets>();
    checking.SetTexts({good, bad});
    world.StepFrames(1);
    const std::vector<std::string> errors = world.ErrorLines();
    // One line has to name both the text and its object, so that the log tells which price cannot
    // be read.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("12 bullets") != std::string::npos && line.find("BadPrice") != std::string::npos;
    }));
    // Nothing held makes the price of 12 too high. A parser content with the leading digits would
    // read 12 from the other text as well and turn it red here.
    checking.Check(0);
    EXPECT_EQ(good->GetColor(), checking.RedColor());
    EXPECT_EQ(bad->GetColor(), kOwn);
}

TEST(UiEffectsScenario, AnUpgradeThePlayerCannotPayIsDimmedInTheMenuAndInBattle) {
    // The first Damage price in the menu is 30 coins; the battle's is read from its item.
    World menu(Player({{"Coins", 29}}));
    menu.LoadMain();
    menu.Game().ShowMenuCanvas(static_cast<int>(MenuPanels::Improves));
    Engine::Button& item = *Named(menu, "MenuImproveAttackDamage").GetComponent<Engine::Button>();
    EXPECT_FALSE(item.Interactable()) << "29 coins do not pay 30";
    // One more coin makes exactly 30, so this also shows that an equal amount is enough.
    menu.Game().MoneyController()->SetCoinsInMenu(1, true);
    EXPECT_TRUE(item.Interactable());
    ASSERT_TRUE(item.Click());
    EXPECT_FALSE(item.Interactable()) << "the next step costs more than the nothing left";
    Engine::Button& offer = *Named(menu, "UnlockOfferAttack").GetComponent<Engine::Button>();
    EXPECT_FALSE(offer.Interactable()) << "the next tier is out of reach too";
    menu.Game().MoneyController()->SetCoinsInMenu(1000, true);
    EXPECT_TRUE(offer.Interactable());
    EXPECT_TRUE(item.Interactable());

    Testing::Battle battle;
    Engine::GameObject& inBattle = Named(battle.world, "GameImproveAttackDamage");
    const int price =
        std::stoi(inBattle.GetComponent<GameImproveItem>()->GetWidgets().moneyNeedForUpgrade->Value());
    MoneyController& money = *battle.Game().MoneyController();
    // The call takes a change, so the held caps are subtracted to land one short of the price: for
    // a price of 5 with 20 held, 5 - 1 - 20 = -16 leaves 4. The single cap added next meets the
    // price exactly.
    money.SetCapsInGame(price - 1 - money.CapsCount(), MoneyTextAnimation::Simple, true);
    EXPECT_FALSE(inBattle.GetComponent<Engine::Button>()->Interactable());
    money.SetCapsInGame(1, MoneyTextAnimation::Simple, true);
    EXPECT_TRUE(inBattle.GetComponent<Engine::Button>()->Interactable());
}

// Whether a widget is drawn now: its object live, under canvases all enabled and groups not faded out.
bool Drawn(const Engine::GameObject& object) {
    // An object without a RectTransform is turned away here, which lets BareNumbers use the
    // rectangle without a null check.
    if (!object.ActiveInHierarchy() || object.GetComponent<Engine::RectTransform>() == nullptr) {
        return false;
    }
    bool underCanvas = false;
    // The walk begins at the object itself and goes up to the root, since a disabled canvas or a
    // faded group at any height hides what is below it.
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const Engine::GameObject& o = t->Owner();
        if (const auto* canvas = o.GetComponent<Engine::Canvas>()) {
            underCanvas = true;
            if (!canvas->Enabled()) {
                return false;
            }
        }
        // Groups are judged one at a time and their alphas are not multiplied, so a widget under
        // two groups of 0.05 still counts as drawn.
        if (const auto* group = o.GetComponent<Engine::CanvasGroup>();
            group != nullptr && group->Alpha() < 0.01f) {
            return false;
        }
    }
    return underCanvas;
}

// The empty string is refused first because all_of is true for an empty range. A sign, a dot or a
// space fails too, so "1.2K" and "3 / 5" do not count as numbers here.
bool OnlyDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool HasLetter(const std::string& s) {
    // Bytes of non-ASCII letters count as letters.
    return std::any_of(s.begin(), s.end(), [](char c) {
        // The cast comes first because plain char may be signed, and then no byte would compare as
        // 0x80 or more.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

float Gap(const Engine::Rect& a, const Engine::Rect& b) {
    const float dx = std::max({0.0f, a.x - (b.x + b.width), b.x - (a.x + a.width)});
    const float dy = std::max({0.0f, a.y - (b.y + b.height), b.y - (a.y + a.height)});
    return std::max(dx, dy);
}
// Shared edges count as inside, so a rectangle lies inside an equal one.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The numbers on screen that stand alone: no picture and no word drawn within reach of them (a panel or
// background that merely holds the number does not count).
std::vector<std::string> BareNumbers(World& world) {
    constexpr float kReach = 90; // reference units: a counter's icon or caption sits closer than this
    struct Widget {
        const Engine::GameObject* object;
        Engine::Rect rect;
    };
    // Numbers and marks are gathered in a first pass and compared in a second, because a number's
    // icon may come after it among the scene's objects.
    std::vector<Widget> numbers;
    std::vector<Widget> marks;
    for (const auto& object : world.Scene().Objects()) {
        if (!Drawn(*object)) {
            continue;
        }
        const Engine::Rect rect =
            object->GetComponent<Engine::RectTransform>()->WorldRect(Engine::ReferenceSize);
        if (const auto* text = object->GetComponent<Engine::Text>(); text != nullptr && text->Enabled()) {
            if (OnlyDigits(text->Value())) {
                // A text such as "50%" falls through both branches: it is neither a number to
                // check nor a word that could explain one.
                numbers.push_back({object.get(), rect});
            } else if (HasLetter(text->Value())) {
                marks.push_back({object.get(), rect});
            }
        }
        // Tested apart from the text, as one object may carry both. An image without a sprite
        // shows no picture and does not count as a mark.
        if (const auto* image = object->GetComponent<Engine::Image>();
            image != nullptr && image->Enabled() && !image->Sprite().empty()) {
            marks.push_back({object.get(), rect});
        }
    }
    std::vector<std::string> bare;
    for (const Widget& number : numbers) {
        const bool marked = std::any_of(marks.begin(), marks.end(), [&](const Widget& mark) {
            return mark.object != number.object && !Inside(number.rect, mark.rect) &&
                   Gap(number.rect, mark.rect) <= kReach;
        });
        if (!marked) {
            bare.push_back(number.object->Name() + " \"" +
                           number.object->GetComponent<Engine::Text>()->Value() + "\"");
        }
    }
    return bare;
}

TEST(UiEffectsScenario, NoNumberOnTheMenuTabsOrTheBattleScreenStandsWithoutAnIconOrAWordBesideIt) {
    World menu(
        Player({{"Coins", 1234}, {"Bullets", 56}, {"Gasoline", 3}, {"HasGasoline", 1}, {"SilverKey", 2}}));
    menu.LoadMain();
    for (const MenuPanels tab : {MenuPanels::Shop, MenuPanels::Improves, MenuPanels::Battle,
                                 MenuPanels::Cards, MenuPanels::Survivors}) {
        SCOPED_TRACE(ToString(tab));
        menu.Game().ShowMenuCanvas(static_cast<int>(tab));
        menu.StepFrames(1);
        // Comparing with an empty list makes a failure print the lone numbers with their names and
        // values.
        EXPECT_EQ(BareNumbers(menu), std::vector<std::string>{});
    }
    // The windows over the battle tab: the free loot, the quests' daily and achievements pages.
    menu.Game().ShowMenuCanvas(static_cast<int>(MenuPanels::Battle));
    UIController& panels = *menu.Game().UIController();
    panels.ActiveFreeLootPopUp(true);
    EXPECT_EQ(BareNumbers(menu), std::vector<std::string>{}) << "free loot";
    panels.ActiveFreeLootPopUp(false);
    panels.ActiveQuestsPanel(true);
    EXPECT_EQ(BareNumbers(menu), std::vector<std::string>{}) << "quests";
    panels.ActiveQuestsPanel(false);
    menu.Game().ShowMenuCanvas(static_cast<int>(MenuPanels::Survivors));

    // The walk does see a number left alone: one put in the middle of the empty survivors' tab.
    Engine::GameObject& tab = Named(menu, "MenuTabSurvivors");
    // The empty lists above would also come from a walk that finds no numbers at all, so this one
    // has to be found.
    Engine::GameObject& lone = menu.Scene().CreateObject("LoneNumber", &tab.GetTransform());
    lone.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0, -450}, {200, 80});
    lone.AddComponent<Engine::Text>().SetText("42");
    EXPECT_EQ(BareNumbers(menu), std::vector<std::string>{"LoneNumber \"42\""});
    Testing::Battle battle;
    battle.world.Advance(3);
    EXPECT_EQ(BareNumbers(battle.world), std::vector<std::string>{});
}

} // namespace
} // namespace Game
