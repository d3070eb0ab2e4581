#include "Code/VantrelCodeSubmodule/Extensions/Vector3Extensions.hpp"

#include <cmath>

namespace Code::VantrelCodeSubmodule::Extensions {
namespace {

bool IsEven(double whole) {
    return std::fmod(whole, 2.0) == 0.0;
}

// Exact halves go to the even neighbour; everything else rounds half away from zero in single
// precision, so a value just below a half can still round up (the float sum c + 0.5 rounds).
float RoundHalfToEven(float c) {
    double whole = 0.0;
    const double fraction = std::modf(static_cast<double>(c), &whole);
    if (c >= 0.0f) {
        if (fraction == 0.5) return static_cast<float>(IsEven(whole) ? whole : whole + 1.0);
        return std::floor(c + 0.5f);
    }
    if (fraction == -0.5) return static_cast<float>(IsEven(whole) ? whole : whole - 1.0);
    return std::ceil(c - 0.5f);
}

float ZeroAsOne(float c) {
    return c == 0.0f ? 1.0f : c;
}

}  // namespace

glm::vec3 Vector3Extensions::InverseScale(glm::vec3 a, glm::vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

glm::vec3 Vector3Extensions::Round(glm::vec3 a) {
    return {RoundHalfToEven(a.x), RoundHalfToEven(a.y), RoundHalfToEven(a.z)};
}

float Vector3Extensions::AxisSum(glm::vec3 a) {
    return (a.x + a.y) + a.z;
}

float Vector3Extensions::AxisProduct(glm::vec3 a) {
    return (ZeroAsOne(a.x) * ZeroAsOne(a.y)) * ZeroAsOne(a.z);
}

glm::vec3 Vector3Extensions::ToUniformVector3(float value) {
    return glm::vec3(1.0f) * value;
}

glm::vec2 Vector3Extensions::ToUniformVector2(float value) {
    return glm::vec2(1.0f) * value;
}

glm::vec3 Vector3Extensions::WithChangedAxes(glm::vec3 v, std::optional<float> x, std::optional<float> y,
                                             std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

void Vector3Extensions::Print(glm::vec3, std::string_view) {}

}  // namespace Code::VantrelCodeSubmodule::Extensions
