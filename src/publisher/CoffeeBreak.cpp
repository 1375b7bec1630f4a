/*
 * Runs a timed pause as a routine: CallCoffeeBreak starts Run, and both the pause and the resume
 * go through SetPaused, which keeps the time scale, the noticeShown flag and the scene's panel in
 * step. OnDisable undoes a pause whose routine did not reach its end.
 */
#include "publisher/CoffeeBreak.h"

#include "engine/Runtime.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "publisher/ManagerAds.h"

namespace curbside {

ENGINE_REGISTER_STATICS(CoffeeBreak);

CoffeeBreak* CoffeeBreak::Instance() {
    if (instance) return instance;
    if (engine::GameObject* object = engine::GameObject::Find(OBJECT_NAME))
        instance = object->GetComponent<CoffeeBreak>();
    // With no current runtime nothing is created and the result stays null, so callers must check
    // it.
    if (!instance && engine::Runtime::Current()) {
        engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(object);
        instance = object->AddComponent<CoffeeBreak>();
    }
    return instance;
}

void CoffeeBreak::CallCoffeeBreak() {
    if (running) return;
    StartRoutine(Run());
}

engine::Routine CoffeeBreak::Run() {
    running = true;
    SetPaused(true);
    // The waits count real time because SetPaused(true) has just stopped scaled time.
    co_await engine::WaitForSecondsRealtime{WAIT_SECONDS};
    ManagerAds::ShowInterstitial();
    co_await engine::WaitForSecondsRealtime{WAIT_SECONDS};
    SetPaused(false);
    running = false;
}

engine::GameObject* CoffeeBreak::MenuCoffeeBreak() {
    if (menuCoffeeBreak) return menuCoffeeBreak.Get();
    engine::GameObject* parent = engine::GameObject::Find(PARENT_BANNER_NAME);
    // A miss is not remembered: the next call searches again, so a panel that appears later is
    // still found.
    if (!parent) return nullptr;
    const auto& children = parent->transform()->Children();
    if (children.size() <= NOTICE_CHILD_INDEX) return nullptr;
    menuCoffeeBreak = children[NOTICE_CHILD_INDEX]->gameObject();
    return menuCoffeeBreak.Get();
}

void CoffeeBreak::SetPaused(bool paused) {
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    noticeShown = paused;
    if (engine::GameObject* notice = MenuCoffeeBreak()) notice->SetActive(paused);
}

// A break cut short (its object switched off or gone) must not leave the game paused.
void CoffeeBreak::OnDisable() {
    if (!running) return;
    running = false;
    SetPaused(false);
}

void CoffeeBreak::OnDestroy() {
    // A second copy being destroyed must not clear the registered one.
    if (instance == this) instance = nullptr;
}

void CoffeeBreak::ResetStatics() {
    instance = nullptr;
}

}  // namespace curbside
