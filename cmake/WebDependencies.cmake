# The browser build's libraries. Emscripten compiles against its own system headers, so the
# desktop's packages are not found by find_package there; the header-only ones (nlohmann-json,
# GLM, stb, CLI11, and fmt, compiled once in web/FmtImplementation.cpp) are used from the system's include folder
# through a folder of links that holds only them, never the system's C library headers.
set(CURBSIDE_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${CURBSIDE_WEB_HEADERS})
foreach(dir fmt nlohmann glm stb CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup-deps")
  endif()
  if(NOT EXISTS ${CURBSIDE_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${CURBSIDE_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

function(curbside_web_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${CURBSIDE_WEB_HEADERS} ${ARGN})
endfunction()
curbside_web_header_target(fmt::fmt)
curbside_web_header_target(nlohmann_json::nlohmann_json)
curbside_web_header_target(glm::glm)
curbside_web_header_target(CLI11::CLI11)
# stb's headers are included by their own names (<stb_truetype.h>).
curbside_web_header_target(PkgConfig::STB ${CURBSIDE_WEB_HEADERS}/stb)
curbside_web_header_target(PkgConfig::STB_UI ${CURBSIDE_WEB_HEADERS}/stb)
# One thread in the page: no worker threads, so no cross-origin isolation is needed to serve it.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Emscripten's libc++ keeps coroutines under std::experimental (engine/Routine.h), and its clang
# says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
