/*
 * Drives the platform object through its public calls: opening web addresses, and switching
 * between named scenes. The fixture swaps the real address opener for one that only records what
 * it is given, and keeps the log quiet so that error lines can be counted. Scenes are registered
 * as build functions, and the probes they create append to one shared event list, which shows the
 * order in which frames, scene switches and teardown reach them. A test must register a scene
 * before asking for it by name.
 */
#include "platform/Platform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() {
        log.SetEcho(false);
        // Never start the desktop's opener from a test.
        platform.SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // Declared before the scope and the platform, which are both handed this log. Members are
    // destroyed in reverse order, so the log outlives them.
    Engine::Log log;
    Engine::ScopedLog scope{log};
    std::vector<std::string> opened;
    std::vector<std::string> events; // outlives the platform: the last scene reports its teardown here
    Engine::Platform platform{{.log = &log}};
};

TEST_F(PlatformTest, OpensOnlyWebAddresses) {
    for (const char* url : {"https://example.org/privacy", "HTTP://x.y", "http://x.y/?a=1&b=%20"}) {
        opened.clear();
        EXPECT_TRUE(platform.OpenUrl(url)) << url;
        // Comparing the whole list checks two things: the opener ran exactly once, and the address
        // reached it unchanged, with its capitals and percent escapes.
        EXPECT_EQ(opened, std::vector<std::string>{url});
    }
    EXPECT_TRUE(log.ErrorLines().empty());

    opened.clear();
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "ftp://x", "",
                            "https://", "https://x\ny", "xhttps://x.y"}) {
        // Cleared for each address, so the count of one below belongs to this refusal alone.
        log.ClearErrorLines();
        EXPECT_FALSE(platform.OpenUrl(url)) << url;
        EXPECT_EQ(log.ErrorLines().size(), 1u) << url;
    }
    EXPECT_TRUE(opened.empty());
}

// Remembers which scene's objects ran and were destroyed.
class Probe : public Engine::Component {
public:
    Probe(std::vector<std::string>& events, std::function<void()> onUpdate = {})
        : _events(events), _onUpdate(std::move(onUpdate)) {
        WantUpdate();
    }

protected:
    void Update() override {
        _events.push_back("update " + GetScene().Name());
        if (_onUpdate) {
            _onUpdate();
        }
    }
    void OnDestroy() override { _events.push_back("destroy " + GetScene().Name()); }

private:
    std::vector<std::string>& _events;
    std::function<void()> _onUpdate;
};

TEST_F(PlatformTest, LoadsScenesByNameAtTheEndOfAFrame) {
    platform.RegisterScene("Loading", [&](Engine::Scene& scene) {
        auto& object = scene.CreateObject("init");
        // The first probe asks for the switch in the middle of the frame. The second probe, added
        // after it, shows that the rest of the frame still runs in the old scene.
        object.AddComponent<Probe>(events, [&] { platform.LoadScene("Main"); });
        object.AddComponent<Probe>(events);
    });
    platform.RegisterScene(
        "Main", [&](Engine::Scene& scene) { scene.CreateObject("controller").AddComponent<Probe>(events); });

    // With no scene running the first one is built at once.
    ASSERT_TRUE(platform.LoadScene("Loading"));
    ASSERT_NE(platform.CurrentScene(), nullptr);
    EXPECT_EQ(platform.CurrentScene()->Name(), "Loading");

    // Asked for during a frame, the switch waits for the frame to finish.
    platform.Frame(1.0 / 60);
    EXPECT_EQ(platform.CurrentScene()->Name(), "Main");
    // Both probes update before either is destroyed. "update Main" is absent because the new scene
    // is built too late to run in this frame.
    EXPECT_EQ(events, (std::vector<std::string>{"update Loading", "update Loading", "destroy Loading",
                                                "destroy Loading"}));
    events.clear();
    platform.Frame(1.0 / 60);
    EXPECT_EQ(events, std::vector<std::string>{"update Main"});
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(PlatformTest, AnUnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
    int built = 0;
    platform.RegisterScene("Main", [&](Engine::Scene&) { ++built; });
    EXPECT_FALSE(platform.LoadScene("Mian"));
    EXPECT_EQ(platform.CurrentScene(), nullptr);

    ASSERT_TRUE(platform.LoadScene("Main"));
    Engine::Scene* main = platform.CurrentScene();
    log.ClearErrorLines();
    EXPECT_FALSE(platform.LoadScene("Battle"));
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("Battle"), std::string::npos);
    // Runs a frame because a switch can wait for the end of one. A request wrongly kept for
    // "Battle" would show up here as another scene pointer or a second build.
    platform.Frame(1.0 / 60);
    EXPECT_EQ(platform.CurrentScene(), main);
    EXPECT_EQ(built, 1);
}

} // namespace
