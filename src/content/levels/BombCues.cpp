#include "content/levels/BombCues.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/balls/ZoBallInterface.hpp"
#include "game/enemies/Zo_DonutBomb.hpp"
#include "game/menus/SetShown.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

float BombCues::JumpLean(float bounceAngle, bool ballOnLeft) {
    // The jump's impulse is (bounceAngle, 1) towards a ball on the right, mirrored for one on
    // the left; leaning left is anticlockwise.
    float sideways = ballOnLeft ? -bounceAngle : bounceAngle;
    return -glm::degrees(std::atan(sideways));
}

int BombCues::Chevrons(float height) {
    if (height < 1.5f) return 1;
    return height < 3.0f ? 2 : 3;
}

void BombCues::Update() {
    game::Zo_DonutBomb* donut = bomb.Get();
    platform::GameObject* chevrons = aim.Get();
    if (!donut || !chevrons) return;
    if (donut->JumpAttack) {
        game::SetShown(chevrons, false);
        if (platform::GameObject* flare = spark.Get(); flare && donut->Attacked) {
            float s = 1.5f + 0.35f * static_cast<float>(std::sin(engine().time().time * 40));
            flare->transform().SetLocalScale({s, s, 1});
        }
        return;
    }
    if (!ball_) {
        if (auto* found = engine().FindObjectOfType<game::ZoBallInterface>()) ball_ = *found;
    }
    game::ZoBallInterface* ball = ball_.Get();
    if (!ball) return;
    // The range zone says "from the left" when the ball's x is smaller than the bomb's.
    bool onLeft = ball->transform().position().x < chevrons->transform().position().x;
    float target = JumpLean(donut->bounceAngle, onLeft);
    if (!leaned_) {
        lean_ = target;
        leaned_ = true;
    } else {
        float turn = kTurnSpeed * static_cast<float>(engine().time().deltaTime);
        lean_ += std::clamp(target - lean_, -turn, turn);
    }
    // Only a change of lean turns them: reading the angle back out of the rotation each frame
    // cost a trigonometric round trip and, for a leftward lean, never matched.
    if (lean_ != shownLean_) {
        chevrons->transform().SetLocalEulerAngles({0, 0, lean_});
        shownLean_ = lean_;
    }
}

}  // namespace kippo::content
