#pragma once
// What a consent service reports: per service (by its template id) whether the player allowed
// it, and, at start, whether the player's location asks for a banner and whether one is due now.

#include <functional>
#include <string>
#include <vector>

namespace curbside {

struct ServiceConsent {
    std::string templateId;
    bool granted = false;
};

struct ConsentStatus {
    bool bannerRequired = false;           // the location asks for consent
    bool shouldCollectConsent = false;     // and no usable answer is stored
    std::vector<ServiceConsent> consents;  // the stored answer, when there is one
};

struct ConsentResponse {
    std::vector<ServiceConsent> consents;
};

using ConsentReadyCallback = std::function<void(const ConsentStatus&)>;
using ConsentErrorCallback = std::function<void(const std::string& message)>;
using ConsentDismissCallback = std::function<void(const ConsentResponse&)>;

}  // namespace curbside
