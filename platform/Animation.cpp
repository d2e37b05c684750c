#include "platform/Animation.h"

#include <algorithm>

#include "platform/Time.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Key key) {
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                     [](float t, const Key& k) { return t < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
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
    if (span <= 0.0f) {
        return b.value;
    }
    // Cubic Hermite with tangents in value per unit of time.
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {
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
} // namespace

void Animator::Created() {
    WantUpdate();
}

void Animator::AddState(std::string name) {
    if (std::find(_states.begin(), _states.end(), name) == _states.end()) {
        _states.push_back(std::move(name));
    }
}

void Animator::AddTransition(Transition transition) {
    AddState(transition.toState);
    _transitions.push_back(std::move(transition));
}

void Animator::SetDefaultState(std::string name) {
    AddState(name);
    _defaultState = std::move(name);
    if (_state.empty()) {
        _state = _defaultState;
    }
}

void Animator::Enter(const std::string& state) {
    _state = state;
    _timeInState = 0;
}

void Animator::SetTrigger(std::string_view name) {
    _lastTrigger = std::string(name);
    if (int* count = FindParam(_triggerCounts, name)) {
        ++*count;
    } else {
        _triggerCounts.emplace_back(std::string(name), 1);
    }
    for (const Transition& t : _transitions) {
        if (t.trigger == name && (t.fromState.empty() || t.fromState == _state)) {
            Enter(t.toState);
            return;
        }
    }
    // A trigger with no transition is simply recorded; the request is what the renderer shows.
}

void Animator::ResetTrigger(std::string_view name) {
    if (_lastTrigger == name) {
        _lastTrigger.clear();
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int* v = FindParam(_ints, name)) {
        *v = value;
    } else {
        _ints.emplace_back(std::string(name), value);
    }
    EvaluateParameterTransitions();
}

int Animator::GetInteger(std::string_view name) const {
    const int* v = FindParam(_ints, name);
    return v != nullptr ? *v : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (bool* v = FindParam(_bools, name)) {
        *v = value;
    } else {
        _bools.emplace_back(std::string(name), value);
    }
    EvaluateParameterTransitions();
}

bool Animator::GetBool(std::string_view name) const {
    const bool* v = FindParam(_bools, name);
    return v != nullptr && *v;
}

int Animator::TriggerCount(std::string_view name) const {
    const int* v = FindParam(_triggerCounts, name);
    return v != nullptr ? *v : 0;
}

void Animator::EvaluateParameterTransitions() {
    for (const Transition& t : _transitions) {
        if (t.param.empty() || !t.trigger.empty() || t.toState == _state) {
            continue;
        }
        if (!t.fromState.empty() && t.fromState != _state) {
            continue;
        }
        const int* i = FindParam(_ints, t.param);
        const bool* b = FindParam(_bools, t.param);
        const bool matches =
            (i != nullptr && *i == t.value) || (b != nullptr && static_cast<int>(*b) == t.value);
        if (matches) {
            Enter(t.toState);
            return;
        }
    }
}

void Animator::Rebind() {
    _ints.clear();
    _bools.clear();
    _lastTrigger.clear();
    Enter(_defaultState);
}

void Animator::Update() {
    _timeInState += static_cast<double>(GetTime().DeltaTime()) * _speed;
}

} // namespace Engine
