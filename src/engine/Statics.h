#pragma once
// Static state of game classes (instances, registries, queues) must not leak from one Runtime to
// the next. A class with static state registers its reset function once; every Runtime resets
// them all when it is created and when it is destroyed, so each test starts clean.

#include <functional>

namespace engine {

class Statics {
public:
    using ResetFunction = void (*)();
    static bool Register(ResetFunction reset);
    static void ResetAll();
};

}  // namespace engine

// Place in the class's .cpp file: ENGINE_REGISTER_STATICS(LevelController);
#define ENGINE_REGISTER_STATICS_CAT2(a, b) a##b
#define ENGINE_REGISTER_STATICS_CAT(a, b) ENGINE_REGISTER_STATICS_CAT2(a, b)
#define ENGINE_REGISTER_STATICS(Class)                                                          \
    [[maybe_unused]] static const bool ENGINE_REGISTER_STATICS_CAT(statics_registered_, __LINE__) = \
        ::engine::Statics::Register(&Class::ResetStatics)
