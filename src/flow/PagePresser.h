#pragma once
// Presses what the screens ask of a player between two plays of a level, through real taps at
// the buttons' drawn rectangles: an advert's close once it shows (a rewarded video is watched
// to its end), PLAY on the menu, "NO, THANKS" or "CONTINUE" on the complete page and the replay
// after a loss. The drivers that play the game by themselves (autoplay, the benchmarks' player)
// call it once a frame while no level is being played, leaving a few frames between presses.

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace curbside {

class UIPage;

class PagePresser {
public:
    // Frames to leave after a press: the press has to be taken, and a page that shows has to
    // get its buttons in place.
    static constexpr int FRAMES_BETWEEN_PRESSES = 10;

    // One press on whatever the screen asks for now; true when one was made, or when an
    // advert's card covers everything and nothing else may be pressed yet.
    static bool PressNext();
    // The advert card's close, once it shows and closing forfeits nothing; true when closed.
    static bool CloseAdCard();
    // A tap at the centre of the button's drawn rectangle, when its page is up and the button
    // is shown and can be pressed; true when tapped.
    static bool PressButton(const UIPage* page, engine::ui::Button* button);
};

}  // namespace curbside
