# The UI kit: rectangles, canvases, graphics, text, controls, layout and the event system. Plain
# CPU work (the renderer draws its draw list), so it is part of the engine library.
pkg_check_modules(STB_UI REQUIRED IMPORTED_TARGET stb)
target_link_libraries(engine PRIVATE PkgConfig::STB_UI)
# Layout, hit test and controls.
target_sources(engine PRIVATE
)
# Font, text, sprites and textures.
target_sources(engine PRIVATE
)
