curbside_core_service(audio
  ${CMAKE_CURRENT_LIST_DIR}/AudioCase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioCaseCustom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vibration.cpp
)
target_link_libraries(core_audio PUBLIC core_tween core_save)
