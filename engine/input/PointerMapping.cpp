/*
 * Converts a pixel drag into axis values, checking both divisors before dividing.
 */
#include "engine/input/PointerMapping.hpp"

namespace engine {

glm::vec2 PointerMapping::Axes(glm::vec2 pixelDelta, float frameTime, float screenHeight) {
    // Negated comparisons also reject NaN, which `<= 0` would let through.
    if (!(frameTime > 0.0f) || !(screenHeight > 0.0f)) return glm::vec2(0.0f);
    const float axisPerPixel = AxisSecondsPerScreenHeight / (screenHeight * frameTime);
    return glm::vec2(pixelDelta.x * axisPerPixel, -pixelDelta.y * axisPerPixel);
}

}  // namespace engine
