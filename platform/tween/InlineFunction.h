/*
 * Holds one copyable callable behind two pointers: one calls it, the other leads to a table that
 * copies, moves and destroys it. The constructor picks the inline or heap version of both by the
 * callable's type; everything after that goes through the pointers without knowing the type. The
 * two pointers are set and cleared together, and the storage holds a callable, or a pointer to
 * one, only while they are set. Copying duplicates the callable, while moving leaves the source
 * empty.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature, std::size_t Capacity = 48> class InlineFunction;

// A copyable callable like std::function that keeps callables of up to Capacity bytes inside itself
// (a lambda holding `this`, a pointer and a few values), so that a pooled tween's callbacks never
// reach the heap. Larger callables still work; they are stored on the heap.
template <typename R, typename... Args, std::size_t Capacity> class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // InlineFunction itself is excluded so that copying a non-const one picks the copy constructor
    // instead of wrapping it in another layer.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        // A null pointer or empty std::function leaves this object empty too, so the bool test
        // reports it before a call is tried.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) {
                return;
            }
        }
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _invoke = &InvokeInline<D>;
            _ops = &InlineOps<D>;
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
            _invoke = &InvokeHeap<D>;
            _ops = &HeapOps<D>;
        }
    }

    InlineFunction(const InlineFunction& other) {
        if (other._ops != nullptr) {
            other._ops->copy(_storage, other._storage);
            _invoke = other._invoke;
            _ops = other._ops;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other._ops != nullptr) {
            other._ops->move(_storage, other._storage);
            _invoke = other._invoke;
            _ops = other._ops;
            other.Forget();
        }
    }
    InlineFunction& operator=(const InlineFunction& other) {
        // The copy is made before the old callable goes: if copying throws, the target keeps what
        // it had.
        if (this != &other) {
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            // The old callable must end first, as the new one is built in the same bytes.
            Reset();
            if (other._ops != nullptr) {
                other._ops->move(_storage, other._storage);
                _invoke = other._invoke;
                _ops = other._ops;
                other.Forget();
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return _invoke != nullptr; }
    R operator()(Args... args) const {
        if (_invoke == nullptr) {
            throw std::bad_function_call();
        }
        // The const_cast lets a const wrapper call a callable that changes its own state, such as
        // a mutable lambda.
        return _invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (_ops != nullptr) {
            _ops->destroy(_storage);
            _ops = nullptr;
            _invoke = nullptr;
        }
    }

    // True when a callable of type F is kept inside the object (no heap allocation).
    template <typename F> static constexpr bool FitsInline() {
        // Moves are noexcept, so a type whose move may throw goes to the heap, where a move only
        // passes the pointer on. With the default Capacity a 48-byte lambda can stay inside and a
        // 56-byte one cannot.
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    // After a move the source holds nothing: the move operation already ended its callable's life.
    void Forget() noexcept {
        _ops = nullptr;
        _invoke = nullptr;
    }

    // One static table per callable type and storage kind. Copy and move expect no live callable
    // in `to`, and move leaves nothing to destroy in `from`.
    struct Ops {
        void (*copy)(unsigned char* to, const unsigned char* from);
        void (*move)(unsigned char* to, unsigned char* from) noexcept;
        void (*destroy)(unsigned char* self) noexcept;
    };

    template <typename F> static R InvokeInline(unsigned char* self, Args&&... args) {
        return std::invoke(*std::launder(reinterpret_cast<F*>(self)), std::forward<Args>(args)...);
    }
    template <typename F> static R InvokeHeap(unsigned char* self, Args&&... args) {
        return std::invoke(**reinterpret_cast<F**>(self), std::forward<Args>(args)...);
    }

    template <typename F>
    static constexpr Ops InlineOps{
        [](unsigned char* to, const unsigned char* from) {
            ::new (static_cast<void*>(to)) F(*std::launder(reinterpret_cast<const F*>(from)));
        },
        [](unsigned char* to, unsigned char* from) noexcept {
            F* source = std::launder(reinterpret_cast<F*>(from));
            ::new (static_cast<void*>(to)) F(std::move(*source));
            source->~F();
        },
        [](unsigned char* self) noexcept { std::launder(reinterpret_cast<F*>(self))->~F(); }};

    template <typename F>
    static constexpr Ops HeapOps{[](unsigned char* to, const unsigned char* from) {
                                     *reinterpret_cast<F**>(to) = new F(**reinterpret_cast<F* const*>(from));
                                 },
                                 [](unsigned char* to, unsigned char* from) noexcept {
                                     *reinterpret_cast<F**>(to) = *reinterpret_cast<F**>(from);
                                     *reinterpret_cast<F**>(from) = nullptr;
                                 },
                                 [](unsigned char* self) noexcept { delete *reinterpret_cast<F**>(self); }};

    // The call pointer comes first: a test for emptiness and the call touch the same cache line.
    R (*_invoke)(unsigned char*, Args&&...) = nullptr;
    const Ops* _ops = nullptr;
    // Left uninitialised while empty. For a heap callable it holds just the pointer, so Capacity
    // must not be smaller than one.
    alignas(std::max_align_t) unsigned char _storage[Capacity];
};

} // namespace Engine
