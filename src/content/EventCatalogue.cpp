/*
 * Keeps the event names in five lists, one per channel, and gives the same lists to two takers:
 * the GameManager's fields and the event bus. A name added to a list reaches both, while a new
 * channel needs a line in SetLists and in Register.
 */
#include "content/EventCatalogue.hpp"

#include "game/core/GameManager.hpp"

namespace kippo::content {

// The list is built on the first call and the same one is returned by reference ever after, so
// callers may keep the reference and don't depend on the order in which globals are set up. The
// other four work alike.
const std::vector<std::string>& EventCatalogue::GameStateEvents() {
    static const std::vector<std::string> names{"SceneLoading", "SceneLoaded", "Initialize", "CameraCinematic"};
    return names;
}

const std::vector<std::string>& EventCatalogue::InputEvents() {
    static const std::vector<std::string> names{"LeftPressed",   "RightPressed", "LeftReleased",
                                                "RightReleased", "Jump",         "SwitchBall"};
    return names;
}

const std::vector<std::string>& EventCatalogue::PlayerEvents() {
    static const std::vector<std::string> names{"CollectedStar", "PlayerHurt", "SpecialPower"};
    return names;
}

const std::vector<std::string>& EventCatalogue::LevelEvents() {
    static const std::vector<std::string> names{"LevelStart",  "LevelCheckPointCrossed", "LevelComplete", "LevelFailed",
                                                "LevelRevive", "LevelPaused",            "LevelResume"};
    return names;
}

const std::vector<std::string>& EventCatalogue::EnemyEvents() {
    static const std::vector<std::string> names{"EnemyRangeCrossed", "EnemyHurt", "EnemyKilled", "BigBossEntry",
                                                "BigBossHurt"};
    return names;
}

void EventCatalogue::SetLists(game::GameManager& manager) {
    manager.GameStateEvents = GameStateEvents();
    manager.InputEvents = InputEvents();
    manager.PlayerEvents = PlayerEvents();
    manager.LevelEvents = LevelEvents();
    manager.EnemyEvents = EnemyEvents();
}

// RegisterGameContent calls this before it registers any scene, so the names are on the bus before
// a scene can be built.
void EventCatalogue::Register(game::EventManager& bus) {
    bus.Register(game::EnumUtil::GAME_EVENT, GameStateEvents());
    bus.Register(game::EnumUtil::INPUT_EVENT, InputEvents());
    bus.Register(game::EnumUtil::PLAYER_EVENT, PlayerEvents());
    bus.Register(game::EnumUtil::LEVEL_EVENT, LevelEvents());
    bus.Register(game::EnumUtil::ENEMY_EVENT, EnemyEvents());
}

}  // namespace kippo::content
