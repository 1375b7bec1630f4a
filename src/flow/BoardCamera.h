#pragma once
// The main camera over the board: tilted down from behind the board toward the exit side, and
// placed so that the world keeps out of the UI's bands. From the top of the safe area down:
// the HUD strip (the road may show behind it, the dock may not), the world's band (dock and
// board), the power-up band (the power-up bar, the menu's PLAY and store buttons), then the
// banner strip. The tilt is fixed; only the camera's position changes, moved as close as the
// bands allow and shifted so the world sits in its band. The projection stays symmetric, so
// every screen point the camera computes is exactly where the picture shows it.

#include "engine/Behaviour.h"
#include "engine/Camera.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace curbside {

class BoardCamera : public engine::Behaviour {
public:
    static constexpr float PITCH_DEGREES = 58.0f;

    // The UI's bands in reference units (1080 x 1920), scaled like the UI. The deepest HUD
    // panel is the menu's level label (its bottom 285 below the safe area's top; lives, coins,
    // the gear and the game page's replay and level label end higher). The pages' layouts keep
    // their panels inside these bands; the camera keeps the world out of them, save the road,
    // which may run behind the HUD so long as the bus at the stop stays clear of it.
    static constexpr float HUD_BAND = 290.0f;
    // Above the banner strip: the power-up bar (220 tall), the menu's PLAY and store buttons.
    static constexpr float POWER_UP_BAND = 220.0f;
    // Kept free between the world and a band, so outlines and rounding never touch it.
    static constexpr float BAND_GAP = 12.0f;
    // The world bends away beyond the ground seen this high up the picture; the dock stays below.
    static constexpr float BEND_FREE_VIEWPORT_Y = 0.7f;

    // The narrowest a dock pad may be drawn across, in reference units (44 px on a 540 px wide
    // phone): the dock is where every decision shows, so it grows with a board that puts the
    // camera far back rather than shrinking to the smallest thing on screen.
    static constexpr float MIN_PAD_WIDTH = 88.0f;
    // The dock never grows past this (its row would no longer fit beside the road's stop).
    static constexpr float MAX_DOCK_SCALE = 2.5f;

    // Reach of the board's pieces beyond its cells: half a border's thickness at the sides and
    // the back, the front line and its border at the exit side, a passenger's head on top.
    static constexpr float BORDER_REACH = 0.08f;
    static constexpr float FRONT_REACH = 0.24f;
    static constexpr float FLOOR_BOTTOM = -0.1f;
    static constexpr float PASSENGER_TOP = 1.2f;
    // The top of a bus above the road, in its heights (the cab stands half a height above the
    // body), and the floor it stands on.
    static constexpr float BUS_TOP_HEIGHTS = 1.5f;
    static constexpr float BUS_FLOOR = 0.26f;

    // The UI's bands on the current screen, in pixels from the bottom (x: from the left).
    struct Bands {
        float left = 0, right = 0;  // the safe area's sides
        float top = 0;              // the safe area's top
        float hudBottom = 0;        // the HUD strip's lower edge: the dock stays below
        float boardBottom = 0;      // the power-up band's upper edge: the board stays above
        float gap = 0;              // BAND_GAP in pixels
    };
    static Bands ScreenBands();

    // What lies in front of the board: the dock's pads and the road's far edge.
    struct Surroundings {
        float dockZ = 0;
        float dockHalfWidth = 0;  // to the outer pads' outer edges
        float padHalf = 0;
        float roadFarZ = 0;
        glm::vec3 busStop{0.0f};  // where the collecting bus stands
    };
    // The live dock and road when the scene has them, else the shipped skin's places.
    static Surroundings Measure(float startZ);

    void Awake() override;
    // A window made larger, smaller or turned keeps the whole board, dock and road in view.
    void LateUpdate() override;
    // Frames a board of that size whose exit edge lies at startZ.
    void Frame(int width, int height, float startZ);
    engine::Camera* Camera() const { return camera; }
    // The narrowest dock pad across on screen, in pixels, as the camera stands (0 without a dock).
    float NarrowestPadPixels() const;

private:
    // Places the camera for the board and the dock as they are now.
    void Place(int width, int height, float startZ);

    engine::Camera* camera = nullptr;
    int boardWidth = 0;
    int boardHeight = 0;
    float boardStartZ = 0;
    Bands framedFor;                   // the bands the board was last framed for
    const void* framedDock = nullptr;  // the dock it was framed with (a new world brings another)
};

}  // namespace curbside
