#pragma once
// What the store page needs of each of its offers: to set it up once the purchase manager is
// ready, its object, and its height in the list.

namespace engine {
class GameObject;
}  // namespace engine

namespace curbside {

class IIAPStoreOffer {
public:
    virtual ~IIAPStoreOffer() = default;
    virtual void Init() = 0;
    virtual engine::GameObject* OfferObject() const = 0;
    virtual float Height() const = 0;
};

}  // namespace curbside
