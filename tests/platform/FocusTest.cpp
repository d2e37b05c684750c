/*
 * Drives FocusNavigator with direction keys and presses over a small scene built anew for each
 * test, and checks where the focus lands by the name of the control's object. Keys enter through
 * Move and Press, Refresh reports the focused control for the scene as it then stands, and a
 * clicked button writes its name to pressed. A new navigator uses up its first key on showing the
 * ring, so tests call ShowRing before they count moves. The expected targets follow from the
 * coordinates set in the fixture's constructor, so moving a control there can change results in
 * several tests.
 */
#include "platform/Focus.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {

using Engine::FocusDirection;
using Engine::FocusNavigator;
using Engine::GameObject;
using Engine::Vector2;

constexpr FocusDirection Up = FocusDirection::Up;
constexpr FocusDirection Down = FocusDirection::Down;
constexpr FocusDirection Left = FocusDirection::Left;
constexpr FocusDirection Right = FocusDirection::Right;

// Two root canvases, a screen and a pop-up layer over it. The screen has a grid of buttons
//     A   B   C        (y +300)
//     D   E   F        (y    0)
// a toggle S below E and a slider under it, controls no click reaches beside them, and a scrolled list on the
// right; the pop-up (shut) has its way back built before its action.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        log.SetEcho(false);
        screen = &Layer("Screen", 0);
        for (const auto& [name, x, y] : std::vector<std::tuple<std::string, float, float>>{{"A", -300, 300},
                                                                                           {"B", 0, 300},
                                                                                           {"C", 300, 300},
                                                                                           {"D", -300, 0},
                                                                                           {"E", 0, 0},
                                                                                           {"F", 300, 0}}) {
            AddButton(name, *screen, {x, y});
        }
        GameObject& s = Widget("S", *screen, {0, -300}, {200, 100});
        s.AddComponent<Engine::Toggle>();
        Widget("Volume", *screen, {0, -500}, {400, 60}).AddComponent<Engine::Slider>();
        // Between A and B and between D and E: controls a click cannot reach.
        AddButton("Hidden", *screen, {-150, 300}).Owner().SetActive(false);
        AddButton("Off", *screen, {-150, 0}).SetInteractable(false);
        Widget("NoAction", *screen, {-150, 150}, {100, 100}).AddComponent<Engine::Button>();
        // The button inside is interactable and has an action; only the group above it is switched
        // off. It checks that a parent's state counts as well as the control's own.
        GameObject& shut = Widget("ShutGroup", *screen, {-150, -150}, {100, 100});
        shut.AddComponent<Engine::CanvasGroup>().SetInteractable(false);
        AddButton("InShutGroup", shut, {0, 0});

        // The list: a view 600 high right of the grid, content of ten rows 200 high.
        GameObject& view = Widget("ListView", *screen, {450, 0}, {150, 600});
        list = &view.AddComponent<Engine::ScrollContent>();
        GameObject& content = scene.CreateObject("ListContent", &view.GetTransform());
        content.AddComponent<Engine::RectTransform>().Place({0.5f, 1}, {0, 0}, {150, 2000}, {0.5f, 1});
        for (int i = 0; i < 10; ++i) {
            GameObject& row = scene.CreateObject("Row" + std::to_string(i), &content.GetTransform());
            // Row i is centred 100 + 200 * i below the content's top and is 180 high, which leaves
            // 10 free at each end of its 200. With the list at the top, Row0, Row1 and Row2 stand
            // at y 200, 0 and -200 in the screen's coordinates, so Row1 is level with F.
            row.AddComponent<Engine::RectTransform>().Place({0.5f, 1}, {0, -100.0f - 200.0f * i}, {140, 180});
            row.AddComponent<Engine::Button>().SetAction([this, i] { pressed = "Row" + std::to_string(i); });
            rows.push_back(&row);
        }

        popUp = &Layer("PopUp", 1);
        // This makes the pop-up shut off the screen's controls while it is shown. Layer has
        // already added the CanvasGroup, which is why the pointer is used unchecked.
        popUp->GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
        Engine::Button& close = AddButton("Close", *popUp, {200, -200});
        close.Owner().AddComponent<Engine::Shortcut>(Engine::ShortcutKey::Back);
        AddButton("Ok", *popUp, {-200, -200});
        AddButton("Help", *popUp, {0, 200});
        // Only the canvas is switched off; the pop-up's objects stay active, so this also checks
        // that controls on a disabled canvas are left out.
        ShowPopUp(false);
    }

    GameObject& Layer(const std::string& name, int sortOrder) {
        GameObject& o = scene.CreateObject(name);
        o.AddComponent<Engine::RectTransform>().Stretch();
        o.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
        o.AddComponent<Engine::CanvasGroup>();
        return o;
    }
    // The position is measured from the parent's centre, with y growing upwards.
    GameObject& Widget(const std::string& name, GameObject& parent, Vector2 at, Vector2 size) {
        GameObject& o = scene.CreateObject(name, &parent.GetTransform());
        o.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, at, size);
        return o;
    }
    Engine::Button& AddButton(const std::string& name, GameObject& parent, Vector2 at) {
        auto& b = Widget(name, parent, at, {200, 100}).AddComponent<Engine::Button>();
        // The name is captured by value because the action runs long after the parameter has gone
        // out of scope.
        b.SetAction([this, name] { pressed = name; });
        return b;
    }
    void ShowPopUp(bool shown) { popUp->GetComponent<Engine::Canvas>()->SetEnabled(shown); }

    // This is not a passive read: Refresh may move the focus when the focused control can no
    // longer be reached. An empty string means that nothing has the focus.
    std::string FocusedName() {
        const Engine::Component* c = nav.Refresh(scene);
        return c != nullptr ? c->Owner().Name() : "";
    }
    // Shows the ring (the first key only shows it) on the screen's first control.
    void ShowRing() {
        nav.Move(scene, Down);
        // A failed ASSERT leaves only this helper, and the calling test goes on, so tests check
        // the focused name themselves afterwards.
        ASSERT_TRUE(nav.Visible());
    }
    std::string After(std::vector<FocusDirection> keys) {
        for (FocusDirection d : keys) {
            nav.Move(scene, d);
        }
        return FocusedName();
    }

    // The order matters: the platform is given the log and the scene is given the platform, so
    // each must be built after what it uses and destroyed before it. The pointers below refer to
    // objects made in the scene and own nothing.
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"focus", platform, 1};
    GameObject* screen = nullptr;
    GameObject* popUp = nullptr;
    Engine::ScrollContent* list = nullptr;
    std::vector<GameObject*> rows;
    FocusNavigator nav;
    std::string pressed;
};

