#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace Engine {

// A keyframed curve with tangents (cubic Hermite between keys), clamped to the first and last key's
// value outside their range. A curve without keys evaluates to 0 (loaders reject such curves).
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys); // sorted by time on construction
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    void AddKey(Key key);

private:
    std::vector<Key> _keys;
};

// An animation state machine as the game drives it: named triggers, integer and boolean parameters and
// a playback speed. Transitions (trigger or parameter condition -> state) are configured by the scene
// builder; the animator records every request so the renderer can show it and tests can read it.
// A trigger stays set until a transition from the current state consumes it or it is reset; parameter
// conditions are checked whenever a parameter is set or the state changes. The first state added is the
// default unless another is named.
class Animator : public Component {
public:
    Animator();
    struct Transition {
        std::string toState;
        std::string trigger; // fires on this trigger, or
        std::string param;   // when this integer/boolean parameter equals value
        int value = 0;
        std::string fromState; // empty: from any state
    };

    void AddState(std::string name);
    void AddTransition(Transition transition);
    void SetDefaultState(std::string name);

    // Jumps straight to a state, as a direct "play" does, leaving triggers and parameters as they are.
    void Play(std::string_view state);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    const std::string& CurrentState() const { return _state; }
    double TimeInState() const { return _timeInState; }
    const std::string& LastTrigger() const { return _lastTrigger; }
    int TriggerCount(std::string_view name) const;
    // Back to the default state with parameters cleared (a pooled character reused).
    void Rebind();

protected:
    void Update() override;

private:
    void Enter(const std::string& state);
    // Takes every transition whose condition holds, in the order they were added.
    void EvaluateTransitions();
    bool Holds(const Transition& t) const;

    std::vector<std::string> _states;
    std::vector<Transition> _transitions;
    std::string _defaultState;
    std::string _state;
    std::string _lastTrigger;
    std::vector<std::pair<std::string, int>> _ints;
    std::vector<std::pair<std::string, bool>> _bools;
    std::vector<std::pair<std::string, int>> _triggerCounts;
    std::vector<std::string> _setTriggers; // set and not yet consumed
    bool _leftDefault = false;             // a transition has happened since the start or a rebind
    float _speed = 1;
    double _timeInState = 0;
};

// An aiming rig: how strongly the upper body follows the aim target, 0 to 1. The target is the point the
// gun aims at (optional: a rig without one keeps the body's own pose).
class AimRig : public Component {
public:
    float Weight() const { return _weight; }
    void SetWeight(float w) { _weight = w < 0 ? 0 : (w > 1 ? 1 : w); }
    Transform* Target() const { return _target; }
    void SetTarget(Transform* target) { _target = target; }

private:
    float _weight = 1;
    Transform* _target = nullptr;
};

} // namespace Engine
