# The ad manager and the local ad network behind it.
target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoffeeBreak.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceIdentifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAdConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAdEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAdNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAdNetworkPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerQuidora.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublisherJsonReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
)
# What the player sees of the ads: the card, the banner strip and the coffee-break notice.
target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdBannerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdCardView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoffeeBreakView.cpp
)
