/*
 * Measures ground distances without a square root, so Square has to be compared with a squared
 * limit: offsets of 3 and 4 give 7 from Manhattan and 25 from Square.
 */
#include "OCode/VantrelCodeSubmodule/Math/Distance.hpp"

#include "Code/VantrelCodeSubmodule/Extensions/QuickMathExtensions.hpp"

namespace OCode::VantrelCodeSubmodule::Math {

using ::Code::VantrelCodeSubmodule::Extensions::QuickMathExtensions;

float Distance::Manhattan(glm::vec3 a, glm::vec3 b) {
    return QuickMathExtensions::Abs(a.x - b.x) + QuickMathExtensions::Abs(a.z - b.z);
}

float Distance::Square(glm::vec3 from, glm::vec3 to) {
    return QuickMathExtensions::Square(from.x - to.x) + QuickMathExtensions::Square(from.z - to.z);
}

}  // namespace OCode::VantrelCodeSubmodule::Math
