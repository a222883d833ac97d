#include <gtest/gtest.h>

#include "platform/render/CameraView.hpp"

namespace kippo::platform {
namespace {

struct ViewCase {
    const char* name;
    glm::vec2 screen;
    glm::vec4 viewport;   // expected x, y, width, height
    float pixelsPerUnit;  // for a view height of 10 units
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViewTest, LetterboxesToTheReferenceAndMapsBothWays) {
    const ViewCase& c = GetParam();
    CameraView view({3, 2}, 10, c.screen);
    EXPECT_NEAR(view.viewport().x, c.viewport.x, 1e-3);
    EXPECT_NEAR(view.viewport().y, c.viewport.y, 1e-3);
    EXPECT_NEAR(view.viewport().z, c.viewport.z, 1e-3);
    EXPECT_NEAR(view.viewport().w, c.viewport.w, 1e-3);
    EXPECT_NEAR(view.pixelsPerUnit(), c.pixelsPerUnit, 1e-3);
    EXPECT_NEAR(view.visibleSize().y, 10, 1e-4) << "the view height holds at every size";

    // The camera's position is the viewport's centre; world y runs up, screen y down.
    glm::vec2 centre{c.viewport.x + c.viewport.z / 2, c.viewport.y + c.viewport.w / 2};
    glm::vec2 onScreen = view.WorldToScreen({4, 1});
    EXPECT_NEAR(onScreen.x, centre.x + c.pixelsPerUnit, 1e-3);
    EXPECT_NEAR(onScreen.y, centre.y + c.pixelsPerUnit, 1e-3);
    glm::vec2 back = view.ScreenToWorld(onScreen);
    EXPECT_NEAR(back.x, 4, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    glm::vec2 viaMatrix(view.worldToScreen() * glm::vec3(4, 1, 1));
    EXPECT_NEAR(viaMatrix.x, onScreen.x, 1e-3);
    EXPECT_NEAR(viaMatrix.y, onScreen.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraViewTest,
                         ::testing::Values(ViewCase{"Reference1280x720", {1280, 720}, {0, 0, 1280, 720}, 72},
                                           // A wide phone shows more world to the sides, never less height.
                                           ViewCase{"WidePhone2400x1080", {2400, 1080}, {0, 0, 2400, 1080}, 108},
                                           // A 4:3 window keeps the 16:9 width in view with bars above and below.
                                           ViewCase{"Narrow1024x768", {1024, 768}, {0, 96, 1024, 576}, 57.6f}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kippo::platform
