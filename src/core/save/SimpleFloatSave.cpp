#include "core/save/SimpleFloatSave.h"

namespace curbside {

// The value lives in the serialised field itself: nothing to copy in.
void SimpleFloatSave::Flush() {}

}  // namespace curbside
