// The cost of the physics layer: one game frame of a level-sized world against a bare Box2D
// world of the same bodies stepped alone, in the same run. Goal: the frame costs at most 1.25
// times the bare step.
//
// The world: the real ball "Balls/Kippo" from its template (its controller pushes it on every
// fixed step, steered through the event bus as the HUD does), 200 static colliders (floor tiles,
// steps and posts) and 50 dynamic crates that the ball keeps running into. The bare world has a
// body of the ball's mass, drag, friction and push. Both worlds restart every ten seconds of play,
// outside the timing, so the measured frames always cover the same stretch of play.
//
//   build/bench/PhysicsBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// FrameVersusBareStep interleaves the two and reports game_us, bare_us and their ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "../tests/support/GameStage.hpp"
#include "../tests/support/PhysicsStage.hpp"
#include "GameSession.hpp"
#include "content/BallTemplates.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace {

using namespace kippo;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerRun = 600;
constexpr int kStepsPerSwing = 150;  // the ball turns round every two and a half seconds
const content::BallTuning& kKippo = content::kBallTunings[0];

// The held direction for a given step of the run, the same in both worlds: +1 right, -1 left.
float SteeringAt(int step) {
    return (step / kStepsPerSwing) % 2 == 0 ? 1.0f : -1.0f;
}

struct Piece {
    glm::vec2 position;
    glm::vec2 size;  // a circle's diameter in x
    bool circle;
};

struct Layout {
    std::vector<Piece> statics;
    std::vector<Piece> crates;
    glm::vec2 ball{0, 1};
};

Layout Crowd() {
    Layout layout;
    for (int i = 0; i < 150; ++i) layout.statics.push_back({{-75 + float(i), -0.5f}, {1, 1}, false});
    for (int i = 0; i < 30; ++i) layout.statics.push_back({{-28 + 2 * float(i), 0.1f}, {0.6f, 0.2f}, false});
    for (int i = 0; i < 20; ++i) layout.statics.push_back({{-30 + 3 * float(i), 3}, {0.3f, 0.3f}, i % 2 == 0});
    for (int i = 0; i < 50; ++i) {
        bool circle = i % 3 == 0;
        layout.crates.push_back({{-12 + float(i % 25), 1.2f + float(i / 25) * 1.2f}, {0.7f, 0.7f}, circle});
    }
    return layout;
}

// --- the game's world ----------------------------------------------------------------------

// Plays the HUD: raises the direction controls' events when the swing turns. Made before the
// ball, so its fixed step runs first and the ball pushes the new way in the same step.
class Driver : public platform::Component {
public:
    void FixedUpdate() override {
        float direction = SteeringAt(step_++);
        if (direction == held_) return;
        using game::EnumUtil;
        if (held_ > 0) game::TriggerEvent(EnumUtil::INPUT_EVENT, "RightReleased");
        if (held_ < 0) game::TriggerEvent(EnumUtil::INPUT_EVENT, "LeftReleased");
        game::TriggerEvent(EnumUtil::INPUT_EVENT, direction > 0 ? "RightPressed" : "LeftPressed");
        held_ = direction;
    }

private:
    int step_ = 0;
    float held_ = 0;
};

// The ball in a game: the bus with every catalogue name, the templates and the HUD's stand-in.
void AddKippo(platform::Engine& engine, glm::vec2 at) {
    content::RegisterBallTemplates(engine);
    engine.CreateObject("Driver").AddComponent<Driver>();
    engine.Instantiate("Balls/Kippo", glm::vec3(at, 0));
}

struct GameWorld {
    testing::GameStage game;
    platform::Engine& engine = game.engine;

    explicit GameWorld(const Layout& layout) {
        engine.BuildBatch([&] {
            for (const Piece& piece : layout.statics) AddPiece(piece, false);
            for (const Piece& piece : layout.crates) AddPiece(piece, true);
        });
        AddKippo(engine, layout.ball);
    }

    void AddPiece(const Piece& piece, bool dynamic) {
        platform::GameObject& object = engine.CreateObject(dynamic ? "Crate" : "Static");
        object.transform().SetPosition({piece.position, 0});
        if (dynamic) object.AddComponent<platform::Rigidbody2D>();
        if (piece.circle) {
            object.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f * piece.size.x);
        } else {
            object.AddComponent<platform::BoxCollider2D>().SetSize(piece.size);
        }
    }

    void Frame() { engine.StepFrame(kFrame); }
};

// --- the bare world ------------------------------------------------------------------------

struct BareWorld {
    b2World world{b2Vec2(0, platform::PhysicsWorld::kDefaultGravityY)};
    b2Body* ball = nullptr;
    int step = 0;

