# Network: an HTTPS client that never holds a frame, and RSA public-key encryption for the values
# a service wants sealed. On the desktop libcurl (on a worker thread) and OpenSSL; in the page
# the browser's Fetch API, and no sealing (there is no OpenSSL in a page).
if(EMSCRIPTEN)
  target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WebHttpClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebPublicKeyCipher.cpp
  )
  return()
endif()
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublicKeyCipher.cpp
)
target_link_libraries(engine PUBLIC CURL::libcurl OpenSSL::Crypto)
