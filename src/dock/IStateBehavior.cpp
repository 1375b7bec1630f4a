/*
 * Defines the virtual destructor that lets states be deleted through the interface.
 */
#include "dock/IStateBehavior.h"

namespace curbside {

IStateBehavior::~IStateBehavior() = default;

}  // namespace curbside
