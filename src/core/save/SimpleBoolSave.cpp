#include "core/save/SimpleBoolSave.h"

namespace curbside {

// The value lives in the serialised field itself: nothing to copy in.
void SimpleBoolSave::Flush() {}

}  // namespace curbside