    explicit BareWorld(const Layout& layout) {
        for (const Piece& piece : layout.statics) AddPiece(piece, false);
        for (const Piece& piece : layout.crates) AddPiece(piece, true);
        float diameter = 2 * content::kBallRadius;
        ball = AddPiece({layout.ball, {diameter, diameter}, true}, true, kKippo.mass, kKippo.friction);
        ball->SetLinearDamping(kKippo.drag);
        ball->SetAngularDamping(kKippo.angularDrag);
        ball->SetGravityScale(kKippo.gravityScale);
    }

    // One static body per static collider and a 1 kg body per crate, as the game's layer makes them.
    b2Body* AddPiece(const Piece& piece, bool dynamic, float mass = 1, float friction = 0.4f) {
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position.Set(piece.position.x, piece.position.y);
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f * piece.size.x;
        b2PolygonShape box;
        box.SetAsBox(0.5f * piece.size.x, 0.5f * piece.size.y);
        b2FixtureDef fixture;
        fixture.shape = piece.circle ? static_cast<const b2Shape*>(&circle) : &box;
        float area = piece.circle ? b2_pi * circle.m_radius * circle.m_radius : piece.size.x * piece.size.y;
        fixture.density = dynamic ? mass / area : 0;
        fixture.friction = friction;
        body->CreateFixture(&fixture);
        return body;
    }

    void Step() {
        ball->ApplyForceToCenter(b2Vec2(SteeringAt(step++) * kKippo.moveForce, 0), true);
        world.Step(float(kFrame), platform::PhysicsWorld::kVelocityIterations,
                   platform::PhysicsWorld::kPositionIterations);
    }
};

// Restarts a world every run of frames, outside the timing.
template <class World>
struct Runs {
    Layout layout = Crowd();
    std::unique_ptr<World> world = std::make_unique<World>(layout);
    int frames = 0;

    World& Next(benchmark::State& state) {
        if (frames == kFramesPerRun) {
            state.PauseTiming();
            world.reset();
            world = std::make_unique<World>(layout);
            frames = 0;
            state.ResumeTiming();
        }
        ++frames;
        return *world;
    }
};

void GameFrame(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    Runs<GameWorld> runs;
    for (auto _ : state) runs.Next(state).Frame();
}
BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond);

void BareBox2DStep(benchmark::State& state) {
    Runs<BareWorld> runs;
    for (auto _ : state) runs.Next(state).Step();
}
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);

// Both in one loop, alternating which goes first, so load on the machine hits both alike.
void FrameVersusBareStep(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    Runs<GameWorld> game;
    Runs<BareWorld> bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration gameTime{}, bareTime{};
    auto timed = [](Clock::duration& total, auto&& run) {
        auto start = Clock::now();
        run();
        total += Clock::now() - start;
    };
    bool gameFirst = true;
    for (auto _ : state) {
        GameWorld& g = game.Next(state);
        BareWorld& b = bare.Next(state);
        auto runGame = [&] { timed(gameTime, [&] { g.Frame(); }); };
        auto runBare = [&] { timed(bareTime, [&] { b.Step(); }); };
        if (gameFirst) {
            runGame();
            runBare();
        } else {
            runBare();
            runGame();
        }
        gameFirst = !gameFirst;
    }
    double frames = double(state.iterations());
    double gameMicros = std::chrono::duration<double, std::micro>(gameTime).count() / frames;
    double bareMicros = std::chrono::duration<double, std::micro>(bareTime).count() / frames;
    state.counters["game_us"] = gameMicros;
    state.counters["bare_us"] = bareMicros;
    state.counters["ratio"] = gameMicros / bareMicros;
}
BENCHMARK(FrameVersusBareStep)->Unit(benchmark::kMicrosecond);

// The shared test stage with a ball rolling through its zones and back: the cost of triggers.
void StageRoll(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    auto start = [] {
        auto game = std::make_unique<testing::GameStage>();
        auto stage = std::make_unique<testing::PhysicsStage>(game->engine);
        AddKippo(game->engine, {0, testing::PhysicsStage::kBallRadius});
        return std::make_pair(std::move(game), std::move(stage));
    };
    auto world = start();
    int frames = 0;
    for (auto _ : state) {
        if (frames++ == kFramesPerRun) {
            state.PauseTiming();
            world.second.reset();
            world.first.reset();
            world = start();
            frames = 1;
            state.ResumeTiming();
        }
        world.first->engine.StepFrame(kFrame);
    }
}
BENCHMARK(StageRoll)->Unit(benchmark::kMicrosecond);

}  // namespace
