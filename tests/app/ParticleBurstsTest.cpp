/*
 * Checks how the particle renderer chooses a burst for an effect: by the look component on the
 * effect's object, with sparks for an effect that carries none. The first test builds bare objects
 * whose names contradict their looks. The second loads the real battle and asks the same question
 * of the effects found there, so the rule and the data that relies on it are both held.
 */
#include "app/desktop/ParticleBursts.h"

#include <gtest/gtest.h>

#include "platform/EffectLook.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Visual.h"
#include "testing/World.h"

namespace {

using Kind = App::ParticleBursts::Kind;

TEST(ParticleBurstsTest, AnEffectPlaysTheBurstItsLookNamesNotTheOneItsNamesSuggest) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"effects", platform, 1};
    const struct {
        const char* name;
        bool marked;
        Kind look;
        // In the unmarked rows the look is never attached, so "explosion" without a mark must give
        // Sparks although its name and its look column both say Explosion.
        Kind expected;
    } cases[] = {
        {"blood", true, Kind::Explosion, Kind::Explosion},
        {"MuzzleFlash", true, Kind::Smoke, Kind::Smoke},
        {"blood", false, Kind::Blood, Kind::Sparks},
        {"explosion", false, Kind::Explosion, Kind::Sparks},
    };
    for (const auto& c : cases) {
        Engine::GameObject& object = scene.CreateObject(c.name);
        Engine::ParticleEffect& effect = object.AddComponent<Engine::ParticleEffect>(c.name);
        if (c.marked) {
            object.AddComponent<Engine::EffectLook>(c.look);
        }
        EXPECT_EQ(App::ParticleBursts::KindOf(effect), c.expected) << c.name;
    }
}

// The battle's builder marks each of its effects, so each plays its own burst in the window.
TEST(ParticleBurstsTest, TheBattlesEffectsCarryTheirLooks) {
    Game::Testing::World world;
    world.LoadMain();
    world.Advance(0.5);
    const struct {
        const char* object;
        Kind expected;
    } cases[] = {{"Muzzle", Kind::MuzzleFlash},
                 {"Shell", Kind::Shell},
                 {"Blood", Kind::Blood},
                 {"Flame", Kind::Flame},
                 {"Explosion", Kind::Explosion}};
    for (const auto& c : cases) {
        Engine::GameObject* object = world.Scene().Find(c.object);
        // Stops the test here, because the pointer is dereferenced on the next line; the same goes
        // for the effect below.
        ASSERT_NE(object, nullptr) << c.object;
        const auto* effect = object->GetComponent<Engine::ParticleEffect>();
        ASSERT_NE(effect, nullptr) << c.object;
        EXPECT_EQ(App::ParticleBursts::KindOf(*effect), c.expected) << c.object;
    }
}

} // namespace
