// A closed interval of 32-bit integers set by a designer, with random draws from the global random
// source. The ends are kept as given: a reversed range is allowed and contains nothing.
#pragma once

#include <memory>

namespace Code::VantrelCodeSubmodule::Math {

class IntRange final {
public:
    IntRange(int min, int max);

    /// A new range (0, 1) on every call.
    static std::shared_ptr<IntRange> Default();

    int Min() const { return _min; }
    int Max() const { return _max; }
    /// |max - min| as a float, the difference taken in wrapping 32-bit arithmetic.
    float Length() const { return _length; }

    /// A new uniform draw from min to max, both included, on every call. When max is the largest
    /// 32-bit integer the exclusive bound wraps and the draw is always min.
    int RandomFromRange() const;
    /// True when min <= value <= max.
    bool Contains(int value) const;

private:
    int _min;
    int _max;
    float _length;
};

}  // namespace Code::VantrelCodeSubmodule::Math
