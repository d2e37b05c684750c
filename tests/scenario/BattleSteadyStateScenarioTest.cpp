#include <cmath>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "testing/AllocationCounter.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

// Fills the field with every pooled zombie of the common kinds, spread around the tower so that some
// punch it, some walk and some are under fire; health is far beyond what the test's shots can take.
void CrowdTheField(Battle& b) {
    const ZombieType kinds[] = {ZombieType::Simple, ZombieType::Speede, ZombieType::Tank,
                                ZombieType::Distance};
    int placed = 0;
    for (ZombieType kind : kinds) {
        const size_t count = b.Pools().GetZombieList(kind).size();
        for (size_t i = 0; i < count; ++i, ++placed) {
            const float angle = static_cast<float>(placed) * 0.37f;
            const float radius = 3.0f + static_cast<float>(placed % 10);
            b.Place(kind, b.Tower() + Engine::Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)},
                    1000000000, 1);
        }
    }
}

TEST(BattleSteadyState, AWarmedBattleFrameAllocatesNothing) {
    Battle b(Testing::StagedOptions(4, 3));
    b.Quiet();
    b.Attack(ImproveAttack::AttackSpeed) = Decimal(20);
    b.Attack(ImproveAttack::Damage) = Decimal(3);
    b.Attack(ImproveAttack::ChanceCriticalAttack) = Decimal(30);
    b.Attack(ImproveAttack::SlowChance) = Decimal(30);
    b.Attack(ImproveAttack::KnockbackChance) = Decimal(20);
    b.Defence(ImproveDefence::Regeneration) = Decimal(100);
    // Health in the millions: the battle screen's long K/M/B health text is rewritten on every hit.
    b.Character().SetCharacter(Decimal(900000000), Decimal(900000000), Decimal(2));
    CrowdTheField(b);
    // Warm-up: the tween pool, the contact lists and the texts reach their working sizes.
    b.world.Advance(12);
    const int shots = b.GetGun().ShotCount();
    {
        ::Testing::AllocationCounter allocations;
        b.world.StepFrames(120);
        EXPECT_EQ(allocations.Count(), 0);
    }
    EXPECT_GT(b.GetGun().ShotCount(), shots);
    EXPECT_EQ(b.Game().GameState(), GameState::Play);
    EXPECT_TRUE(b.world.ErrorLines().empty());
}

} // namespace
} // namespace Game
