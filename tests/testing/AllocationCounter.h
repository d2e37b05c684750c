#pragma once

#include <cstdint>

namespace Testing {

// Counts heap allocations made on this thread while a counter is alive (the test executable replaces
// the global operator new). Used to prove that a warmed steady state allocates nothing.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    int64_t Count() const;

private:
    int64_t _start;
};

} // namespace Testing
