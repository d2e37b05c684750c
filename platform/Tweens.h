#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/tween/InlineFunction.h"

namespace Engine {

class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
class Tweens;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};
// Eased progress for t in [0, 1]: exactly 0 at 0 and exactly 1 at 1 (t outside is clamped).
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Linear, CatmullRom };

// Callbacks and setters keep callables of up to 48 bytes inline, so starting a tween allocates nothing.
using TweenCallback = InlineFunction<void()>;
template <typename T> using TweenSetter = InlineFunction<void(T)>;

// A small handle to a tween, a delayed call or a sequence. It stays safe after the tween ends: every
// operation on a finished or killed tween does nothing and the queries answer "not active".
// Configuration calls are chainable and apply to a tween that has not finished. Tweens ease with OutQuad
// unless told otherwise; sequences, delayed calls, shakes and punches run linearly.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;  // exists: not finished, not killed (a paused tween is active)
    bool IsPlaying() const; // active and not paused
    float Elapsed() const;  // seconds into the current loop, without the delay
    float Duration() const; // one loop, without the delay

    // Control.
    void Kill(bool complete = false); // with complete: jumps to the end and runs OnComplete first
    void Pause();
    void Play();
    void Restart(); // back to the start value, playing at once (a delay already waited is not waited again)
    void Complete() { Kill(true); }

    // Configuration.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);                                // before it starts
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart); // -1 repeats until killed
    TweenHandle& SetRealTime(bool realTime = true);                      // ignore the time scale
    TweenHandle& SetRelative(bool relative = true); // end value is an offset from the start value
    TweenHandle& OnUpdate(TweenCallback callback);
    TweenHandle& OnComplete(TweenCallback callback);
    // Ties the tween to an object: it is killed (without completion) when the object is destroyed.
    TweenHandle& SetLink(GameObject& object);

    // Sequences (on a handle made by Tweens::Sequence): children play in order, Join with the previous.
    // A child belongs to its sequence and plays only with it; add tweens configured and before the start.
    TweenHandle& Append(TweenHandle tween);
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& Insert(float atSeconds, TweenHandle tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(TweenCallback callback);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, uint32_t index, uint32_t generation)
        : _owner(owner), _index(index), _generation(generation) {}
    Tweens* _owner = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

class TweenOwner;

// Holds one tween or delayed call for a component and kills it (without completion) when it is
// reassigned, reset or destroyed, so a restarted timer never runs beside the one it replaces. Made with
// a TweenOwner it also ends with the owner's Reset (a pooled object's life). Move-only; it must not
// outlive the tween engine it refers to (members of components do not: the scene outlives them).
class OwnedTween {
public:
    // How the owner's Reset ends the held tween: killed, or finished with its OnComplete (for a
    // presentation tween whose completion puts its object back at rest).
    enum class OnOwnerReset { Kill, Complete };

    OwnedTween() = default;
    explicit OwnedTween(TweenOwner& owner, OnOwnerReset end = OnOwnerReset::Kill);
    ~OwnedTween();
    OwnedTween(const OwnedTween&) = delete;
    OwnedTween& operator=(const OwnedTween&) = delete;
    // A move takes the tween, never the membership of an owner.
    OwnedTween(OwnedTween&& other) noexcept;
    OwnedTween& operator=(OwnedTween&& other) noexcept;

    // Starts holding a new tween, killing the one held before.
    OwnedTween& operator=(TweenHandle tween);
    void Reset();          // kills the held tween
    void Complete();       // finishes the held tween, running its OnComplete
    TweenHandle Release(); // gives the tween up without killing it

    bool IsActive() const { return _tween.IsActive(); }
    const TweenHandle& Get() const { return _tween; }
    TweenHandle* operator->() { return &_tween; } // configuration and control of the held tween

private:
    friend class TweenOwner;
    TweenHandle _tween;
    TweenOwner* _owner = nullptr;
    OwnedTween* _next = nullptr; // in the owner's list
    OnOwnerReset _end = OnOwnerReset::Kill;
};

// The per-life group of a pooled object's OwnedTweens: each member made with it joins by construction,
// and Reset kills every member's tween at once, so no list of timers is kept by hand. Declare it before
// its members, so that it outlives them.
class TweenOwner {
public:
    TweenOwner() = default;
    ~TweenOwner();
    TweenOwner(const TweenOwner&) = delete;
    TweenOwner& operator=(const TweenOwner&) = delete;

    void Reset(); // ends every member's tween as the member was told

private:
    friend class OwnedTween;
    OwnedTween* _first = nullptr;
};

// The tween engine of one scene, advanced once per frame after the components' updates. Every tween runs
// on game time unless SetRealTime is asked. Tweens are pooled: once warmed, starting, running and
// finishing tweens allocates nothing. Shakes and punches move and settle back to where they started.
// Tweens started during an Update (from a callback) take their first step in the next one.
class Tweens {
public:
    // The most waypoints a path tween follows; a longer list is cut and logged.
    static constexpr size_t MaxPathWaypoints = 16;

    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Delayed calls.
    TweenHandle DelayedCall(float delaySeconds, TweenCallback callback, bool realTime = false);

    // Value tweens: the setter receives each step's value.
    TweenHandle Float(float from, float to, float duration, TweenSetter<float> setter);
    TweenHandle Int(int32_t from, int32_t to, float duration, TweenSetter<int32_t> setter);
    TweenHandle Vector(Vector3 from, Vector3 to, float duration, TweenSetter<Vector3> setter);
    TweenHandle ColorTo(Color from, Color to, float duration, TweenSetter<Color> setter);

    // Transform tweens (linked to the transform's object). Rotations take the shortest way; made relative
    // they turn by the given angles, so they can spin further than half a turn.
    TweenHandle Move(Transform& transform, Vector3 worldTo, float duration);
    TweenHandle MoveLocal(Transform& transform, Vector3 localTo, float duration);
    TweenHandle Rotate(Transform& transform, Vector3 worldEulerTo, float duration);
    TweenHandle RotateLocal(Transform& transform, Vector3 localEulerTo, float duration);
    TweenHandle RotateQuaternion(Transform& transform, Quaternion worldTo, float duration);
    TweenHandle LookAt(Transform& transform, Vector3 worldTarget, float duration);
    TweenHandle Scale(Transform& transform, Vector3 localTo, float duration);
    TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                           float randomness = 90);
    TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                              float randomness = 90);
    TweenHandle PunchRotation(Transform& transform, Vector3 punchEuler, float duration, int vibrato = 10,
                              float elasticity = 1);
    TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    // Moves through the waypoints (world space) starting where the transform stands.
    TweenHandle Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                     PathType type = PathType::CatmullRom);

    // Widget tweens (linked to the widget's object).
    TweenHandle Fade(Text& text, float toAlpha, float duration);
    TweenHandle Fade(Image& image, float toAlpha, float duration);
    TweenHandle Fade(CanvasGroup& group, float toAlpha, float duration);
    TweenHandle TextColor(Text& text, Color to, float duration);
    TweenHandle ImageColor(Image& image, Color to, float duration);
    TweenHandle Fill(Image& image, float toFill, float duration);
    TweenHandle AnchorMove(class RectTransform& rect, Vector2 to, float duration);

    // Sequences: an empty sequence to Append/Join/Insert into.
    TweenHandle Sequence();

    // Frame step (the scene calls it) and bulk control.
    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete = false);
    void KillLinked(const GameObject& object);
    int ActiveCount() const; // tweens alive, a sequence's children included
    // Reserve room so a known load runs without growing the pool.
    void Reserve(size_t tweens);

private:
    friend class TweenHandle;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
