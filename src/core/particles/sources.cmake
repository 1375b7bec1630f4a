curbside_core_service(particles
  ${CMAKE_CURRENT_LIST_DIR}/ConfettiEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JuicyBounce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Particle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleCase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticlesController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticlesSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RingEffectCase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RingEffectController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimpleBounce.cpp
)
target_link_libraries(core_particles PUBLIC core_pool core_tween)
