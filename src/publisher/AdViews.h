#pragma once
// What the player sees of the ads, drawn with the UI kit over everything else: the banner strip,
// the coffee-break notice and the full-screen card, each on a canvas layer of its own above the
// transition overlay (999), card on top. The views follow the local ad network's models; they
// hold no ad state of their own.
//
//   AdViews::Build();  // in the game scene; the object outlasts scene loads, a second call reuses it
//
// Layouts come from content/ui/ad_card.json, ad_banner.json and coffee_break.json; a layout that
// cannot be read is logged and a plain one built in code takes its place, so that a card can
// always be closed.

#include "core/ui/UiLayoutCheck.h"

#include <glm/vec4.hpp>

#include <span>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curbside {

class AdBannerView;
class AdCardView;
class CoffeeBreakView;

class AdViews {
public:
    static constexpr const char* OBJECT_NAME = "Ad Views";
    static constexpr int BANNER_SORTING_ORDER = 1000;
    static constexpr int NOTICE_SORTING_ORDER = 1050;
    static constexpr int CARD_SORTING_ORDER = 1100;

    // The "Ad Views" object with its three views; the existing one when already built.
    static engine::GameObject* Build();
    static engine::GameObject* Root();  // null before Build
    static AdCardView* Card();
    static AdBannerView* Banner();
    static CoffeeBreakView* Notice();

    // A full-screen layer: its own sorted canvas, a raycaster and a group to fade; hidden (its
    // canvas off) until a view shows it.
    static engine::GameObject* CreateLayer(const char* name, engine::Transform* parent, int sortingOrder);
    // A flat full-screen fill on a layer that takes every press it covers.
    static void AddBackdrop(engine::GameObject& layer, const glm::vec4& colour);
    // content/ui/<fileName> under parent, or null (logged) when it cannot be built or would
    // leave one of mainButtons unpressable.
    static engine::GameObject* BuildLayout(const char* fileName, engine::Transform* parent,
                                           std::span<const UiLayoutCheck::MainButton> mainButtons = {});

    static void ResetStatics();
};

}  // namespace curbside
