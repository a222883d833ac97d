/*
 * Drives keys and a gamepad axis through the bindings and watches which on-screen button ends up
 * pressed. A bound key first goes to its named control; if that is hidden, the key may wait for it
 * or steer the focus of the open menu instead. The tests run no frames, so they call PressWaiting
 * by hand at the point where waiting keys should be tried again.
 */
#include <gtest/gtest.h>

#include "platform/input/InputBindings.hpp"
#include "platform/ui/Dimmer.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

class InputBindingsTest : public ::testing::Test {
protected:
    // Two keys and the stick share one button, so the tests can overlap their holds.
    InputBindingsTest() : bindings(stage.engine.Service<InputBindings>()) {
        hud = &stage.AddWidget("Hud", {0.5f, 0.5f}, {1280, 720});
        right = &stage.AddButton("Hud/Right", {0.3f, 0.15f}, {160, 160}, hud);
        bindings.BindKey(SDLK_RIGHT, "Hud/Right");
        bindings.BindKey(SDLK_d, "Hud/Right");
        bindings.BindStick(InputBindings::Stick::Right, "Hud/Right");
    }

    // Declared before bindings, which refers to a service of this stage's engine.
    testing::UiStage stage;
    InputBindings& bindings;
    GameObject* hud = nullptr;
    Button* right = nullptr;
};

TEST_F(InputBindingsTest, BoundKeysAndTheStickHoldTheButtonThroughControls) {
    int releases = 0;
    right->onRelease = [&] { ++releases; };
    EXPECT_TRUE(bindings.KeyDown(SDLK_RIGHT));
    EXPECT_TRUE(bindings.KeyDown(SDLK_d));
    EXPECT_TRUE(right->pressed());
    bindings.KeyUp(SDLK_RIGHT);
    EXPECT_TRUE(right->pressed()) << "D still holds it";
    bindings.KeyUp(SDLK_d);
    EXPECT_FALSE(right->pressed());
    // Two keys held the button, yet it was released once, when the last of them went up.
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(bindings.KeyDown(SDLK_q)) << "an unbound key is not taken";

    // Pressing needs more deflection than holding: 0.4 does not press, 0.8 does, 0.4 then keeps
    // the button and 0.1 lets go. The gap stops a stick resting near one threshold from
    // flickering.
    bindings.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.4f);
    EXPECT_FALSE(right->pressed());
    bindings.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f);
    EXPECT_TRUE(right->pressed());
    bindings.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.4f);
    EXPECT_TRUE(right->pressed()) << "the stick lets go only below a third";
    bindings.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    EXPECT_FALSE(right->pressed());

    bindings.KeyDown(SDLK_d);
    // No KeyUp follows, so ReleaseAll alone must end the hold.
    bindings.ReleaseAll();
    EXPECT_FALSE(right->pressed());
}

// Right held while a loading screen covers the HUD rolls once the screen goes, if still held,
// and so does Right held while a menu hid the HUD; a control not marked so (a jump) is dropped,
// as is a key let go before.
TEST_F(InputBindingsTest, SteeringHeldWhileItsButtonCannotTakeItPressesItOnceItCan) {
    Button& jump = stage.AddButton("Hud/Jump", {0.8f, 0.15f}, {160, 160}, hud);
    bindings.BindKey(SDLK_SPACE, "Hud/Jump");
    // Marks Right alone as worth waiting for; Jump stays unmarked for contrast.
    bindings.PressOnceShown("Hud/Right");
    hud->SetActive(false);

    bindings.KeyDown(SDLK_RIGHT);
    bindings.KeyDown(SDLK_SPACE);
    // Trying while the button is still hidden must neither press it nor use up the waiting key.
    bindings.PressWaiting();
    EXPECT_FALSE(right->pressed()) << "still hidden";
    hud->SetActive(true);
    bindings.PressWaiting();
    EXPECT_TRUE(right->pressed());
    EXPECT_FALSE(jump.pressed()) << "a jump pressed unseen is dropped";
    bindings.KeyUp(SDLK_RIGHT);
    EXPECT_FALSE(right->pressed()) << "the key that waited lets it go";

    hud->SetActive(false);
    bindings.KeyDown(SDLK_d);
    // The key goes up while the HUD is hidden, so nothing is left to press when it returns.
    bindings.KeyUp(SDLK_d);
    hud->SetActive(true);
    bindings.PressWaiting();
    EXPECT_FALSE(right->pressed()) << "let go before the button could take it";

    bindings.KeyDown(SDLK_RIGHT);
    bindings.KeyDown(SDLK_SPACE);
    // Unlike the cases above, the keys were pressed while the buttons could take them, so a hold
    // cut short by hiding must also be remembered.
    hud->SetActive(false);  // a menu over the HUD: its buttons let go
    hud->SetActive(true);
    bindings.PressWaiting();
    EXPECT_TRUE(right->pressed()) << "held through the HUD's hiding";
    EXPECT_FALSE(jump.pressed()) << "a jump is not pressed again";
    bindings.KeyUp(SDLK_RIGHT);
    bindings.KeyUp(SDLK_SPACE);
    EXPECT_FALSE(right->pressed());

    hud->SetActive(false);
    bindings.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    // Must clear the waiting stick too, or the PressWaiting below would press Right with nothing
    // held.
    bindings.ReleaseAll();
    hud->SetActive(true);
    bindings.PressWaiting();
    EXPECT_FALSE(right->pressed()) << "released with everything else";
}

