/*
 * Runs the cookie notice: accepting only reveals the continue button, and continuing stores the
 * notice as seen and hides it.
 */
#include "publisher/UI_Cookie.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "publisher/ConsentRegion.h"
#include "publisher/Loader.h"
#include "publisher/ManagerSave.h"
#include "publisher/Settings.h"

namespace curbside {

void UI_Cookie::Init() {
    gameObject()->SetActive(true);
    if (buttonContinue) buttonContinue->SetActive(false);
    // A US player without the stored flag skips the accept step; anyone else waits here with the
    // continue button hidden.
    if (ConsentRegion::Current() == "US" && !ManagerSave::GetBool(Loader::COOKIE_VARIABLE, false)) OnClickContinue();
}

void UI_Cookie::OnClickAccept() {
    if (buttonContinue) buttonContinue->SetActive(true);
}

void UI_Cookie::OnClickContinue() {
    StartRoutine(ContinueStep());
}

engine::Routine UI_Cookie::ContinueStep() {
    // The flag is saved and the object hidden one frame after the press, not inside the click or
    // Init call.
    co_await engine::WaitForNextFrame{};
    ManagerSave::SetBool(Loader::COOKIE_VARIABLE, true, true);
    gameObject()->SetActive(false);
}

void UI_Cookie::OnClickPP() {
    if (const Settings* settings = Settings::Instance()) engine::Links::Open(settings->UrlPrivacy());
}

}  // namespace curbside
