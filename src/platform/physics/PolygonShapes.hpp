#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

// Geometry checks and splitting for polygon colliders. Box2D takes only convex polygons of 3 to
// 8 vertices with a real area, and stops the program on anything else, so every outline passes
// through here before it reaches Box2D.
namespace kippo::platform::polygon {

// Points closer than this are one point (Box2D welds at half of it).
constexpr float kWeldDistance = 0.005f;
// Pieces smaller than this (one square centimetre) are too thin to collide reliably.
constexpr float kMinArea = 1e-4f;
constexpr int kMaxVertices = 8;

// The convex hull of `points` (counter-clockwise, no repeated or collinear points) when Box2D
// can use it as one shape; empty otherwise.
std::vector<glm::vec2> UsableConvexHull(std::span<const glm::vec2> points);

// Splits a simple polygon outline (either winding, not closed by a repeated point) into convex
// pieces Box2D accepts. Empty when the outline encloses no usable area or crosses itself.
std::vector<std::vector<glm::vec2>> SplitIntoConvexParts(std::span<const glm::vec2> outline);

}  // namespace kippo::platform::polygon
