# The platform back-ends: the desktop's SDL window with its GL context, events, links and
# display (everything that touches SDL's video lives here), or in the browser build the page's
# canvas with WebGL 2, its events, links, display and lasting storage.
if(EMSCRIPTEN)
  add_library(engine_platform STATIC
    ${CMAKE_CURRENT_LIST_DIR}/WebApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebDisplay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebEventPump.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebLinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebOffscreenCapture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebStorage.cpp
  )
  target_link_libraries(engine_platform PUBLIC engine_render PRIVATE curbside_warnings)
  return()
endif()
find_package(SDL2 REQUIRED)
add_library(engine_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlEventPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGlWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlLinks.cpp
)
target_link_libraries(engine_platform PUBLIC engine_render SDL2::SDL2 PRIVATE curbside_warnings)
