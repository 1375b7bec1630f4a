# The publisher's network services: the reward app, analytics and remote values, the review
# prompt, haptics and the connection check.
target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ManagerAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerAnalyticsBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerHaptics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerQuidoraAdId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerQuidoraConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerQuidoraPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerReview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ManagerWifi.cpp
)
