// Equal to the bit, for checks that two ways of working out a value give the same floats (signed zeros
// and NaN payloads included), not only equal ones.
#pragma once

#include <cstring>

namespace barrage::testing {

bool SameBits(const auto& a, const auto& b) {
    static_assert(sizeof(a) == sizeof(b));
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace barrage::testing
