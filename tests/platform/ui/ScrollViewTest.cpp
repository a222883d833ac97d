#include <gtest/gtest.h>

#include "platform/input/PointerInput.hpp"
#include "platform/ui/ScrollView.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

// A list window of 400x200 units at the centre of the screen (y 260..460 on a 1280x720
// screen) holding five 100-unit rows from its top down: rows 0 and 1 show at first.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        GameObject& list = stage.AddWidget("List", {0.5f, 0.5f}, {400, 200});
        scroll = &list.AddComponent<ScrollView>();
        for (int i = 0; i < 5; ++i) {
            rows[i] = &stage.AddButton("Store/Row" + std::to_string(i), {0.5f, 1}, {400, 100}, &list);
            rows[i]->gameObject().GetComponent<UiRect>()->pivot = {0.5f, 1};
            rows[i]->gameObject().transform().SetLocalPosition({0, -100.0f * static_cast<float>(i), 0});
            rows[i]->onClick = [this, i] { clicked.push_back(i); };
        }
    }

    testing::UiStage stage;
    ScrollView* scroll = nullptr;
    Button* rows[5] = {};
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAndTheClipOffsetBackNoFartherThanTheContent) {
    PointerInput& pointers = stage.engine.Service<PointerInput>();
    pointers.Down(Controls::Finger(0), {640, 300});
    EXPECT_TRUE(rows[0]->pressed());
    pointers.Move(Controls::Finger(0), {640, 150});  // 150 pixels up: the list shows lower rows
    EXPECT_FALSE(rows[0]->pressed()) << "a drag lets go of the row it started on";
    EXPECT_NEAR(scroll->transform().localPosition().y, 150, 1e-3);
    EXPECT_NEAR(scroll->clipOffset().y, -150, 1e-3);
    UiLayout layout = stage.Layout();
    const UiNode* window = layout.Find(scroll->gameObject());
    ASSERT_TRUE(window && window->clip);
    EXPECT_EQ(*window->clip, glm::vec4(440, 260, 840, 460)) << "the window itself stays put";

    pointers.Move(Controls::Finger(0), {640, -400});
    EXPECT_NEAR(scroll->transform().localPosition().y, 300, 1e-3) << "no farther than the last row";
    EXPECT_NEAR(scroll->clipOffset().y, -300, 1e-3);
    pointers.Up(Controls::Finger(0), {640, -400});
    EXPECT_TRUE(clicked.empty());

    // Row 0 now lies above the window: a tap there reaches nothing; row 4 is at the bottom.
    EXPECT_EQ(stage.Layout().HitTest({640, 250}).button, nullptr);
    pointers.Down(Controls::Finger(1), {640, 420});
    pointers.Up(Controls::Finger(1), {640, 420});
    EXPECT_EQ(clicked, (std::vector<int>{4}));
}

TEST_F(ScrollViewTest, AFlingCoastsUntilStopped) {
    PointerInput& pointers = stage.engine.Service<PointerInput>();
    pointers.Down(Controls::kMouse, {640, 440});
    stage.session.Frames(1);
    pointers.Move(Controls::kMouse, {640, 420});
    stage.session.Frames(1);
    pointers.Move(Controls::kMouse, {640, 400});
    pointers.Up(Controls::kMouse, {640, 400});
    float released = scroll->transform().localPosition().y;
    stage.session.Frames(3);
    EXPECT_GT(scroll->transform().localPosition().y, released + 1);
    EXPECT_TRUE(scroll->moving());
    scroll->StopMoving();
    float stopped = scroll->transform().localPosition().y;
    stage.session.Frames(3);
    EXPECT_EQ(scroll->transform().localPosition().y, stopped);

    // Putting the list back to its start, as a menu does when it closes.
    scroll->transform().SetLocalPosition({0, 0, 0});
    scroll->SetClipOffset({0, 0});
    EXPECT_EQ(stage.Layout().HitTest({640, 300}).button, rows[0]);
}

}  // namespace
}  // namespace kippo::platform
