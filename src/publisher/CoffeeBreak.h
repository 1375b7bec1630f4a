#pragma once
// The coffee break: a short notice that pauses play around an interstitial. It pauses the game
// (time scale 0), shows the notice, waits a real second, asks for the interstitial, waits another
// real second, then resumes play and hides the notice. The notice panel is the fourth child of
// "ParentBanner" when the scene has one; the UI reads IsNoticeShown either way.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

namespace curbside {

class CoffeeBreak : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "CoffeeBreak";
    static constexpr const char* PARENT_BANNER_NAME = "ParentBanner";
    static constexpr int NOTICE_CHILD_INDEX = 3;
    static constexpr float WAIT_SECONDS = 1.0f;

    // The component on "CoffeeBreak"; a scene without one gets it (kept across scene loads).
    static CoffeeBreak* Instance();

    // Starts the break; a call while one runs is ignored, so that one break shows one ad.
    void CallCoffeeBreak();
    bool IsRunning() const { return running; }
    bool IsNoticeShown() const { return noticeShown; }
    // The notice panel, looked up on first use; null when the scene has none.
    engine::GameObject* MenuCoffeeBreak();

    void OnDisable() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    engine::Routine Run();
    void SetPaused(bool paused);

    bool running = false;
    bool noticeShown = false;
    engine::Weak<engine::GameObject> menuCoffeeBreak;
    static inline CoffeeBreak* instance = nullptr;
};

}  // namespace curbside
