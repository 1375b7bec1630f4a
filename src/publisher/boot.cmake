# The boot scene, consent, and the publisher's small UI kit (menus, options, purchase buttons).
target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BootScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentRegion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DontDestroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalConsentService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_ConsentBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_Cookie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_GDPR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonPurchase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerIAP.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublisherMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_Menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_Options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIElement_PopUpBalance.cpp
)
