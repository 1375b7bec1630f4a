curbside_test(test_publisher_vars publisher
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ManagerSaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ManagerStatsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerVarTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveStringEscapeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoredTextGuardTest.cpp
  LIBS subsystems)
