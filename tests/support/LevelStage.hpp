#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"
#include "support/StandInBalls.hpp"

namespace kippo::testing {

// Notes every level and player event it hears, in order, with the game time.
class EventRecorder : public platform::Component {
public:
    struct Heard {
        std::string name;
        double time;
    };
    std::vector<Heard> heard;

    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == name; }));
    }
    void Clear() { heard.clear(); }

    void OnStart() { Note("LevelStart"); }
    void OnCheckPoint() { Note("LevelCheckPointCrossed"); }
    void OnComplete() { Note("LevelComplete"); }
    void OnFailed() { Note("LevelFailed"); }
    void OnRevive() { Note("LevelRevive"); }
    void OnStar() { Note("CollectedStar"); }
    void OnHurt() { Note("PlayerHurt"); }

protected:
    void OnEnable() override { Each(true); }
    void OnDisable() override { Each(false); }

private:
    void Note(std::string name) { heard.push_back({std::move(name), engine().time().time}); }
    void Each(bool subscribe) {
        using game::EnumUtil;
        const struct {
            EnumUtil::EventTye channel;
            const char* name;
            void (EventRecorder::*handler)();
        } events[] = {
            {EnumUtil::LEVEL_EVENT, "LevelStart", &EventRecorder::OnStart},
            {EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", &EventRecorder::OnCheckPoint},
            {EnumUtil::LEVEL_EVENT, "LevelComplete", &EventRecorder::OnComplete},
            {EnumUtil::LEVEL_EVENT, "LevelFailed", &EventRecorder::OnFailed},
            {EnumUtil::LEVEL_EVENT, "LevelRevive", &EventRecorder::OnRevive},
            {EnumUtil::PLAYER_EVENT, "CollectedStar", &EventRecorder::OnStar},
            {EnumUtil::PLAYER_EVENT, "PlayerHurt", &EventRecorder::OnHurt},
        };
        for (const auto& e : events) {
            if (subscribe) {
                game::SubscribeEvent(e.channel, e.name, this, e.handler);
            } else {
                game::UnSubscribeEvent(e.channel, e.name, this, e.handler);
            }
        }
    }
};

// A headless game for level tests: the save state in a fresh data folder (levels save), a
// GameManager with the whole event catalogue, physics, the stand-in balls and a recorder of
// the level's events that survives scene loads.
class LevelStage {
public:
    LevelStage() {
        RegisterStandInBalls(engine);
        engine.BuildBatch([this] {
            platform::GameObject& keeper = engine.CreateObject("Recorder");
            recorder = &keeper.AddComponent<EventRecorder>();
            engine.DontDestroyOnLoad(keeper);
        });
    }

    // The balls in the scene that are not on their way out.
    std::vector<platform::GameObject*> Balls() const {
        std::vector<platform::GameObject*> found;
        for (auto* body : engine.FindObjectsOfType<platform::Rigidbody2D>()) {
            if (game::IsBall(body->gameObject())) found.push_back(&body->gameObject());
        }
        return found;
    }

    void Trigger(game::EnumUtil::EventTye channel, std::string_view name) { game.Trigger(channel, name); }

    // An object built inside one batch, so `setUp` can set its fields before it wakes.
    platform::GameObject& Make(const std::string& name, const std::function<void(platform::GameObject&)>& setUp) {
        platform::GameObject* made = nullptr;
        engine.BuildBatch([&] {
            made = &engine.CreateObject(name);
            setUp(*made);
        });
        return *made;
    }

    // A plain round body tagged `tag` (a ball to the game when the tag is a ball's name) at
    // `from`, moving at `velocity`: for rolling through a trigger.
    platform::Rigidbody2D& Roll(const std::string& tag, glm::vec2 from, glm::vec2 velocity) {
        platform::GameObject* made = nullptr;
        engine.BuildBatch([&] {
            made = &engine.CreateObject(tag);
            made->SetTag(tag);
            made->transform().SetPosition({from, 0});
            made->AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
            made->AddComponent<platform::Rigidbody2D>().SetVelocity(velocity);
        });
        return *made->GetComponent<platform::Rigidbody2D>();
    }

    SaveSandbox save;  // first: it starts DataCentre afresh
    GameStage game;
    platform::Engine& engine = game.engine;
    app::GameSession& session = game.session;
    platform::PhysicsWorld& physics = engine.Service<platform::PhysicsWorld>();
    EventRecorder* recorder = nullptr;
};

}  // namespace kippo::testing
