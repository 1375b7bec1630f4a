target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ElementPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementTypeMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFieldReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelDatabaseLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFileReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelGridLegend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelIssue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelValidator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapUtils.cpp
)
