/*
 * Feeds finger and mouse events to the pointer service and checks which buttons they hold, release
 * or click. Each pointer is tracked by its own id from Down to Up, so fingers do not disturb one
 * another. The hit test behind it picks the topmost button that can take a press, and a dimmer
 * stops the search. Positions are taken from the stage, which turns a button's place into screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include "platform/input/PointerInput.hpp"
#include "platform/ui/Dimmer.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

TEST(PointerInputTest, TwoFingersHoldLeftAndTapJumpTogether) {
    testing::UiStage stage;
    Button& left = stage.AddButton("Hud/Left", {0.1f, 0.15f}, {160, 160});
    Button& jump = stage.AddButton("Hud/Jump", {0.9f, 0.15f}, {160, 160});
    int leftReleases = 0, jumps = 0;
    left.onRelease = [&] { ++leftReleases; };
    jump.onClick = [&] { ++jumps; };
    PointerInput& pointers = stage.engine.Service<PointerInput>();

    pointers.Down(Controls::Finger(0), stage.ScreenCentre(left.gameObject()));
    pointers.Down(Controls::Finger(1), stage.ScreenCentre(jump.gameObject()));
    EXPECT_EQ(stage.engine.input().touchCount(), 2);
    EXPECT_TRUE(left.pressed());
    EXPECT_TRUE(jump.pressed());
    // The tap is lifted on the button it went down on, which makes it a click.
    pointers.Up(Controls::Finger(1), stage.ScreenCentre(jump.gameObject()));
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(left.pressed()) << "lifting the other finger leaves left held";
    EXPECT_EQ(leftReleases, 0);
    // The last finger goes up, so Left gets its single release and the touch count returns to
    // zero.
    pointers.Up(Controls::Finger(0), stage.ScreenCentre(left.gameObject()));
    EXPECT_EQ(leftReleases, 1);
    EXPECT_EQ(stage.engine.input().touchCount(), 0);
}

TEST(PointerInputTest, AFingerSlidingOffLetsGoWithoutAClickAndDoesNotPressAgain) {
    testing::UiStage stage;
    Button& right = stage.AddButton("Hud/Right", {0.3f, 0.15f}, {160, 160});
    int presses = 0, releases = 0, clicks = 0;
    right.onPress = [&] { ++presses; };
    right.onRelease = [&] { ++releases; };
    right.onClick = [&] { ++clicks; };
    PointerInput& pointers = stage.engine.Service<PointerInput>();
    glm::vec2 on = stage.ScreenCentre(right.gameObject());

    pointers.Down(Controls::Finger(0), on);
    // The button is 160 wide, so 30 from its centre is still on it, while the 200 used below is
    // past its edge.
    pointers.Move(Controls::Finger(0), on + glm::vec2(30, 0));
    EXPECT_TRUE(right.pressed()) << "moving on the button keeps it";
    pointers.Move(Controls::Finger(0), on + glm::vec2(200, 0));
    EXPECT_FALSE(right.pressed());
    // Coming back must not press again: the finger lost the button when it slid off, so the counts
    // stay at one press, one release and no click.
    pointers.Move(Controls::Finger(0), on);
    pointers.Up(Controls::Finger(0), on);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);
}

TEST(PointerInputTest, TheTopmostInteractableButtonTakesThePointerAndADimmerShieldsWhatLiesBeneath) {
    testing::UiStage stage;
    // Both buttons share a centre, and the larger one reaches out on every side of the smaller.
    Button& under = stage.AddButton("Menu/Under", {0.5f, 0.5f}, {300, 300});
    Button& over = stage.AddButton("Menu/Over", {0.5f, 0.5f}, {100, 100});
    glm::vec2 centre{640, 360};
    EXPECT_EQ(stage.Layout().HitTest(centre).button, &over) << "the later sibling is drawn over";
    over.SetInteractable(false);
    EXPECT_EQ(stage.Layout().HitTest(centre).button, &under) << "a switched-off button lets the pointer through";
    // Under covers 490 to 790 across and 210 to 510 down, so this corner is empty.
    EXPECT_EQ(stage.Layout().HitTest({10, 10}).button, nullptr);

    // A popup over a dimmer on a higher canvas: only the popup's button can be pressed.
    GameObject& popups = stage.engine.CreateObject("Popups");
    popups.AddComponent<Canvas>().sortingOrder = 1;
    GameObject& veil = stage.engine.CreateObject("Blur", &popups);
    veil.AddComponent<Dimmer>();
    // Added after the veil on the same canvas, so it stays above the dimmer. At height 0.3 it does
    // not reach the screen centre, where only the veil and the buttons beneath it lie.
    Button& ok = stage.AddButton("Popup/Ok", {0.5f, 0.3f}, {200, 80}, &popups);
    EXPECT_EQ(stage.Layout().HitTest(centre).button, nullptr);
    // The blocked flag tells a shielded point from an empty one; the button is null in both cases.
    EXPECT_TRUE(stage.Layout().HitTest(centre).blocked);
    EXPECT_EQ(stage.Layout().HitTest(stage.ScreenCentre(ok.gameObject())).button, &ok);
    // An inactive dimmer shields nothing, even though its canvas is still on top.
    veil.SetActive(false);
    EXPECT_EQ(stage.Layout().HitTest(centre).button, &under);
}

TEST(PointerInputTest, ADestroyedButtonUnderAFingerIsForgotten) {
    testing::UiStage stage;
    Button& pause = stage.AddButton("Hud/Pause", {0.95f, 0.9f}, {80, 80});
    PointerInput& pointers = stage.engine.Service<PointerInput>();
    glm::vec2 at = stage.ScreenCentre(pause.gameObject());
    pointers.Down(Controls::kMouse, at);
    // The mouse still holds the button here, so the service must drop its reference rather than
    // use it in the Move and Up that follow.
    stage.engine.Destroy(pause.gameObject());
    stage.session.Frames(1);
    pointers.Move(Controls::kMouse, at + glm::vec2(5, 5));
    pointers.Up(Controls::kMouse, at);
    // The pointer itself is gone after Up, although its button vanished in between.
    EXPECT_EQ(pointers.count(), 0);
}

}  // namespace
}  // namespace kippo::platform
