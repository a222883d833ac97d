#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/BallTemplates.hpp"
#include "content/SoundTable.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/balls/ZoBallInterface.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/GameStage.hpp"
#include "support/PhysicsStage.hpp"

namespace kippo::testing {

// Where a ball rests on the stage's open ground.
inline constexpr float kRest = PhysicsStage::kBallRadius;

// A bus listener that counts its event.
struct Tally {
    int count = 0;
    void Hear() { ++count; }
};

// The physics stage on a game stage, with the ball templates, the game's sound table and counters
// of "PlayerHurt" and "SpecialPower". Balls are made from their real templates.
class BallStage : public GameStage {
public:
    BallStage() : physics(engine) {
        content::RegisterBallTemplates(engine);
        engine.BuildBatch([this] {
            engine.CreateObject("SoundManager").AddComponent<game::SoundManager>().sounds = content::SoundTable();
        });
        bus().Subscribe(game::EnumUtil::PLAYER_EVENT, "PlayerHurt", game::VoidEvents(&hurts, &Tally::Hear));
        bus().Subscribe(game::EnumUtil::PLAYER_EVENT, "SpecialPower", game::VoidEvents(&specialPowers, &Tally::Hear));
    }
    ~BallStage() {
        bus().UnSubscribe(game::EnumUtil::PLAYER_EVENT, "PlayerHurt", game::VoidEvents(&hurts, &Tally::Hear));
        bus().UnSubscribe(game::EnumUtil::PLAYER_EVENT, "SpecialPower", game::VoidEvents(&specialPowers, &Tally::Hear));
        game::DataCentre::ResetToInitialValues();
    }

    // A ball from "Balls/<name>", resting on open ground unless placed elsewhere.
    template <class Ball = game::ZoBallInterface>
    Ball& Spawn(std::string_view name, glm::vec2 at = {0, kRest}) {
        auto made = engine.Instantiate("Balls/" + std::string(name), glm::vec3(at, 0));
        EXPECT_TRUE(made) << name;
        Ball* ball = made->GetComponent<Ball>();
        EXPECT_NE(ball, nullptr) << name;
        return *ball;
    }

    void Input(std::string_view name) { Trigger(game::EnumUtil::INPUT_EVENT, name); }

    // Sound objects of that name playing now.
    int Sounds(std::string_view name) const {
        int found = 0;
        for (const auto* sound : engine.FindObjectsOfType<game::AudioController>())
            found += sound->gameObject().name() == name;
        return found;
    }
    int JumpSounds() const { return Sounds("BallJump1") + Sounds("BallJump2"); }

    // The face objects shown, as their names joined by blanks (one, normally).
    static std::string Faces(const game::ZoBallInterface& ball) {
        std::string shown;
        for (const auto* face : {&ball.smile, &ball.bigSmile, &ball.sad, &ball.surprise}) {
            if (face->Get() && (*face)->activeSelf()) shown += (shown.empty() ? "" : " ") + (*face)->name();
        }
        return shown;
    }

    PhysicsStage physics;
    Tally hurts;
    Tally specialPowers;
};

inline platform::Rigidbody2D& Body(const game::ZoBallInterface& ball) {
    return *ball.rigidBody;
}

}  // namespace kippo::testing
