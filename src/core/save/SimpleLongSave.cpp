#include "core/save/SimpleLongSave.h"

namespace curbside {

// The value lives in the serialised field itself: nothing to copy in.
void SimpleLongSave::Flush() {}

}  // namespace curbside
