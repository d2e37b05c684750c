#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/flow/GameSpeedController.h"
#include "game/ui/CameraController.h"
#include "platform/Camera.h"

namespace Game {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Testing::Battle;

// The camera, its two marker poses and a boss to kill, in a run whose spawning is stopped.
struct CameraBattle : Battle {
    Engine::Camera& camera = *world.Scene().FindComponent<Engine::Camera>();
    Engine::Transform& lens = camera.GetTransform();
    Engine::Transform& menuPose = world.Scene().Find("CameraMenuPos")->GetTransform();
    Engine::Transform& gamePose = world.Scene().Find("CameraGamePos")->GetTransform();

    CameraBattle() { Quiet(); }

    // Kills a boss standing in front of the tower; gives where it stood.
    Vector3 KillBoss() {
        Zombie& boss = Place(ZombieType::Boss, Tower() + Vector3{7, 0, 12});
        const Vector3 at = boss.GetTransform().Position();
        boss.Death(true);
        return at;
    }
    // Degrees between where the lens looks and the direction to a point.
    float DegreesOffLookingAt(Vector3 point) {
        return Quaternion::Angle(lens.Rotation(), Quaternion::LookRotation(point - lens.Position()));
    }
    void ExpectAt(const Engine::Transform& pose) {
        EXPECT_LT(Vector3::Distance(lens.Position(), pose.Position()), 1e-3f);
        EXPECT_LT(Quaternion::Angle(lens.Rotation(), pose.Rotation()), 0.1f);
    }
};

TEST(Camera, TheMenuPoseAtOnceAndAGlideOfOneAndAHalfGameSecondsToTheBattlePose) {
    CameraBattle b;
    // The transform the floating texts turn to face is the camera's own.
    EXPECT_EQ(b.Game().CameraTransform(), &b.lens);
    b.Game().Menu();
    b.ExpectAt(b.menuPose);
    EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::RestFieldOfView);

    // A second run glides from the menu pose again, half way after half the time, linearly.
    b.Game().StartGame();
    b.Quiet();
    b.world.Advance(0.75);
    const Vector3 middle = (b.menuPose.Position() + b.gamePose.Position()) * 0.5f;
    EXPECT_LT(Vector3::Distance(b.lens.Position(), middle), 0.2f);
    const float turned = Quaternion::Angle(b.menuPose.Rotation(), b.lens.Rotation());
    EXPECT_NEAR(turned / Quaternion::Angle(b.menuPose.Rotation(), b.gamePose.Rotation()), 0.5f, 0.03f);
    b.world.Advance(0.7);
    EXPECT_GT(Vector3::Distance(b.lens.Position(), b.gamePose.Position()), 1e-2f);
    b.world.Advance(0.1);
    b.ExpectAt(b.gamePose);
}

TEST(Camera, TheBossCloseUpZoomsForOneRealSecondAtEverySpeedWhileTheTurnsTakeOneGameSecond) {
    for (const int speed : {1, 2, 5}) {
        SCOPED_TRACE(speed);
        CameraBattle b;
        b.world.Advance(2); // the glide has ended
        b.Game().GameSpeedController()->SetGameSpeed(speed);
        const Vector3 boss = b.KillBoss();
        const float awayAtStart = b.DegreesOffLookingAt(boss);
        ASSERT_GT(awayAtStart, 5);
        double clock = 0; // real seconds since the kill
        const auto at = [&](double realSeconds) {
            b.world.AdvanceRealtime(realSeconds - clock);
            clock = realSeconds;
        };
        const double game = 1.0 / speed; // one game second on the clock

        at(0.5 * game);
        EXPECT_NEAR(b.DegreesOffLookingAt(boss), awayAtStart / 2, awayAtStart * 0.06f);
        at(0.5);
        EXPECT_NEAR(b.camera.FieldOfView(), 45, 1);
        at(0.98);
        EXPECT_NEAR(b.camera.FieldOfView(), CameraController::BossFieldOfView, 1);
        EXPECT_GT(b.camera.FieldOfView(), CameraController::BossFieldOfView);
        at(1.02);
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::BossFieldOfView);
        EXPECT_LT(b.DegreesOffLookingAt(boss), 0.5f);
        // The hold lasts one game second, then the lens opens again over one real second.
        at(1 + game - 0.02);
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::BossFieldOfView);
        at(1 + game + 0.5);
        EXPECT_NEAR(b.camera.FieldOfView(), 45, 1);
        at(2 + game + 0.05);
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::RestFieldOfView);
        b.ExpectAt(b.gamePose);
    }
}

TEST(Camera, LeavingForTheMenuOrRestartingDuringTheCloseUpEndsItAtOnce) {
    {
        CameraBattle b;
        b.world.Advance(2);
        b.KillBoss();
        b.world.Advance(0.5);
        ASSERT_LT(b.camera.FieldOfView(), 50);
        b.Game().Menu();
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::RestFieldOfView);
        b.ExpectAt(b.menuPose);
        // Nothing of the close-up plays on afterwards.
        b.world.Advance(3);
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::RestFieldOfView);
        b.ExpectAt(b.menuPose);
    }
    {
        CameraBattle b;
        b.world.Advance(2);
        b.KillBoss();
        b.world.Advance(0.5);
        // A restart glides to the battle pose with the lens back at rest, not half zoomed.
        b.Game().RestartGame();
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::RestFieldOfView);
        b.world.Advance(1.6);
        EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::RestFieldOfView);
        b.ExpectAt(b.gamePose);
    }
}

TEST(Camera, ACloseUpWithoutABossZoomsWithoutTurning) {
    CameraBattle b;
    b.world.Advance(2);
    b.world.Scene().FindComponent<CameraController>()->FocusOnBossZombie(nullptr);
    b.world.Advance(1);
    EXPECT_FLOAT_EQ(b.camera.FieldOfView(), CameraController::BossFieldOfView);
    b.ExpectAt(b.gamePose);
}

} // namespace
} // namespace Game
