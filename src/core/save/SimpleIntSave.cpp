#include "core/save/SimpleIntSave.h"

namespace curbside {

// The value lives in the serialised field itself: nothing to copy in.
void SimpleIntSave::Flush() {}

}  // namespace curbside
