target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LevelTutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialCanvasController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialController.cpp
)
