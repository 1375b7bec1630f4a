#pragma once
// The main camera over the board: tilted down from behind the board toward the exit side, moved
// back far enough that the whole board and the strip in front of it fit the portrait screen.

#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace curbside {

class BoardCamera : public engine::Behaviour {
public:
    static constexpr float PITCH_DEGREES = 58.0f;
    // World units kept free around the board (the strip, the dock and the road lie beyond the
    // exit side).
    static constexpr float SIDE_MARGIN = 0.8f;
    static constexpr float FRONT_MARGIN = 7.5f;
    static constexpr float BACK_MARGIN = 0.8f;

    void Awake() override;
    // A window made larger, smaller or turned keeps the whole board, dock and road in view.
    void LateUpdate() override;
    // Frames a board of that size whose exit edge lies at startZ.
    void Frame(int width, int height, float startZ);
    engine::Camera* Camera() const { return camera; }

private:
    engine::Camera* camera = nullptr;
    int boardWidth = 0;
    int boardHeight = 0;
    float boardStartZ = 0;
    int screenWidth = 0;  // the screen the board was framed for
    int screenHeight = 0;
};

}  // namespace curbside
