#pragma once

#include <string>

namespace Engine {
class Scene;
}

namespace AppTest {

// A small scene built with the engine alone, for front-end tests that must not depend on the game:
// a lit ground with a tower, a ring, `zombies` red capsules on a circle around it, a camera looking
// down at them, and a canvas with a top bar, a title and a green button at the bottom.
struct FixtureOptions {
    int zombies = 12;
    std::string music; // a looping clip played from the start, when set
};
void BuildFixture(Engine::Scene& scene, const FixtureOptions& options);

// Where the fixture puts things, for the tests to look at.
inline constexpr float FixtureZombieRadius = 4;
} // namespace AppTest
