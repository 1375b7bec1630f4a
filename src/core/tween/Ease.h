#pragma once
// The easing library: the 31 normalised curves (input and output on 0..1), built once in the
// order of Ease::Type, plus the authored custom curves looked up by name.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace curbside {

class CustomEasingFunction;
class EasingSettings;

class Ease {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;

    enum class Type : std::int32_t {
        Linear = 0,
        QuadIn = 1,
        QuadOut = 2,
        QuadOutIn = 3,
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
        QuartIn = 7,
        QuartOut = 8,
        QuartInOut = 9,
        QuintIn = 10,
        QuintOut = 11,
        QuintInOut = 12,
        SineIn = 13,
        SineOut = 14,
        SineInOut = 15,
        CircIn = 16,
        CircOut = 17,
        CircInOut = 18,
        ExpoIn = 19,
        ExpoOut = 20,
        ExpoInOut = 21,
        ElasticIn = 22,
        ElasticOut = 23,
        ElastinInOut = 24,
        BackIn = 25,
        BackOut = 26,
        BackInOut = 27,
        BounceIn = 28,
        BounceOut = 29,
        BounceInOut = 30,
    };
    static constexpr int TYPE_COUNT = 31;

    class IEasingFunction {
    public:
        virtual ~IEasingFunction() = default;
        virtual float Interpolate(float p) const = 0;
    };

    // Builds the name map of the custom curves (the first of two equal names wins) and the
    // linear "default" curve that stands in for a missing one. Settings may be null.
    static void Initialise(const EasingSettings* easingSettings);

    // Never null: a value outside the enum logs an error and gives the linear function.
    static const IEasingFunction* GetFunction(Type type);
    // The table's Linear entry, which every tween starts with.
    static const IEasingFunction* LinearFunction() { return linearFunction; }
    static float Interpolate(float p, Type type) { return GetFunction(type)->Interpolate(p); }

    // A missing name logs an error and gives the "default" curve. Never null.
    static std::shared_ptr<const CustomEasingFunction> GetCustomEasingFunction(std::string_view name);
    static std::shared_ptr<const CustomEasingFunction> GetCustomEasingFunction(std::int32_t nameHash);
    // The hash the custom curves are mapped by (stable across runs and machines).
    static std::int32_t NameHash(std::string_view name);

    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);

    static void ResetStatics();

private:
    static std::shared_ptr<const CustomEasingFunction> DefaultFunction();

    static const IEasingFunction* const linearFunction;

    static inline std::shared_ptr<const CustomEasingFunction> defaultEasingFunction;
    static inline std::vector<std::shared_ptr<const CustomEasingFunction>> customEasingFunctions;
    static inline std::unordered_map<std::int32_t, std::size_t> customEasingFunctionsLink;
};

}  // namespace curbside
