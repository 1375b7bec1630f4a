target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LevelTutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUHintBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUShuffleBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUUIBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUUIController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUUIPurchasePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PUUndoBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialCanvasController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialController.cpp
)
