target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BusBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusCollectingState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusExitingState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusSpawningState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusStateMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusWaitingState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurvatureManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnvironmentBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BusData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IStateBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IStateMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DockBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotCase.cpp
)
