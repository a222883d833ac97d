#include <gtest/gtest.h>

#include "GameSession.hpp"
#include "game/balls/Aqua.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::DataCentre;

game::Aqua* Swimmer(platform::Engine& engine) {
    auto* level = engine.FindObjectOfType<game::ZoLevel>();
    platform::GameObject* ball = level ? level->currentBall.Get() : nullptr;
    return ball ? ball->GetComponent<game::Aqua>() : nullptr;
}

// Level 1-16's first pool ends at a wall 7.5 m above its surface that only Aqua's throw clears.
// Holding right against it, as a player does there, Aqua's spin climbs the wall out of the water
// and she slides back in, over and over. A tap of the power on any frame of that swim throws her:
// none is refused. A taken throw is undone on the spot, so that every frame's tap meets the same
// swim.
TEST(AquaBankThrowTest, APowerTapOnAnyFrameOfTheSwimAgainstThePoolWallThrows) {
    constexpr float kPoolWallX = 32;  // the wall's face; the pool's water is x 18 to 32
    SaveSandbox save;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    session.RegisterGame(app::GameSession::Level{1, 16});
    engine.LoadSceneImmediately(0);
    ASSERT_TRUE(session.TapWhenShown("Hud/Ball4", 30));
    ASSERT_TRUE(session.RunUntil([&] { return Swimmer(engine) != nullptr; }, 5));
    session.Press("Hud/Right");
    ASSERT_TRUE(session.RunUntil(
        [&] {
            game::Aqua* aqua = Swimmer(engine);
            return aqua && aqua->IsInLiquid && aqua->transform().position().x > kPoolWallX - 0.6f;
        },
        30));
    session.Step(1);

    int framesOut = 0, refused = 0;
    for (int frame = 0; frame < 240; ++frame) {
        game::Aqua* aqua = Swimmer(engine);
        ASSERT_NE(aqua, nullptr);
        platform::Rigidbody2D& body = *aqua->rigidBody;
        const glm::vec2 velocity = body.velocity();
        DataCentre::SpecailPowerPressed = false;
        aqua->AquaSpecialMove();
        if (DataCentre::SpecailPowerPressed) {
            body.SetVelocity(velocity);
        } else {
            ++refused;
        }
        framesOut += !aqua->IsInLiquid;
        session.Frames(1);
    }
    EXPECT_GT(framesOut, 0) << "she no longer bobs out of the surface: the test shows nothing";
    EXPECT_EQ(refused, 0) << "of 240 taps, " << framesOut << " frames out of the water";
    EXPECT_GT(Swimmer(engine)->transform().position().x, kPoolWallX - 0.6f) << "she stayed at the wall";
}

}  // namespace
}  // namespace kippo::testing
