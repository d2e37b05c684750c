/*
 * Checks that a ScopedLog makes its log the current one only while it lives, and that errors are
 * kept formatted, without info lines.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsErrorLinesOfTheCurrentLogOnly) {
    Engine::Log log;
    log.SetEcho(false);
    {
        Engine::ScopedLog scope(log);
        Engine::Log::Current().Info("not an error");
        Engine::Log::Current().Errorf("bad {}", 42);
    }
    Engine::Log::Current().SetEcho(false);
    Engine::Log::Current().Error("elsewhere");
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0], "bad 42");
}
