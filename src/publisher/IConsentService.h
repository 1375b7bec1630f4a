#pragma once
// The consent-management service as the boot uses it. The game ships its own (LocalConsentService);
// a platform's consent SDK would stand behind the same two calls.

#include "publisher/ConsentTypes.h"

namespace curbside {

class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Starts the service; ready (or error) is called later, on the main thread. False when the
    // service could not even start (error is not called then).
    virtual bool Initialise(ConsentReadyCallback ready, ConsentErrorCallback error) = 0;
    // Shows the first-layer banner; dismiss gets the player's answer.
    virtual void ShowFirstLayer(ConsentDismissCallback dismiss) = 0;
    virtual bool IsFirstLayerShown() const = 0;
};

}  // namespace curbside
