#include "content/EventCatalogue.hpp"

namespace kippo::content {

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

}  // namespace kippo::content