TEST_F(FocusTest, KeysMoveToTheNearestReachableControlInTheirDirection) {
    // The keys are pressed starting from A. From D at (-300, 0), S at (0, -300) is as far across
    // as down, so a control at exactly 45 degrees still counts. From S, F is again 300 along and
    // 300 across, but Row2 at (450, -200) is 450 along and only 100 across, and it wins.
    const struct {
        std::vector<FocusDirection> keys;
        const char* expected;
    } cases[] = {
        {{}, "A"}, // the screen's first control
        {{Right}, "B"},
        {{Right, Right}, "C"},
        {{Down}, "D"},
        {{Down, Right}, "E"},
        {{Down, Right, Down}, "S"},
        {{Down, Right, Down, Up}, "E"},
        {{Right, Right, Down}, "F"},
        {{Right, Down}, "E"},
        {{Right, Down, Down}, "S"},
        {{Right, Right, Down, Right}, "Row1"}, // the list row level with F
        {{Up}, "A"},                           // nothing above: the focus stays
        {{Left}, "A"},
        {{Down, Down}, "S"},           // the cone's edge, before anything farther off the line
        {{Down, Down, Right}, "Row2"}, // more to the right than F, which is as far up as along
    };
    for (const auto& c : cases) {
        // Both the navigator and the list keep their state between cases: a case ending on a row
        // may have scrolled the list, which would shift the rows for the next one.
        nav = FocusNavigator{};
        list->SetNormalizedPosition({0, 1});
        ShowRing();
        // ShowRing's key only showed the ring.
        ASSERT_EQ(FocusedName(), "A");
        EXPECT_EQ(After(c.keys), c.expected) << "after " << c.keys.size() << " keys";
    }
}

