curbside_test(test_publisher_adviews publisher
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AdViewsTest.cpp
  LIBS subsystems)
target_compile_definitions(test_publisher_adviews PRIVATE CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
curbside_test(test_publisher_adviews_screen publisher
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AdViewsScreenTest.cpp
  LIBS subsystems engine_platform)
target_include_directories(test_publisher_adviews_screen PRIVATE ${CMAKE_SOURCE_DIR}/tests/render)
target_compile_definitions(test_publisher_adviews_screen PRIVATE CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
