#pragma once
// The full-screen transition cover over every page. Initialise takes the first child of the UI
// root that carries an overlay panel; without one it builds a plain fading panel of its own,
// "[TEMP OVERLAY]" at sorting order 999. The panel's canvas is on only while it is shown.

#include "core/tween/Callbacks.h"
#include "core/ui/IOverlayPanel.h"

#include <memory>

namespace curbside {

class UIController;

class Overlay {
public:
    static constexpr const char* TEMP_OVERLAY_NAME = "[TEMP OVERLAY]";
    static constexpr int TEMP_OVERLAY_SORTING_ORDER = 999;

    static void Initialise(UIController* uiController);
    static void Show(float duration, SimpleCallback onCompleted);
    static void Hide(float duration, SimpleCallback onCompleted);
    static void Clear();

    static IOverlayPanel* Panel() { return overlayPanel; }
    static void ResetStatics();

private:
    static IOverlayPanel* FindPanel(UIController* uiController);
    static IOverlayPanel* BuildFallback(UIController* uiController);

    static inline IOverlayPanel* overlayPanel = nullptr;
    static inline std::unique_ptr<IOverlayPanel> fallbackPanel;  // owned when built here
};

}  // namespace curbside
