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
// serves every tween for the life of the process.
const Table& Functions() {
    static const LinearEasingFunction linear;
    static const QuadInEasingFunction quadIn;
    static const QuadOutEasingFunction quadOut;
    static const QuadOutInEasingFunction quadOutIn;
    static const CubicInEasingFunction cubicIn;
    static const CubicOutEasingFunction cubicOut;
    static const CubicInOutEasingFunction cubicInOut;
    static const QuartInEasingFunction quartIn;
    static const QuartOutEasingFunction quartOut;
    static const QuartInOutEasingFunction quartInOut;
    static const QuintInEasingFunction quintIn;
    static const QuintOutEasingFunction quintOut;
    static const QuintInOutEasingFunction quintInOut;
    static const SineInEasingFunction sineIn;
    static const SineOutEasingFunction sineOut;
    static const SineInOutEasingFunction sineInOut;
    static const CircInEasingFunction circIn;
    static const CircOutEasingFunction circOut;
    static const CircInOutEasingFunction circInOut;
    static const ExpoInEasingFunction expoIn;
    static const ExpoOutEasingFunction expoOut;
    static const ExpoInOutEasingFunction expoInOut;
    static const ElasticInEasingFunction elasticIn;
    static const ElasticOutEasingFunction elasticOut;
    static const ElastinInOutEasingFunction elasticInOut;
    static const BackInEasingFunction backIn;
    static const BackOutEasingFunction backOut;
    static const BackInOutEasingFunction backInOut;
    static const BounceInEasingFunction bounceIn;
    static const BounceOutEasingFunction bounceOut;
    static const BounceInOutEasingFunction bounceInOut;
    static const Table table{&linear,    &quadIn,    &quadOut,    &quadOutIn,    &cubicIn,   &cubicOut,   &cubicInOut,
                             &quartIn,   &quartOut,  &quartInOut, &quintIn,      &quintOut,  &quintInOut, &sineIn,
                             &sineOut,   &sineInOut, &circIn,     &circOut,      &circInOut, &expoIn,     &expoOut,
                             &expoInOut, &elasticIn, &elasticOut, &elasticInOut, &backIn,    &backOut,    &backInOut,
                             &bounceIn,  &bounceOut, &bounceInOut};
    return table;
}
}  // namespace

void Ease::ResetStatics() {
    defaultEasingFunction.reset();
    customEasingFunctions.clear();
    customEasingFunctionsLink.clear();
}

void Ease::Initialise(const EasingSettings* easingSettings) {
    ResetStatics();
    if (easingSettings) {
        for (const CustomEasingFunction& authored : easingSettings->CustomEasingFunctions()) {
            auto function = std::make_shared<CustomEasingFunction>(authored);
            function->Initialise();
            customEasingFunctionsLink.try_emplace(NameHash(function->Name()), customEasingFunctions.size());
            customEasingFunctions.push_back(std::move(function));
        }
    }
    defaultEasingFunction =
        std::make_shared<CustomEasingFunction>("default", engine::AnimationCurve::Linear(0, 0, 1, 1));
}

const Ease::IEasingFunction* Ease::GetFunction(Type type) {
    auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= TYPE_COUNT) {
        engine::Log::Error("[Tween]: Easing type {0} doesn't exist!", index);
        return Functions()[0];
    }
    return Functions()[static_cast<std::size_t>(index)];
}

std::shared_ptr<const CustomEasingFunction> Ease::DefaultFunction() {
    // Before Initialise the default curve is made on first use, so a lookup never gives null.
    if (!defaultEasingFunction)
        defaultEasingFunction =
            std::make_shared<CustomEasingFunction>("default", engine::AnimationCurve::Linear(0, 0, 1, 1));
    return defaultEasingFunction;
}

std::shared_ptr<const CustomEasingFunction> Ease::GetCustomEasingFunction(std::string_view name) {
    auto it = customEasingFunctionsLink.find(NameHash(name));
    if (it != customEasingFunctionsLink.end()) return customEasingFunctions[it->second];
    engine::Log::Error("[Tween]: Custom easing {0} is missing!", name);
    return DefaultFunction();
}

std::shared_ptr<const CustomEasingFunction> Ease::GetCustomEasingFunction(std::int32_t nameHash) {
    auto it = customEasingFunctionsLink.find(nameHash);
    if (it != customEasingFunctionsLink.end()) return customEasingFunctions[it->second];
    engine::Log::Error("[Tween]: Custom easing is missing!");
    return DefaultFunction();
}

std::int32_t Ease::NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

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
