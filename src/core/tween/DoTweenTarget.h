#pragma once
// How a looping UI tween component finds the component it drives: looked up on its own object on
// first use and kept by weak handle, so that a graphic or group destroyed on its own is noticed
// rather than used (UI objects lose and gain such components; a Transform never goes alone). A
// missing component is logged once.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"

#include <string_view>

namespace curbside {

template <typename C>
class DoTweenTarget {
public:
    // Both names are for the log, and must outlive the target (string literals).
    DoTweenTarget(std::string_view loopName, std::string_view drivenName)
        : loopName(loopName), drivenName(drivenName) {}

    // The driven component on owner's object, or null.
    C* Get(const engine::Component& owner) {
        if (C* component = handle.Get()) return component;
        C* found = owner.GetComponent<C>();
        handle = found;
        if (!found && !reported) {
            reported = true;
            engine::Log::Error("[Tween]: {0} on {1} has no {2} to drive.", loopName, owner.name(), drivenName);
        }
        return found;
    }

private:
    engine::Weak<C> handle;
    std::string_view loopName;
    std::string_view drivenName;
    bool reported = false;
};

}  // namespace curbside
