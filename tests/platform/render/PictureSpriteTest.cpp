/*
 * Checks pictures made of several shapes, first on screen through a sprite and then in the cache
 * that keeps them as textures. The sprite test renders whole frames at two screen sizes and uses a
 * CameraView of the same size to turn world points into the pixels to look at. The cache test
 * needs no stage: it drives PictureCache on a small software renderer and follows its redraw
 * count, with EndFrame standing for the passing of a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/PictureSprite.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/TextCache.hpp"
#include "support/Pixels.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

// A red box 2 x 1 units with a white dot on its right half: a small layer.
std::shared_ptr<const Picture> Flag() {
    // The order of the parts matters: the circle comes after the box and shows on top of it.
    return std::make_shared<const Picture>(std::vector<PicturePart>{
        {Shape::Box(), {2, 1}, {0, 0}, Color::FromBytes(255, 0, 0)},
        {Shape::Circle(), {0.4f, 0.4f}, {0.5f, 0}, Color::FromBytes(255, 255, 255)},
    });
}

// Allows 4 steps of difference in each channel, so rounding while scaling and blending does not
// fail a check.
void ExpectColor(SDL_Surface* frame, glm::vec2 at, glm::ivec3 rgb, const char* what) {
    glm::ivec4 p = testing::PixelAt(frame, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(p.r, rgb.r, 4) << what;
    EXPECT_NEAR(p.g, rgb.g, 4) << what;
    EXPECT_NEAR(p.b, rgb.b, 4) << what;
}

TEST(PictureSprite, DrawsItsPictureWhereItsShapesWouldBeAtEverySizeAndRepeatsAcrossTheScreen) {
    testing::UiStage stage;
    GameObject& eye = stage.engine.CreateObject("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.viewHeight = 10;
    camera.background = Color::FromBytes(0, 0, 255);
    GameObject& layer = stage.engine.CreateObject("Layer");
    // The box then covers x from 0 to 2 and y from 1.5 to 2.5, and the dot's centre is at (1 +
    // 0.5, 2) = (1.5, 2).
    layer.transform().SetPosition({1, 2, 0});
    auto& sprite = layer.AddComponent<PictureSprite>(Flag());
    Renderer& renderer = stage.engine.Service<Renderer>();
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        stage.engine.Service<Screen>().SetSize(size);
        // The pass before left this at 4, and the first three checks need a single copy.
        sprite.repeatEvery = 0;
        SDL_Surface* frame = renderer.RenderOffscreen();
        ASSERT_NE(frame, nullptr);
        CameraView view(camera, glm::vec2(size));
        ExpectColor(frame, view.WorldToScreen({0.4f, 2.3f}), {255, 0, 0}, "the box");
        ExpectColor(frame, view.WorldToScreen({1.5f, 2.0f}), {255, 255, 255}, "the dot");
        ExpectColor(frame, view.WorldToScreen({5.0f, 2.0f}), {0, 0, 255}, "nothing beside it");
        // Laid every 4 units: copies left and right, with sky between them.
        sprite.repeatEvery = 4;
        frame = renderer.RenderOffscreen();
        // Copies are centred at x = 1 - 4 = -3, 1 and 1 + 4 = 5. The one at 5 covers 4 to 6, so x
        // = 3 lies in the gap between 2 and 4.
        ExpectColor(frame, view.WorldToScreen({5.0f, 2.0f}), {255, 0, 0}, "the next copy");
        ExpectColor(frame, view.WorldToScreen({-3.0f, 2.0f}), {255, 0, 0}, "the copy before");
        ExpectColor(frame, view.WorldToScreen({3.0f, 2.0f}), {0, 0, 255}, "the gap between");
    }
}

TEST(PictureCache, DrawsAPictureOnceAndAgainOnlyWhenItsScaleChanges) {
    // A surface in memory is all the software renderer needs, so no window is opened. It has to
    // outlive the renderer that draws on it, hence the order of the two calls at the end.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // Both caches work with this renderer, so the inner block ends their lives before it is
        // destroyed.
        TextCache text(renderer);
        PictureCache cache(renderer, text);
        auto picture = Flag();
        SDL_Texture* first = cache.Get(*picture, 72, true);
        ASSERT_NE(first, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
        // The box is 2 x 1 units, so at 72 pixels a unit the texture is 146 x 74 with one pixel
        // added on each side.
        EXPECT_EQ(w, 2 * 72 + 2) << "the picture at the scale asked, with a pixel of margin";
        EXPECT_EQ(h, 72 + 2);
        for (int frame = 0; frame < 30; ++frame) {
            EXPECT_EQ(cache.Get(*picture, 72, true), first);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.redraws(), 1) << "a steady screen never redraws it";
        cache.Get(*picture, 108, true);
        EXPECT_EQ(cache.redraws(), 2) << "a resize redraws it once";
        // A zoom changes the scale every frame: redrawn at most every kRedrawFrames frames.
        for (int frame = 0; frame < 20; ++frame) {
            // The first pass asks for 108 again, which is no change. The 19 new scales from 109 to
            // 127 then cost only two redraws, taking the count from 2 to 4.
            cache.EndFrame();
            cache.Get(*picture, 108 + static_cast<float>(frame), true);
        }
        EXPECT_EQ(cache.redraws(), 4);
        // A picture not drawn for a while is let go, and drawn afresh when it comes back.
        for (int frame = 0; frame <= PictureCache::kKeepFrames + 1; ++frame) cache.EndFrame();
        // By now kKeepFrames + 2 frames have ended without a Get for this picture.
        cache.Get(*picture, 108, true);
        EXPECT_EQ(cache.redraws(), 5);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace kippo::platform
