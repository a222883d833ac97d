#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/BallLook.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiLayout.hpp"
#include "support/LevelMenuStage.hpp"

namespace kippo::content {
namespace {

// Every screen of a level, as the player meets it, on a desktop window and on a wide phone.
struct Case {
    const char* what;
    std::function<void(testing::LevelMenuStage&)> show;
};

void Only(testing::LevelMenuStage& s, game::IMenuController* menu) {
    for (game::IMenuController* m : std::initializer_list<game::IMenuController*>{s.hud, s.complete, s.fail, s.pause})
        if (m != menu) m->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
}

const Case kCases[] = {
    {"the HUD with the power button", [](testing::LevelMenuStage& s) { Only(s, s.hud); }},
    {"level complete with the reward button",
     [](testing::LevelMenuStage& s) {
         game::DataCentre::AcheivmentRewardReady = true;
         Only(s, s.complete);
     }},
    {"the rate prompt", [](testing::LevelMenuStage& s) { s.complete->RateOBJ->SetActive(true); }},
    {"the revive offer", [](testing::LevelMenuStage& s) { Only(s, s.fail); }},
    {"the restart panel",
     [](testing::LevelMenuStage& s) {
         Only(s, s.fail);
         s.fail->ShowRestartPanel();
     }},
    {"pause", [](testing::LevelMenuStage& s) { Only(s, s.pause); }},
};

struct Box {
    std::string name;
    glm::vec4 box;  // x0, y0, x1, y1 in pixels
};

// The buttons a finger can reach: those under a menu's veil do not count.
std::vector<Box> ReachableButtons(const platform::UiLayout& layout) {
    std::vector<Box> boxes;
    for (const platform::UiNode& node : layout.nodes()) {
        auto* button = node.object->GetComponent<platform::Button>();
        if (!button || !button->isActiveAndEnabled()) continue;
        glm::vec2 a(node.frame.toScreen * glm::vec3(node.frame.rectMin, 1));
        glm::vec2 b(node.frame.toScreen * glm::vec3(node.frame.rectMax, 1));
        if (layout.HitTest((a + b) * 0.5f).button != button) continue;
        boxes.push_back({button->controlName(), {glm::min(a, b), glm::max(a, b)}});
    }
    return boxes;
}

bool Overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

class LevelMenusLayout : public ::testing::TestWithParam<glm::ivec2> {};

// A thumb covers about a seventh of a phone held sideways; text under about a thirtieth of the
// screen's height is hard to read at arm's length.
TEST_P(LevelMenusLayout, EveryButtonIsOnScreenThumbSizedAndApartAndTextReadable) {
    const glm::vec2 screen(GetParam());
    for (const Case& c : kCases) {
        testing::LevelMenuStage s;
        platform::Engine& engine = s.game.engine;
        engine.Service<platform::Screen>().SetSize(GetParam());
        engine.BuildBatch([&] { DrawPowerUpMenu(engine.CreateObject("PowerUpMenu"), [] {}); });
        c.show(s);
        s.stepper().Frames(1);
        platform::UiLayout layout = platform::UiLayout::Build(engine, screen);
        std::vector<Box> boxes = ReachableButtons(layout);
        EXPECT_FALSE(boxes.empty()) << c.what;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_TRUE(b.box.x >= 0 && b.box.y >= 0 && b.box.z <= screen.x && b.box.w <= screen.y)
                << c.what << ": " << b.name << " leaves the screen";
            EXPECT_GE(std::min(b.box.z - b.box.x, b.box.w - b.box.y), screen.y / 7.5f)
                << c.what << ": " << b.name << " is too small for a thumb";
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Overlap(b.box, boxes[j].box)) << c.what << ": " << b.name << " and " << boxes[j].name;
            }
        }
        // The camera keeps the ball about the middle of the screen's height: no button covers
        // the middle third, where the ball and what lies just ahead of it are.
        if (s.Shown(s.hud)) {
            for (const Box& b : boxes) {
                EXPECT_TRUE(b.box.w <= screen.y / 3 || b.box.y >= screen.y * 2 / 3)
                    << c.what << ": " << b.name << " is in the ball's way";
            }
        }
        for (const platform::UiNode& node : layout.nodes()) {
            auto* label = node.object->GetComponent<platform::Label>();
            if (!label || label->text.empty()) continue;
            EXPECT_GE(label->fontSize * node.frame.unitPixels, screen.y / 30) << c.what << ": " << label->text;
        }
    }
}

// On a desktop window the HUD's buttons shrink and turn see-through; on a phone-shaped screen,
// or once a finger has touched the screen, they are full-sized and opaque again.
TEST(HudButtonFitTest, SmallAndSeeThroughOnADesktopFullForThumbs) {
    testing::LevelMenuStage s;
    platform::Engine& engine = s.game.engine;
    s.StartPlaying();
    platform::Button* left = nullptr;
    for (auto* button : engine.FindObjectsOfType<platform::Button>())
        if (button->controlName() == "Hud/Left") left = button;
    ASSERT_NE(left, nullptr);
    auto looks = [&] {
        return std::pair{left->gameObject().parent()->transform().localScale().x, left->defaultColor().a};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool full;
    };
    const Step steps[] = {
        {"a 1280x720 window", [&] { engine.Service<platform::Screen>().SetSize({1280, 720}); }, false},
        {"a phone held sideways", [&] { engine.Service<platform::Screen>().SetSize({2400, 1080}); }, true},
        {"a 16:10 window", [&] { engine.Service<platform::Screen>().SetSize({1920, 1200}); }, false},
        {"a finger on the screen",
         [&] {
             engine.Service<platform::PointerInput>().Down(platform::Controls::Finger(0), {640, 300});
             engine.Service<platform::PointerInput>().Up(platform::Controls::Finger(0), {640, 300});
         },
         true},
    };
    for (const Step& step : steps) {
        step.act();
        s.stepper().Frames(1);
        auto [scale, alpha] = looks();
        EXPECT_EQ(scale == 1.0f, step.full) << step.what;
        EXPECT_EQ(alpha == 1.0f, step.full) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelMenusLayout, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace kippo::content