TEST_F(FocusTest, ControlsNoClickReachesAreNeverCandidatesAndKeysPassThem) {
    auto names = [this] {
        std::vector<std::string> n;
        for (const Engine::Component* c : FocusNavigator::Candidates(scene)) {
            n.push_back(c->Owner().Name());
        }
        return n;
    };
    std::vector<std::string> all{"A", "B", "C", "D", "E", "F", "S", "Volume"};
    for (int i = 0; i < 10; ++i) {
        all.push_back("Row" + std::to_string(i));
    }
    ASSERT_EQ(names(), all) << "in drawing order, and none of those no click reaches";

    GameObject& b = *scene.Find("B");
    auto& button = *b.GetComponent<Engine::Button>();
    // Each case spoils B twice: first to see that it drops out of the candidates, then again with
    // the ring already on A, to see where Right goes. A new way to make a control unreachable
    // needs a mend that undoes it fully, or the later cases start from a broken B.
    const struct {
        const char* what;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* rightOfA; // where Right goes from A with B spoilt
    } cases[] = {
        {"hidden", [&] { b.SetActive(false); }, [&] { b.SetActive(true); }, "C"},
        {"not interactable", [&] { button.SetInteractable(false); }, [&] { button.SetInteractable(true); },
         "C"},
        {"no action", [&] { button.SetAction(nullptr); }, [&] { button.SetAction([] {}); }, "C"},
        {"button switched off", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }, "C"},
        {"under a pop-up wherever it stands",
         [&] {
             ShowPopUp(true);
             // Moving B well away from the pop-up shows that the pop-up shuts off the whole layer
             // beneath it and not just the area it covers.
             b.GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
                 {0, 1200}); // off the pop-up's rectangle
         },
         [&] { ShowPopUp(false); }, "Close"}, // from the pop-up's first control
    };
    for (const auto& c : cases) {
        c.spoil();
        const std::vector<std::string> now = names();
        EXPECT_EQ(std::find(now.begin(), now.end(), "B"), now.end()) << c.what;
        c.mend();
        // The pop-up case also moves B, and its mend only closes the pop-up, so the position is
        // put back here for every case.
        b.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 300});
        nav = FocusNavigator{};
        ShowRing();
        c.spoil();
        EXPECT_EQ(After({Right}), c.rightOfA) << c.what;
        c.mend();
    }
    // With no candidate left there is nothing to hold the focus: Refresh returns null, and Press
    // reports that it clicked nothing.
    screen->GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(nav.Refresh(scene), nullptr);
    EXPECT_FALSE(nav.Press(scene));
}

TEST_F(FocusTest, APopUpTakesTheFocusAndGivesItBackWhenItCloses) {
    ShowRing();
    ASSERT_EQ(After({Down, Right}), "E");

    ShowPopUp(true);
    EXPECT_EQ(FocusedName(), "Close") << "its way back first, so Enter pressed twice changes nothing";
    EXPECT_EQ(After({Left}), "Ok");
    EXPECT_EQ(After({Left}), "Ok") << "the screen's controls to the left lie under the pop-up";
    EXPECT_EQ(After({Up}), "Help");
    // From Help, Close and Ok are equally far down and to the side. The pair of keys ends on Close
    // whichever of them Down picks, since Right then leads from Ok to Close or finds nothing
    // beyond Close.
    EXPECT_EQ(After({Down, Right}), "Close");
    EXPECT_EQ(After({Down}), "Close");
    EXPECT_TRUE(nav.Press(scene));
    EXPECT_EQ(pressed, "Close");

    ShowPopUp(false);
    // The navigator keeps the screen's focus while the pop-up has its own, so closing the pop-up
    // returns to E and not to the first control, A.
    EXPECT_EQ(FocusedName(), "E") << "back where it was before the pop-up";
    ShowPopUp(true);
    EXPECT_EQ(FocusedName(), "Close") << "and on the pop-up where it was last";
}

TEST_F(FocusTest, TheFocusStaysWhileItsControlIsThereElseGoesToTheNearest) {
    ShowRing();
    ASSERT_EQ(After({Right, Right, Down}), "F");
    scene.Find("B")->SetActive(false);
    // Row1 stands only 150 from F and would be the nearest, so it is removed first. Then Row0 at
    // (450, 200) and Row2 at (450, -200) are both 250 away, nearer than C and E at 300, and the
    // tie goes to Row0.
    scene.Find("Row1")->SetActive(false);
    EXPECT_EQ(FocusedName(), "F") << "another control going changes nothing";
    scene.Find("F")->SetActive(false);
    EXPECT_EQ(FocusedName(), "Row0") << "the nearest to where F stood (Row1 is gone too)";
    scene.Find("Row0")->SetActive(false);
    scene.Find("Row2")->SetActive(false);
    // From Row0's place C is about 180 away, while the next row left, Row3, is 600 away.
    EXPECT_EQ(FocusedName(), "C");
}

TEST_F(FocusTest, PressClicksTheFocusedControlOnceTheRingIsShown) {
    EXPECT_FALSE(nav.Visible()) << "a mouse player sees no ring";
    EXPECT_FALSE(nav.Press(scene)) << "the first key only shows the ring";
    EXPECT_TRUE(nav.Visible());
    EXPECT_EQ(pressed, "");
    EXPECT_TRUE(nav.Press(scene));
    EXPECT_EQ(pressed, "A");

    auto& toggle = *scene.Find("S")->GetComponent<Engine::Toggle>();
    ASSERT_EQ(After({Down, Right, Down}), "S");
    EXPECT_TRUE(nav.Press(scene));
    EXPECT_TRUE(toggle.IsOn());

    nav.SetVisible(false); // the mouse moved
    // This press clicks nothing but shows the ring again, which is why it has to be hidden once
    // more before the move below is tried.
    EXPECT_FALSE(nav.Press(scene));
    EXPECT_TRUE(toggle.IsOn());
    nav.SetVisible(false);
    EXPECT_FALSE(nav.Move(scene, Up)) << "nor does a move while the ring is hidden";
    EXPECT_EQ(FocusedName(), "S");
}

