# The player variable store: the publisher's own variables under one preference.
target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ManagerSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerStats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerVar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerVarText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scriptable_PlayerData.cpp
)
