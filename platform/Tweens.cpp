#include "platform/Tweens.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/SinCos.h"
#include "platform/tween/CallClock.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenPath.h"

namespace Engine {

float Evaluate(Ease ease, float t) {
    return tween::Curve(ease, t);
}

namespace {

constexpr uint32_t None = std::numeric_limits<uint32_t>::max();
constexpr uint32_t PageBits = 6;
constexpr uint32_t PageSize = 1u << PageBits;
constexpr size_t MaxWaypoints = Tweens::MaxPathWaypoints;
constexpr int32_t Endless = -1;
constexpr double Awake = -std::numeric_limits<double>::infinity(); // the wake of an entry that is not parked
constexpr double RealTimeWake =
    std::numeric_limits<double>::lowest(); // parked on real time: seen every frame

enum class Kind : uint8_t {
    Call,
    Sequence,
    Float,
    Int,
    Vector,
    Color,
    Move,
    MoveLocal,
    Rotate,
    RotateLocal,
    LookAt,
    Scale,
    ShakeScale,
    ShakePosition,
    PunchRotation,
    PunchScale,
    PunchPosition,
    Path,
    FadeText,
    FadeImage,
    FadeGroup,
    TextColor,
    ImageColor,
    Fill,
    Anchor,
};

// Dead: ended, its callables kept until no callback runs. Kept: released, but its slot stays reserved
// because a live sequence still lists it.
enum class State : uint8_t { Free, Alive, Dead, Kept };

// How a sequence places a child: after everything so far, with the previous child, or at a time.
enum class Placement : uint8_t { Append, Join, Insert };

// The setter or action of a tween; its kind says which member is alive.
union SetterStorage {
    SetterStorage() {}
    ~SetterStorage() {}
    SetterStorage(const SetterStorage&) = delete;
    SetterStorage& operator=(const SetterStorage&) = delete;
    TweenCallback call;
    TweenSetter<float> f;
    TweenSetter<int32_t> i;
    TweenSetter<Vector3> v;
    TweenSetter<Color> c;
};
enum class SetterType : uint8_t { None, Call, Float, Int, Vector, Color };

// Fields read by every step come first: stepping a float tween reads the first two cache lines only
// (the header, the values and the setter with a small capture).
struct alignas(64) Slot {
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Call;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool paused = false;
    bool started = false; // start values captured (its delay is over)
    bool relative = false;
    bool stepped = false; // has had an Update since it was created or restarted
    bool done = false;    // a sequence child that reached its end in the current pass
    bool hasUpdate = false;
    SetterType setterType = SetterType::None;
    uint8_t callbackEpoch = 0; // changes whenever OnUpdate or OnComplete is given a new callback
    Placement placement = Placement::Append;
    PathType pathType = PathType::CatmullRom;
    bool parked = false; // a waiting delayed call off its own clock: `time` holds its clock's zero (see Park)
    int32_t loops = 1;
    int32_t loop = 0; // the loop reached by the last step
    float delay = 0;
    float duration = 0;
    float position = 0; // seconds into the current loop
    float inverseDuration = 0;
    uint32_t parent = None;
    double time = 0; // a top-level tween's seconds since it began, delay included; see `parked`
    void* target = nullptr;

    std::array<float, 4> from{};
    std::array<float, 4> to{};
    SetterStorage setter;

    std::array<float, 4> input{};
    int32_t intFrom = 0;
    int32_t intInput = 0;
    int32_t intTo = 0;
    int32_t vibrato = 10;
    TweenCallback onUpdate;
    TweenCallback onComplete;

    // Sequence links and timeline.
    uint32_t parentGeneration = 0;
    uint32_t firstChild = None;
    uint32_t lastChild = None;
    uint32_t next = None;
    uint32_t prev = None;
    float insertAt = 0;
    float placedAt = 0;    // start in the parent's timeline
    float span = 0;        // length in the parent's timeline, delay and loops included
    double lastLocal = -1; // child: local time of its last step in the current pass (-1: none)
    double playhead = 0;   // sequence: timeline position of its last step

    GameObject* link = nullptr;
    uint32_t path = None;
    uint32_t entry = 0; // a parked call's place in the running list
    float shape = 0;    // shake randomness (degrees) or punch elasticity
    uint32_t seed = 0;

