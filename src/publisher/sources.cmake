# The publisher layer: the player variables and the ad manager each list their own sources.
include(${CMAKE_CURRENT_LIST_DIR}/vars.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/ads.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/services.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/boot.cmake OPTIONAL)
