curbside_test(test_publisher_ads publisher
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AdCapsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdsContentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoffeeBreakTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalAdNetworkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ManagerAdsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoAdsTest.cpp
  LIBS subsystems)
target_compile_definitions(test_publisher_ads PRIVATE CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
