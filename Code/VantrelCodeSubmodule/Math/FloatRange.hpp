// A closed interval of floats set by a designer, with random draws from the global random source.
// The ends are kept as given: a reversed range is allowed and contains nothing.
#pragma once

#include <memory>

namespace Code::VantrelCodeSubmodule::Math {

class FloatRange final {
public:
    FloatRange(float min, float max);

    /// A new range (0, 1) on every call.
    static std::shared_ptr<FloatRange> Default();

    float Min() const { return _min; }
    float Max() const { return _max; }
    /// |max - min|.
    float Length() const { return _length; }

    /// A new uniform draw from [min, max], both ends included, on every call.
    float RandomFromRange() const;
    /// True when min <= value <= max; never for NaN.
    bool Contains(float value) const;

private:
    float _min;
    float _max;
    float _length;
};

}  // namespace Code::VantrelCodeSubmodule::Math
