/*
 * Defines the virtual destructor that lets machines be deleted through the interface.
 */
#include "dock/IStateMachine.h"

namespace curbside {

IStateMachine::~IStateMachine() = default;

}  // namespace curbside
