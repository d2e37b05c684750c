/*
 * Checks the UI components on a bare scene: where rects land, which clicks get through, what is
 * drawn above what, when callbacks fire and how a fitter stacks its rows. The tests build their
 * objects through the fixture's scene, set switches on the components and then call methods such
 * as WorldRect, Click or Refresh directly, so a result is read straight after the change, with no
 * frame in between. The two click tests run a table of cases over one shared set of objects, which
 * works because the switches are put back before each case.
 */
#include "platform/UI.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace {

// The members depend on one another in the order they are declared: the platform takes the log's
// address and the scene takes the platform. They are built in that order and destroyed in reverse,
// so moving one would leave another holding something not yet built or already gone.
class UITest : public ::testing::Test {
protected:
    UITest() { log.SetEcho(false); }
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"ui", platform, 1};
};

TEST_F(UITest, RectsFollowAnchorsPivotAndParents) {
    auto& root = scene.CreateObject("root");
    auto& rootRect = root.AddComponent<Engine::RectTransform>();
    rootRect.Stretch(10, 20, 30, 40);
    auto& child = scene.CreateObject("child", &root.GetTransform());
    auto& childRect = child.AddComponent<Engine::RectTransform>();
    childRect.Place({1, 1}, {-50, -50}, {100, 60}, {1, 1});

    const Engine::Rect r = rootRect.WorldRect({1080, 1920});
    // The margins come off both sides of the screen: 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40
    // = 1860 high, starting at (10, 20).
    EXPECT_EQ(r, (Engine::Rect{10, 20, 1040, 1860}));
    // The parent's top-right corner is at (10 + 1040, 20 + 1860) = (1050, 1880), which puts the
    // child's origin at (900, 1770).
    const Engine::Rect c = childRect.WorldRect({1080, 1920});
    // Top-right anchor and pivot: the child's top-right corner sits 50 units in from the parent's.
    EXPECT_EQ(c, (Engine::Rect{1050 - 50 - 100, 1880 - 50 - 60, 100, 60}));
}

