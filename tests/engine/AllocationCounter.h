#pragma once
// Counts the heap allocations of the test binary (global operator new is replaced), so that a
// test can prove a call allocates nothing.

#include <cstddef>

namespace enginetest {

std::size_t AllocationCount();

// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    std::size_t Count() const { return AllocationCount() - start; }

private:
    std::size_t start;
};

}  // namespace enginetest
