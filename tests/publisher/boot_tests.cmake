curbside_test(test_publisher_boot publisher
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BootTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConsentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenusTest.cpp
  LIBS subsystems)
target_compile_definitions(test_publisher_boot PRIVATE CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
