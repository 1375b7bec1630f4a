# The desktop platform back-end: the SDL window with its GL context (events, focus and full
# screen join it later). Everything that touches SDL's video lives here.
find_package(SDL2 REQUIRED)
add_library(engine_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlEventPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGlWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlLinks.cpp
)
target_link_libraries(engine_platform PUBLIC engine_render SDL2::SDL2 PRIVATE curbside_warnings)
