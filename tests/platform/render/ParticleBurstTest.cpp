/*
 * Plays one burst with fixed settings and checks, by pixel and by count, that its particles move
 * and age with the engine's scaled clock.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/render/Renderer.hpp"
#include "support/Pixels.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

SDL_Surface* FrameAfter(testing::UiStage& stage, int frames) {
    stage.session.Frames(frames);
    return stage.engine.Service<Renderer>().RenderOffscreen();
}

TEST(ParticleBurstTest, ParticlesFlyOnGameTimeAndLiveTheirLifetime) {
    testing::UiStage stage;
    stage.engine.CreateObject("Camera").AddComponent<Camera>().background = Color::kBlack;
    auto& burst = stage.engine.CreateObject("Sparkles").AddComponent<ParticleBurst>();
    burst.count = 8;
    burst.spread = 0;  // all straight up
    // With no spread and equal speeds the eight particles share one path, so a single pixel is
    // enough to find them.
    burst.speedMin = burst.speedMax = 3;
    burst.gravity = {0, 0};
    burst.lifetime = 0.5f;
    burst.startSize = burst.endSize = 0.4f;
    burst.startColor = burst.endColor = Color::kWhite;
    burst.Play();
    EXPECT_EQ(burst.liveParticles(), 8u);

    // After 0.25 s at 3 units a second they are 0.75 units (54 pixels) above the centre.
    SDL_Surface* frame = FrameAfter(stage, 15);
    EXPECT_GT(testing::PixelAt(frame, 640, 360 - 54).r, 200);
    EXPECT_LT(testing::PixelAt(frame, 640, 360).r, 50);

    stage.engine.time().timeScale = 0;
    // 60 frames are a full second, twice the lifetime, so only the stopped clock can keep the
    // particles alive.
    FrameAfter(stage, 60);
    EXPECT_EQ(burst.liveParticles(), 8u) << "a frozen clock freezes the burst";
    stage.engine.time().timeScale = 1;
    // 15 + 16 = 31 frames at 60 a second make about 0.517 s of game time, just past the lifetime
    // of 0.5 s.
    FrameAfter(stage, 16);
    EXPECT_EQ(burst.liveParticles(), 0u);
}

}  // namespace
}  // namespace kippo::platform
