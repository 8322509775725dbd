#pragma once
#include <string>

// The shape of a tween's progress over time: the Penner curves plus Linear. Unset means "the
// default", which is OutQuad for tweens (a quick start that settles gently).
// clang-format off
enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

namespace Easing {
inline constexpr Ease Default = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1]. Every curve maps 0 to 0 and 1 to 1; Back and
// Elastic overshoot in between. t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// "OutBack" <-> Ease::OutBack, for authored data. Parse returns false (and leaves `out`) on an
// unknown name.
const char* Name(Ease ease);
bool Parse(const std::string& name, Ease& out);
}  // namespace Easing
