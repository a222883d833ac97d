/*
 * Checks how colliders turn their settings into Box2D shapes, and how layers get their names and
 * masks. ShapeTest builds one collider per table row and looks at the number of shapes, the error
 * log and a few points inside and outside. Unusable geometry must give no shape and one logged
 * error, while the session keeps running. The remaining tests cover an edge hit from both sides,
 * the part triggers play in a body's centre of mass, and the limits of LayerRegistry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "GameSession.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/EdgeCollider2D.hpp"
#include "platform/physics/LayerRegistry.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "support/PhysicsStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::testing {
namespace {

using platform::Collider;
using platform::GameObject;
using platform::LayerRegistry;
using platform::Rigidbody2D;

// Echo to stderr is off while a test of this fixture runs and comes back in the destructor. The
// captured log still receives the lines, and that is what the tests read.
struct CollidersTest : ::testing::Test {
    CollidersTest() { platform::Log::SetEchoToStderr(false); }
    ~CollidersTest() override { platform::Log::SetEchoToStderr(true); }

    app::GameSession session;
    platform::Engine& engine = session.engine();
    platform::LogCapture log;

    // Adds a T to a new object and runs set on it inside the same batch, so the collider has its
    // settings before the batch ends. The object is named "Piece", the name ShapeTest looks for in
    // the log.
    template <class T>
    T& Make(const std::function<void(T&)>& set, glm::vec3 position = {}) {
        T* made = nullptr;
        engine.BuildBatch([&] {
            GameObject& object = engine.CreateObject("Piece");
            object.transform().SetPosition(position);
            made = &object.AddComponent<T>();
            set(*made);
        });
        return *made;
    }
};

// One collider to build and what must come of it. The make function receives the fixture because
// the table is filled before a fixture exists, so a row cannot build its collider itself.
struct ShapeCase {
    const char* name;
    std::function<Collider&(CollidersTest&)> make;
    int shapes;  // -1: more than one
    std::vector<glm::vec2> inside;
    std::vector<glm::vec2> outside;
};

class ShapeTest : public CollidersTest, public ::testing::WithParamInterface<ShapeCase> {};

// Geometry from level maps reaches Box2D only in a form it accepts; what it cannot take is named
// in the log and left out, and the game goes on.
TEST_P(ShapeTest, BuildsTheShapeOrReportsWhyNot) {
    const ShapeCase& row = GetParam();
    // Has to come before make, which is where the error gets logged.
    if (row.shapes == 0) ExpectLogError("collider on \"Piece\": ");
    Collider& collider = row.make(*this);
    if (row.shapes < 0) {
        // How many convex pieces a split gives is left open; one shape alone would mean that no
        // split took place.
        EXPECT_GT(collider.shapeCount(), 1);
    } else {
        EXPECT_EQ(collider.shapeCount(), row.shapes);
    }
    // Counted rather than just searched for, so a collider that reports the same fault twice
    // fails, and so does a good shape that logs an error.
    int reports = int(std::count_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
        return line.level == platform::LogLevel::Error && line.text.starts_with("collider on \"Piece\": ");
    }));
    EXPECT_EQ(reports, row.shapes == 0 ? 1 : 0);
    for (glm::vec2 p : row.inside) EXPECT_TRUE(collider.OverlapPoint(p)) << p.x << ", " << p.y;
    for (glm::vec2 p : row.outside) EXPECT_FALSE(collider.OverlapPoint(p)) << p.x << ", " << p.y;
    // Steps the world with the collider in it, so a shape that Box2D cannot simulate would show up
    // here.
    session.Frames(2);
}

using Box = platform::BoxCollider2D;
using Circle = platform::CircleCollider2D;
using Polygon = platform::PolygonCollider2D;
using Edge = platform::EdgeCollider2D;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Points on a circle, counter-clockwise from (radius, 0). Ring(12, 2) steps by 30 degrees: (2, 0),
// then about (1.73, 1), and so on, without repeating the first point at the end.
std::vector<glm::vec2> Ring(int count, float radius) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        float a = 6.2831853f * float(i) / float(count);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Returns a maker for a collider given by points. The outer lambda copies the points, since it
// runs long after this function has returned; the inner one may refer to them because Make calls
// it at once.
template <class T>
std::function<Collider&(CollidersTest&)> WithPoints(std::vector<glm::vec2> points) {
    return [points](CollidersTest& t) -> Collider& { return t.Make<T>([&](T& c) { c.SetPoints(points); }); };
}

// Turns the counter-clockwise order of Ring into a clockwise one, which polygon input may also
// have.
std::vector<glm::vec2> Reversed(std::vector<glm::vec2> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

// Box2D polygons are convex and limited to a few corners, so the L and the twelve-gon must be
// split into several shapes. Points near a border tell a right shape from a rough one: (1.4, 1.4)
// is 1.98 from the centre and inside the circle of radius 2, (1.5, 1.5) is 2.12 away and outside.
// In the edge chain the repeated point drops out, and the three points left make two segments.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ShapeTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [](CollidersTest& t) -> Collider& {
                      // Size 2 by 1 around the offset (1, 0) covers x from 0 to 2 and y from -0.5
                      // to 0.5. Without the offset, (1.9, 0.4) would be outside and (-0.1, 0)
                      // inside.
                      return t.Make<Box>([](Box& b) {
                          b.SetSize({2, 1});
                          b.SetOffset({1, 0});
                      });
                  },
                  1,
                  {{1.9f, 0.4f}},
                  {{-0.1f, 0}, {1, 0.6f}}},
        ShapeCase{"FlatBox",
                  [](CollidersTest& t) -> Collider& { return t.Make<Box>([](Box& b) {
                                                          // A box without height has no area, so it is
                                                          // reported instead of built.
                                                          b.SetSize({2, 0});
                                                      }); },
                  0,
                  {},
                  {}},
        ShapeCase{"ScaledAndTurnedBox",
                  [](CollidersTest& t) -> Collider& {
                      // The stretch is along the box's own x axis and the turn comes after it, so
                      // the long side ends up vertical: (0, 1.9) is inside and (1.9, 0) is not.
                      Box& box = t.Make<Box>([](Box& b) {
                          b.transform().SetLocalScale({4, 1, 1});
                          b.transform().SetEulerAngles({0, 0, 90});
                      });
                      return box;
                  },
                  1,
                  {{0, 1.9f}},
                  {{1.9f, 0}}},
        ShapeCase{"Circle",
                  [](CollidersTest& t) -> Collider& { return t.Make<Circle>([](Circle& c) { c.SetRadius(2); }); },
                  1,
                  {{1.4f, 1.4f}},
                  {{1.5f, 1.5f}}},
        ShapeCase{"ZeroCircle",
                  [](CollidersTest& t) -> Collider& { return t.Make<Circle>([](Circle& c) { c.SetRadius(0); }); },
                  0,
                  {},
                  {}},
        ShapeCase{"ConcaveL",
                  WithPoints<Polygon>({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}),
                  -1,
                  {{2.5f, 0.5f}, {0.5f, 2.5f}, {0.5f, 0.5f}},
                  {{2, 2}, {1.5f, 1.5f}}},
        ShapeCase{"ClockwiseTwelveGon",
                  WithPoints<Polygon>(Reversed(Ring(12, 2))),
                  -1,
                  {{0, 0}, {1.8f, 0}, {0, -1.8f}},
                  {{1.6f, 1.6f}}},
        ShapeCase{"CollinearPolygon", WithPoints<Polygon>({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 0, {}, {}},
        ShapeCase{"SelfCrossingBowTie", WithPoints<Polygon>({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), 0, {}, {}},
        ShapeCase{"PolygonWithANaN", WithPoints<Polygon>({{0, 0}, {1, 0}, {kNaN, 1}}), 0, {}, {}},
        ShapeCase{"EdgeChainWithARepeatedPoint", WithPoints<Edge>({{0, 0}, {1, 0}, {1, 0}, {2, 1}}), 2, {}, {}},
        ShapeCase{"EdgeWithOnePoint", WithPoints<Edge>({{0, 0}}), 0, {}, {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(CollidersTest, AnEdgeStopsBallsFromEitherSide) {
    engine.Service<platform::PhysicsWorld>().SetGravity({0, 0});
    Make<Edge>([](Edge& e) { e.SetPoints({{-5, 0}, {0, 0}, {5, 0}}); });
    std::vector<Rigidbody2D*> balls;
    // One ball comes from above and one from below, each 2 m away at 5 m/s. Unstopped, they would
    // be 3 m past the edge after one second. Gravity is off so that both sides meet the same
    // conditions.
    for (float side : {1.0f, -1.0f}) {
        balls.push_back(&Make<Rigidbody2D>(
            [&](Rigidbody2D& body) {
                body.SetVelocity({0, -side * 5});
                body.gameObject().AddComponent<Circle>();
            },
            {0.5f, side * 2, 0}));
    }
    session.Step(1);
    // The ball's centre stays one radius away from the line, on the side it came from.
    EXPECT_NEAR(balls[0]->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(balls[1]->position().y, -0.5f, 0.02f);
}

TEST_F(CollidersTest, TriggersAddNoMassButSolidChildrenMoveTheCentre) {
    Rigidbody2D* body = nullptr;
    GameObject* child = nullptr;
    engine.BuildBatch([&] {
        GameObject& root = engine.CreateObject("Root");
        root.transform().SetPosition({0, 10, 0});
        body = &root.AddComponent<Rigidbody2D>();
        root.AddComponent<Circle>();
        child = &engine.CreateObject("Zone", &root);
        child->transform().SetLocalPosition({4, 0, 0});
        child->AddComponent<Box>().SetTrigger(true);
    });
    // The trigger box sits 4 m to the side, yet the centre stays at the root's own circle.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0, 1e-5);
    child->GetComponent<Box>()->SetTrigger(false);
    // Turning the trigger solid counts at once, without a step, and pulls the centre towards the
    // child at x = 4.
    EXPECT_GT(body->worldCenterOfMass().x, 1);
    EXPECT_EQ(body->mass(), 1) << "the mass is the body's own setting";
}

TEST(LayerRegistryTest, NamesLayersAndBuildsMasks) {
    testing::ExpectLogError("a layer needs a name");
    testing::ExpectLogError("no free layer for \"OneTooMany\"");
    platform::Log::SetEchoToStderr(false);
    platform::LogCapture log;
    LayerRegistry layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    int nonJumpable = layers.Add("NonJumpable");
    EXPECT_EQ(nonJumpable, 1);
    EXPECT_EQ(layers.Add("NonJumpable"), nonJumpable) << "registering twice keeps the index";
    EXPECT_EQ(layers.LayerToName(nonJumpable), "NonJumpable");
    EXPECT_EQ(layers.NameToLayer("Water"), -1);
    EXPECT_EQ(layers.LayerToName(40), "");
    // "Default" is bit 0 and "NonJumpable" bit 1, which makes 0b11. The unknown "Water" adds no
    // bit.
    EXPECT_EQ(layers.GetMask({"Default", "NonJumpable", "Water"}), 0b11);
    // -1 is what NameToLayer returns for an unknown name, so a failed lookup can be passed on and
    // yields an empty mask instead of an invalid shift.
    EXPECT_EQ(LayerRegistry::MaskOf(-1), 0);

    EXPECT_EQ(layers.Add(""), -1);
    // Starting at 2 also proves that the refused empty name took no index. The loop fills the
    // registry up to index 31.
    for (int i = 2; i < LayerRegistry::kMaxLayers; ++i) EXPECT_EQ(layers.Add("L" + std::to_string(i)), i);
    EXPECT_EQ(layers.Add("OneTooMany"), -1);
    EXPECT_TRUE(log.Contains("no free layer for \"OneTooMany\": all 32 are taken"));
    // The top layer uses the sign bit, so the mask is a negative int; the shift is done on an
    // unsigned value for that reason.
    EXPECT_EQ(layers.GetMask({"L31"}), int(1u << 31));
    // This test does not use the fixture, so it has to switch the echo back on itself.
    platform::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace kippo::testing
