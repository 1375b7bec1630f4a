target_sources(subsystems PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SkinStoreController.cpp
)
