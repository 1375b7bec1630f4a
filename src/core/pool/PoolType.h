#pragma once

namespace curbside {

// A single-type pool clones one template; a multi-type pool clones several, picked by weight.
enum class PoolType { Single = 0, Multi = 1 };

}  // namespace curbside
