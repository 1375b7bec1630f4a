#pragma once
// Counts every heap allocation of the benchmark binary (global operator new is replaced).

#include <cstddef>

namespace tweenbench {

std::size_t AllocationCount();

}  // namespace tweenbench
