#include "flow/BoardCamera.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace curbside {

void BoardCamera::Awake() {
    camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) camera = gameObject()->AddComponent<engine::Camera>();
}

void BoardCamera::LateUpdate() {
    if (boardWidth > 0 && (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight))
        Frame(boardWidth, boardHeight, boardStartZ);
}

void BoardCamera::Frame(int width, int height, float startZ) {
    boardWidth = width;
    boardHeight = height;
    boardStartZ = startZ;
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    float halfWidth = static_cast<float>(width) / 2.0f + SIDE_MARGIN;
    float nearZ = startZ + FRONT_MARGIN;
    float farZ = startZ - static_cast<float>(height) - BACK_MARGIN;
    glm::vec3 centre(0.0f, 0.0f, (nearZ + farZ) / 2.0f);
    float halfDepth = (nearZ - farZ) / 2.0f;
    float pitch = glm::radians(PITCH_DEGREES);
    float tanHalfV = std::tan(glm::radians(camera->fieldOfView) / 2.0f);
    float tanHalfH = tanHalfV * camera->aspect();
    // The depth of the board seen at this pitch, and its width, each fitted to its half of the view.
    float fitDepth = halfDepth * std::sin(pitch) / tanHalfV + halfDepth * std::cos(pitch);
    float fitWidth = halfWidth / tanHalfH + halfDepth * std::cos(pitch);
    float distance = std::max(fitDepth, fitWidth);
    glm::vec3 back(0.0f, std::sin(pitch), -std::cos(pitch));
    transform()->SetPosition(centre + back * distance);
    transform()->SetRotation(glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}

}  // namespace curbside
