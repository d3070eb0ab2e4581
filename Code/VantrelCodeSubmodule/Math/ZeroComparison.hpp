// An approximate zero test for floats, tolerant of the rounding dust left by float arithmetic.
#pragma once

namespace Code::VantrelCodeSubmodule::Math {

struct ZeroComparison {
    /// True for 0, -0 and magnitudes below eight times the smallest denormal float; false for NaN.
    static bool IsZero(float a);
};

}  // namespace Code::VantrelCodeSubmodule::Math
