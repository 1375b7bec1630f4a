#pragma once
// Counts calls of the global operator new in a benchmark binary.

namespace benchalloc {

long long Count();

}  // namespace benchalloc
