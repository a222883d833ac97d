#include <gtest/gtest.h>

#include <algorithm>

#include "content/levels/LevelBackdrop.hpp"
#include "content/levels/LevelLook.hpp"
#include "platform/render/Picture.hpp"

namespace kippo::content {
namespace {

float Distance(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)) * 255.0f; }

// The nearest background layer of each world is what fills the screen under a pit: it must never
// pass for ground the ball could land on. Its land stays under the ground line where the ball
// starts, and none of its colours comes near the colours of the world's ground.
TEST(LevelBackdrop, NearestLayerNeverPassesForGround) {
    for (const char* theme : {"DerezIdude", "Desert", "Forest"}) {
        SCOPED_TRACE(theme);
        const glm::vec2 start{10, 3};
        std::vector<BackdropLayer> layers = LevelBackdrop::Defaults(theme, start, 200);
        ASSERT_FALSE(layers.empty());
        const BackdropLayer& nearest = *std::max_element(
            layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
        auto picture = LevelBackdrop::Drawing(nearest.drawing);
        ASSERT_NE(picture, nullptr) << nearest.drawing;

        // The first part is the land's skyline; layers ride with the camera, which starts on the ball.
        float crest = -1e9f;
        for (glm::vec2 p : picture->parts().front().shape.vertices) crest = std::max(crest, p.y);
        constexpr float kBallGround = -0.5f;  // the ground under the ball, from the camera's centre
        EXPECT_LT(crest + nearest.at.y, kBallGround) << nearest.drawing << " reaches up to the ground line";

        const LevelTheme& look = LevelTheme::Named(theme);
        for (const platform::PicturePart& part : picture->parts()) {
            if (part.color.a < 0.5f) continue;
            for (glm::vec4 ground : {look.dirt, look.dirtDark, look.grass, look.grassLight})
                EXPECT_GT(Distance(part.color, ground), 40) << nearest.drawing << " has a colour of the ground";
        }
    }
}

}  // namespace
}  // namespace kippo::content
