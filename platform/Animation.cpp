#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace Engine {

namespace {

bool EarlierKey(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
    return a.time < b.time;
}

template <typename T> T* FindParam(std::vector<std::pair<std::string, T>>& params, std::string_view name) {
    for (auto& p : params) {
        if (p.first == name) {
            return &p.second;
        }
    }
    return nullptr;
}

template <typename T>
const T* FindParam(const std::vector<std::pair<std::string, T>>& params, std::string_view name) {
    for (const auto& p : params) {
        if (p.first == name) {
            return &p.second;
        }
    }
    return nullptr;
}

template <typename T>
void SetParam(std::vector<std::pair<std::string, T>>& params, std::string_view name, T value) {
    if (T* p = FindParam(params, name)) {
        *p = value;
    } else {
        params.emplace_back(std::string(name), value);
    }
}

// Parameter conditions chained into a loop (a -> b -> a) would never settle; a real state machine
// takes one transition per frame, so a handful per request is plenty.
constexpr int MaxTransitionsPerRequest = 8;

} // namespace

// AnimationCurve -----------------------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Key key) {
    // After any keys of the same time, as a key added later wins from there on.
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // The negated test also sends a NaN time to the first key.
    if (!(time > _keys.front().time)) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // An infinite tangent is a step: the curve holds the earlier key's value up to the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    // Cubic Hermite; tangents are in value per unit of time, so they scale with the span.
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Animator -----------------------------------------------------------------------------------------

Animator::Animator() {
    // The clock in the current state runs every frame.
    WantUpdate();
}

void Animator::AddState(std::string name) {
    if (std::find(_states.begin(), _states.end(), name) != _states.end()) {
        return;
    }
    _states.push_back(std::move(name));
    if (_defaultState.empty()) {
        _defaultState = _states.back();
        if (!_leftDefault) {
            _state = _defaultState;
        }
    }
}

void Animator::AddTransition(Transition transition) {
    if (!transition.fromState.empty()) {
        AddState(transition.fromState);
    }
    AddState(transition.toState);
    _transitions.push_back(std::move(transition));
    // A trigger set before its transition existed can take it now; nothing else needs a per-frame check.
    if (!_setTriggers.empty()) {
        EvaluateTransitions();
    }
}

void Animator::SetDefaultState(std::string name) {
    AddState(name);
    _defaultState = std::move(name);
    if (!_leftDefault) {
        _state = _defaultState;
        _timeInState = 0;
    }
}

void Animator::Play(std::string_view state) {
    Enter(std::string(state));
    EvaluateTransitions();
}

void Animator::Enter(const std::string& state) {
    _state = state;
    _timeInState = 0;
    _leftDefault = true;
}

bool Animator::Holds(const Transition& t) const {
    if (!t.fromState.empty() && t.fromState != _state) {
        return false;
    }
    if (!t.trigger.empty()) {
        return std::find(_setTriggers.begin(), _setTriggers.end(), t.trigger) != _setTriggers.end();
    }
    if (t.param.empty() || t.toState == _state) {
        // A condition that keeps holding must not keep restarting the state it led to.
        return false;
    }
    if (const int* i = FindParam(_ints, t.param)) {
        return *i == t.value;
    }
    if (const bool* b = FindParam(_bools, t.param)) {
        return static_cast<int>(*b) == t.value;
    }
    return false;
}

void Animator::EvaluateTransitions() {
    for (int taken = 0; taken < MaxTransitionsPerRequest; ++taken) {
        const auto t = std::find_if(_transitions.begin(), _transitions.end(),
                                    [this](const Transition& tr) { return Holds(tr); });
        if (t == _transitions.end()) {
            return;
        }
        if (!t->trigger.empty()) {
            _setTriggers.erase(std::find(_setTriggers.begin(), _setTriggers.end(), t->trigger));
        }
        Enter(t->toState);
    }
}

void Animator::SetTrigger(std::string_view name) {
    _lastTrigger.assign(name);
    if (int* count = FindParam(_triggerCounts, name)) {
        ++*count;
    } else {
        _triggerCounts.emplace_back(std::string(name), 1);
    }
    if (std::find(_setTriggers.begin(), _setTriggers.end(), name) == _setTriggers.end()) {
        _setTriggers.emplace_back(name);
    }
    EvaluateTransitions();
}

void Animator::ResetTrigger(std::string_view name) {
    const auto it = std::find(_setTriggers.begin(), _setTriggers.end(), name);
    if (it != _setTriggers.end()) {
        _setTriggers.erase(it);
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    SetParam(_ints, name, value);
    EvaluateTransitions();
}

int Animator::GetInteger(std::string_view name) const {
    const int* v = FindParam(_ints, name);
    return v != nullptr ? *v : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParam(_bools, name, value);
    EvaluateTransitions();
}

bool Animator::GetBool(std::string_view name) const {
    const bool* v = FindParam(_bools, name);
    return v != nullptr && *v;
}

int Animator::TriggerCount(std::string_view name) const {
    const int* v = FindParam(_triggerCounts, name);
    return v != nullptr ? *v : 0;
}

void Animator::Rebind() {
    _ints.clear();
    _bools.clear();
    _setTriggers.clear();
    _state = _defaultState;
    _timeInState = 0;
    _leftDefault = false;
}

void Animator::Update() {
    _timeInState += static_cast<double>(GetTime().DeltaTime()) * _speed;
}

} // namespace Engine
