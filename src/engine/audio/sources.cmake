# Audio: clips, sources, the listener, our mixer, the SDL and null backends, the synthesiser and
# the vibrator (a game controller's rumble on the desktop).
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSynth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NullAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SynthClipRecipe.cpp
)
if(EMSCRIPTEN)
  # In the page: OpenAL over Web Audio, and the browser's vibration call.
  target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OpenAlAudioBackend.cpp ${CMAKE_CURRENT_LIST_DIR}/WebVibrator.cpp)
  target_link_libraries(engine PUBLIC openal)
else()
  find_package(SDL2 REQUIRED)
  target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SdlAudioBackend.cpp ${CMAKE_CURRENT_LIST_DIR}/Vibrator.cpp)
  target_link_libraries(engine PUBLIC SDL2::SDL2)
endif()