TEST_F(UITest, ButtonsAndTogglesClickOnlyWhenLiveInteractableAndUnblocked) {
    auto& panel = scene.CreateObject("panel");
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    auto& canvas = panel.AddComponent<Engine::Canvas>();
    auto& object = scene.CreateObject("button", &panel.GetTransform());
    auto& button = object.AddComponent<Engine::Button>();
    int clicks = 0;
    button.SetAction([&] { ++clicks; });
    auto& toggle = scene.CreateObject("toggle", &panel.GetTransform()).AddComponent<Engine::Toggle>();

    // The button and the toggle are children of the panel that holds the group and the canvas. A
    // group that blocks touches does not block its own children, so that case still expects the
    // clicks.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool clicks;
    } cases[] = {
        {"plain", [] {}, true},
        {"not interactable",
         [&] {
             button.SetInteractable(false);
             toggle.SetInteractable(false);
         },
         false},
        {"inactive parent", [&] { panel.SetActive(false); }, false},
        {"own blocking group", [&] { group.SetBlocksTouches(true); }, true},
        {"group not interactable", [&] { group.SetInteractable(false); }, false},
        {"disabled canvas", [&] { canvas.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // The cases share these objects, so each switch a case may touch is set back first. A new
        // case that touches another switch needs its reset here too.
        button.SetInteractable(true);
        toggle.SetInteractable(true);
        panel.SetActive(true);
        group.SetBlocksTouches(false);
        group.SetInteractable(true);
        canvas.SetEnabled(true);
        c.setUp();
        // The counter runs on over all cases, so a case is judged by the difference: one more
        // click or none.
        const int before = clicks;
        EXPECT_EQ(button.Click(), c.clicks) << c.what;
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.what;
        // The toggle also keeps its state from case to case, so what is checked is whether it
        // flipped, not which way.
        const bool wasOn = toggle.IsOn();
        EXPECT_EQ(toggle.Click(), c.clicks) << c.what;
        EXPECT_EQ(toggle.IsOn() != wasOn, c.clicks) << c.what;
    }
}

// A screen with a button and a toggle in its lower-left corner, and a pop-up drawn over it whose
// group blocks touches. The cases switch one thing each from the pop-up shut.
TEST_F(UITest, ABlockingGroupDrawnAboveSwallowsClicksAimedUnderIt) {
    // Each root has a canvas of its own, so its sort order places it against the other roots. Its
    // rect is stretched without margins and covers the whole screen.
    auto root = [&](const char* name, int order) -> Engine::GameObject& {
        auto& o = scene.CreateObject(name);
        o.AddComponent<Engine::Canvas>().SetSortOrder(order);
        o.AddComponent<Engine::RectTransform>().Stretch();
        return o;
    };
    // A sheet has no canvas of its own: it is drawn with its parent's and blocks by its place
    // among the siblings.
    auto sheet = [&](const char* name, Engine::GameObject* parent) -> Engine::GameObject& {
        auto& o = scene.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        o.AddComponent<Engine::RectTransform>().Stretch();
        o.AddComponent<Engine::CanvasGroup>().SetBlocksTouches(true);
        return o;
    };
    // The controls of one parent share the same rect. The toggle thus lies exactly over the
    // button, yet both are expected to click: lying on top is not enough to swallow a click, it
    // takes a blocking group.
    auto control = [&](Engine::GameObject& parent, const char* name) -> Engine::GameObject& {
        auto& o = scene.CreateObject(name, &parent.GetTransform());
        o.AddComponent<Engine::RectTransform>().Place({0, 0}, {100, 100}, {100, 100});
        return o;
    };
    // Same sort order as the screen but made before it, so drawn under it.
    auto& early = root("early", 0);
    early.AddComponent<Engine::CanvasGroup>().SetBlocksTouches(true);
    auto& screen = root("screen", 0);
    // The order of creation matters from here on: this sheet comes before the two controls and is
    // drawn under them, while the one made after them is drawn over them.
    auto& before = sheet("before", &screen);
    auto& screenButtonObject = control(screen, "screenButton");
    auto& screenButton = screenButtonObject.AddComponent<Engine::Button>();
    screenButton.SetAction([] {});
    auto& toggle = control(screen, "toggle").AddComponent<Engine::Toggle>();
    auto& after = sheet("after", &screen);
    auto& popUp = root("popUp", 1);
    auto& group = popUp.AddComponent<Engine::CanvasGroup>();
    group.SetBlocksTouches(true);
    auto& popUpRect = *popUp.GetComponent<Engine::RectTransform>();
    auto& popUpButton = control(popUp, "popUpButton").AddComponent<Engine::Button>();
    popUpButton.SetAction([] {});

    auto& popUpCanvas = *popUp.GetComponent<Engine::Canvas>();
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool screenClicks;
        bool popUpClicks;
    } cases[] = {
        {"pop-up shut", [] {}, true, false},
        {"pop-up open", [&] { popUpCanvas.SetEnabled(true); }, false, true},
        {"pop-up open, its widgets switched off",
         [&] {
             // A group that is not interactable still blocks. Its own button is dead and the
             // screen below stays covered, so neither side clicks.
             popUpCanvas.SetEnabled(true);
             group.SetInteractable(false);
         },
         false, false},
        {"pop-up object inactive",
         [&] {
             // The canvas is enabled here, so it is the inactive object alone that takes the block
             // and the pop-up's button away.
             popUpCanvas.SetEnabled(true);
             popUp.SetActive(false);
         },
         true, false},
        {"group switched off",
         [&] {
             popUpCanvas.SetEnabled(true);
             group.SetEnabled(false);
         },
         true, true},
        {"group not blocking",
         [&] {
             popUpCanvas.SetEnabled(true);
             group.SetBlocksTouches(false);
         },
         true, true},
        {"pop-up away from the control",
         [&] {
             popUpCanvas.SetEnabled(true);
             popUpRect.Place({1, 1}, {-300, -300}, {400, 400});
         },
         true, true},
        {"pop-up sorted under the screen",
         [&] {
             // The screen's order is 0, so -1 puts the pop-up under it. The screen has no active
             // blocking group in this case, so the pop-up's button can be clicked as well.
             popUpCanvas.SetEnabled(true);
             popUpCanvas.SetSortOrder(-1);
         },
         true, true},
        {"same sort order, earlier in the scene", [&] { early.SetActive(true); }, true, false},
        {"earlier sibling on the same canvas", [&] { before.SetActive(true); }, true, false},
        {"later sibling on the same canvas", [&] { after.SetActive(true); }, false, false},
    };
    for (const Case& c : cases) {
        // Puts back the starting state: the pop-up shut but otherwise ready to block, and the
        // three other blockers inactive. Stretch undoes the case that moves the pop-up's rect.
        popUpCanvas.SetEnabled(false);
        popUpCanvas.SetSortOrder(1);
        popUp.SetActive(true);
        popUpRect.Stretch();
        group.SetEnabled(true);
        group.SetInteractable(true);
        group.SetBlocksTouches(true);
        early.SetActive(false);
        before.SetActive(false);
        after.SetActive(false);
        c.setUp();
        // The query and the click itself have to agree, and the query comes first so that a click
        // cannot influence it.
        EXPECT_EQ(screenButton.IsClickable(), c.screenClicks) << c.what;
        EXPECT_EQ(screenButton.Click(), c.screenClicks) << c.what;
        const bool wasOn = toggle.IsOn();
        EXPECT_EQ(toggle.Click(), c.screenClicks) << c.what;
        EXPECT_EQ(toggle.IsOn() != wasOn, c.screenClicks) << c.what;
        EXPECT_EQ(popUpButton.Click(), c.popUpClicks) << c.what;
    }
}

