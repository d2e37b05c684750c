/*
 * Replaces the global operator new and delete for the whole executable, so that heap requests can
 * be counted per thread. The new forms go through Allocate, which adds to a running total while a
 * counter is alive on that thread, and the delete forms return the block to free. An
 * AllocationCounter only remembers where the total stood when it was built.
 */
#include "testing/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int64_t t_allocations = 0;
thread_local int t_counting = 0;

void* Allocate(std::size_t size) {
    // Counted before malloc runs, so a request that then fails is included.
    if (t_counting > 0) {
        ++t_allocations;
    }
    // malloc(0) may return null, which would be taken for a failure below.
    if (size == 0) {
        size = 1;
    }
    void* p = std::malloc(size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms too (std::stable_sort's buffer uses them): every block must come from and go back to
// the same allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Testing {

// The total is not reset, so counters can nest: an outer one started at 0 and an inner one at 3
// read 5 and 2 once the total is 5.
AllocationCounter::AllocationCounter() : _start(t_allocations) {
    ++t_counting;
}

AllocationCounter::~AllocationCounter() {
    --t_counting;
}

int64_t AllocationCounter::Count() const {
    return t_allocations - _start;
}

} // namespace Testing
