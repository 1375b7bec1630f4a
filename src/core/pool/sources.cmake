curbside_core_service(pool
  ${CMAKE_CURRENT_LIST_DIR}/MultiPoolPrefab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PooledObjectSettings.cpp
)
