/*
 * Checks that RequireLinks accepts a list of set pointers and otherwise throws one WiringError
 * that names the owner and the null links in the order they were given.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Wiring.h"

namespace Engine {
namespace {

TEST(Wiring, AMissingLinkIsReportedWithItsOwnerAndName) {
    int a = 0;
    int b = 0;
    EXPECT_NO_THROW(RequireLinks("Owner", {{"first", &a}, {"second", &b}}));
    try {
        RequireLinks("Owner", {{"first", &a}, {"second", nullptr}, {"third", nullptr}});
        FAIL() << "no error for two missing links";
    } catch (const WiringError& error) {
        EXPECT_EQ(std::string(error.what()), "Owner is not wired: second, third");
    }
}

} // namespace
} // namespace Engine