TEST_F(UITest, DrawingOrderFollowsSortOrderThenSceneOrderThenDepthFirst) {
    auto& low = scene.CreateObject("low");
    low.AddComponent<Engine::Canvas>().SetSortOrder(3);
    auto& lowChild = scene.CreateObject("lowChild", &low.GetTransform());
    auto& high = scene.CreateObject("high");
    high.AddComponent<Engine::Canvas>().SetSortOrder(7);
    auto& first = scene.CreateObject("first", &high.GetTransform());
    auto& firstChild = scene.CreateObject("firstChild", &first.GetTransform());
    auto& second = scene.CreateObject("second", &high.GetTransform());
    // This object stands under no canvas. It is made last and is still expected under the canvas
    // of order 3.
    auto& loose = scene.CreateObject("loose");
    const struct {
        const Engine::GameObject& upper;
        const Engine::GameObject& lower;
    } pairs[] = {{high, low},         {first, lowChild}, {second, first}, {second, firstChild},
                 {firstChild, first}, {first, high},     {low, loose}};
    // Asked both ways round, so an answer that ignored the order of its arguments would fail. The
    // pairs also fix that a child is above its parent and that a later sibling is above the
    // earlier one's whole subtree.
    for (const auto& p : pairs) {
        EXPECT_TRUE(Engine::DrawnAbove(p.upper.GetTransform(), p.lower.GetTransform()))
            << p.upper.Name() << " over " << p.lower.Name();
        EXPECT_FALSE(Engine::DrawnAbove(p.lower.GetTransform(), p.upper.GetTransform()))
            << p.lower.Name() << " under " << p.upper.Name();
    }
}

TEST_F(UITest, AnActionMayReplaceItselfWhileRunning) {
    auto& object = scene.CreateObject("button");
    auto& button = object.AddComponent<Engine::Button>();
    std::vector<int> calls;
    button.SetAction([&] {
        calls.push_back(1);
        // This runs while the outer action is still being called. The replacement counts from the
        // next click, so two clicks give 1 and then 2.
        button.SetAction([&] { calls.push_back(2); });
    });
    button.Click();
    button.Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(UITest, TogglesAndSlidersNotifyOnlyOnChange) {
    auto& object = scene.CreateObject("controls");
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& slider = object.AddComponent<Engine::Slider>();
    std::vector<bool> toggles;
    std::vector<float> values;
    toggle.SetOnChanged([&](bool on) { toggles.push_back(on); });
    slider.SetOnChanged([&](float v) { values.push_back(v); });

    // The toggle starts off, so this changes nothing and is not reported. The click turns it on,
    // the one reported change; setting it on again is no change, and the last call turns it off
    // with its notification held back by the second argument.
    toggle.SetIsOn(false);
    toggle.Click();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false, false);
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    // Values are held to an upper end of 1, so 7 is stored and reported as 1. The repeated 0.5
    // before it reports nothing.
    slider.SetValue(7.0f);
    EXPECT_EQ(toggles, (std::vector<bool>{true}));
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(UITest, ContentSizeFitterStacksActiveChildren) {
    auto& list = scene.CreateObject("list");
    auto& listRect = list.AddComponent<Engine::RectTransform>();
    listRect.SetSizeDelta({400, 0});
    auto& fitter = list.AddComponent<Engine::ContentSizeFitter>();
    fitter.SetSpacing(10);
    for (int i = 0; i < 3; ++i) {
        auto& row = scene.CreateObject("row", &list.GetTransform());
        row.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 100});
        // The middle row is inactive and takes neither height nor spacing: two rows of 100 and one
        // gap of 10 make 210, and the last row starts at -(100 + 10) = -110.
        row.SetActive(i != 1);
    }
    fitter.Refresh();
    EXPECT_EQ(listRect.SizeDelta().y, 210);
    // Children are indexed with the inactive ones included, so 2 is the last row, although it is
    // the second one shown.
    auto* third = list.GetTransform().GetChild(2)->Owner().GetComponent<Engine::RectTransform>();
    EXPECT_EQ(third->AnchoredPosition().y, -110);
}

} // namespace
