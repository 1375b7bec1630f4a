# The publisher's network services, against a real HTTPS server on the loopback address.
find_package(OpenSSL REQUIRED)
pkg_check_modules(CPP_HTTPLIB IMPORTED_TARGET cpp-httplib)
if(CPP_HTTPLIB_FOUND)
  curbside_test(test_publisher_services publisher
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/QuidoraPingTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PublisherServicesTest.cpp
    LIBS subsystems PkgConfig::CPP_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
  target_compile_definitions(test_publisher_services PRIVATE CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  curbside_test(test_publisher_network publisher SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShippedGameNetworkTest.cpp)
  target_compile_definitions(test_publisher_network PRIVATE CURBSIDE_EXE="$<TARGET_FILE:curbside>"
                             CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  add_dependencies(test_publisher_network curbside)
else()
  message(WARNING "cpp-httplib not found (scripts/setup-deps installs libcpp-httplib-dev): "
                  "the reward-app service tests are not built")
endif()
# The popups as the renderer draws them.
curbside_test(test_publisher_services_screen publisher
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuidoraPopupScreenTest.cpp
  LIBS subsystems engine_platform)
target_include_directories(test_publisher_services_screen PRIVATE ${CMAKE_SOURCE_DIR}/tests/render)
target_compile_definitions(test_publisher_services_screen PRIVATE CURBSIDE_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
