# The UI page and overlay system: the page registry, the transition overlay, the safe area, the
# settings pop-out, and UI trees read from content/ui.
set(_ui ${CMAKE_CURRENT_LIST_DIR})
# The page layouts the game keeps a copy of, to stand in for a file that cannot be used.
set(_ui_built_in main_menu game complete gameover add_lives level_quit settings coins_panel lives_indicator store
    store_overlay skins skins_item skins_tab)
set(CURBSIDE_BUILT_IN_LAYOUTS "")
foreach(_layout ${_ui_built_in})
  set(_layout_file ${CMAKE_SOURCE_DIR}/content/ui/${_layout}.json)
  file(READ ${_layout_file} _layout_text)
  string(APPEND CURBSIDE_BUILT_IN_LAYOUTS "    {\"${_layout}.json\", R\"CURBSIDE_LAYOUT(${_layout_text})CURBSIDE_LAYOUT\"},\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_layout_file})
endforeach()
configure_file(${_ui}/UiBuiltInLayouts.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/ui/UiBuiltInLayouts.cpp @ONLY)
curbside_core_service(ui
  ${_ui}/DummyOverlayPanel.cpp
  ${_ui}/FadeOverlayPanel.cpp
  ${_ui}/NotchSaveArea.cpp
  ${_ui}/Overlay.cpp
  ${_ui}/SettingsAnimation.cpp
  ${_ui}/SettingsButtonBase.cpp
  ${_ui}/SettingsColourMarksToggleButton.cpp
  ${_ui}/SettingsFadeAnimation.cpp
  ${_ui}/SettingsLinkButton.cpp
  ${_ui}/SettingsNoAdsButton.cpp
  ${_ui}/SettingsPanel.cpp
  ${_ui}/SettingsPositionAnimation.cpp
  ${_ui}/SettingsRestoreButton.cpp
  ${_ui}/SettingsScaleAnimation.cpp
  ${_ui}/SettingsSoundToggleButton.cpp
  ${_ui}/SettingsToggleButton.cpp
  ${_ui}/SettingsVibrationToggleButton.cpp
  ${_ui}/SwapOverlayPanel.cpp
  ${_ui}/UIController.cpp
  ${_ui}/UIPage.cpp
  ${_ui}/UIRoot.cpp
  ${_ui}/UiLayout.cpp
  ${_ui}/UiLayoutCheck.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/ui/UiBuiltInLayouts.cpp
  ${_ui}/UiLayoutComponents.cpp
  ${_ui}/UiLayoutReader.cpp
)
target_link_libraries(core_ui PUBLIC core_tween core_audio core_save)
