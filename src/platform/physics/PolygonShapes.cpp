#include "platform/physics/PolygonShapes.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace kippo::platform::polygon {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return Cross(a - o, b - o);
}

float SignedArea(std::span<const glm::vec2> ring) {
    float twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) twice += Cross(ring[i], ring[(i + 1) % ring.size()]);
    return 0.5f * twice;
}

bool AllFinite(std::span<const glm::vec2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool Close(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y <= kWeldDistance * kWeldDistance;
}

// The vertices of a ring as a doubly linked list, so that removing one costs nothing and the
// scans below stay quadratic at worst on outlines of thousands of points.
struct LinkedRing {
    explicit LinkedRing(std::vector<glm::vec2> points) : point(std::move(points)), prev(point.size()), next(point.size()) {
        for (size_t i = 0; i < point.size(); ++i) {
            prev[i] = (i + point.size() - 1) % point.size();
            next[i] = (i + 1) % point.size();
        }
        size = point.size();
    }
    void Remove(size_t i) {
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        if (i == head) head = next[i];
        --size;
    }
    // The live vertices from the head on, in ring order.
    std::vector<glm::vec2> Points() const {
        std::vector<glm::vec2> out;
        for (size_t i = head, k = 0; k < size; i = next[i], ++k) out.push_back(point[i]);
        return out;
    }

    std::vector<glm::vec2> point;
    std::vector<size_t> prev, next;
    size_t head = 0;
    size_t size = 0;
};

// Consecutive repeats (the closing point included) and straight-through vertices removed.
// Removes the first straight-through vertex in ring order again and again, as a plain rescan
// would, but rescans only the neighbours a removal changed.
std::vector<glm::vec2> CleanRing(std::span<const glm::vec2> outline) {
    std::vector<glm::vec2> points;
    for (glm::vec2 p : outline) {
        if (points.empty() || !Close(points.back(), p)) points.push_back(p);
    }
    while (points.size() > 1 && Close(points.front(), points.back())) points.pop_back();
    if (points.size() < 3) return points;
    LinkedRing ring(std::move(points));
    auto straight = [&](size_t i) {
        glm::vec2 prev = ring.point[ring.prev[i]], next = ring.point[ring.next[i]];
        glm::vec2 span = next - prev;
        float length = std::sqrt(span.x * span.x + span.y * span.y);
        // Distance of the vertex from the line through its neighbours.
        return length > 0 && std::abs(Cross(prev, ring.point[i], next)) / length <= 0.5f * kWeldDistance;
    };
    // `at` walks the ring from the head; `walked` counts the vertices passed since the head.
    size_t at = ring.head, walked = 0;
    while (ring.size >= 3 && walked < ring.size) {
        if (!straight(at)) {
            at = ring.next[at];
            ++walked;
            continue;
        }
        size_t before = ring.prev[at], after = ring.next[at];
        bool wasHead = at == ring.head, wasLast = after == ring.head;
        ring.Remove(at);
        if (wasHead || wasLast || walked == 0) {
            at = ring.head;  // the head's own neighbours changed: start over
            walked = 0;
        } else {
            at = before;  // everything before it was tested and is unchanged
            --walked;
        }
    }
    return ring.Points();
}

bool IsConvexCcw(std::span<const glm::vec2> ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
        if (Cross(ring[i], ring[(i + 1) % ring.size()], ring[(i + 2) % ring.size()]) <= 0) return false;
    }
    return true;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple ring; false when no ear is left (the ring crosses
// itself). Clips the first ear in ring order each time, as a plain rescan would. Whether a
// vertex is an ear is computed once and, after a clip, again only for the clipped ear's two
// neighbours: in a simple ring no other vertex changes, which keeps the whole clipping
// quadratic. A ring that is not simple may still surprise that rule, so before giving up the
// ears are counted afresh once.
bool Triangulate(std::vector<glm::vec2> points, std::vector<std::vector<glm::vec2>>& triangles) {
    LinkedRing ring(std::move(points));
    auto isEar = [&](size_t i) {
        size_t ip = ring.prev[i], in = ring.next[i];
        glm::vec2 a = ring.point[ip], b = ring.point[i], c = ring.point[in];
        if (Cross(a, b, c) <= 0) return false;
        for (size_t j = ring.next[in], k = 3; k < ring.size; j = ring.next[j], ++k) {
            if (InTriangle(ring.point[j], a, b, c)) return false;
        }
        return true;
    };
    std::vector<char> ear(ring.point.size());
    auto countAll = [&] {
        for (size_t i = ring.head, k = 0; k < ring.size; i = ring.next[i], ++k) ear[i] = isEar(i);
    };
    countAll();
    bool recounted = false;
    while (ring.size > 3) {
        size_t i = ring.head, k = 0;
        while (k < ring.size && !ear[i]) i = ring.next[i], ++k;
        if (k == ring.size) {
            if (recounted) return false;
            recounted = true;
            countAll();
            continue;
        }
        size_t ip = ring.prev[i], in = ring.next[i];
        triangles.push_back({ring.point[ip], ring.point[i], ring.point[in]});
        ring.Remove(i);
        ear[ip] = isEar(ip);
        ear[in] = isEar(in);
    }
    std::vector<glm::vec2> last = ring.Points();
    if (Cross(last[0], last[1], last[2]) > 0) triangles.push_back(last);
    return true;
}

// Joins two counter-clockwise pieces along a shared edge when the result stays convex and small
// enough for Box2D: fewer pieces mean fewer seams for a rolling ball to bump on.
bool TryMerge(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b, std::vector<glm::vec2>& merged) {
    for (size_t i = 0; i < a.size(); ++i) {
        glm::vec2 p = a[i], q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != q || b[(j + 1) % b.size()] != p) continue;
            merged.clear();
            // a from q round to p, then b's vertices strictly between p and q.
            for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            return int(merged.size()) <= kMaxVertices && IsConvexCcw(merged);
        }
    }
    return false;
}

