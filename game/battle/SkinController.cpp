/*
 * Dresses the pooled Simple zombies in randomly picked body styles. MakeVariants computes a table
 * of styles from the variant number alone, Variant builds it on first use and hands out references
 * into it, and AddSkin draws a number per zombie from the scene's random source. Start makes sure
 * the pool is filled before it asks for the list.
 */
#include "game/battle/SkinController.h"

#include <array>
#include <cstdint>

#include "game/battle/ObjectPoolingController.h"
#include "game/battle/Zombie.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

namespace {

using Engine::Color;

// Seven shirts by seven trousers: every variant wears a pair of its own.
constexpr std::array<uint32_t, 7> Shirts = {0x7a2e2e, 0x2e4a7a, 0xc9c3b0, 0x4d6b3a,
                                            0x6b4a7a, 0xb07a2e, 0x3a3a3a};
constexpr std::array<uint32_t, 7> Trousers = {0x2b3550, 0x4a3b2b, 0x55585c, 0x262626,
                                              0x6b6040, 0x3d4d3a, 0x7a6a5a};
constexpr std::array<uint32_t, 6> SkinTones = {0x8fa872, 0x9fb38a, 0x7d9470, 0xa9a98a, 0x8a9c9a, 0xb3a890};
constexpr std::array<uint32_t, 4> Caps = {0x8b2f2f, 0x2f3f6b, 0xd0c090, 0x2f2f2f};

// A fixed scramble of the variant's number, so the table is the same in every run and build.
uint32_t Scramble(uint32_t i, uint32_t salt) {
    // Unsigned arithmetic wraps by definition, which the mixing relies on. The salt gives each
    // property its own draw, so height and girth of one variant do not move together.
    uint32_t h = (i + 1) * 2654435761u ^ (salt * 2246822519u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// A value in [lo, hi] from the scramble.
float Between(uint32_t i, uint32_t salt, float lo, float hi) {
    // The remainder runs from 0 to 1000, so both ends can be reached: 500 between 1.62 and 1.98
    // gives 1.80.
    return lo + (hi - lo) * static_cast<float>(Scramble(i, salt) % 1001) / 1000.0f;
}

std::array<Engine::FigureStyle, SkinController::VariantCount + 1> MakeVariants() {
    // Entry 0 keeps the default style, so that variant numbers can index the table directly.
    std::array<Engine::FigureStyle, SkinController::VariantCount + 1> variants{};
    for (int v = 1; v <= SkinController::VariantCount; ++v) {
        const auto i = static_cast<uint32_t>(v - 1);
        Engine::FigureStyle& s = variants[static_cast<size_t>(v)];
        s.kind = Engine::FigureKind::Zombie;
        s.variant = v;
        s.height = Between(i, 1, 1.62f, 1.98f);
        s.girth = Between(i, 2, 0.82f, 1.3f);
        s.head = Between(i, 3, 0.88f, 1.15f);
        s.armLength = Between(i, 4, 0.9f, 1.15f);
        s.skin = Color::Hex(SkinTones[Scramble(i, 5) % SkinTones.size()]);
        // Shirt and trousers are the two base-7 digits of i, which makes the 49 pairs distinct:
        // variant 10 has i = 9, so shirt 2 and trousers 1. VariantCount must not exceed the
        // product of the two palette sizes.
        s.shirt = Color::Hex(Shirts[i % Shirts.size()]);
        s.trousers = Color::Hex(Trousers[i / Shirts.size()]);
        s.cap = Scramble(i, 6) % 4 == 0;
        s.capColor = Color::Hex(Caps[Scramble(i, 7) % Caps.size()]);
        s.tornSleeve = Scramble(i, 8) % 3 == 0;
    }
    return variants;
}

} // namespace

const Engine::FigureStyle& SkinController::Variant(int index) {
    // Built on the first call and kept until the program ends, so returned references stay valid.
    // An index outside 0 to VariantCount throws from at().
    static const auto variants = MakeVariants();
    return variants.at(static_cast<size_t>(index));
}

void SkinController::Start() {
    ObjectPoolingController& pools = *GameController::Require().ObjectPoolingController();
    // Without this the list could still be empty; when the pools are already filled the call does
    // nothing.
    pools.SetPool();
    AddSkin(pools.GetZombieList(ZombieType::Simple));
}

void SkinController::AddSkin(const std::vector<Zombie*>& targetRigs) {
    Engine::Random& random = GetScene().GetRandom();
    for (Zombie* zombie : targetRigs) {
        Engine::FigureLook* look = zombie->GetParts().skinTr->Owner().GetComponent<Engine::FigureLook>();
        Engine::RequireLinks("SkinController", {{"figureLook", look}});
        // Starting at 1 keeps the default entry 0 out of the pick.
        look->SetStyle(Variant(random.Range(1, VariantCount + 1)));
    }
}

} // namespace Game
