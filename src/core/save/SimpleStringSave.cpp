#include "core/save/SimpleStringSave.h"

namespace curbside {

// The value lives in the serialised field itself: nothing to copy in.
void SimpleStringSave::Flush() {}

}  // namespace curbside