// A directed edge by the exact bits of its ends (-0 read as 0, as == reads it).
struct EdgeKey {
    std::uint64_t from, to;
    bool operator==(const EdgeKey&) const = default;
};
struct EdgeHash {
    size_t operator()(const EdgeKey& e) const { return std::hash<std::uint64_t>()(e.from * 31 + e.to); }
};
std::uint64_t PointBits(glm::vec2 p) {
    return std::uint64_t(std::bit_cast<std::uint32_t>(p.x + 0.0f)) << 32 | std::bit_cast<std::uint32_t>(p.y + 0.0f);
}

// Merges pieces pairwise as long as any pair merges, always the first pair (i, j) in index
// order, as trying every pair would. Only pieces sharing an edge can merge, so each round looks
// up the few neighbours of each piece by its edges instead of trying all pairs.
void MergeNeighbours(std::vector<std::vector<glm::vec2>>& parts) {
    std::unordered_map<EdgeKey, size_t, EdgeHash> owner;
    std::vector<glm::vec2> merged;
    for (bool joined = true; joined;) {
        joined = false;
        owner.clear();
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t k = 0; k < parts[i].size(); ++k)
                owner.emplace(EdgeKey{PointBits(parts[i][k]), PointBits(parts[i][(k + 1) % parts[i].size()])}, i);
        }
        for (size_t i = 0; i < parts.size() && !joined; ++i) {
            std::vector<size_t> neighbours;
            for (size_t k = 0; k < parts[i].size(); ++k) {
                auto found = owner.find({PointBits(parts[i][(k + 1) % parts[i].size()]), PointBits(parts[i][k])});
                if (found != owner.end() && found->second > i) neighbours.push_back(found->second);
            }
            std::sort(neighbours.begin(), neighbours.end());
            for (size_t j : neighbours) {
                if (!TryMerge(parts[i], parts[j], merged)) continue;
                parts[i] = merged;
                parts.erase(parts.begin() + long(j));
                joined = true;
                break;
            }
        }
    }
}

}  // namespace

std::vector<glm::vec2> UsableConvexHull(std::span<const glm::vec2> points) {
    if (!AllFinite(points)) return {};
    std::vector<glm::vec2> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> unique;
    for (glm::vec2 p : sorted) {
        bool repeated = std::any_of(unique.begin(), unique.end(), [&](glm::vec2 u) { return Close(u, p); });
        if (!repeated) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    // Monotone chain, dropping collinear points.
    std::vector<glm::vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3 || int(hull.size()) > kMaxVertices || SignedArea(hull) < kMinArea) return {};
    return hull;
}

std::vector<std::vector<glm::vec2>> SplitIntoConvexParts(std::span<const glm::vec2> outline) {
    if (!AllFinite(outline)) return {};
    std::vector<glm::vec2> ring = CleanRing(outline);
    if (ring.size() < 3) return {};
    float area = SignedArea(ring);
    if (std::abs(area) < kMinArea) return {};
    if (area < 0) std::reverse(ring.begin(), ring.end());

    std::vector<std::vector<glm::vec2>> parts;
    if (int(ring.size()) <= kMaxVertices && IsConvexCcw(ring)) {
        parts.push_back(ring);
    } else if (!Triangulate(ring, parts)) {
        return {};
    }

    MergeNeighbours(parts);

    std::vector<std::vector<glm::vec2>> usable;
    for (const auto& part : parts) {
        if (std::vector<glm::vec2> hull = UsableConvexHull(part); !hull.empty()) usable.push_back(std::move(hull));
    }
    return usable;
}

}  // namespace kippo::platform::polygon
