# Network: an HTTPS client that runs its transfers on a worker thread, and RSA public-key
# encryption for the values a service wants sealed.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublicKeyCipher.cpp
)
target_link_libraries(engine PUBLIC CURL::libcurl OpenSSL::Crypto)
