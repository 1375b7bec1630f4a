#pragma once
// Clips everything drawn under its object to its rectangle (a scroll view's viewport); presses
// outside it do not reach what it clips.

#include "engine/Behaviour.h"

namespace engine::ui {

class RectMask2D final : public Behaviour {};

}  // namespace engine::ui
