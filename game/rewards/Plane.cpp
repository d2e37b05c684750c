/*
 * Flies a model along x from a start point to an end point. Move places and shows it, then a tween
 * carries it until completion hides it; Hide cuts that short. SetParts has to run first.
 */
#include "game/rewards/Plane.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

void Plane::SetParts(Engine::GameObject* plane, Engine::Transform* startPos, Engine::Transform* endPos) {
    Engine::RequireLinks("Plane", {{"plane", plane}, {"startPos", startPos}, {"endPos", endPos}});
    _plane = plane;
    _startPos = startPos;
    _endPos = endPos;
}

void Plane::Move() {
    Engine::Transform& tr = _plane->GetTransform();
    const Engine::Vector3 start = _startPos->Position();
    tr.SetPosition(start);
    _plane->SetActive(true);
    _moveTween = GetScene()
                     .GetTweens()
                     .Float(start.x, _endPos->Position().x, _duration,
                            [&tr](float x) {
                                // Only x is driven; y and z are read back at each step, so they
                                // keep the start point's values and the end point's are ignored.
                                Engine::Vector3 at = tr.Position();
                                at.x = x;
                                tr.SetPosition(at);
                            })
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([this] { _plane->SetActive(false); });
}

void Plane::Hide() {
    _moveTween.Reset();
    _plane->SetActive(false);
}

} // namespace Game
