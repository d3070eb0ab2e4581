// Component-wise operations on vectors, written to read as operations of the vector itself.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace Code::VantrelCodeSubmodule::Extensions {

struct Vector3Extensions {
    /// Component-wise a / b; a zero component of b gives an infinity or NaN there.
    static glm::vec3 InverseScale(glm::vec3 a, glm::vec3 b);
    /// Each component to the nearest integer value, exact halves to the even neighbour.
    static glm::vec3 Round(glm::vec3 a);
    /// (x + y) + z.
    static float AxisSum(glm::vec3 a);
    /// Product of the components, a component equal to 0 counting as 1.
    static float AxisProduct(glm::vec3 a);
    static glm::vec3 ToUniformVector3(float value);
    static glm::vec2 ToUniformVector2(float value);
    /// A copy of v with each component whose argument holds a value replaced by it.
    static glm::vec3 WithChangedAxes(glm::vec3 v, std::optional<float> x = std::nullopt,
                                     std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    /// Writes nothing in this build; kept so that debugging calls compile.
    static void Print(glm::vec3 a, std::string_view prefix = "");
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
