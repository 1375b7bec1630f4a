/*
 * Resolves easing functions for tweens from two sources. Built-in formulas sit in a constant table
 * indexed by Ease::Type and need no setup. Authored curves are copied in by Initialise and found
 * by the hash of their name, through a map from hash to position in a vector. Failed lookups are
 * logged and answered with a linear function, so callers get a usable function either way.
 */
#include "core/tween/Ease.h"

#include "core/tween/CustomEasingFunction.h"
#include "core/tween/EasingSettings.h"
#include "core/tween/FormulaEasingFunction.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <array>

namespace curbside {

ENGINE_REGISTER_STATICS(Ease);

namespace {
using Table = std::array<const Ease::IEasingFunction*, Ease::TYPE_COUNT>;

// Built once, in the order of Ease::Type; the functions hold no state, so one instance each
// serves every tween for the life of the process. They are constant-initialised: every tween's
// constructor looks the linear one up, and a lookup must not pay for initialisation guards.
constinit const LinearEasingFunction linear;
constinit const QuadInEasingFunction quadIn;
constinit const QuadOutEasingFunction quadOut;
constinit const QuadOutInEasingFunction quadOutIn;
constinit const CubicInEasingFunction cubicIn;
constinit const CubicOutEasingFunction cubicOut;
constinit const CubicInOutEasingFunction cubicInOut;
constinit const QuartInEasingFunction quartIn;
constinit const QuartOutEasingFunction quartOut;
constinit const QuartInOutEasingFunction quartInOut;
constinit const QuintInEasingFunction quintIn;
constinit const QuintOutEasingFunction quintOut;
constinit const QuintInOutEasingFunction quintInOut;
constinit const SineInEasingFunction sineIn;
constinit const SineOutEasingFunction sineOut;
constinit const SineInOutEasingFunction sineInOut;
constinit const CircInEasingFunction circIn;
constinit const CircOutEasingFunction circOut;
constinit const CircInOutEasingFunction circInOut;
constinit const ExpoInEasingFunction expoIn;
constinit const ExpoOutEasingFunction expoOut;
constinit const ExpoInOutEasingFunction expoInOut;
constinit const ElasticInEasingFunction elasticIn;
constinit const ElasticOutEasingFunction elasticOut;
constinit const ElastinInOutEasingFunction elasticInOut;
constinit const BackInEasingFunction backIn;
constinit const BackOutEasingFunction backOut;
constinit const BackInOutEasingFunction backInOut;
constinit const BounceInEasingFunction bounceIn;
constinit const BounceOutEasingFunction bounceOut;
constinit const BounceInOutEasingFunction bounceInOut;
// An entry's position is the numeric value of its type, so this list and the enum must change
// together. A list shorter than TYPE_COUNT would still compile and leave null pointers at the end.
constinit const Table functions{
    &linear,       &quadIn,     &quadOut,   &quadOutIn, &cubicIn,    &cubicOut,  &cubicInOut, &quartIn,
    &quartOut,     &quartInOut, &quintIn,   &quintOut,  &quintInOut, &sineIn,    &sineOut,    &sineInOut,
    &circIn,       &circOut,    &circInOut, &expoIn,    &expoOut,    &expoInOut, &elasticIn,  &elasticOut,
    &elasticInOut, &backIn,     &backOut,   &backInOut, &bounceIn,   &bounceOut, &bounceInOut};
}  // namespace

// The same instance as functions[0], reachable without the range check in GetFunction.
constinit const Ease::IEasingFunction* const Ease::linearFunction = &linear;

// The map holds positions in the vector, so the two are cleared together; a leftover entry would
// index past the end.
void Ease::ResetStatics() {
    defaultEasingFunction.reset();
    customEasingFunctions.clear();
    customEasingFunctionsLink.clear();
}

// Replaces whatever an earlier call loaded. Functions already handed out stay alive through their
// shared pointers. Null settings leave just the default curve.
void Ease::Initialise(const EasingSettings* easingSettings) {
    ResetStatics();
    if (easingSettings) {
        for (const CustomEasingFunction& authored : easingSettings->CustomEasingFunctions()) {
            auto function = std::make_shared<CustomEasingFunction>(authored);
            function->Initialise();
            // The vector's size before the push is the position the function is about to take, so
            // this must come before push_back. On a repeated hash try_emplace keeps the first
            // entry: the later curve is stored but no lookup finds it.
            customEasingFunctionsLink.try_emplace(NameHash(function->Name()), customEasingFunctions.size());
            customEasingFunctions.push_back(std::move(function));
        }
    }
    defaultEasingFunction =
        std::make_shared<CustomEasingFunction>("default", engine::AnimationCurve::Linear(0, 0, 1, 1));
}

const Ease::IEasingFunction* Ease::GetFunction(Type type) {
    auto index = static_cast<std::int32_t>(type);
    // An enum can hold a number outside its named values, for instance after a cast, so both ends
    // are checked before indexing.
    if (index < 0 || index >= TYPE_COUNT) {
        engine::Log::Error("[Tween]: Easing type {0} doesn't exist!", index);
        return functions[0];
    }
    return functions[static_cast<std::size_t>(index)];
}

std::shared_ptr<const CustomEasingFunction> Ease::DefaultFunction() {
    // Before Initialise the default curve is made on first use, so a lookup never gives null.
    if (!defaultEasingFunction)
        defaultEasingFunction =
            std::make_shared<CustomEasingFunction>("default", engine::AnimationCurve::Linear(0, 0, 1, 1));
    return defaultEasingFunction;
}

std::shared_ptr<const CustomEasingFunction> Ease::GetCustomEasingFunction(std::string_view name) {
    // Only hashes are compared, so two names with the same hash lead to the same curve.
    auto it = customEasingFunctionsLink.find(NameHash(name));
    if (it != customEasingFunctionsLink.end()) return customEasingFunctions[it->second];
    engine::Log::Error("[Tween]: Custom easing {0} is missing!", name);
    return DefaultFunction();
}

// Takes a value made by NameHash, which spares hashing the name on each lookup; the log line
// therefore cannot say which name was missing.
std::shared_ptr<const CustomEasingFunction> Ease::GetCustomEasingFunction(std::int32_t nameHash) {
    auto it = customEasingFunctionsLink.find(nameHash);
    if (it != customEasingFunctionsLink.end()) return customEasingFunctions[it->second];
    engine::Log::Error("[Tween]: Custom easing is missing!");
    return DefaultFunction();
}

std::int32_t Ease::NameHash(std::string_view name) {
    // Unsigned, because the multiplication is meant to wrap modulo 2^32 and signed overflow would
    // be undefined.
    std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    for (char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and
        // change the upper 24 bits too, giving different hashes on different platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Hashes of 2^31 and above come out negative, so a negative value is a valid key and no sign
    // of failure.
    return static_cast<std::int32_t>(hash);
}

// The three bounce helpers call the formulas directly, with no table lookup or easing object.
float Ease::BounceEaseIn(float p) {
    return EaseFormulas::BounceIn(p);
}
float Ease::BounceEaseOut(float p) {
    return EaseFormulas::BounceOut(p);
}
float Ease::BounceEaseInOut(float p) {
    return EaseFormulas::BounceInOut(p);
}

}  // namespace curbside
