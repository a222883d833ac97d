/*
 * Checks how buttons and toggles answer to being held, switched off, hidden or covered. A press
 * arrives either directly on the button, naming a holder, or through Controls by the control's
 * name, and both ways end in the same pressed state and callbacks. Setting a control also reports
 * whether the press was done, was ignored because the button cannot take it, or named no known
 * control.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/Toggle.hpp"
#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

// Counts a button's callbacks.
struct Calls {
    int press = 0, release = 0, click = 0;
    // The callbacks keep a pointer to this object, so it must stay in place while they can fire.
    // Assigning them replaces those set earlier.
    void Watch(Button& button) {
        button.onPress = [this] { ++press; };
        button.onRelease = [this] { ++release; };
        button.onClick = [this] { ++click; };
    }
};

TEST(ButtonTest, StaysDownWhileAnyHolderHoldsItAndClicksOnceWhenTheLastLetsGo) {
    testing::UiStage stage;
    Button& right = stage.AddButton("Hud/Right", {0.9f, 0.1f}, {120, 120});
    Calls calls;
    calls.Watch(right);
    Controls& controls = stage.engine.Service<Controls>();

    EXPECT_TRUE(right.Press(Controls::Finger(0)));
    EXPECT_EQ(controls.Set("Hud/Right", true, Controls::Key('d')), Controls::Result::Done);
    EXPECT_EQ(calls.press, 1) << "the second holder does not press again";
    // Passing false means this release is no click, yet the click still comes when the key, the
    // last holder, lets go.
    right.Release(Controls::Finger(0), false);
    EXPECT_TRUE(right.pressed()) << "the key still holds it";
    EXPECT_EQ(calls.release, 0);
    controls.Set("Hud/Right", false, Controls::Key('d'));
    EXPECT_FALSE(right.pressed());
    EXPECT_EQ(calls.release, 1);
    EXPECT_EQ(calls.click, 1);
    controls.Set("Hud/Right", false, Controls::Key('d'));
    EXPECT_EQ(calls.release, 1) << "releasing what is not held does nothing";
}

TEST(ButtonTest, TintsItsPictureWhenDownAndFollowsItsDefaultColour) {
    testing::UiStage stage;
    Button& panel = stage.AddButton("Hud/Ball0", {0.1f, 0.9f}, {80, 80});
    Image& picture = *panel.gameObject().GetComponent<Image>();
    picture.color = glm::vec4(1, 1, 1, 0.5f);
    stage.session.Frames(1);
    EXPECT_EQ(panel.defaultColor(), glm::vec4(1, 1, 1, 0.5f)) << "the picture's own colour until one is set";
    EXPECT_EQ(picture.color, glm::vec4(1, 1, 1, 0.5f));
    panel.Press(Controls::kScript);
    // The tint multiplies the default colour channel by channel and does not replace it, so the
    // alpha of 0.5 counts too.
    EXPECT_EQ(picture.color, glm::vec4(1, 1, 1, 0.5f) * panel.pressedTint);
    panel.SetDefaultColor(glm::vec4(1, 0.5f, 0.5f, 1));  // a hint blinking while the button is down
    EXPECT_EQ(picture.color, panel.defaultColor() * panel.pressedTint);
    panel.Release(Controls::kScript, true);
    EXPECT_EQ(picture.color, glm::vec4(1, 0.5f, 0.5f, 1));
}

TEST(ButtonTest, ANonInteractableOrHiddenButtonTakesNoPress) {
    testing::UiStage stage;
    GameObject& menu = stage.AddWidget("Menu", {0.5f, 0.5f}, {400, 400});
    Button& play = stage.AddButton("MainMenu/Play", {0.5f, 0.5f}, {200, 80}, &menu);
    Calls calls;
    calls.Watch(play);
    Controls& controls = stage.engine.Service<Controls>();

    controls.Set("MainMenu/Play", true);
    play.SetInteractable(false);
    EXPECT_FALSE(play.pressed());
    EXPECT_EQ(calls.release, 1) << "switching it off lets go";
    EXPECT_EQ(calls.click, 0) << "without a click";
    EXPECT_EQ(play.gameObject().GetComponent<Image>()->color, play.defaultColor() * play.disabledTint);
    // Ignored is a known control that takes no press now; Unknown, below, is a name with no
    // control.
    EXPECT_EQ(controls.Set("MainMenu/Play", true), Controls::Result::Ignored);

    play.SetInteractable(true);
    controls.Set("MainMenu/Play", true);
    // The button is a child of the menu, so this makes it inactive without touching its own flag.
    menu.SetActive(false);
    EXPECT_EQ(calls.release, 2) << "hiding the menu lets go too";
    EXPECT_EQ(calls.click, 0);
    EXPECT_EQ(controls.Set("MainMenu/Play", true), Controls::Result::Ignored);
    EXPECT_EQ(controls.Set("MainMenu/Nothing", true), Controls::Result::Unknown);
    // Two presses got through; the two ignored ones and the unknown name called nothing.
    EXPECT_EQ(calls.press, 2);
}

// A loading screen over the next menu: while it is up, no way of pressing reaches what it
// hides; a screen under the menu's canvas, or one that does not block, changes nothing.
TEST(ButtonTest, AShownBlockingCanvasAboveTakesThePressesOfEveryButtonBelow) {
    testing::UiStage stage;
    // Fixes the order the cover is compared with: 200 lies above it, 5 below.
    stage.canvas->GetComponent<Canvas>()->sortingOrder = 10;
    Button& right = stage.AddButton("Hud/Right", {0.9f, 0.1f}, {120, 120});
    GameObject& loading = stage.engine.CreateObject("Loading");
    Canvas& cover = loading.AddComponent<Canvas>();
    cover.sortingOrder = 200;
    cover.SetBlocksControlsBelow(true);
    Controls& controls = stage.engine.Service<Controls>();

    EXPECT_EQ(controls.Set("Hud/Right", true, Controls::Key('d')), Controls::Result::Ignored);
    EXPECT_FALSE(right.Press(Controls::Finger(0)));
    EXPECT_FALSE(right.pressed());
    loading.SetActive(false);
    EXPECT_EQ(controls.Set("Hud/Right", true), Controls::Result::Done);
    // Lets go, so that the next Set is a new press.
    controls.Set("Hud/Right", false);

    loading.SetActive(true);
    // Still blocking but now below; the last case reverses this, above but not blocking, so each
    // condition is tested by itself.
    cover.sortingOrder = 5;
    EXPECT_EQ(controls.Set("Hud/Right", true), Controls::Result::Done) << "a blocking canvas below";
    controls.Set("Hud/Right", false);
    cover.sortingOrder = 200;
    cover.SetBlocksControlsBelow(false);
    EXPECT_EQ(controls.Set("Hud/Right", true), Controls::Result::Done) << "a canvas that does not block";
}

TEST(ToggleTest, EachClickFlipsItAndShowsItsGraphic) {
    testing::UiStage stage;
    GameObject& tab = stage.AddWidget("Store/Currency", {0.5f, 0.5f}, {100, 60});
    tab.AddComponent<Image>();
    auto& toggle = tab.AddComponent<Toggle>();
    toggle.SetControlName("Store/Currency");
    GameObject& mark = stage.engine.CreateObject("Mark", &tab);
    // Starts hidden to agree with the toggle, which starts off.
    mark.SetActive(false);
    toggle.graphic = &mark;
    std::vector<bool> changes;
    toggle.onValueChanged = [&](bool on) { changes.push_back(on); };
    Controls& controls = stage.engine.Service<Controls>();

    // One click is a press and a release by the same holder, and the toggle flips once for the
    // pair.
    controls.Set("Store/Currency", true);
    controls.Set("Store/Currency", false);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    // Already on, so the callback stays silent; otherwise changes would hold a second true.
    toggle.SetIsOn(true);
    toggle.Press(Controls::Finger(0));
    toggle.Release(Controls::Finger(0), false);
    EXPECT_TRUE(toggle.isOn()) << "sliding off is no click";
    controls.Set("Store/Currency", true);
    controls.Set("Store/Currency", false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kippo::platform
