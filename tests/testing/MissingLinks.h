#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Wiring.h"

namespace Game::Testing {

// One part a builder could forget: its name as the owner reports it, and how to take it out of a full set.
template <class Parts> struct MissingLink {
    std::string name;
    std::function<void(Parts&)> drop;
};

// The full set is taken; without any one of the rows' parts, the setter refuses it with exactly that name.
template <class Parts>
void ExpectEachMissingLinkNamed(const std::string& owner, const Parts& full,
                                const std::function<void(const Parts&)>& set,
                                const std::vector<MissingLink<Parts>>& rows) {
    EXPECT_NO_THROW(set(full)) << owner << " refused a full set";
    for (const MissingLink<Parts>& row : rows) {
        SCOPED_TRACE(owner + " without " + row.name);
        Parts parts = full;
        row.drop(parts);
        try {
            set(parts);
            ADD_FAILURE() << "taken without " << row.name;
        } catch (const Engine::WiringError& error) {
            EXPECT_EQ(std::string(error.what()), owner + " is not wired: " + row.name);
        }
    }
}

// A setter of a single link: taken with it, refused without it with exactly `message`.
struct SingleLink {
    std::string message;
    std::function<void()> withLink;
    std::function<void()> withoutLink;
};

inline void ExpectEachSingleLinkRequired(const std::vector<SingleLink>& rows) {
    for (const SingleLink& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_NO_THROW(row.withLink());
        try {
            row.withoutLink();
            ADD_FAILURE() << "taken without its link";
        } catch (const Engine::WiringError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

} // namespace Game::Testing
