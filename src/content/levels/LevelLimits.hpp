#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace kippo::content {

// What one level can hold. A map beyond these loads too slowly, loses colliders to float
// precision or overflows the numbers of the level look and the checkpoint order, so the loader
// refuses it with the field at fault. assets/levels/README.md lists the same figures.
struct LevelLimits {
    // Map extent in pixels, each way (2048 m: levels are 80 to 150 m long).
    static constexpr int kMapExtentPx = 65536;
    static constexpr int kTileSizePx = 256;
    // Every placed point, in metres from the map's bottom-left corner (either sign). Floats keep
    // a millimetre there, well below the distance at which the physics welds two corners.
    static constexpr double kCoordinateM = 4096.0;
    // Width and height of a rectangle or ellipse, in pixels: no larger than the largest map.
    static constexpr double kShapeSizePx = kMapExtentPx;
    static constexpr double kRotationDegrees = 360.0;
    // Objects of all layers together, ground shapes included.
    static constexpr int kObjects = 2000;
    static constexpr int kPolygonPoints = 256;
    // Tiled object ids and references to them.
    static constexpr int kObjectId = 1000000;
    // Magnitude of any int or float property (seconds, metres, speeds, counts, checkpoint numbers).
    static constexpr double kPropertyMagnitude = 1000000.0;
    static constexpr int kPropertiesPerOwner = 64;

    // "" when every coordinate of `points` is a finite number within kCoordinateM; else why not.
    static std::string CoordinateProblem(const std::vector<glm::vec2>& points);
    // "" when a property number is within kPropertyMagnitude.
    static std::string MagnitudeProblem(double value);
};

}  // namespace kippo::content
