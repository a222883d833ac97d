#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "GameSession.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/menus/HudController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/Script.hpp"
#include "platform/scene/Engine.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using platform::Controls;
using platform::InputBindings;

// Level 1-8's run-up to its chasm: the camera looks at the far rim once, the first time the
// ball gets there, and Dodido (owned from the start) can be switched to on the way. The level's
// own solution jumps the ball there; Right is held from its first press on, by whatever holds it.
constexpr app::GameSession::Level kLevelWithLook{1, 8};
constexpr const char* kSolution = KIPPO_ASSETS_DIR "/levels/e1/l08.solution";
constexpr int kDodido = 1;

InputBindings& Keys(app::GameSession& session) {
    return session.engine().Service<InputBindings>();
}

// One way a player holds Right down.
struct Hold {
    const char* who;
    std::function<bool(app::GameSession&)> press;  // true once the HUD took it; none: the script's own line
};

const Hold kHolds[] = {
    {"the script", nullptr},
    {"a finger on the on-screen button",
     [](app::GameSession& s) {
         return s.engine().Service<Controls>().Set("Hud/Right", true, Controls::Finger(0)) == Controls::Result::Done;
     }},
    {"the keyboard", [](app::GameSession& s) { return Keys(s).KeyDown(SDLK_RIGHT); }},
    {"the controller's d-pad",
     [](app::GameSession& s) { return Keys(s).PadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }},
    {"the controller's stick",
     [](app::GameSession& s) {
         Keys(s).PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
         return true;
     }},
};

class HeldSteering {
public:
    explicit HeldSteering(const Hold& hold) {
        platform::ScriptParse solution = platform::LoadScript(kSolution);
        std::vector<platform::ScriptAction> script;
        double rightAt = -1;
        for (const platform::ScriptAction& action : solution.actions) {
            if (action.arg == "Hud/Right") {
                if (rightAt < 0) rightAt = action.time;
                if (action.kind == platform::ScriptAction::Kind::Release || hold.press) continue;
            }
            if (action.kind != platform::ScriptAction::Kind::Quit) script.push_back(action);
        }
        session_.StartGame(kLevelWithLook);
        session_.Play(std::move(script));
        // The press goes in between frames, as the window's events do, for the script's frame.
        const double frameOfRight = rightAt - app::GameSession::kFrame - app::GameSession::kTimeTolerance;
        ready_ = solution.ok() && session_.RunUntil([&] { return session_.Now() >= frameOfRight; }, 30);
        if (ready_ && hold.press) ready_ = hold.press(session_);
    }

    bool ready() const { return ready_; }
    app::GameSession& session() { return session_; }

    platform::GameObject* Ball() {
        auto* level = session_.engine().FindObjectOfType<game::ZoLevel>();
        return level ? level->currentBall.Get() : nullptr;
    }
    game::HudController* Hud() { return session_.engine().FindObjectOfType<game::HudController>(); }
    bool Looking() { return Hud() && Hud()->IsCenematic; }
    float BallX() { return Ball() ? Ball()->transform().position().x : 0; }

    // Frames as the window runs them: keys held while their control could not take them are
    // pressed again before each frame.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = session_.Now() + seconds;
        while (!done()) {
            if (session_.Now() >= end) return false;
            Keys(session_).PressWaiting();
            session_.Frame();
        }
        return true;
    }
    void Run(double seconds) {
        const double end = session_.Now() + seconds;
        RunUntil([&] { return session_.Now() >= end; }, seconds + 1);
    }
    bool SwitchTo(int ball) {
        if (!session_.Tap("Hud/Ball" + std::to_string(ball))) return false;
        Run(2 * app::GameSession::kFrame);
        return game::DataCentre::currentBallID == ball;
    }
    // How far the ball in play rolls on in a second, with Right still held.
    float RollsOn() {
        float from = BallX();
        Run(1);
        return BallX() - from;
    }

private:
    SaveSandbox save_;
    app::GameSession session_;
    bool ready_ = false;
};