TEST_F(InputBindingsTest, KeysOfHiddenControlsMoveTheFocusOfTheMenuAndEnterPressesIt) {
    hud->SetActive(false);
    GameObject& menu = stage.AddWidget("MainMenu", {0.5f, 0.5f}, {400, 600});
    menu.AddComponent<FocusGroup>();
    std::vector<std::string> clicks;
    Button* items[3];
    for (int i = 0; i < 3; ++i) {
        std::string name = "MainMenu/Item" + std::to_string(i);
        // The items stand at heights 0.8, 0.5 and 0.2, so Down leads from Item0 towards Item2.
        items[i] = &stage.AddButton(name, {0.5f, 0.8f - 0.3f * static_cast<float>(i)}, {300, 100}, &menu);
        items[i]->onClick = [&clicks, name] { clicks.push_back(name); };
    }
    FocusGroup* group = FocusGroup::Active(stage.Layout());
    ASSERT_NE(group, nullptr);

    EXPECT_TRUE(bindings.KeyDown(SDLK_RIGHT)) << "Hud/Right is hidden: the arrow navigates";
    bindings.KeyUp(SDLK_RIGHT);
    EXPECT_EQ(group->focused(), items[0]);
    // Two KeyDown calls without a KeyUp between them move two steps, from Item0 to Item2.
    bindings.KeyDown(SDLK_DOWN);
    bindings.KeyDown(SDLK_DOWN);
    EXPECT_EQ(group->focused(), items[2]);
    bindings.KeyDown(SDLK_UP);
    EXPECT_EQ(group->focused(), items[1]);
    // Enter holds the focused item like any other press; the click comes only with KeyUp.
    bindings.KeyDown(SDLK_RETURN);
    EXPECT_TRUE(items[1]->pressed());
    bindings.KeyUp(SDLK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"MainMenu/Item1"}));

    // A popup's group opened later takes the keys while it is open.
    GameObject& popup = stage.AddWidget("Quit", {0.5f, 0.5f}, {300, 200});
    popup.AddComponent<FocusGroup>();
    Button& yes = stage.AddButton("Quit/Yes", {0.5f, 0.5f}, {100, 60}, &popup);
    bindings.KeyDown(SDLK_DOWN);
    EXPECT_EQ(FocusGroup::Active(stage.Layout())->focused(), &yes);
    // Hiding the popup is enough to hand the keys back; its group need not be destroyed.
    popup.SetActive(false);
    EXPECT_EQ(FocusGroup::Active(stage.Layout()), group);
    EXPECT_EQ(group->focused(), items[1]) << "the menu keeps its focus under the popup";

    // A popup without a group of its own, over a dimmer: the menu beneath is out of reach.
    GameObject& veil = stage.engine.CreateObject("Blur", stage.canvas);
    veil.AddComponent<Dimmer>();
    EXPECT_EQ(FocusGroup::Active(stage.Layout()), nullptr);
    // With no group in reach, Enter is reported as not taken.
    EXPECT_FALSE(bindings.KeyDown(SDLK_RETURN));
}

}  // namespace
}  // namespace kippo::platform
