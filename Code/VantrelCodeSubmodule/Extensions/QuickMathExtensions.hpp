// Shorthand arithmetic on numbers. Integer forms wrap on overflow like 32-bit machine arithmetic
// instead of being undefined; nothing here keeps state.
#pragma once

namespace Code::VantrelCodeSubmodule::Extensions {

struct QuickMathExtensions {
    /// Seconds to whole milliseconds, truncated toward zero. NaN gives 0; values beyond the 32-bit
    /// range saturate at its ends.
    static int ToMilliseconds(float f);
    /// Seconds to milliseconds; wraps on overflow.
    static int ToMilliseconds(int i);

    static float Abs(float f);
    /// The smallest 32-bit integer has no positive twin and is returned unchanged.
    static int Abs(int i);

    /// -1, 0 or 1. Throws engine::ArgumentError for NaN, which has no sign.
    static float Sign(float f);
    static float Sign(int i);

    static float Square(float f);
    /// Wraps on overflow.
    static int Square(int i);

    static float Cube(float f);
    /// Wraps on overflow.
    static int Cube(int i);

    /// Negative input gives NaN.
    static float Sqrt(float a);
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