    Slot() = default;
    ~Slot() { ClearSetter(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    template <typename F> void SetCall(F&& f) {
        ClearSetter();
        ::new (&setter.call) TweenCallback(std::forward<F>(f));
        setterType = SetterType::Call;
    }
    void SetSetter(TweenSetter<float> f) {
        ClearSetter();
        ::new (&setter.f) TweenSetter<float>(std::move(f));
        setterType = SetterType::Float;
    }
    void SetSetter(TweenSetter<int32_t> f) {
        ClearSetter();
        ::new (&setter.i) TweenSetter<int32_t>(std::move(f));
        setterType = SetterType::Int;
    }
    void SetSetter(TweenSetter<Vector3> f) {
        ClearSetter();
        ::new (&setter.v) TweenSetter<Vector3>(std::move(f));
        setterType = SetterType::Vector;
    }
    void SetSetter(TweenSetter<Color> f) {
        ClearSetter();
        ::new (&setter.c) TweenSetter<Color>(std::move(f));
        setterType = SetterType::Color;
    }
    void ClearSetter() {
        switch (setterType) {
        case SetterType::None:
            break;
        case SetterType::Call:
            setter.call.~TweenCallback();
            break;
        case SetterType::Float:
            setter.f.~TweenSetter<float>();
            break;
        case SetterType::Int:
            setter.i.~TweenSetter<int32_t>();
            break;
        case SetterType::Vector:
            setter.v.~TweenSetter<Vector3>();
            break;
        case SetterType::Color:
            setter.c.~TweenSetter<Color>();
            break;
        }
        setterType = SetterType::None;
    }
};

// A page of slots aligned to cache lines by hand, so that it comes from the ordinary operator new.
class SlotPage {
public:
    SlotPage() : _raw(new unsigned char[sizeof(Slot) * PageSize + alignof(Slot)]) {
        void* p = _raw.get();
        size_t space = sizeof(Slot) * PageSize + alignof(Slot);
        _slots = static_cast<Slot*>(std::align(alignof(Slot), sizeof(Slot) * PageSize, p, space));
        for (uint32_t i = 0; i < PageSize; ++i) {
            ::new (static_cast<void*>(_slots + i)) Slot();
        }
    }
    ~SlotPage() {
        for (uint32_t i = 0; i < PageSize; ++i) {
            _slots[i].~Slot();
        }
    }
    SlotPage(const SlotPage&) = delete;
    SlotPage& operator=(const SlotPage&) = delete;
    Slot* Slots() const { return _slots; }

private:
    std::unique_ptr<unsigned char[]> _raw;
    Slot* _slots = nullptr;
};

std::array<float, 4> Pack(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
std::array<float, 4> Pack(Vector2 v) {
    return {v.x, v.y, 0, 0};
}
std::array<float, 4> Pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}
std::array<float, 4> Pack(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 ToVector3(const std::array<float, 4>& a) {
    return {a[0], a[1], a[2]};
}
Quaternion ToQuaternion(const std::array<float, 4>& a) {
    return {a[0], a[1], a[2], a[3]};
}
std::array<float, 4> Add(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

// The ends are written as given, so a finished tween sits exactly on its end value.
float LerpExact(float a, float b, float e) {
    if (e == 1.0f) {
        return b;
    }
    if (e == 0.0f) {
        return a;
    }
    return a + (b - a) * e;
}

std::array<float, 4> LerpValues(const std::array<float, 4>& a, const std::array<float, 4>& b, float e,
                                int32_t increments) {
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        const float step = b[i] - a[i];
        const float from = increments == 0 ? a[i] : a[i] + step * static_cast<float>(increments);
        const float to = increments == 0 ? b[i] : b[i] + step * static_cast<float>(increments);
        out[i] = LerpExact(from, to, e);
    }
    return out;
}

Quaternion SlerpExact(Quaternion a, Quaternion b, float e) {
    if (e == 1.0f) {
        return b;
    }
    if (e == 0.0f) {
        return a;
    }
    return Quaternion::Slerp(a, b, e);
}

// A stateless random source for shakes: the same tween seed gives the same shake.
uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b) {
    uint32_t x = seed ^ (a * 0x9E3779B9u) ^ (b * 0x85EBCA6Bu);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
float Unit(uint32_t h) {
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// The shake's offset at one of its points: alternating sides, random by `randomness`, fading out.
Vector3 ShakePoint(const Slot& s, int32_t point, int32_t points) {
    if (point <= 0 || point > points) {
        return {};
    }
    const float fade = 1.0f - static_cast<float>(point) / static_cast<float>(points + 1);
    const float r = Mathf::Clamp01(s.shape / 180.0f);
    const float side = (point % 2 == 1) ? 1.0f : -1.0f;
    std::array<float, 3> c{};
    for (uint32_t axis = 0; axis < 3; ++axis) {
        const float axisSide = (Hash(s.seed, 0, axis) & 1u) != 0 ? 1.0f : -1.0f;
        const float u = Unit(Hash(s.seed, static_cast<uint32_t>(point), axis)) * 2.0f - 1.0f;
        c[axis] = s.input[axis] * fade * (side * axisSide * (1.0f - r) + r * u);
    }
    return {c[0], c[1], c[2]};
}

Vector3 ShakeOffset(const Slot& s, float e) {
    const int32_t points = std::max(1, s.vibrato);
    const float x = e * static_cast<float>(points + 1);
    const int32_t k = static_cast<int32_t>(std::floor(x));
    const float f = x - static_cast<float>(k);
    return Vector3::LerpUnclamped(ShakePoint(s, k, points), ShakePoint(s, k + 1, points), f);
}

// An elastic swing: out toward the punch, back past the start by `elasticity`, fading to rest. Inlined
// into every punch's step, where a call costs its registers' spills on top of the body.
[[gnu::always_inline]] inline float PunchAmount(const Slot& s, float e) {
    const float swings = static_cast<float>(std::max(1, s.vibrato));
    float wave = Mathf::Sin(2.0f * Mathf::Pi * swings * e);
    if (wave < 0) {
        wave *= Mathf::Clamp01(s.shape);
    }
    return wave * (1.0f - e);
}

// Quaternion::Euler's arithmetic with the inline sines and cosines: the same rotation within a float
// rounding, without three library calls on every punch step.
Quaternion PunchTurn(Vector3 deg) {
    const float hx = deg.x * Mathf::Deg2Rad * 0.5f;
    const float hy = deg.y * Mathf::Deg2Rad * 0.5f;
    const float hz = deg.z * Mathf::Deg2Rad * 0.5f;
    const Mathf::SinCosPair x = Mathf::SinCos(hx);
    // The hit punches turn two axes by the same angle: one pair serves both.
    const Mathf::SinCosPair y =
        std::bit_cast<uint32_t>(hy) == std::bit_cast<uint32_t>(hx) ? x : Mathf::SinCos(hy);
    const Mathf::SinCosPair z = Mathf::SinCos(hz);
    const float px = y.cos * x.sin;
    const float py = y.sin * x.cos;
    const float pz = -(y.sin * x.sin);
    const float pw = y.cos * x.cos;
    return {px * z.cos + py * z.sin, py * z.cos - px * z.sin, pw * z.sin + pz * z.cos,
            pw * z.cos - pz * z.sin};
}

// A punch rotation's step: the start turned by the punch's angles times the swing.
void PunchRotate(const Slot& s, float e) {
    const Quaternion start = ToQuaternion(s.from);
    const Quaternion q = e >= 1.0f ? start : start * PunchTurn(ToVector3(s.input) * PunchAmount(s, e));
    static_cast<Transform*>(s.target)->SetLocalRotation(q);
}

} // namespace

struct Tweens::Impl {
    struct Entry {
        Slot* slot;
        uint32_t index;
        uint32_t generation;
        // A call parked on game time: the reading below which it is still waiting (a bound taken one
        // double below its end), so the walk passes it over without reading the slot. Calls parked on
        // real time, fewer, hold RealTimeWake and are compared from the slot; -inf: not parked.
        double wake = Awake;
    };

    // Keeps slots from being recycled while user code runs; the outermost one releases what ended.
    struct Busy {
        Impl& impl;
        explicit Busy(Impl& i) : impl(i) { ++impl.depth; }
        ~Busy() {
            if (--impl.depth == 0) {
                impl.Flush();
            }
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

    explicit Impl(Tweens& o) : owner(&o) {}

    Tweens* owner;
    // Slots live in fixed pages so that growing the pool never moves a tween whose callback is running.
    std::vector<std::unique_ptr<SlotPage>> pages;
    std::vector<Slot*> pageSlots;
    uint32_t slotCount = 0;
    std::vector<uint32_t> freeSlots;
    std::vector<Entry> running; // top-level tweens in start order
    std::vector<uint32_t> releasing;
    std::vector<tween::PathData> paths;
    uint32_t freePath = None;
    int depth = 0;
    int live = 0;
    int linked = 0;       // live tweens tied to an object: destroying objects costs nothing when none is
    size_t dropped = 0;   // entries of `running` for tweens that ended or joined a sequence
    int iterating = 0;    // loops over `running` in progress: it is compacted only when none is
    bool walking = false; // a frame step is in progress, at entry `walkIndex` of `running`
    size_t walkIndex = 0;
    std::array<tween::CallClock, 2> clocks; // game time, real time
    uint32_t seeds = 0;

    Slot& At(uint32_t index) { return pageSlots[index >> PageBits][index & (PageSize - 1)]; }
    const Slot& At(uint32_t index) const { return pageSlots[index >> PageBits][index & (PageSize - 1)]; }

    Slot* Find(uint32_t index, uint32_t generation) {
        if (index >= slotCount) {
            return nullptr;
        }
        Slot& s = At(index);
        return s.state == State::Alive && s.generation == generation ? &s : nullptr;
    }
    bool Alive(uint32_t index, uint32_t generation) { return Find(index, generation) != nullptr; }

    TweenHandle Handle(uint32_t index) { return TweenHandle(owner, index, At(index).generation); }

    static Slot* Live(const TweenHandle& h) {
        return h._owner == nullptr ? nullptr : h._owner->_impl->Find(h._index, h._generation);
    }

    // Transform and widget tweens are linked to their target's object, so destroying it ends them.
    template <typename T> uint32_t AcquireFor(Kind kind, T& target, float duration) {
        const uint32_t index = Acquire(kind, duration);
        Slot& s = At(index);
        s.target = &target;
        s.link = &target.Owner();
        ++linked;
        return index;
    }

    // ---- Pool ----

    void Grow() {
        pages.push_back(std::make_unique<SlotPage>());
        pageSlots.push_back(pages.back()->Slots());
        const uint32_t first = slotCount;
        slotCount += PageSize;
        freeSlots.reserve(slotCount);
        pageSlots.reserve(pages.capacity());
        releasing.reserve(slotCount);
        // Room for every live tween plus as many started while finished ones wait to be dropped.
        running.reserve(static_cast<size_t>(slotCount) * 2);
        for (uint32_t i = slotCount; i > first; --i) {
            freeSlots.push_back(i - 1);
        }
    }

    uint32_t Acquire(Kind kind, float duration) {
        if (freeSlots.empty()) {
            Grow();
        }
        const uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        Slot& s = At(index);
        s.state = State::Alive;
        s.kind = kind;
        const bool linear = kind == Kind::Call || kind == Kind::Sequence || kind == Kind::ShakeScale ||
                            kind == Kind::ShakePosition || kind == Kind::PunchRotation ||
                            kind == Kind::PunchScale || kind == Kind::PunchPosition;
        s.ease = linear ? Ease::Linear : Ease::OutQuad;
        s.loopType = LoopType::Restart;
        s.realTime = false;
        s.paused = false;
        s.started = false;
        s.relative = false;
        s.stepped = false;
        s.done = false;
        s.hasUpdate = false;
        s.placement = Placement::Append;
        s.pathType = PathType::CatmullRom;
        s.parked = false;
        s.loops = 1;
        s.loop = 0;
        s.delay = 0;
        s.duration = duration > 0 && std::isfinite(duration) ? duration : 0;
        s.inverseDuration = s.duration > 0 ? 1.0f / s.duration : 0;
        s.position = 0;
        s.time = 0;
        s.parent = None;
        s.parentGeneration = 0;
        s.firstChild = None;
        s.lastChild = None;
        s.next = None;
        s.prev = None;
        s.insertAt = 0;
        s.placedAt = 0;
        s.span = 0;
        s.lastLocal = -1;
        s.playhead = 0;
        s.target = nullptr;
        s.link = nullptr;
        s.path = None;
        s.from = {};
        s.to = {};
        s.input = {};
        s.intFrom = s.intInput = s.intTo = 0;
        s.vibrato = 10;
        s.shape = 0;
        s.seed = Hash(++seeds, 0x5EED, 0);
        ++live;
        if (running.size() == running.capacity() && iterating == 0) {
            DropFinished(true);
        }
        running.push_back({&s, index, s.generation});
        return index;
    }

    uint32_t AcquirePath() {
        if (freePath == None) {
            paths.emplace_back();
            return static_cast<uint32_t>(paths.size() - 1);
        }
        const uint32_t p = freePath;
        freePath = paths[p].nextFree;
        return p;
    }

    // Ends a tween now: its handles stop answering at once; the slot is recycled later.
    void End(uint32_t index) {
        Slot& s = At(index);
        if (s.state != State::Alive) {
            return;
        }
        s.state = State::Dead;
        s.parked = false;
        if (s.parent == None) {
            ++dropped;
        }
        if (++s.generation == 0) {
            s.generation = 1;
        }
        --live;
        if (s.link != nullptr) {
            --linked;
        }
        if (s.kind == Kind::Sequence) {
            for (uint32_t c = s.firstChild; c != None; c = At(c).next) {
                Slot& child = At(c);
                if (child.state == State::Alive) {
                    End(c);
                } else if (child.state == State::Kept) {
                    child.state = State::Dead;
                    releasing.push_back(c);
                }
            }
        }
        releasing.push_back(index);
    }

    void Flush() {
        ++depth; // a callable's destructor may end or start tweens
        while (!releasing.empty()) {
            const uint32_t index = releasing.back();
            releasing.pop_back();
            Release(index);
        }
        --depth;
    }

    void Release(uint32_t index) {
        Slot& s = At(index);
        if (s.state != State::Dead) {
            return;
        }
        s.ClearSetter();
        s.onUpdate = nullptr;
        s.onComplete = nullptr;
        s.hasUpdate = false;
        if (s.path != None) {
            paths[s.path].nextFree = freePath;
            freePath = s.path;
            s.path = None;
        }
        if (s.parent != None) {
            const Slot& parent = At(s.parent);
            if (parent.state == State::Alive && parent.generation == s.parentGeneration) {
                s.state = State::Kept;
                return;
            }
        }
        s.state = State::Free;
        freeSlots.push_back(index);
    }

    // Compacts `running`. Between frames it waits until a quarter of the entries are dead: skipping a dead
    // entry costs less than copying every live one each frame. A full list is compacted at once.
    void DropFinished(bool full = false) {
        if (dropped == 0 || (!full && dropped * 4 < running.size())) {
            return;
        }
        dropped = 0;
        size_t out = 0;
        for (const Entry& e : running) {
            Slot& s = *e.slot;
            if (s.state == State::Alive && s.generation == e.generation && s.parent == None) {
                s.entry = static_cast<uint32_t>(out);
                running[out++] = e;
            }
        }
        running.resize(out);
    }

    // ---- Parked delayed calls ----

    // A call parks when all that is left to it is to fire: top-level, playing, one loop, no delay of its
    // own and no OnUpdate. Whatever changes that, or reads its time, unparks it first.
    static bool Parkable(const Slot& s) {
        return s.kind == Kind::Call && s.loops == 1 && s.loop == 0 && s.delay == 0 && !s.hasUpdate &&
               s.parent == None && !s.paused && s.started && s.duration > 0;
    }

    tween::CallClock& ClockOf(const Slot& s) { return clocks[s.realTime ? 1 : 0]; }
    const tween::CallClock& ClockOf(const Slot& s) const { return clocks[s.realTime ? 1 : 0]; }

    void Park(Slot& s, size_t entry) {
        tween::CallClock& c = ClockOf(s);
        if (!c.Takes(s.time)) {
            return;
        }
        const double zero = c.now - s.time;
        c.widest = std::max(c.widest, std::fabs(zero));
        s.time = zero;
        s.entry = static_cast<uint32_t>(entry);
        s.parked = true;
        // zero + duration rounds by at most half an ulp: the double below it is never past the end.
        running[entry].wake =
            s.realTime ? RealTimeWake : std::nextafter(zero + static_cast<double>(s.duration), Awake);
    }

    // A parked call's own time: during a frame step, this frame's step counts once the walk has passed it.
    double ParkedTime(const Slot& s) const {
        const tween::CallClock& c = ClockOf(s);
        const bool passed = !walking || s.entry < walkIndex;
        return (passed ? c.now : c.before) - s.time;
    }

    // Seconds into the wait, as the frame step writes them for a call that is not parked.
    static float PositionAt(const Slot& s, double time) {
        const double within = time / static_cast<double>(s.duration);
        return static_cast<float>(std::clamp(within, 0.0, 1.0)) * s.duration;
    }

    float ElapsedOf(const Slot& s) const { return s.parked ? PositionAt(s, ParkedTime(s)) : s.position; }

    void Unpark(Slot& s) {
        if (!s.parked) {
            return;
        }
        s.time = ParkedTime(s);
        s.position = PositionAt(s, s.time);
        s.parked = false;
        running[s.entry].wake = Awake;
    }

    void UnparkAll(int clock) {
        for (uint32_t i = 0; i < slotCount; ++i) {
            Slot& s = At(i);
            if (s.parked && s.state == State::Alive && (clock < 0 || (s.realTime ? 1 : 0) == clock)) {
                Unpark(s);
            }
        }
    }

    // Adds a frame's step to a clock, as every call on it adds it to its own time.
    void Tick(int clock, float dt) {
        tween::CallClock& c = clocks[clock];
        c.before = c.now;
        if (!(dt > 0.0f)) {
            return; // a stopped clock: no call's time moves either
        }
        if (std::isfinite(dt)) {
            const int grain = std::min(c.grain, tween::CallClock::LowestBit(dt));
            const double next = c.now + dt;
            if (c.Holds(next + c.widest, grain)) {
                c.now = next;
                c.grain = grain;
                return;
            }
        }
        // Past what the sums keep exactly: every call goes back to its own time and the clock starts over.
        UnparkAll(clock);
        c = tween::CallClock{};
        if (std::isfinite(dt)) {
            c.now = dt;
            c.grain = tween::CallClock::LowestBit(dt);
        }
    }

    // ---- Callbacks ----

    // Runs a tween's callback from outside the slot, so that the callback may replace or end it.
    void Invoke(uint32_t index, TweenCallback Slot::*member) {
        Slot& s = At(index);
        if (!(s.*member)) {
            return;
        }
        const uint32_t generation = s.generation;
        const uint8_t epoch = s.callbackEpoch;
        TweenCallback callback = std::move(s.*member);
        callback();
        // Pages never move, so `s` is still this tween's slot unless it ended and was recycled.
        if (s.generation == generation && s.state == State::Alive && s.callbackEpoch == epoch) {
            s.*member = std::move(callback);
        }
    }

    // ---- Starting values ----

    void CaptureStart(uint32_t index) {
        Slot& s = At(index);
        s.started = true;
        switch (s.kind) {
        case Kind::Call:
            break;
        case Kind::Sequence:
            Layout(index);
            break;
        case Kind::Float:
        case Kind::Vector:
        case Kind::Color:
            s.to = s.relative ? Add(s.from, s.input) : s.input;
            break;
        case Kind::Int:
            s.intTo = s.relative ? s.intFrom + s.intInput : s.intInput;
            break;
        case Kind::Move:
            StartVector(s, Pack(static_cast<Transform*>(s.target)->Position()));
            break;
        case Kind::MoveLocal:
            StartVector(s, Pack(static_cast<Transform*>(s.target)->LocalPosition()));
            break;
        case Kind::Scale:
            StartVector(s, Pack(static_cast<Transform*>(s.target)->LocalScale()));
            break;
        case Kind::Rotate:
        case Kind::RotateLocal: {
            const Transform& t = *static_cast<Transform*>(s.target);
            const Quaternion q = s.kind == Kind::Rotate ? t.Rotation() : t.LocalRotation();
            s.from = Pack(q); // the target rotation was set when the tween was made
            break;
        }
        case Kind::LookAt: {
            const Transform& t = *static_cast<Transform*>(s.target);
            const Quaternion q = t.Rotation();
            const Vector3 direction = ToVector3(s.input) - t.Position();
            s.from = Pack(q);
            s.to = direction.SqrMagnitude() < Mathf::Epsilon ? Pack(q)
                                                             : Pack(Quaternion::LookRotation(direction));
            break;
        }
        case Kind::ShakeScale:
        case Kind::PunchScale:
            s.from = Pack(static_cast<Transform*>(s.target)->LocalScale());
            break;
        case Kind::ShakePosition:
        case Kind::PunchPosition:
            s.from = Pack(static_cast<Transform*>(s.target)->LocalPosition());
            break;
        case Kind::PunchRotation:
            s.from = Pack(static_cast<Transform*>(s.target)->LocalRotation());
            break;
        case Kind::Path: {
            tween::PathData& p = paths[s.path];
            const Vector3 start = static_cast<Transform*>(s.target)->Position();
            p.points[0] = start;
            if (s.relative) {
                for (uint32_t i = 1; i < p.count; ++i) {
                    p.points[i] += start;
                }
            }
            tween::MeasurePath(p, s.pathType);
            break;
        }
        case Kind::FadeText:
            StartAlpha(s, static_cast<Text*>(s.target)->GetColor().a);
            break;
        case Kind::FadeImage:
            StartAlpha(s, static_cast<Image*>(s.target)->GetColor().a);
            break;
        case Kind::FadeGroup:
            StartAlpha(s, static_cast<CanvasGroup*>(s.target)->Alpha());
            break;
        case Kind::TextColor:
            StartVector(s, Pack(static_cast<Text*>(s.target)->GetColor()));
            break;
        case Kind::ImageColor:
            StartVector(s, Pack(static_cast<Image*>(s.target)->GetColor()));
            break;
        case Kind::Fill:
            StartAlpha(s, static_cast<Image*>(s.target)->Fill());
            break;
        case Kind::Anchor:
            StartVector(s, Pack(static_cast<RectTransform*>(s.target)->AnchoredPosition()));
            break;
        }
    }

    static void StartVector(Slot& s, const std::array<float, 4>& start) {
        s.from = start;
        s.to = s.relative ? Add(start, s.input) : s.input;
    }
    static void StartAlpha(Slot& s, float start) {
        s.from = {start, 0, 0, 0};
        s.to = {s.relative ? start + s.input[0] : s.input[0], 0, 0, 0};
    }

    // ---- Stepping ----

    struct Spot {
        int32_t loop;
        float fraction;
        bool finished;
    };

    static Spot Locate(const Slot& s, double t) {
        const double run = std::max(0.0, t - static_cast<double>(s.delay));
        if (s.duration <= 0) {
            if (s.loops == Endless) {
                return {s.loop + 1, 1.0f, false};
            }
            return {s.loops - 1, 1.0f, true};
        }
        const double duration = s.duration;
        double n = std::floor(run / duration);
        // A loop ends where run reaches (n + 1) * duration: the very test the frame step makes.
        if (run >= (n + 1.0) * duration) {
            n += 1.0;
        } else if (n > 0 && run < n * duration) {
            n -= 1.0;
        }
        if (s.loops != Endless && n >= s.loops) {
            return {s.loops - 1, 1.0f, true};
        }
        const double maxLoop = std::numeric_limits<int32_t>::max() - 1;
        const double within = (run - n * duration) / duration;
        return {static_cast<int32_t>(std::min(n, maxLoop)), static_cast<float>(std::clamp(within, 0.0, 1.0)),
                false};
    }

    // Advances a tween to a time of its own timeline (its delay included).
    void Advance(uint32_t index, double t, bool callbacks) {
        Slot& s = At(index);
        if (t < s.delay && !s.started) {
            return;
        }
        if (!s.started) {
            CaptureStart(index);
        }
        Step(index, Locate(s, t), callbacks);
    }

    // Jumps to the end: the last loop's end, or the current loop's end for an endless tween.
    void Finish(uint32_t index) {
        Slot& s = At(index);
        Unpark(s);
        if (!s.started) {
            CaptureStart(index);
        }
        const int32_t loop = s.loops == Endless ? s.loop : s.loops - 1;
        const uint32_t generation = s.generation;
        Step(index, {loop, 1.0f, true}, true);
        if (Alive(index, generation)) {
            End(index); // a sequence child: completed inside its sequence, it now ends too
        }
    }

    // One step: the value, then OnUpdate, then on the end OnComplete.
    void Step(uint32_t index, Spot spot, bool callbacks) {
        Slot& s = At(index);
        const uint32_t generation = s.generation;
        Render(index, spot, callbacks);
        if (!Alive(index, generation)) {
            return;
        }
        if (s.hasUpdate) {
            Invoke(index, &Slot::onUpdate);
        }
        if (!Alive(index, generation) || !spot.finished) {
            return;
        }
        Slot& after = At(index);
        if (after.parent == None || !ParentAlive(after)) {
            End(index);
            Invoke(index, &Slot::onComplete);
        } else if (callbacks && !after.done) {
            after.done = true;
            Invoke(index, &Slot::onComplete);
        }
    }

    bool ParentAlive(const Slot& s) { return s.parent != None && Alive(s.parent, s.parentGeneration); }

    void Render(uint32_t index, Spot spot, bool callbacks) {
        Slot& s = At(index);
        const int32_t previousLoop = s.loop;
        if (s.kind == Kind::Sequence) {
            RenderSequence(index, spot, callbacks);
            return;
        }
        s.loop = spot.loop;
        s.position = spot.fraction * s.duration;
        if (s.kind == Kind::Call) {
            if (callbacks && s.setterType == SetterType::Call && s.setter.call &&
                (spot.finished || spot.loop > previousLoop)) {
                s.setter.call();
            }
            return;
        }
        const bool backward = s.loopType == LoopType::Yoyo && spot.loop % 2 == 1;
        const float e = tween::Curve(s.ease, backward ? 1.0f - spot.fraction : spot.fraction);
        const int32_t increments = s.loopType == LoopType::Incremental ? spot.loop : 0;
        Apply(s, e, increments);
    }

    void Apply(Slot& s, float e, int32_t increments) {
        switch (s.kind) {
        case Kind::Call:
        case Kind::Sequence:
            break;
        case Kind::Float:
            s.setter.f(increments == 0 ? LerpExact(s.from[0], s.to[0], e)
                                       : LerpValues(s.from, s.to, e, increments)[0]);
            break;
        case Kind::Int: {
            const double step = static_cast<double>(s.intTo) - s.intFrom;
            const double from = s.intFrom + step * increments;
            const double value = e == 1.0f ? from + step : from + step * e;
            const double clamped = std::clamp(std::round(value), -2147483648.0, 2147483647.0);
            s.setter.i(static_cast<int32_t>(clamped));
            break;
        }
        case Kind::Vector:
            s.setter.v(ToVector3(LerpValues(s.from, s.to, e, increments)));
            break;
        case Kind::Color: {
            const auto c = LerpValues(s.from, s.to, e, increments);
            s.setter.c(Color{c[0], c[1], c[2], c[3]});
            break;
        }
        case Kind::Move:
            static_cast<Transform*>(s.target)->SetPosition(
                ToVector3(LerpValues(s.from, s.to, e, increments)));
            break;
        case Kind::MoveLocal:
            static_cast<Transform*>(s.target)->SetLocalPosition(
                ToVector3(LerpValues(s.from, s.to, e, increments)));
            break;
        case Kind::Scale:
            static_cast<Transform*>(s.target)->SetLocalScale(
                ToVector3(LerpValues(s.from, s.to, e, increments)));
            break;
        case Kind::Rotate:
        case Kind::RotateLocal:
        case Kind::LookAt: {
            Quaternion q;
            const Quaternion start = ToQuaternion(s.from);
            if (s.relative && s.kind != Kind::LookAt) {
                // A relative turn follows its angles, so it can spin further than half a turn.
                const float amount = e + static_cast<float>(increments);
                q = amount == 0.0f ? start : start * Quaternion::Euler(ToVector3(s.input) * amount);
            } else {
                q = SlerpExact(start, ToQuaternion(s.to), e);
            }
            Transform& t = *static_cast<Transform*>(s.target);
            if (s.kind == Kind::RotateLocal) {
                t.SetLocalRotation(q);
            } else {
                t.SetRotation(q);
            }
            break;
        }
        case Kind::ShakeScale:
        case Kind::ShakePosition: {
            const Vector3 start = ToVector3(s.from);
            const Vector3 v = e >= 1.0f ? start : start + ShakeOffset(s, e);
            Transform& t = *static_cast<Transform*>(s.target);
            if (s.kind == Kind::ShakeScale) {
                t.SetLocalScale(v);
            } else {
                t.SetLocalPosition(v);
            }
            break;
        }
        case Kind::PunchScale:
        case Kind::PunchPosition: {
            const Vector3 start = ToVector3(s.from);
            const Vector3 v = e >= 1.0f ? start : start + ToVector3(s.input) * PunchAmount(s, e);
            Transform& t = *static_cast<Transform*>(s.target);
            if (s.kind == Kind::PunchScale) {
                t.SetLocalScale(v);
            } else {
                t.SetLocalPosition(v);
            }
            break;
        }
        case Kind::PunchRotation:
            PunchRotate(s, e);
            break;
        case Kind::Path:
            static_cast<Transform*>(s.target)->SetPosition(tween::PathPoint(paths[s.path], s.pathType, e));
            break;
        case Kind::FadeText: {
            Text& text = *static_cast<Text*>(s.target);
            Color c = text.GetColor();
            c.a = LerpExact(s.from[0], s.to[0], e);
            text.SetColor(c);
            break;
        }
        case Kind::FadeImage: {
            Image& image = *static_cast<Image*>(s.target);
            Color c = image.GetColor();
            c.a = LerpExact(s.from[0], s.to[0], e);
            image.SetColor(c);
            break;
        }
        case Kind::FadeGroup:
            static_cast<CanvasGroup*>(s.target)->SetAlpha(LerpExact(s.from[0], s.to[0], e));
            break;
        case Kind::TextColor: {
            const auto c = LerpValues(s.from, s.to, e, 0);
            static_cast<Text*>(s.target)->SetColor({c[0], c[1], c[2], c[3]});
            break;
        }
        case Kind::ImageColor: {
            const auto c = LerpValues(s.from, s.to, e, 0);
            static_cast<Image*>(s.target)->SetColor({c[0], c[1], c[2], c[3]});
            break;
        }
        case Kind::Fill:
            static_cast<Image*>(s.target)->SetFill(LerpExact(s.from[0], s.to[0], e));
            break;
        case Kind::Anchor: {
            const auto v = LerpValues(s.from, s.to, e, increments);
            static_cast<RectTransform*>(s.target)->SetAnchoredPosition({v[0], v[1]});
            break;
        }
        }
    }

    // ---- Sequences ----

    float SpanOf(uint32_t index) {
        Slot& s = At(index);
        if (s.kind == Kind::Sequence && !s.started) {
            Layout(index);
        }
        const int32_t loops = s.loops == Endless ? 1 : s.loops;
        return s.delay + s.duration * static_cast<float>(loops);
    }

    // Places the children on the sequence's timeline and sets its length.
    void Layout(uint32_t index) {
        float end = 0;
        float last = 0;
        for (uint32_t c = At(index).firstChild; c != None; c = At(c).next) {
            if (At(c).loops == Endless) {
                At(c).loops = 1; // an endless child would never let its sequence go on
            }
            const float span = SpanOf(c);
            Slot& child = At(c);
            float at = end;
            if (child.placement == Placement::Join) {
                at = last;
            } else if (child.placement == Placement::Insert) {
                at = child.insertAt;
            }
            child.placedAt = at;
            child.span = span;
            last = at;
            end = std::max(end, at + span);
        }
        At(index).duration = end;
    }

    void RenderSequence(uint32_t index, Spot spot, bool callbacks) {
        Slot& s = At(index);
        const uint32_t generation = s.generation;
        const float length = s.duration;
        const bool yoyo = s.loopType == LoopType::Yoyo;
        auto positionOf = [&](int32_t loop, float fraction) {
            const bool backward = yoyo && loop % 2 == 1;
            return static_cast<double>(tween::Curve(s.ease, backward ? 1.0f - fraction : fraction)) * length;
        };
        const int32_t previousLoop = s.loop;
        s.loop = spot.loop;
        s.position = spot.fraction * length;
        if (spot.loop != previousLoop) {
            // Finish the loop that was playing, then turn round or rewind for the new one.
            const double endOfPrevious = yoyo && previousLoop % 2 == 1 ? 0.0 : length;
            RenderChildren(index, endOfPrevious, callbacks);
            if (!Alive(index, generation)) {
                return;
            }
            if (yoyo) {
                const double startOfLoop = spot.loop % 2 == 1 ? length : 0.0;
                if (startOfLoop != endOfPrevious) {
                    RenderChildren(index, startOfLoop, false);
                }
            } else {
                RenderChildren(index, 0, false);
                if (!Alive(index, generation)) {
                    return;
                }
                Rewind(index);
            }
            if (!Alive(index, generation)) {
                return;
            }
            if (yoyo && spot.loop % 2 == 0) {
                // A new forward pass from the start plays every child and callback again.
                for (uint32_t c = At(index).firstChild; c != None; c = At(c).next) {
                    At(c).done = false;
                    At(c).lastLocal = -1;
                }
            }
        }
        RenderChildren(index, positionOf(spot.loop, spot.fraction), callbacks);
    }

    // Forgets what the children did in the pass that ended, so the next pass plays them again.
    void Rewind(uint32_t index) {
        Slot& s = At(index);
        s.playhead = 0;
        for (uint32_t c = s.firstChild; c != None; c = At(c).next) {
            Slot& child = At(c);
            child.done = false;
            child.lastLocal = -1;
            child.loop = 0;
            child.position = 0;
            if (child.kind == Kind::Sequence) {
                Rewind(c);
                child.loop = 0;
            }
        }
    }

    // Brings every child to where the playhead stands, in playing order (reverse order when going back).
    void RenderChildren(uint32_t index, double playhead, bool callbacks) {
        Slot& s = At(index);
        const uint32_t generation = s.generation;
        const bool forward = playhead >= s.playhead;
        s.playhead = playhead;
        uint32_t c = forward ? s.firstChild : s.lastChild;
        while (c != None) {
            Slot& child = At(c);
            const uint32_t following = forward ? child.next : child.prev;
            if (child.state == State::Alive) {
                double local = playhead - child.placedAt;
                bool visit = true;
                if (local < 0) {
                    // Not reached yet, or being rewound through: it goes back to its start.
                    visit = child.started && child.lastLocal > 0;
                    local = 0;
                }
                local = std::min(local, static_cast<double>(child.span));
                if (visit && local != child.lastLocal) {
                    const bool childForward = local >= child.lastLocal;
                    child.lastLocal = local;
                    AdvanceChild(c, local, callbacks && childForward);
                    if (!Alive(index, generation)) {
                        return;
                    }
                }
            }
            c = following;
        }
    }

    void AdvanceChild(uint32_t index, double local, bool callbacks) {
        Slot& s = At(index);
        if (local < s.delay) {
            if (!s.started) {
                return;
            }
            local = s.delay; // inside its delay on the way back: its start value
        }
        Advance(index, local, callbacks);
    }

    void Restart(uint32_t index) {
        Slot& s = At(index);
        Unpark(s);
        if (s.parent != None) {
            return; // a child plays when its sequence does
        }
        const uint32_t generation = s.generation;
        s.paused = false;
        if (s.started) {
            if (s.kind == Kind::Sequence) {
                RenderChildren(index, 0, false);
                if (!Alive(index, generation)) {
                    return;
                }
                Rewind(index);
            } else if (s.kind != Kind::Call) {
                Apply(s, 0.0f, 0);
                if (!Alive(index, generation)) {
                    return;
                }
            }
        }
        Slot& after = At(index);
        after.time = after.started ? after.delay : 0; // a delay already waited is not waited again
        after.loop = 0;
        after.position = 0;
        after.stepped = false;
    }

    // ---- Frame ----

    // Restores the walk's place when a frame step ends, also one stepped from a callback of another.
    struct Walk {
        Impl& impl;
        bool outer;
        size_t index;
        explicit Walk(Impl& i) : impl(i), outer(!i.walking), index(i.walkIndex) { impl.walking = true; }
        ~Walk() {
            impl.walking = !outer;
            impl.walkIndex = index;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

    void Update(float deltaTime, float unscaledDeltaTime) {
        Busy busy(*this);
        if (walking) {
            UnparkAll(-1); // a frame stepped from a callback: every call on its own time, as before parking
        }
        Tick(0, deltaTime);
        Tick(1, unscaledDeltaTime);
        Walk walk(*this);
        ++iterating;
        const size_t count = running.size();
        const double gameNow = clocks[0].now;
        for (size_t i = 0; i < count; ++i) {
            if (running[i].wake > gameNow) {
                continue; // a parked call still waiting: nothing of it is read
            }
            walkIndex = i;
            // Pages never move, so the entry's slot is still this tween's while the generation matches.
            // The entry's fields are read one by one: its wake is not needed past this point.
            Slot& s = *running[i].slot;
            const uint32_t index = running[i].index;
            const uint32_t generation = running[i].generation;
            if (s.state != State::Alive || s.generation != generation || s.paused || s.parent != None) {
                continue;
            }
            if (running[i].wake != Awake) { // parked: its end is near, or it waits on real time
                // Its clock holds this frame's step already: the call's time as its own sum would be.
                const double time = ClockOf(s).now - s.time;
                if (time < s.duration) {
                    continue; // where the step below leaves a waiting call: inside its only loop
                }
                s.parked = false;
                s.time = time;
                running[i].wake = Awake;
                Advance(index, time, true);
                continue;
            }
            const float dt = s.realTime ? unscaledDeltaTime : deltaTime;
            if (!(dt > 0.0f)) {
                // A stopped clock leaves a running tween where it is; a new one still takes its first step.
                if (s.stepped) {
                    continue;
                }
            } else {
                s.time += dt;
            }
            s.stepped = true;
            if (s.started && s.duration > 0 && s.kind != Kind::Sequence) {
                // The common step, inside the current loop: no loop bookkeeping and no callbacks but
                // OnUpdate. It reads the clock exactly as Locate does, so tweens due together end in the same
                // frame.
                const double run = s.time - s.delay;
                const double loop = s.loop;
                const double duration = s.duration;
                if (run >= loop * duration && run < (loop + 1.0) * duration) {
                    if (s.kind == Kind::Call) {
                        // A delayed call acts only when a loop ends: its clock moves as Render moves it.
                        const double within = (run - loop * duration) / duration;
                        s.position = static_cast<float>(std::clamp(within, 0.0, 1.0)) * s.duration;
                        if (walk.outer && Parkable(s)) {
                            Park(s, i); // no OnUpdate to call
                            continue;
                        }
                    } else {
                        StepInLoop(s, static_cast<float>(run - loop * duration));
                    }
                    if (s.hasUpdate && s.generation == generation && s.state == State::Alive) {
                        Invoke(index, &Slot::onUpdate);
                    }
                    continue;
                }
            }
            Advance(index, s.time, true);
        }
        if (--iterating == 0) {
            DropFinished();
        }
    }

    // A value or transform tween's step `within` seconds into its current loop.
    void StepInLoop(Slot& s, float within) {
        const float f = std::min(within * s.inverseDuration, 1.0f);
        s.position = within;
        const bool backward = s.loopType == LoopType::Yoyo && (s.loop & 1) != 0;
        const int32_t increments = s.loopType == LoopType::Incremental ? s.loop : 0;
        const float t = backward ? 1.0f - f : f;
        // t lies in [0, 1] here, where the linear curve is t itself.
        const float eased = s.ease == Ease::Linear ? t : tween::Curve(s.ease, t);
        if (s.kind == Kind::Float && increments == 0) {
            s.setter.f(LerpExact(s.from[0], s.to[0], eased));
        } else if (s.kind == Kind::PunchRotation) {
            PunchRotate(s, eased); // the hit texts' punches, most of a battle's steps
        } else {
            Apply(s, eased, increments);
        }
    }

    void Kill(uint32_t index, bool complete) {
        Busy busy(*this);
        if (complete) {
            Finish(index);
        } else {
            End(index);
        }
    }

    // ---- Sequence building ----

    void AddToSequence(uint32_t sequence, uint32_t sequenceGeneration, TweenHandle child, Placement placement,
                       float at) {
        Slot* seq = Find(sequence, sequenceGeneration);
        if (seq == nullptr) {
            return;
        }
        if (seq->kind != Kind::Sequence) {
            Log::Current().Error("Tweens: only a sequence takes Append, Join and Insert");
            return;
        }
        if (seq->started || seq->stepped) {
            Log::Current().Error("Tweens: a sequence that has started takes no more tweens");
            return;
        }
        if (child._owner != owner) {
            Log::Current().Error("Tweens: the tween added to a sequence belongs to another scene");
            return;
        }
        Slot* c = Find(child._index, child._generation);
        if (c == nullptr) {
            Log::Current().Error("Tweens: the tween added to a sequence has already ended");
            return;
        }
        if (c->parent != None || c->started || c->stepped) {
            Log::Current().Error("Tweens: the tween added to a sequence is already playing");
            return;
        }
        for (uint32_t up = sequence; up != None; up = At(up).parent) {
            if (up == child._index) {
                Log::Current().Error("Tweens: a sequence cannot contain itself");
                return;
            }
        }
        if (c->loops == Endless) {
            Log::Current().Error("Tweens: an endless tween plays once inside a sequence");
            c->loops = 1;
        }
        Link(sequence, child._index, placement, at);
    }

    void Link(uint32_t sequence, uint32_t childIndex, Placement placement, float at) {
        Slot& seq = At(sequence);
        Slot& c = At(childIndex);
        c.parent = sequence;
        c.parentGeneration = seq.generation;
        ++dropped;
        c.placement = placement;
        c.insertAt = std::max(0.0f, at);
        c.prev = seq.lastChild;
        c.next = None;
        if (seq.lastChild == None) {
            seq.firstChild = childIndex;
        } else {
            At(seq.lastChild).next = childIndex;
        }
        seq.lastChild = childIndex;
        Layout(sequence);
    }

    void AddCall(uint32_t sequence, uint32_t generation, float duration, TweenCallback callback) {
        Slot* seq = Find(sequence, generation);
        if (seq == nullptr) {
            return;
        }
        if (seq->kind != Kind::Sequence) {
            Log::Current().Error("Tweens: only a sequence takes intervals and callbacks");
            return;
        }
        if (seq->started || seq->stepped) {
            Log::Current().Error("Tweens: a sequence that has started takes no more tweens");
            return;
        }
        const uint32_t index = Acquire(Kind::Call, duration);
        At(index).SetCall(std::move(callback));
        Link(sequence, index, Placement::Append, 0);
    }
};

// ---- Tweens ----

Tweens::Tweens() : _impl(std::make_unique<Impl>(*this)) {}

Tweens::~Tweens() {
    KillAll(false);
}

TweenHandle Tweens::DelayedCall(float delaySeconds, TweenCallback callback, bool realTime) {
    const uint32_t index = _impl->Acquire(Kind::Call, delaySeconds);
    Slot& s = _impl->At(index);
    s.SetCall(std::move(callback));
    s.realTime = realTime;
    return _impl->Handle(index);
}

namespace {
template <typename T>
void SetValueTween(Slot& s, std::array<float, 4> from, std::array<float, 4> to, T setter) {
    s.from = from;
    s.input = to;
    s.to = to;
    s.SetSetter(std::move(setter));
}
} // namespace

TweenHandle Tweens::Float(float from, float to, float duration, TweenSetter<float> setter) {
    const uint32_t index = _impl->Acquire(Kind::Float, duration);
    SetValueTween(_impl->At(index), {from, 0, 0, 0}, {to, 0, 0, 0}, std::move(setter));
    return _impl->Handle(index);
}

TweenHandle Tweens::Int(int32_t from, int32_t to, float duration, TweenSetter<int32_t> setter) {
    const uint32_t index = _impl->Acquire(Kind::Int, duration);
    Slot& s = _impl->At(index);
    s.intFrom = from;
    s.intInput = to;
    s.intTo = to;
    s.SetSetter(std::move(setter));
    return _impl->Handle(index);
}

TweenHandle Tweens::Vector(Vector3 from, Vector3 to, float duration, TweenSetter<Vector3> setter) {
    const uint32_t index = _impl->Acquire(Kind::Vector, duration);
    SetValueTween(_impl->At(index), Pack(from), Pack(to), std::move(setter));
    return _impl->Handle(index);
}

TweenHandle Tweens::ColorTo(Color from, Color to, float duration, TweenSetter<Color> setter) {
    const uint32_t index = _impl->Acquire(Kind::Color, duration);
    SetValueTween(_impl->At(index), Pack(from), Pack(to), std::move(setter));
    return _impl->Handle(index);
}

TweenHandle Tweens::Move(Transform& transform, Vector3 worldTo, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::Move, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(worldTo);
    return _impl->Handle(index);
}

TweenHandle Tweens::MoveLocal(Transform& transform, Vector3 localTo, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::MoveLocal, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(localTo);
    return _impl->Handle(index);
}

TweenHandle Tweens::Rotate(Transform& transform, Vector3 worldEulerTo, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::Rotate, transform, duration);
    Slot& s = _impl->At(index);
    // Absolute turns take the shortest way to the target; relative ones keep the angles (see Apply).
    s.to = Pack(Quaternion::Euler(worldEulerTo));
    s.input = Pack(worldEulerTo);
    return _impl->Handle(index);
}

TweenHandle Tweens::RotateLocal(Transform& transform, Vector3 localEulerTo, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::RotateLocal, transform, duration);
    Slot& s = _impl->At(index);
    s.to = Pack(Quaternion::Euler(localEulerTo));
    s.input = Pack(localEulerTo);
    return _impl->Handle(index);
}

TweenHandle Tweens::RotateQuaternion(Transform& transform, Quaternion worldTo, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::Rotate, transform, duration);
    Slot& s = _impl->At(index);
    s.to = Pack(worldTo.Normalized());
    s.input = Pack(worldTo.EulerAngles());
    return _impl->Handle(index);
}

TweenHandle Tweens::LookAt(Transform& transform, Vector3 worldTarget, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::LookAt, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(worldTarget);
    return _impl->Handle(index);
}

TweenHandle Tweens::Scale(Transform& transform, Vector3 localTo, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::Scale, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(localTo);
    return _impl->Handle(index);
}

TweenHandle Tweens::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                               float randomness) {
    const uint32_t index = _impl->AcquireFor(Kind::ShakeScale, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(strength);
    s.vibrato = vibrato;
    s.shape = randomness;
    return _impl->Handle(index);
}

TweenHandle Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                  float randomness) {
    const uint32_t index = _impl->AcquireFor(Kind::ShakePosition, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(strength);
    s.vibrato = vibrato;
    s.shape = randomness;
    return _impl->Handle(index);
}

TweenHandle Tweens::PunchRotation(Transform& transform, Vector3 punchEuler, float duration, int vibrato,
                                  float elasticity) {
    const uint32_t index = _impl->AcquireFor(Kind::PunchRotation, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(punchEuler);
    s.vibrato = vibrato;
    s.shape = elasticity;
    return _impl->Handle(index);
}

TweenHandle Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    const uint32_t index = _impl->AcquireFor(Kind::PunchScale, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(punch);
    s.vibrato = vibrato;
    s.shape = elasticity;
    return _impl->Handle(index);
}

TweenHandle Tweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    const uint32_t index = _impl->AcquireFor(Kind::PunchPosition, transform, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(punch);
    s.vibrato = vibrato;
    s.shape = elasticity;
    return _impl->Handle(index);
}

TweenHandle Tweens::Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                         PathType type) {
    if (waypoints.size() > MaxWaypoints) {
        Log::Current().Errorf("Tweens: a path takes at most {} waypoints; {} given, the rest are dropped",
                              MaxWaypoints, waypoints.size());
        waypoints = waypoints.first(MaxWaypoints);
    }
    const uint32_t path = _impl->AcquirePath();
    tween::PathData& p = _impl->paths[path];
    p.count = static_cast<uint32_t>(waypoints.size()) + 1;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        p.points[i + 1] = waypoints[i];
    }
    const uint32_t index = _impl->AcquireFor(Kind::Path, transform, duration);
    Slot& s = _impl->At(index);
    s.path = path;
    s.pathType = type;
    return _impl->Handle(index);
}

TweenHandle Tweens::Fade(Text& text, float toAlpha, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::FadeText, text, duration);
    Slot& s = _impl->At(index);
    s.input = {toAlpha, 0, 0, 0};
    return _impl->Handle(index);
}

TweenHandle Tweens::Fade(Image& image, float toAlpha, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::FadeImage, image, duration);
    Slot& s = _impl->At(index);
    s.input = {toAlpha, 0, 0, 0};
    return _impl->Handle(index);
}

TweenHandle Tweens::Fade(CanvasGroup& group, float toAlpha, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::FadeGroup, group, duration);
    Slot& s = _impl->At(index);
    s.input = {toAlpha, 0, 0, 0};
    return _impl->Handle(index);
}

TweenHandle Tweens::TextColor(Text& text, Color to, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::TextColor, text, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(to);
    return _impl->Handle(index);
}

TweenHandle Tweens::ImageColor(Image& image, Color to, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::ImageColor, image, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(to);
    return _impl->Handle(index);
}

TweenHandle Tweens::Fill(Image& image, float toFill, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::Fill, image, duration);
    Slot& s = _impl->At(index);
    s.input = {toFill, 0, 0, 0};
    return _impl->Handle(index);
}

TweenHandle Tweens::AnchorMove(RectTransform& rect, Vector2 to, float duration) {
    const uint32_t index = _impl->AcquireFor(Kind::Anchor, rect, duration);
    Slot& s = _impl->At(index);
    s.input = Pack(to);
    return _impl->Handle(index);
}

TweenHandle Tweens::Sequence() {
    return _impl->Handle(_impl->Acquire(Kind::Sequence, 0));
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    _impl->Update(deltaTime, unscaledDeltaTime);
}

void Tweens::KillAll(bool complete) {
    Impl::Busy busy(*_impl);
    ++_impl->iterating;
    // Tweens started by completion callbacks are not part of "all" and keep running.
    const size_t count = _impl->running.size();
    for (size_t i = 0; i < count; ++i) {
        const Impl::Entry e = _impl->running[i];
        const Slot* s = _impl->Find(e.index, e.generation);
        if (s != nullptr && s->parent == None) {
            _impl->Kill(e.index, complete);
        }
    }
    --_impl->iterating;
}

void Tweens::KillLinked(const GameObject& object) {
    Impl::Busy busy(*_impl);
    for (uint32_t i = 0; i < _impl->slotCount && _impl->linked > 0; ++i) {
        const Slot& s = _impl->At(i);
        if (s.state == State::Alive && s.link == &object) {
            _impl->End(i);
        }
    }
}

int Tweens::ActiveCount() const {
    return _impl->live;
}

void Tweens::Reserve(size_t tweens) {
    while (_impl->slotCount < tweens) {
        _impl->Grow();
    }
}

// ---- TweenHandle ----

bool TweenHandle::IsActive() const {
    return _owner != nullptr && _owner->_impl->Alive(_index, _generation);
}

bool TweenHandle::IsPlaying() const {
    if (_owner == nullptr) {
        return false;
    }
    const Slot* s = _owner->_impl->Find(_index, _generation);
    return s != nullptr && !s->paused;
}

float TweenHandle::Elapsed() const {
    if (_owner == nullptr) {
        return 0;
    }
    const Slot* s = _owner->_impl->Find(_index, _generation);
    return s == nullptr ? 0 : _owner->_impl->ElapsedOf(*s);
}

float TweenHandle::Duration() const {
    if (_owner == nullptr) {
        return 0;
    }
    const Slot* s = _owner->_impl->Find(_index, _generation);
    return s == nullptr ? 0 : s->duration;
}

void TweenHandle::Kill(bool complete) {
    if (IsActive()) {
        _owner->_impl->Kill(_index, complete);
    }
}

void TweenHandle::Pause() {
    if (_owner != nullptr) {
        if (Slot* s = _owner->_impl->Find(_index, _generation)) {
            _owner->_impl->Unpark(*s);
            s->paused = true;
        }
    }
}

void TweenHandle::Play() {
    if (_owner != nullptr) {
        if (Slot* s = _owner->_impl->Find(_index, _generation)) {
            s->paused = false;
        }
    }
}

void TweenHandle::Restart() {
    if (IsActive()) {
        Tweens::Impl::Busy busy(*_owner->_impl);
        _owner->_impl->Restart(_index);
    }
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        s->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        if (!s->started) {
            s->delay = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        _owner->_impl->Unpark(*s);
        s->loops = loops < 0 ? Endless : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        _owner->_impl->Unpark(*s); // on the clock it waited on so far
        s->realTime = realTime;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        if (!s->started) {
            s->relative = relative;
        };
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback callback) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        _owner->_impl->Unpark(*s);
        ++s->callbackEpoch;
        s->onUpdate = std::move(callback);
        s->hasUpdate = static_cast<bool>(s->onUpdate);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        ++s->callbackEpoch;
        s->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(GameObject& object) {
    if (Slot* s = Tweens::Impl::Live(*this)) {
        if (s->link == nullptr) {
            ++_owner->_impl->linked;
        }
        s->link = &object;
    }
    return *this;
}

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    if (_owner != nullptr) {
        _owner->_impl->AddToSequence(_index, _generation, tween, Placement::Append, 0);
    }
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
    if (_owner != nullptr) {
        _owner->_impl->AddToSequence(_index, _generation, tween, Placement::Join, 0);
    }
    return *this;
}

TweenHandle& TweenHandle::Insert(float atSeconds, TweenHandle tween) {
    if (_owner != nullptr) {
        _owner->_impl->AddToSequence(_index, _generation, tween, Placement::Insert, atSeconds);
    }
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (_owner != nullptr) {
        _owner->_impl->AddCall(_index, _generation, seconds, nullptr);
    }
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(TweenCallback callback) {
    if (_owner != nullptr) {
        _owner->_impl->AddCall(_index, _generation, 0, std::move(callback));
    }
    return *this;
}

// ---- Owned handles ----

OwnedTween::OwnedTween(TweenOwner& owner, OnOwnerReset end) : _owner(&owner), _next(owner._first), _end(end) {
    owner._first = this;
}

OwnedTween::~OwnedTween() {
    Reset();
    if (_owner == nullptr) {
        return;
    }
    for (OwnedTween** link = &_owner->_first; *link != nullptr; link = &(*link)->_next) {
        if (*link == this) {
            *link = _next;
            break;
        }
    }
}

OwnedTween::OwnedTween(OwnedTween&& other) noexcept : _tween(other.Release()) {}

OwnedTween& OwnedTween::operator=(OwnedTween&& other) noexcept {
    if (this != &other) {
        *this = other.Release();
    }
    return *this;
}

OwnedTween& OwnedTween::operator=(TweenHandle tween) {
    // The held tween is put aside first: killing it may run code that starts another into this holder.
    const TweenHandle old = _tween;
    _tween = tween;
    if (!(old == tween)) {
        TweenHandle(old).Kill();
    }
    return *this;
}

void OwnedTween::Reset() {
    Release().Kill();
}

void OwnedTween::Complete() {
    Release().Kill(true);
}

TweenHandle OwnedTween::Release() {
    const TweenHandle held = _tween;
    _tween = TweenHandle();
    return held;
}

TweenOwner::~TweenOwner() {
    // Members declared after the owner are gone already; any left only lose their membership.
    for (OwnedTween* m = _first; m != nullptr;) {
        OwnedTween* next = m->_next;
        m->_owner = nullptr;
        m->_next = nullptr;
        m = next;
    }
}

void TweenOwner::Reset() {
    for (OwnedTween* m = _first; m != nullptr; m = m->_next) {
        if (m->_end == OwnedTween::OnOwnerReset::Complete) {
            m->Complete();
        } else {
            m->Reset();
        }
    }
}

} // namespace Engine
