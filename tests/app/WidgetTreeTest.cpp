/*
 * Builds small interface scenes, lays them out in a 540 by 960 window and checks what is listed,
 * where it stands and who gets a click. Layouts are written in 1080 by 1920 units counted up from
 * the bottom left, while the tree answers in window pixels counted down from the top, so positions
 * are halved and flipped. The tree works from its last Build: after a change to the scene the
 * tests build again before they look or click. A click is a press followed by a release, and a
 * button's action runs on the release.
 */
#include "desktop/WidgetTree.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {

using Engine::Vector2;

class WidgetTreeTest : public ::testing::Test {
protected:
    WidgetTreeTest() { log.SetEcho(false); }

    Engine::GameObject& Layer(const char* name, int order) {
        auto& o = scene.CreateObject(name);
        o.AddComponent<Engine::Canvas>().SetSortOrder(order);
        o.AddComponent<Engine::CanvasGroup>();
        o.AddComponent<Engine::RectTransform>().Stretch();
        return o;
    }
    // Anchor and pivot are both the bottom left corner, so position is the distance from the
    // parent's bottom left to the button's own. The action holds a reference to clicks, which must
    // live as long as the button can be pressed.
    Engine::Button& Button(Engine::GameObject& parent, Vector2 position, Vector2 size, int& clicks) {
        auto& o = scene.CreateObject("Button", &parent.GetTransform());
        o.AddComponent<Engine::RectTransform>().Place({0, 0}, position, size, {0, 0});
        o.AddComponent<Engine::Image>();
        auto& b = o.AddComponent<Engine::Button>();
        b.SetAction([&clicks] { ++clicks; });
        return b;
    }
    // Press and release at one point; the result is the release's, true when a control acted.
    bool Click(App::WidgetTree& tree, Vector2 p) {
        tree.PointerDown(p);
        return tree.PointerUp(p);
    }

    // The order matters: the platform is given the log and the scene the platform, so each is
    // built after what it uses and destroyed before it.
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"ui", platform, 1};
};

