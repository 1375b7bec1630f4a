#pragma once
// What a board object answers to a tap that hit its collider.

namespace curbside {

class IClickableObject {
public:
    virtual ~IClickableObject() = default;
    virtual void OnObjectClicked() = 0;
};

}  // namespace curbside
