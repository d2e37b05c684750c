#include "platform/UI.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace {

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
    EXPECT_EQ(r, (Engine::Rect{10, 20, 1040, 1860}));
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
        {"blocking group", [&] { group.SetBlocksTouches(false); }, false},
        {"group not interactable", [&] { group.SetInteractable(false); }, false},
        {"disabled canvas", [&] { canvas.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        button.SetInteractable(true);
        toggle.SetInteractable(true);
        panel.SetActive(true);
        group.SetBlocksTouches(true);
        group.SetInteractable(true);
        canvas.SetEnabled(true);
        c.setUp();
        const int before = clicks;
        EXPECT_EQ(button.Click(), c.clicks) << c.what;
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.what;
        const bool wasOn = toggle.IsOn();
        EXPECT_EQ(toggle.Click(), c.clicks) << c.what;
        EXPECT_EQ(toggle.IsOn() != wasOn, c.clicks) << c.what;
    }
}

TEST_F(UITest, AnActionMayReplaceItselfWhileRunning) {
    auto& object = scene.CreateObject("button");
    auto& button = object.AddComponent<Engine::Button>();
    std::vector<int> calls;
    button.SetAction([&] {
        calls.push_back(1);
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

    toggle.SetIsOn(false);
    toggle.Click();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false, false);
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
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
        row.SetActive(i != 1);
    }
    fitter.Refresh();
    EXPECT_EQ(listRect.SizeDelta().y, 210);
    auto* third = list.GetTransform().GetChild(2)->Owner().GetComponent<Engine::RectTransform>();
    EXPECT_EQ(third->AnchoredPosition().y, -110);
}

} // namespace