TEST_F(WidgetTreeTest, ReferenceLayoutScalesToTheWindowWithYDown) {
    auto& layer = Layer("Menu", 0);
    int clicks = 0;
    Button(layer, {100, 200}, {400, 100}, clicks);
    App::WidgetTree tree;
    tree.Build(scene, {540, 960});
    ASSERT_EQ(tree.Items().size(), 1u);
    const Engine::Rect r = tree.Items()[0].rect;
    // Half scale; 200 up from the bottom is 960 - 100 - 50 down from the top.
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.y, 960 - 100 - 50);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 50);
    // The button covers x 50 to 250 and y 810 to 860, so the first point is inside it and the
    // second lies above it.
    EXPECT_TRUE(Click(tree, {60, 820}));
    EXPECT_FALSE(Click(tree, {60, 700}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTreeTest, ClicksGoToTheTopmostLayerAndSkipGroupsThatLetTouchesThrough) {
    int below = 0;
    int popup = 0;
    auto& menu = Layer("Menu", 0);
    // Fills the whole layer, so any click that gets past the cover is bound to be counted in
    // below.
    Button(menu, {0, 0}, {1080, 1920}, below);
    auto& cover = Layer("Cover", 5);
    auto& coverImage = scene.CreateObject("Shade", &cover.GetTransform());
    coverImage.AddComponent<Engine::RectTransform>().Stretch();
    coverImage.AddComponent<Engine::Image>();
    Button(cover, {0, 0}, {200, 200}, popup);
    App::WidgetTree tree;
    tree.Build(scene, {540, 960});

    // The pop-up's own button acts; elsewhere its shade swallows the click.
    EXPECT_TRUE(Click(tree, {10, 950}));
    EXPECT_FALSE(Click(tree, {300, 300}));
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(below, 0);

    // A shade whose image is switched off is not drawn and lets the click through.
    coverImage.GetComponent<Engine::Image>()->SetEnabled(false);
    tree.Build(scene, {540, 960});
    EXPECT_TRUE(Click(tree, {300, 300}));
    EXPECT_EQ(below, 1);
    coverImage.GetComponent<Engine::Image>()->SetEnabled(true);
    // Set back so that the next check counts one click of its own.
    below = 0;

    // A group that lets touches through takes none itself: the menu below gets them.
    cover.GetComponent<Engine::CanvasGroup>()->SetInteractable(false);
    tree.Build(scene, {540, 960});
    EXPECT_TRUE(Click(tree, {10, 950}));
    // Still 1 from the first click: the press landed on the pop-up's button, but its group no
    // longer takes part.
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(below, 1);

    // A disabled layer is neither drawn nor clicked; a release off the pressed control does nothing.
    cover.GetComponent<Engine::Canvas>()->SetEnabled(false);
    tree.Build(scene, {540, 960});
    // The shade and the pop-up's button are gone from the list, leaving the menu's button alone.
    EXPECT_EQ(tree.Items().size(), 1u);
    tree.PointerDown({10, 950});
    // The press was on the menu's button, but the release is at y -50, above the window.
    EXPECT_FALSE(tree.PointerUp({10, 950 - 1000}));
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetTreeTest, ABlockingPopUpSwallowsEveryClickOverItsAreaAndOnlyWhileOpen) {
    int below = 0;
    int own = 0;
    auto& screen = Layer("Screen", 0);
    Button(screen, {0, 0}, {200, 200}, below);
    auto& popUp = Layer("PopUp", 1);
    // Unlike the shade in the test above, this needs no image: the group itself claims the area,
    // even where the pop-up draws nothing.
    popUp.GetComponent<Engine::CanvasGroup>()->SetBlocksTouches(true);
    // The pop-up draws only a small frame, far from the screen's button.
    Button(popUp, {440, 860}, {200, 200}, own);
    App::WidgetTree tree;
    // In layout units (100, 120), inside the screen's button. The bare point is (800, 1720), clear
    // of both buttons, and the last is (540, 960), the middle of the pop-up's button.
    const Vector2 screenButton{50, 900};
    const Vector2 bare{400, 100};
    const Vector2 popUpButton{270, 480};

    tree.Build(scene, {540, 960});
    // Swallowed differs from Nothing: it tells the caller that the interface took the press, so it
    // must not be passed on as a tap on the world.
    EXPECT_EQ(tree.PointerDown(screenButton), App::WidgetTree::Press::Swallowed);
    EXPECT_FALSE(tree.PointerUp(screenButton));
    EXPECT_EQ(tree.PointerDown(bare), App::WidgetTree::Press::Swallowed) << "no tap reaches the world";
    // Ends the press before the next one starts.
    tree.PointerUp(bare);
    EXPECT_TRUE(Click(tree, popUpButton));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(own, 1);

    // Its widgets switched off, a drawn pop-up still covers what lies under it.
    popUp.GetComponent<Engine::CanvasGroup>()->SetInteractable(false);
    tree.Build(scene, {540, 960});
    EXPECT_FALSE(Click(tree, screenButton));
    EXPECT_FALSE(Click(tree, popUpButton));
    EXPECT_EQ(below, 0);
    popUp.GetComponent<Engine::CanvasGroup>()->SetInteractable(true);

    // A press on the screen's button that is released after the pop-up opened does nothing.
    popUp.GetComponent<Engine::Canvas>()->SetEnabled(false);
    tree.Build(scene, {540, 960});
    // Confirms that the press did take hold of the button, so the false from the release below is
    // due to the pop-up opening in between.
    EXPECT_EQ(tree.PointerDown(screenButton), App::WidgetTree::Press::Control);
    popUp.GetComponent<Engine::Canvas>()->SetEnabled(true);
    tree.Build(scene, {540, 960});
    EXPECT_FALSE(tree.PointerUp(screenButton));
    EXPECT_EQ(below, 0);

    // Shut, it lets clicks reach the screen and bare taps reach the world.
    popUp.GetComponent<Engine::Canvas>()->SetEnabled(false);
    // The press reports Nothing only here, with the pop-up shut, which is the case where a tap may
    // go on to the world.
    tree.Build(scene, {540, 960});
    EXPECT_TRUE(Click(tree, screenButton));
    EXPECT_EQ(tree.PointerDown(bare), App::WidgetTree::Press::Nothing);
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetTreeTest, TheFocusRingSurroundsTheFocusedControlWhereItIsLaidOutAndClipsWithItsList) {
    auto& layer = Layer("Menu", 0);
    int clicks = 0;
    Engine::Button& plain = Button(layer, {100, 200}, {400, 100}, clicks);
    // A list: a 300-high view with a 1000-high content scrolled to its bottom.
    auto& view = scene.CreateObject("View", &layer.GetTransform());
    view.AddComponent<Engine::RectTransform>().Place({0, 0}, {0, 600}, {1080, 300}, {0, 0});
    view.AddComponent<Engine::ScrollContent>().SetNormalizedPosition({0, 0});
    auto& content = scene.CreateObject("Content", &view.GetTransform());
    // Anchored and pivoted at the top left, the content hangs from the view's top edge and reaches
    // 700 units below its bottom before scrolling is applied.
    content.AddComponent<Engine::RectTransform>().Place({0, 1}, {0, 0}, {1080, 1000}, {0, 1});
    Engine::Button& listed = Button(content, {0, 0}, {200, 100}, clicks);
    App::WidgetTree tree;

    tree.Build(scene, {540, 960});
    EXPECT_FALSE(tree.Ring()) << "no focus, no ring";
    // The focused object is an argument of Build, so the ring is worked out with the layout, and a
    // Build without it clears the ring.
    tree.Build(scene, {540, 960}, &plain.Owner());
    ASSERT_TRUE(tree.Ring());
    EXPECT_EQ(tree.Ring()->rect, tree.Items()[0].rect);
    // A clip of -1 means that no list cuts the ring; otherwise it is an index into Clips, hence
    // the check for 0 or more before it is used below.
    EXPECT_EQ(tree.Ring()->clip, -1);
    EXPECT_FLOAT_EQ(tree.Ring()->scale, 0.5f);

    tree.Build(scene, {540, 960}, &listed.Owner());
    ASSERT_TRUE(tree.Ring());
    ASSERT_GE(tree.Ring()->clip, 0);
    // Scrolled to the end, the content's bottom (where the button sits) is on the view's, 600 up: the
    // button's top edge 100 above that, at half scale in a window counting rows from the top.
    EXPECT_FLOAT_EQ(tree.Ring()->rect.y, 960 - (600 + 100) / 2.0f);
    // The view runs from 600 to 900 up, which is y 510 to 660 in the window. The ring starts at
    // 610, so the 50 pixel high button just fits at the bottom of the clip.
    EXPECT_EQ(tree.Clips()[static_cast<size_t>(tree.Ring()->clip)],
              (Engine::Rect{0, 960 - (600 + 300) / 2.0f, 540, 150}));

    plain.Owner().SetActive(false);
    // Focus still names the button, but an inactive object gets no place in the layout for a ring
    // to surround.
    tree.Build(scene, {540, 960}, &plain.Owner());
    EXPECT_FALSE(tree.Ring()) << "a control not laid out has no ring";
}

// The sprite names are chosen to mislead: "circle" and "round_badge" stay panels without an
// ImageLook, and "coin" is round because it has one.
TEST_F(WidgetTreeTest, AnImageIsRoundOnlyWhenItsLookSaysSo) {
    auto& layer = Layer("Menu", 0);
    const struct {
        const char* sprite;
        bool marked;
        Engine::ImageShape shape;
    } cases[] = {{"circle", false, Engine::ImageShape::Panel},
                 {"round_badge", false, Engine::ImageShape::Panel},
                 {"coin", true, Engine::ImageShape::Round}};
    for (const auto& c : cases) {
        auto& o = scene.CreateObject(c.sprite, &layer.GetTransform());
        o.AddComponent<Engine::RectTransform>().Stretch();
        o.AddComponent<Engine::Image>().SetSprite(c.sprite);
        if (c.marked) {
            o.AddComponent<Engine::ImageLook>(Engine::ImageShape::Round);
        }
    }
    App::WidgetTree tree;
    tree.Build(scene, {540, 960});
    ASSERT_EQ(tree.Items().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Matches by index, which relies on siblings in one layer being listed in the order they
        // were created.
        EXPECT_EQ(tree.Items()[i].shape, cases[i].shape) << cases[i].sprite;
    }
}

TEST_F(WidgetTreeTest, WidgetsOutsideCanvasesStandWhereTheCameraSeesTheirObject) {
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 10, -10});
    // The camera looks down and forward from (0, 10, -10), so the object placed at z -20 lies
    // behind it and must be left out.
    camera.GetTransform().LookAt({0, 0, 0});
    auto& cam = camera.AddComponent<Engine::Camera>();
    auto& bar = scene.CreateObject("HealthBar");
    bar.GetTransform().SetPosition({3, 2, 1});
    auto& image = bar.AddComponent<Engine::Image>();
    image.SetFilled(true);
    // Half filled on purpose: the rectangle checked below is the whole bar's, so its middle stays
    // on the object whatever the fill.
    image.SetFill(0.5f);
    auto& behind = scene.CreateObject("Behind");
    behind.GetTransform().SetPosition({0, 10, -20});
    behind.AddComponent<Engine::Text>().SetText("unseen");

    App::WidgetTree tree;
    tree.Build(scene, {540, 960});
    ASSERT_EQ(tree.Items().size(), 1u);
    const Engine::Rect r = tree.Items()[0].rect;
    // The expected place comes from the camera's own projection with the same window size, so the
    // widget tree and the camera have to agree.
    const Vector2 expected = cam.WorldToScreenPoint({3, 2, 1}, {540, 960});
    EXPECT_NEAR(r.x + r.width / 2, expected.x, 0.01f);
    EXPECT_NEAR(r.y + r.height / 2, expected.y, 0.01f);
    EXPECT_TRUE(tree.Items()[0].worldSpace);
}

} // namespace
