target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoardCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
)
