#pragma once
// Starts the offer store's purchase manager. The store lives above the framework, so it installs
// its start-up here (SetInitialiseHook) before the initialiser runs; a build without the store
// logs that once and the game plays on without purchases.

#include "core/init/InitModule.h"

#include <functional>

namespace curbside {

class IAPManagerInitModule : public InitModule {
public:
    using Hook = std::function<void(Initialiser&)>;

    IAPManagerInitModule() : InitModule("IAP Manager") {}

    static void SetInitialiseHook(Hook hook) { initialiseHook = std::move(hook); }
    static bool HasInitialiseHook() { return static_cast<bool>(initialiseHook); }

    void CreateComponent(Initialiser& initialiser) override;

    static void ResetStatics();

private:
    static inline Hook initialiseHook;
};

}  // namespace curbside
