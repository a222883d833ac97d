/*
 * Checks components that take objects away: one fades and destroys its object when told to or by
 * itself, one destroys it a set time after being switched on, and one switches two lists of
 * objects over and back. Objects are built by name, time is stepped to just before and just after
 * the expected moment, and a lookup by name tells whether the object is still there.
 */
#include <gtest/gtest.h>

#include "game/mechanisms/Destroy.hpp"
#include "game/mechanisms/SelfDestroy.hpp"
#include "game/mechanisms/ToggleActivate.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "support/LevelStage.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

class RemovalTest : public ::testing::Test {
protected:
    GameObject& Make(const std::string& name, const std::function<void(GameObject&)>& setUp) {
        return stage.Make(name, setUp);
    }
    bool Exists(const std::string& name) const { return stage.engine.Find(name) != nullptr; }

    testing::LevelStage stage;
};

TEST_F(RemovalTest, DestroyFadesByTwiceItsIntensityASecondAndGoesAfterItsLife) {
    struct Case {
        const char* why;
        float fade;
        float alphaAfterOneSecond;
    };
    // Alpha after one second is 1 - 2 * fade: 0.2 leaves 0.6 and 0.75 leaves -0.5.
    const Case cases[] = {
        {"no fade: fully visible to the end", 0, 1},
        {"a slow fade", 0.2f, 0.6f},
        {"a fast fade, unclamped below zero", 0.75f, -0.5f},
    };
    for (const Case& c : cases) {
        platform::ShapeSprite* part = nullptr;
        Make("Platform", [&](GameObject& o) {
            part = &o.AddComponent<platform::ShapeSprite>(platform::Shape::Box(), glm::vec2(1), glm::vec4(1));
            auto& removal = o.AddComponent<Destroy>();
            removal.autoDestroy = true;
            removal.Life = 1.5f;
            removal.FadeIntensity = c.fade;
        });
        stage.session.Step(1);
        ASSERT_TRUE(Exists("Platform")) << c.why;
        EXPECT_NEAR(part->color.a, c.alphaAfterOneSecond, 0.02f) << c.why;
        // This brings the total to 1.52 s, just over the Life of 1.5. The object must be gone
        // before the next case builds another with the same name.
        stage.session.Step(0.52);
        EXPECT_FALSE(Exists("Platform")) << c.why << ": gone after Life";
    }
}

TEST_F(RemovalTest, DestroyWaitsForStartDestroyUnlessItIsAutomatic) {
    Destroy* removal = nullptr;
    Make("Link", [&](GameObject& o) {
        removal = &o.AddComponent<Destroy>();
        removal->Life = 0.5f;
    });
    // Four times its Life passes without a removal, so the countdown begins with StartDestroy and
    // not with the object.
    stage.session.Step(2);
    ASSERT_TRUE(Exists("Link"));
    EXPECT_FALSE(removal->isDestroying);
    removal->StartDestroy();
    EXPECT_TRUE(removal->isDestroying);
    stage.session.Step(0.52);
    EXPECT_FALSE(Exists("Link"));
}

TEST_F(RemovalTest, ASelfDestroySwitchedOnAgainSchedulesASecondRemovalAndTheFirstStillStands) {
    SelfDestroy* removal = nullptr;
    GameObject& block = Make("Block", [&](GameObject& o) {
        removal = &o.AddComponent<SelfDestroy>();
        removal->Life = 2;
    });
    // The first removal is due at 2 s. Switching on again at 0.5 s with a Life of 0.5 adds one due
    // at 1 s, so the block is still there at 0.9 s and gone by 1.05 s.
    stage.session.Step(0.5);
    block.SetActive(false);
    removal->Life = 0.5f;  // the second switch-on asks for less time than the first has left
    block.SetActive(true);
    stage.session.Step(0.4);
    EXPECT_TRUE(Exists("Block"));
    stage.session.Step(0.15);
    EXPECT_FALSE(Exists("Block")) << "the second removal, 0.5 s after the second switch-on";

    SelfDestroy* later = nullptr;
    GameObject& other = Make("Other", [&](GameObject& o) {
        later = &o.AddComponent<SelfDestroy>();
        later->Life = 1;
    });
    // Here the order is reversed: the first removal is due at 1 s and the second at 5.5 s.
    // Switching the object off must not cancel the first, so it is gone at 1.02 s.
    stage.session.Step(0.5);
    other.SetActive(false);
    later->Life = 5;
    other.SetActive(true);
    stage.session.Step(0.52);
    EXPECT_FALSE(Exists("Other")) << "the first removal still stands, 1 s after the first switch-on";
}

TEST_F(RemovalTest, AToggleSwapsItsTwoListsAndSwapsThemBack) {
    GameObject& bridge = Make("Bridge", [](GameObject&) {});
    GameObject& wall = Make("Wall", [](GameObject&) {});
    // The bridge begins inactive and the wall active, the reverse of what the toggle sets, so both
    // changes can be seen.
    bridge.SetActive(false);
    ToggleActivate* toggle = nullptr;
    Make("Lever", [&](GameObject& o) {
        toggle = &o.AddComponent<ToggleActivate>();
        toggle->Activate.emplace_back(bridge);
        toggle->Deactivate.emplace_back(wall);
        toggle->Deactivate.emplace_back(nullptr);  // an empty entry is passed over
    });
    toggle->UpdateData();
    EXPECT_TRUE(bridge.activeSelf());
    EXPECT_FALSE(wall.activeSelf());
    toggle->ResetReset();
    EXPECT_FALSE(bridge.activeSelf());
    EXPECT_TRUE(wall.activeSelf());
}

}  // namespace
}  // namespace kippo::game
