/*
 * Decides at start-up whether the player must be asked for consent, and turns a press on the
 * banner into a stored record and a reply to the caller. Initialise reads the record only where
 * the region needs a banner, and reports through its callback before it returns. ShowFirstLayer
 * then keeps the dismiss callback until Press, from a button or from the preset answer, saves the
 * choice and hands it back. ReadRecord and WriteRecord share one JSON layout and must change
 * together.
 */
#include "publisher/LocalConsentService.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "publisher/ConsentRegion.h"
#include "publisher/UI_ConsentBanner.h"

#include <nlohmann/json.hpp>

namespace curbside {

namespace {
constexpr std::size_t MAX_RECORD_BYTES = 4096;

const char* AnswerName(LocalConsentService::Answer answer) {
    return answer == LocalConsentService::Answer::AcceptAll ? "accept all" : "only necessary";
}
}  // namespace

ConsentResponse LocalConsentService::ResponseFor(Answer answer) {
    return {{{ADS_TEMPLATE_ID, answer == Answer::AcceptAll}}};
}

std::optional<ConsentResponse> LocalConsentService::ReadRecord() {
    if (!engine::Prefs::HasKey(PREFS_KEY)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(PREFS_KEY);
    // Parsing without exceptions turns malformed text into a discarded value, and text over 4096
    // bytes is not parsed but becomes a null value. Neither is an object, so both end as an
    // unusable record.
    auto json = text.size() <= MAX_RECORD_BYTES ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    ConsentResponse response;
    // The object test must come first, because value() throws on anything else. A missing version
    // reads as 0, which does not match RECORD_VERSION.
    bool usable = json.is_object() && json.value("version", 0) == RECORD_VERSION && json.contains("consents") &&
                  json["consents"].is_array();
    if (usable) {
        for (const auto& entry : json["consents"]) {
            // One malformed entry rejects the whole record, so a partly read consent list is never
            // returned.
            if (!entry.is_object() || !entry.contains("templateId") || !entry["templateId"].is_string() ||
                !entry.contains("granted") || !entry["granted"].is_boolean()) {
                usable = false;
                break;
            }
            response.consents.push_back({entry["templateId"].get<std::string>(), entry["granted"].get<bool>()});
        }
    }
    if (!usable) {
        engine::Log::Warning("[Consent]: the stored consent record does not read; the player is asked again.");
        return std::nullopt;
    }
    return response;
}

void LocalConsentService::WriteRecord(Answer answer) {
    nlohmann::json consents = nlohmann::json::array();
    for (const ServiceConsent& c : ResponseFor(answer).consents)
        consents.push_back({{"templateId", c.templateId}, {"granted", c.granted}});
    nlohmann::json record = {{"version", RECORD_VERSION},
                             {"answer", answer == Answer::AcceptAll ? "accept" : "necessary"},
                             {"consents", consents}};
    engine::Prefs::SetString(PREFS_KEY, record.dump());
    engine::Prefs::Save();
}

bool LocalConsentService::Initialise(ConsentReadyCallback ready, ConsentErrorCallback) {
    ConsentStatus status;
    status.bannerRequired = ConsentRegion::RequiresBanner(region);
    engine::Log::Info("[Consent]: region {0}; a banner is {1}.", region.empty() ? "unknown" : region,
                      status.bannerRequired ? "required" : "not required");
    if (status.bannerRequired) {
        std::optional<ConsentResponse> stored = ReadRecord();
        status.shouldCollectConsent = !stored;
        if (stored) status.consents = stored->consents;
    }
    if (ready) ready(status);
    return true;
}

void LocalConsentService::ShowFirstLayer(ConsentDismissCallback dismiss) {
    // Both fields are set before a preset answer is pressed, since Press does nothing while shown
    // is false.
    pendingDismiss = std::move(dismiss);
    shown = true;
    if (presetAnswer) {
        engine::Log::Info("[Consent]: the banner is answered from the command line: {0}.", AnswerName(*presetAnswer));
        Press(*presetAnswer);
        return;
    }
    UI_ConsentBanner* banner = UI_ConsentBanner::Get();
    banner->Show([this] { Press(Answer::AcceptAll); }, [this] { Press(Answer::OnlyNecessary); });
}

bool LocalConsentService::IsFirstLayerShown() const {
    return shown;
}

void LocalConsentService::Press(Answer answer) {
    if (!shown) return;
    shown = false;
    if (UI_ConsentBanner* banner = UI_ConsentBanner::Existing(); banner && banner->IsShown()) banner->Hide();
    engine::Log::Info("[Consent]: the player chose {0}.", AnswerName(answer));
    WriteRecord(answer);
    // The callback is moved out and the member emptied before the call, so a callback that opens
    // the banner again keeps its new one. The record is already written by then.
    ConsentDismissCallback dismiss = std::move(pendingDismiss);
    pendingDismiss = nullptr;
    if (dismiss) dismiss(ResponseFor(answer));
}

}  // namespace curbside
