#pragma once
// A pop-up window inside a page. It tells UIController when it opens and closes
// (OnPopupWindowOpened / OnPopupWindowClosed), which passes that on to whoever listens.

namespace curbside {

class IPopupWindow {
public:
    virtual ~IPopupWindow() = default;
    virtual bool IsOpened() const = 0;
};

}  // namespace curbside
