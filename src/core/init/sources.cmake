# The framework's start-up: the initialiser, its modules and the loading screen.
set(_init ${CMAKE_CURRENT_LIST_DIR})
curbside_core_service(init
  ${_init}/AudioControllerInitModule.cpp
  ${_init}/FloatingMessage.cpp
  ${_init}/FloatingMessageInitModule.cpp
  ${_init}/GameLoading.cpp
  ${_init}/GameLoadingInitModule.cpp
  ${_init}/IAPManagerInitModule.cpp
  ${_init}/Initialiser.cpp
  ${_init}/LoadingGraphics.cpp
  ${_init}/LoadingTask.cpp
  ${_init}/PrefsInitModule.cpp
  ${_init}/ProjectInitSettings.cpp
  ${_init}/ScreenSettings.cpp
  ${_init}/TweenInitModule.cpp
)
target_link_libraries(core_init PUBLIC core_tween core_audio core_save core_ui)
