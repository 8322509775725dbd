/*
 * Computes easing curves and converts between their enum values and names. Evaluate settles both
 * ends first, then picks a formula by case; the power in-out curves share InOutPower and the
 * bounce curves are all derived from OutBounce. Name and Parse search one table, so a new curve
 * needs an enum value, a case and a table row.
 */
#include "platform/time/easing.h"

#include <cmath>

namespace {
constexpr float Pi = 3.14159265358979f;

float Pow(float b, float e) { return std::pow(b, e); }

// Four parabola arcs. Each later one shifts t to its own middle and adds the height of its lowest
// point (0.75, 0.9375, 0.984375), chosen so that neighbours meet at 1: at t = 2 / 2.75 the second
// arc has 0.5 / 2.75 left after the shift, and 7.5625 * 0.0331 + 0.75 = 1.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In-out of a power curve: the in half scaled to [0, 0.5], the out half mirrored.
float InOutPower(float t, float p) { return t < 0.5f ? Pow(2, p - 1) * Pow(t, p) : 1 - Pow(-2 * t + 2, p) / 2; }

struct Named {
    Ease ease;
    const char* name;
};
// Both lookups scan by value, so the row order is free.
constexpr Named Names[] = {
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
};
}  // namespace

// A t that is not a number also fails the first test and gives 0. Past the two early returns t
// lies strictly between 0 and 1, which keeps the square roots below real.
float Easing::Evaluate(Ease ease, float t) {
    // Exact ends whatever the curve, so a finished tween lands precisely on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    // Overshoot factors for the Back curves; the in-out form uses the larger one, about 2.595.
    const float back = 1.70158f, backInOut = back * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine:
            return std::sin(t * Pi / 2);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        // Unset shares the OutQuad formula and must stay in step with Easing::Default.
        case Ease::Unset:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - Pow(1 - t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return Pow(t, 4);
        case Ease::OutQuart:
            return 1 - Pow(1 - t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return Pow(t, 5);
        case Ease::OutQuint:
            return 1 - Pow(1 - t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, and not to 0; the early returns above
            // supply the exact ends.
            return Pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - Pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Pow(2, 20 * t - 10) / 2 : (2 - Pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InElastic:
            // A sine with a period of 0.3 in t under a growing power of two. At t = 1 the phase is
            // -0.75 * 2 * Pi / 3 = -Pi / 2, so the curve arrives at 1.
            return -Pow(2, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
        case Ease::OutElastic:
            return Pow(2, -10 * t) * std::sin((10 * t - 0.75f) * (2 * Pi / 3)) + 1;
        case Ease::InOutElastic: {
            const float c = 2 * Pi / 4.5f;
            // Both halves meet at 0.5: there the power is 1 and the sine -1, giving 1 / 2 on the
            // left and -1 / 2 + 1 on the right.
            return t < 0.5f ? -(Pow(2, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (Pow(2, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBack:
            // Stays below 0 until t is about 0.63; t = 0.5 gives 0.338 - 0.425 = -0.088.
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack:
            return 1 + (back + 1) * Pow(t - 1, 3) + back * Pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2 * t, 2) * ((backInOut + 1) * 2 * t - backInOut)) / 2
                            : (Pow(2 * t - 2, 2) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
        case Ease::InBounce:
            // OutBounce mirrored in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) /
            // 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    for (const Named& n : Names)
        if (n.ease == ease) return n.name;
    return "Unset";
}

// The match is exact, letter case included, and "Unset" itself is an accepted name.
bool Easing::Parse(const std::string& name, Ease& out) {
    for (const Named& n : Names)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}
