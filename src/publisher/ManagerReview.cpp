/*
 * Decides when to offer a rating panel and opens the store page if the player accepts. Init must
 * run before TryCallReview, since it records the day that later launches are compared with;
 * without it the stored day reads 0 and the first launch would already pass. The day and the
 * offered flag outlast the run through ManagerSave, while the panel is built in Awake.
 */
#include "publisher/ManagerReview.h"

#include "engine/Log.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerQuidoraConfig.h"
#include "publisher/ManagerQuidoraPopup.h"
#include "publisher/ManagerSave.h"

#include <ctime>

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerReview);

ManagerReview* ManagerReview::Instance() {
    if (instance) return instance;
    if (engine::GameObject* found = engine::GameObject::Find(OBJECT_NAME))
        if (auto* review = found->GetComponent<ManagerReview>()) return instance = review;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<ManagerReview>();
}

void ManagerReview::Awake() {
    instance = this;
    ManagerQuidoraPopup::MakeRoot(*gameObject());
    engine::Weak<ManagerReview> self(this);
    // The null layout selects the plain panel, whose download button serves as "Rate". Its close
    // button only hides the popup and does not go through OnClickNo.
    menuReview = ManagerQuidoraPopup::Create("Review", nullptr, transform(),
                                             [self] {
                                                 if (ManagerReview* review = self.Get()) review->OnClickYes();
                                             },
                                             {"Enjoying Curbside? Rate it!", "Rate"});
}

int ManagerReview::DayOfYear(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // tm_yday starts at 0, so the first of January gives 1. A real day is therefore never 0, which
    // Init relies on to mean that none is stored.
    return utc.tm_yday + 1;
}

int ManagerReview::Today() {
    return DayOfYear(ManagerQuidora::Now());
}

void ManagerReview::Init() {
    if (ManagerSave::GetInt(DATE_VAR, 0) == 0) ManagerSave::SetInt(DATE_VAR, Today(), true);
}

void ManagerReview::TryCallReview() {
    ++reviewCalls;
    engine::Log::Info("[Review]: a review prompt is asked for.");
    if (ManagerSave::GetBool(REVIEW_VAR, false)) return;
    if (Today() == ManagerSave::GetInt(DATE_VAR, 0)) return;
    // Saved before the panel appears, so a run that ends while it is open does not offer it again.
    ManagerSave::SetBool(REVIEW_VAR, true, true);
    ManagerReview* review = Instance();
    if (review->menuReview) review->menuReview->Show();
}

void ManagerReview::OnClickNo() {
    if (menuReview) menuReview->Hide();
}

void ManagerReview::OnClickYes() {
    if (menuReview) menuReview->Hide();
    CallReview();
}

bool ManagerReview::CallReview() {
    const std::string& page = ManagerQuidoraConfig::Get().storeUrl;
    return !page.empty() && engine::Links::Open(page);
}

void ManagerReview::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ManagerReview::ResetStatics() {
    reviewCalls = 0;
    instance = nullptr;
}

}  // namespace curbside
