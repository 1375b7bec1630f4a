#pragma once
// Counts the heap allocations of a test or benchmark binary that links AllocationCounter.cpp (it
// replaces the global operator new), so that a test or a benchmark can show what a call
// allocates.

#include <cstddef>

namespace allocation {

std::size_t Count();

// Allocations made while it lives.
class Scope {
public:
    Scope() : start(allocation::Count()) {}
    std::size_t Count() const { return allocation::Count() - start; }

private:
    std::size_t start;
};

}  // namespace allocation
