#pragma once
// A full-screen transition cover that Overlay drives: shown over everything while a screen
// changes beneath it. SetState switches the panel's canvas; the canvas is on only while shown.

#include "core/tween/Callbacks.h"

namespace curbside {

class IOverlayPanel {
public:
    virtual ~IOverlayPanel() = default;
    virtual void Initialise() = 0;
    virtual void Clear() = 0;
    virtual void Show(float duration, SimpleCallback onCompleted) = 0;
    virtual void Hide(float duration, SimpleCallback onCompleted) = 0;
    virtual void SetState(bool state) = 0;
};

}  // namespace curbside
