set(tween_dir ${CMAKE_CURRENT_LIST_DIR})
curbside_core_service(tween
  ${tween_dir}/AnimationCurveEasingFunction.cpp
  ${tween_dir}/AnimationTweenCases.cpp
  ${tween_dir}/AudioTweenCases.cpp
  ${tween_dir}/CameraTweenCases.cpp
  ${tween_dir}/CustomEasingFunction.cpp
  ${tween_dir}/DoAnchoredPositionTween.cpp
  ${tween_dir}/DoColorTween.cpp
  ${tween_dir}/DoFadeTween.cpp
  ${tween_dir}/DoRotateTween.cpp
  ${tween_dir}/DoScaleTween.cpp
  ${tween_dir}/Ease.cpp
  ${tween_dir}/EasingSettings.cpp
  ${tween_dir}/GraphicTweenCases.cpp
  ${tween_dir}/ImageTweenCases.cpp
  ${tween_dir}/MaterialTweenCases.cpp
  ${tween_dir}/NextFrameTweenCases.cpp
  ${tween_dir}/ParticleTweenCases.cpp
  ${tween_dir}/RectTransformTweenCases.cpp
  ${tween_dir}/RendererTweenCases.cpp
  ${tween_dir}/SpriteRendererTweenCases.cpp
  ${tween_dir}/SystemTweenCases.cpp
  ${tween_dir}/TextTweenCases.cpp
  ${tween_dir}/TransformMoveCases.cpp
  ${tween_dir}/TransformPathCases.cpp
  ${tween_dir}/TransformRotateCases.cpp
  ${tween_dir}/TransformScaleCases.cpp
  ${tween_dir}/TransformTweenCases.cpp
  ${tween_dir}/Tween.cpp
  ${tween_dir}/TweenCase.cpp
  ${tween_dir}/TweenCaseCollection.cpp
  ${tween_dir}/TweenExtensions.cpp
  ${tween_dir}/TweenPool.cpp
  ${tween_dir}/UIFadeAnimation.cpp
  ${tween_dir}/UIScaleAnimation.cpp
  ${tween_dir}/UITweenCases.cpp
)
# The tween engine's functions and loops start on a cache line. Left to fall where they may, an
# unrelated change elsewhere in a binary moved the cost of a step by up to 7%, which is more
# than most changes to the engine itself do to it. A loop is aligned only where that takes at
# most 15 bytes of padding: GCC counts the join after a skipped free slot as a loop start, and
# padding it in full put six no-ops in the way of every step of the walk. (Clang, which the fuzz
# build uses, takes no limit.)
target_compile_options(core_tween PRIVATE -falign-functions=64
                       $<IF:$<CXX_COMPILER_ID:GNU>,-falign-loops=64:16,-falign-loops=64>)
