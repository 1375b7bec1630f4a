target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BusData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IStateBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IStateMachine.cpp
)
