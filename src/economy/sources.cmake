target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SkinStoreController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Currency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrenciesDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrenciesController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrenciesHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyPrice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingCloudBurst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LivesData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LivesManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LivesSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordFieldReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimespanFormat.cpp
)
