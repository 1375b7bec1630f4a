#pragma once
// The callback shapes every completion notification of the game uses. Small lambdas (a pointer
// or two of captures) fit std::function's inline storage, so keeping one costs no allocation.

#include <functional>

namespace curbside {

using SimpleCallback = std::function<void()>;
using SimpleBoolCallback = std::function<void(bool)>;
using SimpleIntCallback = std::function<void(int)>;
using SimpleFloatCallback = std::function<void(float)>;

}  // namespace curbside
