/*
 * Checks where widgets land on screen and in what order they are drawn. The tests build a UiStage,
 * add widgets to it and read the result back as a screen box or through the nodes of a UiLayout.
 * Widgets are placed in canvas units with y up, while the expected boxes are screen pixels with y
 * down, so heights are flipped as well as scaled.
 */
#include <gtest/gtest.h>

#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

struct AnchorCase {
    const char* name;
    glm::vec2 anchor, pivot, size, offset;
    bool stretch;
    glm::vec4 at1280x720;   // expected screen box x0, y0, x1, y1
    glm::vec4 at2400x1080;  // the canvas is 1600x720 units there, 1.5 pixels each
};

// GoogleTest calls this to print a case by its name; without it a failure would show the struct as
// raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

void ExpectBox(glm::vec4 actual, glm::vec4 expected, const char* screen) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01) << screen << " coordinate " << i;
}

TEST_P(AnchorTest, PlacesTheRectOnEveryScreen) {
    const AnchorCase& c = GetParam();
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        testing::UiStage stage(screen);
        GameObject& widget = stage.AddWidget("Widget", c.anchor, c.size, nullptr, c.pivot);
        widget.GetComponent<UiRect>()->stretch = c.stretch;
        widget.transform().SetLocalPosition({c.offset, 0});
        ExpectBox(stage.ScreenBox(widget), screen.x == 1280 ? c.at1280x720 : c.at2400x1080,
                  screen.x == 1280 ? "1280x720" : "2400x1080");
    }
}

// BottomLeftCorner runs from 30 to 130 units above the bottom, which is 720 - 130 = 590 to 690
// from the top, and 1.5 times that gives 885 to 1035. A stretched size is added to the parent's,
// so -40 leaves 1280 - 40 = 1240 pixels, a margin of 20 on each side.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{
            "BottomLeftCorner", {0, 0}, {0, 0}, {200, 100}, {20, 30}, false, {20, 590, 220, 690}, {30, 885, 330, 1035}},
        AnchorCase{"TopRightCornerStaysAtTheEdge",
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -10},
                   false,
                   {1170, 10, 1270, 60},
                   {2235, 15, 2385, 90}},
        AnchorCase{"Centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 100},
                   {0, 0},
                   false,
                   {590, 310, 690, 410},
                   {1125, 465, 1275, 615}},
        AnchorCase{"StretchedWithAMargin",
                   {0, 0},
                   {0.5f, 0.5f},
                   {-40, -40},
                   {0, 0},
                   true,
                   {20, 20, 1260, 700},
                   {30, 30, 2370, 1050}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST(UiLayoutTest, ChildrenFollowTheirParentsScaleAndPlainGroupsAddOnlyTheirOffset) {
    testing::UiStage stage;
    GameObject& panel = stage.AddWidget("Panel", {0.5f, 0.5f}, {400, 200});
    panel.transform().SetLocalScale({2, 2, 1});
    GameObject& group = stage.engine.CreateObject("Group", &panel);  // no UiRect: covers the panel
    group.transform().SetLocalPosition({10, 0, 0});
    // The panel's scale reaches through the group: its offset of 10 becomes 20 pixels, so x starts
    // at 240 + 20 = 260, and the 50-unit badge is 100 pixels wide.
    GameObject& badge = stage.AddWidget("Badge", {0, 1}, {50, 50}, &group, {0, 1});
    // The panel spans 800x400 canvas units about the centre: x 240..1040, y 160..560 (y up).
    ExpectBox(stage.ScreenBox(group), {260, 160, 1060, 560}, "group");
    ExpectBox(stage.ScreenBox(badge), {260, 160, 360, 260}, "badge at the group's top-left");

    panel.SetActive(false);
    EXPECT_EQ(stage.Layout().Find(badge), nullptr) << "hidden widgets are not laid out";
}

TEST(UiLayoutTest, HigherCanvasesComeLaterInDrawingOrder) {
    testing::UiStage stage;
    GameObject& popups = stage.engine.CreateObject("Popups");
    popups.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& onTop = stage.AddWidget("OnTop", {0.5f, 0.5f}, {10, 10}, &popups);
    GameObject& below = stage.AddWidget("Below", {0.5f, 0.5f}, {10, 10});
    UiLayout layout = stage.Layout();
    // Both pointers come from the same layout, kept in a local so that they stay valid, and the
    // greater one is the node drawn later.
    EXPECT_GT(layout.Find(onTop), layout.Find(below));
}

}  // namespace
}  // namespace kippo::platform
