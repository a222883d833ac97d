/*
 * Checks numbers read for a level against the fixed limits and words the reason when one is
 * exceeded. An empty string means the value passes.
 */
#include "content/levels/LevelLimits.hpp"

#include <cmath>

#include "content/levels/LevelGeometry.hpp"

namespace kippo::content {

std::string LevelLimits::CoordinateProblem(const std::vector<glm::vec2>& points) {
    for (glm::vec2 point : points) {
        // Written so that a NaN fails too.
        if (!(std::abs(point.x) <= kCoordinateM && std::abs(point.y) <= kCoordinateM)) {
            // Only the first point at fault is reported. An empty list passes.
            return "lies outside what a level can hold (" + NumberText(point.x) + ", " + NumberText(point.y) +
                   " m from the map's bottom-left corner; at most " + NumberText(kCoordinateM) + " m either way)";
        }
    }
    return "";
}

std::string LevelLimits::MagnitudeProblem(double value) {
    // A NaN compares false and so gets the message as well.
    if (std::abs(value) <= kPropertyMagnitude) return "";
    return "must lie between -" + NumberText(kPropertyMagnitude) + " and " + NumberText(kPropertyMagnitude);
}

}  // namespace kippo::content
