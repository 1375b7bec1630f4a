#pragma once
// The loading screen, drawn in code in the game's look: the game's name in white on the blue
// of the menu, a bus driving along a road as the progress and "Loading.." under it. It follows
// the loader's messages, and when loading is done it fades out over FADE_SECONDS (real time)
// and removes itself. It sits on its own canvas above everything the scenes draw.

#include "engine/Behaviour.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class CanvasScaler;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class LoadingGraphics : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Loading Screen";
    static constexpr const char* GAME_NAME = "Curbside";
    static constexpr const char* DEFAULT_MESSAGE = "Loading..";
    static constexpr float FADE_SECONDS = 0.6f;
    static constexpr int SORTING_ORDER = 30000;  // above the scenes' pages and the adverts
    static constexpr float ROAD_WIDTH = 760.0f;  // reference units
    static constexpr float BUS_WIDTH = 150.0f;

    engine::ui::Text* loadingText = nullptr;
    engine::ui::Image* backgroundImage = nullptr;
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    engine::ui::RectTransform* bus = nullptr;
    engine::ui::CanvasGroup* group = nullptr;

    // Builds the screen under parent (null: a root object), kept across scene loads.
    static LoadingGraphics* Create(engine::Transform* parent);
    static LoadingGraphics* Instance() { return instance; }

    // Listens to the loader and shows "Loading..".
    void Initialise();
    bool IsFading() const { return fading; }
    // Where the bus stands on the road: 0 at its start, 1 at its end.
    float BusProgress() const { return busProgress; }

    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void OnLoading(const std::string& message);
    void OnLoadingFinished();
    void PlaceBus(float progress);

    int loadingListener = 0;
    int finishedListener = 0;
    bool fading = false;
    float fadeElapsed = 0;
    float busProgress = 0;
    static inline LoadingGraphics* instance = nullptr;
};

}  // namespace curbside
