# The renderer: OpenGL through libepoxy, stb for text and pictures. A library of its own, so
# that game logic and its tests stay free of GL.
if(NOT EMSCRIPTEN)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
add_library(engine_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AntialiasTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MipChain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShaderProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiBatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiRenderer.cpp
)
if(EMSCRIPTEN)
  # WebGL 2 through the system's OpenGL ES 3.0 header.
  target_compile_definitions(engine_render PUBLIC CURBSIDE_GLES=1)
  target_link_libraries(engine_render PUBLIC engine PRIVATE PkgConfig::STB curbside_warnings)
else()
  target_link_libraries(engine_render PUBLIC engine PkgConfig::EPOXY PRIVATE PkgConfig::STB curbside_warnings)
endif()
