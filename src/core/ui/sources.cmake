# The UI page and overlay system: the page registry, the transition overlay, the safe area, the
# settings pop-out, and UI trees read from content/ui.
set(_ui ${CMAKE_CURRENT_LIST_DIR})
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
  ${_ui}/UiLayoutComponents.cpp
  ${_ui}/UiLayoutReader.cpp
)
target_link_libraries(core_ui PUBLIC core_tween core_audio core_save)
