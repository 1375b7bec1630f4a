target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoardCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagePresser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StagePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIComplete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGameOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILevelNumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMainMenuButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UINoAdsPopUp.cpp
)