TEST_F(FocusTest, LeftAndRightSlideAFocusedSliderAndUpLeavesIt) {
    auto& volume = *scene.Find("Volume")->GetComponent<Engine::Slider>();
    float heard = -1;
    volume.SetOnChanged([&heard](float v) { heard = v; });
    ShowRing();
    ASSERT_EQ(After({Down, Right, Down, Down}), "Volume");
    // Three steps right and one left are two steps net, and the value of 0.2 makes each step 0.1.
    // Move returns false because the focus did not change, even though the slider did.
    for (FocusDirection d : {Right, Right, Right, Left}) {
        EXPECT_FALSE(nav.Move(scene, d)) << "the focus stays on the slider";
    }
    EXPECT_FLOAT_EQ(volume.Value(), 0.2f);
    EXPECT_FLOAT_EQ(heard, 0.2f) << "as a drag would, it tells its listener";
    // Five steps are more than the two needed to reach zero, so the last three must be held at the
    // end of the range.
    for (int i = 0; i < 5; ++i) {
        nav.Move(scene, Left);
    }
    EXPECT_FLOAT_EQ(volume.Value(), 0) << "never past its end";
    EXPECT_FALSE(nav.Press(scene));
    EXPECT_EQ(After({Up}), "S");
    volume.SetInteractable(false);
    const auto now = FocusNavigator::Candidates(scene);
    EXPECT_EQ(std::find(now.begin(), now.end(), &volume), now.end()) << "a slider no click reaches is passed";
}

TEST_F(FocusTest, TheFocusScrollsItsListToShowIt) {
    auto* view = scene.Find("ListView")->GetComponent<Engine::RectTransform>();
    // Checks that the whole height of the control lies inside the view. The small margin absorbs
    // float rounding when a row's edge lies exactly on the view's edge.
    auto inView = [&](const std::string& name) {
        const Engine::Rect v = Engine::ScreenRect(*view);
        const Engine::Rect r = Engine::ScreenRect(*scene.Find(name)->GetComponent<Engine::RectTransform>());
        return r.y >= v.y - 0.01f && r.y + r.height <= v.y + v.height + 0.01f;
    };
    ShowRing();
    ASSERT_EQ(After({Right, Right, Down, Right}), "Row1");
    // Row3 begins 610 below the content's top, just past the 600 the view shows, so from here on
    // the moves down have to scroll.
    EXPECT_FALSE(inView("Row3"));
    for (int i = 2; i < 10; ++i) {
        const std::string row = "Row" + std::to_string(i);
        ASSERT_EQ(After({Down}), row);
        EXPECT_TRUE(inView(row)) << row;
    }
    // Just far enough: the last row's bottom edge, 10 above the content's, on the view's.
    EXPECT_NEAR(list->NormalizedPosition().y, 10.0f / 1400, 1e-4);
    for (int i = 8; i >= 0; --i) {
        ASSERT_EQ(After({Up}), "Row" + std::to_string(i));
        EXPECT_TRUE(inView("Row" + std::to_string(i)));
    }
    EXPECT_NEAR(list->NormalizedPosition().y, 1 - 10.0f / 1400, 1e-4) << "the first row's top on the view's";
}

TEST_F(FocusTest, ScreenRectsFollowTheScrollOfTheirList) {
    auto& row = *scene.Find("Row3")->GetComponent<Engine::RectTransform>();
    // WorldRect gives the place from the layout alone, without any scrolling. The two agree at
    // first because the list starts at its top.
    const Engine::Rect atTop = row.WorldRect(Engine::ReferenceSize);
    EXPECT_EQ(Engine::ScreenRect(row), atTop);
    list->SetNormalizedPosition({0, 0});
    const Engine::Rect atBottom = Engine::ScreenRect(row);
    EXPECT_FLOAT_EQ(atBottom.y - atTop.y, 2000 - 600) << "the content rose by what the view cannot hold";
    EXPECT_FLOAT_EQ(atBottom.x, atTop.x);
    // The scroll position is still at the bottom here, so the return to the unscrolled place comes
    // only from the list being disabled.
    list->SetEnabled(false);
    EXPECT_EQ(Engine::ScreenRect(row), atTop) << "a switched-off scroll view does not slide";
}

} // namespace