// A player keeps holding Right through the camera's look at the chasm and switches ball while
// the camera is away: the new ball rolls on as the look ends, however Right is held.
TEST(HeldSteeringScenarioTest, ABallSwitchedDuringALookRollsOnWithRightStillHeld) {
    for (const Hold& hold : kHolds) {
        HeldSteering run(hold);
        ASSERT_TRUE(run.ready()) << hold.who;
        ASSERT_TRUE(run.RunUntil([&] { return run.Looking(); }, 40)) << hold.who << ": the look never played";
        run.Run(0.2);
        ASSERT_TRUE(run.Looking()) << hold.who;
        ASSERT_TRUE(run.SwitchTo(kDodido)) << hold.who;
        ASSERT_TRUE(run.Looking()) << hold.who << ": the switch came after the look";
        ASSERT_TRUE(run.RunUntil([&] { return !run.Looking(); }, 5)) << hold.who;
        EXPECT_GT(run.RollsOn(), 1.0f) << hold.who << ": Dodido stands still after the look";
    }
}

// What is held when the look ends is what the switched ball hears: Right let go during the look
// stops it, and so does a tap of Right then, which the look takes no more than before; Right
// pressed again during the look and held on rolls it.
TEST(HeldSteeringScenarioTest, WhatIsHeldAsTheLookEndsSteersTheSwitchedBall) {
    struct Case {
        const char* during;
        std::function<void(app::GameSession&)> act;  // after the switch, in the look
        bool rolls;
    } const cases[] = {
        {"let go", [](app::GameSession& s) { Keys(s).KeyUp(SDLK_RIGHT); }, false},
        {"let go and tapped",
         [](app::GameSession& s) {
             Keys(s).KeyUp(SDLK_RIGHT);
             s.Frames(5);
             Keys(s).KeyDown(SDLK_RIGHT);
             s.Frames(1);
             Keys(s).KeyUp(SDLK_RIGHT);
         },
         false},
        {"let go and pressed again",
         [](app::GameSession& s) {
             Keys(s).KeyUp(SDLK_RIGHT);
             s.Frames(5);
             Keys(s).KeyDown(SDLK_RIGHT);
         },
         true},
    };
    for (const Case& c : cases) {
        HeldSteering run(kHolds[2]);
        ASSERT_TRUE(run.ready()) << c.during;
        ASSERT_TRUE(run.RunUntil([&] { return run.Looking(); }, 40)) << c.during;
        ASSERT_TRUE(run.SwitchTo(kDodido)) << c.during;
        c.act(run.session());
        ASSERT_TRUE(run.Looking()) << c.during << ": the look ended first";
        ASSERT_TRUE(run.RunUntil([&] { return !run.Looking(); }, 5)) << c.during;
        float rolled = run.RollsOn();
        if (c.rolls) {
            EXPECT_GT(rolled, 1.0f) << "Right " << c.during << " during the look";
        } else {
            EXPECT_LT(std::abs(rolled), 0.05f) << "Right " << c.during << " during the look";
        }
    }
}

// The same switch away from any look, and a paused level (whose ball row is out of reach) that
// is resumed with Right still held, keep the ball rolling too.
TEST(HeldSteeringScenarioTest, ABallSwitchedOrResumedWithRightHeldRollsOn) {
    const Hold& keyboard = kHolds[2];
    {
        HeldSteering run(keyboard);
        ASSERT_TRUE(run.ready());
        run.Run(1);
        ASSERT_FALSE(run.Looking());
        ASSERT_TRUE(run.SwitchTo(kDodido));
        EXPECT_GT(run.RollsOn(), 1.0f) << "switched with no look";
    }
    {
        HeldSteering run(keyboard);
        ASSERT_TRUE(run.ready());
        run.Run(1);
        ASSERT_TRUE(run.session().Tap("Hud/Pause"));
        ASSERT_TRUE(run.RunUntil([&] { return run.session().Tap("Pause/Resume"); }, 3)) << "no pause menu";
        EXPECT_FALSE(run.session().Tap("Hud/Ball1")) << "the ball row took a tap under the pause menu";
        ASSERT_TRUE(run.RunUntil([&] { return run.Hud() && run.Hud()->CanTrigger; }, 3));
        ASSERT_TRUE(run.SwitchTo(kDodido));
        EXPECT_GT(run.RollsOn(), 1.0f) << "switched just after the pause";
    }
}

}  // namespace
}  // namespace kippo::testing
