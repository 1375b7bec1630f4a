# Particle systems and the colour gradients they fade through.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Gradient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemSettings.cpp
)
