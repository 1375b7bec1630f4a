#pragma once
// The game's own consent service: the region rule of ConsentRegion, the player's answer kept in
// the preferences ("consent_record", a small JSON text), and a first-layer banner drawn with the
// UI kit (accept all, only necessary, and the privacy policy). A stored record that does not
// read, or is of another version, counts as no answer: the banner is asked again.
//
// The ad-mediation service is the one service the game asks about; "accept all" grants it and
// "only necessary" refuses it.
//
// A preset answer (--consent) is given at the moment the banner shows, as the player's press would.

#include "publisher/IConsentService.h"

#include <optional>
#include <string>

namespace curbside {

class UI_ConsentBanner;

class LocalConsentService : public IConsentService {
public:
    enum class Answer { AcceptAll, OnlyNecessary };

    static constexpr const char* PREFS_KEY = "consent_record";
    static constexpr int RECORD_VERSION = 1;
    static constexpr const char* ADS_TEMPLATE_ID = "pGegOYeU3";

    explicit LocalConsentService(std::string region) : region(std::move(region)) {}

    bool Initialise(ConsentReadyCallback ready, ConsentErrorCallback error) override;
    void ShowFirstLayer(ConsentDismissCallback dismiss) override;
    bool IsFirstLayerShown() const override;

    void SetPresetAnswer(std::optional<Answer> answer) { presetAnswer = answer; }
    // What a press on one of the banner's buttons does: stores the answer, hides the banner and
    // reports it. Nothing when no banner is up.
    void Press(Answer answer);
    const std::string& Region() const { return region; }

    // The stored answer, when one reads.
    static std::optional<ConsentResponse> ReadRecord();
    static void WriteRecord(Answer answer);
    static ConsentResponse ResponseFor(Answer answer);

private:
    std::string region;
    std::optional<Answer> presetAnswer;
    ConsentDismissCallback pendingDismiss;
    bool shown = false;
};

}  // namespace curbside
