#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Transform;
}

namespace Game {

class BoxRewardController;
class GameController;
class Plane;

// The drop sequence of an air drop: the plane crosses the field and, a little later, the box falls onto
// one of the drop points.
class AirDrop : public Engine::Component {
public:
    // Game seconds between the plane's start and the box's release.
    static constexpr float DropDelay = 2;

    // The drop points (at least one), the plane and the box; each required.
    void SetParts(std::vector<Engine::Transform*> pointsForFrop, Plane* plane,
                  BoxRewardController* boxRewardController);

    void AirDropping();
    // Calls off a drop still on its way (the run has ended): no box falls, the plane is gone.
    void CancelDrop();
    bool IsDropping() const { return _dropCall.IsActive(); }
    const std::vector<Engine::Transform*>& PointsForFrop() const { return _pointsForFrop; }

protected:
    void Start() override;

private:
    std::vector<Engine::Transform*> _pointsForFrop;
    Plane* _plane = nullptr;
    BoxRewardController* _boxRewardController = nullptr;
    GameController* _gameController = nullptr;
    Engine::OwnedTween _dropCall;
};

} // namespace Game
