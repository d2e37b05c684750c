/*
 * Runs one air drop: AirDropping starts the plane and a delayed call, which picks a random drop
 * point and hands it to the box controller. SetParts and Start must both have run first, since
 * their pointers are used without a check. CancelDrop stops the pending call and hides the plane,
 * but does not touch a box already released.
 */
#include "game/rewards/AirDrop.h"

#include <algorithm>
#include <utility>

#include "game/flow/GameController.h"
#include "game/rewards/BoxRewardController.h"
#include "game/rewards/Plane.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace Game {

void AirDrop::SetParts(std::vector<Engine::Transform*> pointsForFrop, Plane* plane,
                       BoxRewardController* boxRewardController) {
    // An empty list or a single null point makes the whole list count as a missing link.
    const bool pointsComplete =
        !pointsForFrop.empty() &&
        std::find(pointsForFrop.begin(), pointsForFrop.end(), nullptr) == pointsForFrop.end();
    Engine::RequireLinks("AirDrop", {{"pointsForFrop", pointsComplete ? &pointsForFrop : nullptr},
                                     {"plane", plane},
                                     {"boxRewardController", boxRewardController}});
    _pointsForFrop = std::move(pointsForFrop);
    _plane = plane;
    _boxRewardController = boxRewardController;
}

void AirDrop::Start() {
    _gameController = &GameController::Require();
}

void AirDrop::AirDropping() {
    _plane->Move();
    _dropCall = GetScene().GetTweens().DelayedCall(DropDelay, [this] {
        // A run that ended under the plane gets no box.
        if (_gameController->GameState() != GameState::Play) {
            return;
        }
        const auto count = static_cast<int32_t>(_pointsForFrop.size());
        // The index relies on Range leaving out its upper bound: 4 points give 0 to 3.
        const auto index = static_cast<size_t>(GetScene().GetRandom().Range(0, count));
        _boxRewardController->DropBox(_pointsForFrop[index]);
    });
}

void AirDrop::CancelDrop() {
    _dropCall.Reset();
    _plane->Hide();
}

} // namespace Game
