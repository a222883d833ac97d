#include <gtest/gtest.h>

#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"
#include "support/Pixels.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

struct FillCase {
    const char* name;
    Shape shape;
    ShapeFill::Method method;
    float amount;
    glm::ivec2 lit;   // screen pixels inside the shown part
    glm::ivec2 dark;  // and inside the shape but outside the shown part
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class FillAmountTest : public ::testing::TestWithParam<FillCase> {};

// A 200x200 image at the centre of a 1280x720 screen spans pixels 540..740 and 260..460.
TEST_P(FillAmountTest, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    testing::UiStage stage;
    auto& image = stage.AddWidget("Timer", {0.5f, 0.5f}, {200, 200}).AddComponent<Image>(c.shape, Color::kWhite);
    image.fillMethod = c.method;
    image.SetFillAmount(c.amount);
    SDL_Surface* frame = stage.engine.Service<Renderer>().RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    auto red = [&](glm::ivec2 p) { return testing::PixelAt(frame, p.x, p.y).r; };
    EXPECT_GT(red(c.lit), 240) << "shown";
    EXPECT_LT(red(c.dark), 40) << "cut away";
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillAmountTest,
    ::testing::Values(
        FillCase{"HalfABarFromTheLeft", Shape::Box(), ShapeFill::Method::Horizontal, 0.5f, {580, 360}, {700, 360}},
        FillCase{"AQuarterFromTheBottom", Shape::Box(), ShapeFill::Method::Vertical, 0.25f, {640, 450}, {640, 380}},
        // Clockwise from the top: a quarter is the top-right quadrant.
        FillCase{"AQuarterOfARing", Shape::Ring(30), ShapeFill::Method::Radial, 0.25f, {700, 300}, {580, 300}},
        // Past half way the unfilled wedge is cut from the whole (top-left stays empty).
        FillCase{"ThreeQuartersOfADisc", Shape::Circle(), ShapeFill::Method::Radial, 0.7f, {600, 400}, {600, 320}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    testing::UiStage stage;
    auto& image = stage.AddWidget("Timer", {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();
    image.SetFillAmount(0.9f);
    image.SetFillAmount(image.fillAmount() + 0.3f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-2);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

}  // namespace
}  // namespace kippo::platform
