#pragma once

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class RectTransform;
}

namespace Game {

class TutorialController;

// One pointing hand of a tutorial window: it bobs towards what its step talks about, on real time, for
// as long as that step is current, and comes to rest where the builder put it once the step moves on.
// The tutorial starts it when the step is shown.
class HandAnimation : public Engine::Component {
public:
    // How far one bob reaches and how long each way takes.
    static constexpr float kDistance = 25;
    static constexpr float kHalfPeriod = 0.75f;

    // Scene wiring: the step the hand belongs to and whether it bobs vertically (else horizontally).
    void SetHand(TutorialType tutorialType, bool isY, TutorialController* tutorialController);

    // One bob out and back, then the next, until the tutorial's step differs from the hand's.
    void StartAnim();

    TutorialType GetTutorialType() const { return _tutorialType; }
    bool IsY() const { return _isY; }

protected:
    void Start() override;

private:
    // The resting place is where the builder put the hand, taken before its first bob.
    void TakeRest();

    TutorialType _tutorialType = TutorialType::Hello;
    bool _isY = true;
    Engine::RectTransform* _rectTransform = nullptr;
    TutorialController* tutorialController = nullptr;
    Engine::Vector2 _rest{};
    bool _hasRest = false;
    Engine::OwnedTween _bob;
};

} // namespace Game
