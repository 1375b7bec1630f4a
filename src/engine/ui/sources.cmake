# The UI kit: rectangles, canvases, graphics, text, controls, layout and the event system. Plain
# CPU work (the renderer draws its draw list), so it is part of the engine library.
if(NOT EMSCRIPTEN)
  pkg_check_modules(STB_UI REQUIRED IMPORTED_TARGET stb)
endif()
target_link_libraries(engine PRIVATE PkgConfig::STB_UI)
# Layout, hit test and controls.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasScaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollRect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Selectable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiDrawList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerticalLayoutGroup.cpp
)
# Font, text, sprites and textures.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiSprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiTextures.cpp
)
