#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelMap.hpp"

namespace kippo::content {

// How a field is written in Tiled. Choice and TagList are Tiled strings: a choice holds one of
// a fixed set of words, a tag list holds comma-separated tags ("Kippo,Dodido").
enum class FieldType { String, Int, Float, Bool, Color, File, Object, Choice, TagList };

std::string_view FieldTypeName(FieldType type);  // as the error texts say it: "an int", "an object reference"...

// One editor-set field of a template, named as the component it feeds names it.
struct LevelField {
    std::string name;
    FieldType type = FieldType::String;
    bool required = false;
    std::optional<LevelValue> defaultValue;  // filled in when the map leaves the field out
    std::string target;                      // Object: the template the referenced object must have
    std::vector<std::string> choices;        // Choice: the allowed words
    // A further rule on a well-typed value: what is wrong with it ("must be 1 or more"), or "".
    std::function<std::string(const LevelValue&)> check;
};

// A field-level finding of an object rule.
struct FieldProblem {
    std::string field;
    std::string message;
};

// One kind of object a designer can place, by resource path. The game's builder for the same
// path turns a placed object into scene objects.
struct LevelTemplate {
    std::string name;
    std::string summary;        // what it is and which components its fields feed
    unsigned shapes = 0;        // ShapeBit flags of the shapes it may be drawn as
    glm::vec2 pointSize{1.0f};  // the box a point stands for, metres
    std::vector<LevelField> fields;
    // Checks across the object's own fields once each has its type; empty when none.
    std::function<std::vector<FieldProblem>(const LevelObject&)> rule;
};

constexpr unsigned ShapeBit(ShapeKind shape) {
    return 1u << static_cast<unsigned>(shape);
}

// The one table of what a level map may hold: the map's own properties, the ground shapes'
// properties and a row per template. To add a template, add its row in LevelSchema.cpp.
class LevelSchema {
public:
    static const LevelSchema& Get();

    const LevelTemplate* Find(std::string_view templateName) const;
    const std::vector<LevelTemplate>& Templates() const { return templates_; }
    const std::vector<LevelField>& MapFields() const { return mapFields_; }
    const std::vector<LevelField>& GroundFields() const { return groundFields_; }

    // The name of the object layers whose rectangles and polygons are the static ground.
    static constexpr std::string_view kGroundLayer = "Ground";

private:
    LevelSchema();
    void AddMechanismTemplates();  // the mechanisms' block of rows, kept apart from the others
    void AddEnemyTemplates();      // the enemies' and the boss arena's block

    std::vector<LevelField> mapFields_;
    std::vector<LevelField> groundFields_;
    std::vector<LevelTemplate> templates_;
};

// Template names the loader's level-wide rules refer to.
namespace templates {
inline constexpr std::string_view kStartPoint = "Level/StartPoint";
inline constexpr std::string_view kRespawnPoint = "Level/RespawnPoint";
inline constexpr std::string_view kCheckPoint = "Level/CheckPoint";
inline constexpr std::string_view kCheckPointFlag = "Level/CheckPointFlag";
inline constexpr std::string_view kStar = "Level/Star";
inline constexpr std::string_view kGoal = "Level/Goal";
inline constexpr std::string_view kPit = "Level/Pit";
inline constexpr std::string_view kFallingBlock = "Level/FallingBlock";
inline constexpr std::string_view kFallTrigger = "Level/FallTrigger";
inline constexpr std::string_view kDecoration = "Level/Decoration";
inline constexpr std::string_view kTimedPlatform = "Level/TimedPlatform";
// Background layers, one template per way a layer moves.
inline constexpr std::string_view kBackgroundTiles = "Background/Tiles";
inline constexpr std::string_view kBackgroundLimited = "Background/Limited";
inline constexpr std::string_view kBackgroundScrolling = "Background/Scrolling";
inline constexpr std::string_view kBackgroundDrift = "Background/Drift";
// Ball switching and the intro tutorial.
inline constexpr std::string_view kBallHint = "Level/BallHint";
inline constexpr std::string_view kBallUnlock = "Level/BallUnlock";
inline constexpr std::string_view kIntroTutorial = "Tutorial/IntroTutorial";
inline constexpr std::string_view kTutorialBarrier = "Tutorial/Barrier";
inline constexpr std::string_view kTutorialPrompt = "Tutorial/Prompt";
// The prompts the tutorial shows, by their Index.
inline constexpr int kFirstTutorialPrompt = 3;
inline constexpr int kLastTutorialPrompt = 7;
}  // namespace templates

// --- Level mechanisms, their zones and the revive-reset pieces ---
namespace templates {
inline constexpr std::string_view kWaypoint = "Level/Waypoint";
inline constexpr std::string_view kRotator = "Level/Rotator";
inline constexpr std::string_view kPointToPointMover = "Level/PointToPointMover";
inline constexpr std::string_view kRailCart = "Level/RailCart";
inline constexpr std::string_view kTweenPlatform = "Level/TweenPlatform";
inline constexpr std::string_view kCloud = "Level/Cloud";
inline constexpr std::string_view kRope = "Level/Rope";
inline constexpr std::string_view kRopeLoad = "Level/RopeLoad";
inline constexpr std::string_view kSelfDestroy = "Level/SelfDestroy";
inline constexpr std::string_view kToggle = "Level/Toggle";
inline constexpr std::string_view kSpeedUp = "Level/SpeedUp";
inline constexpr std::string_view kJumpUp = "Level/JumpUp";
inline constexpr std::string_view kLiquid = "Level/Liquid";
inline constexpr std::string_view kCameraTarget = "Level/CameraTarget";
inline constexpr std::string_view kCinematic = "Level/Cinematic";
inline constexpr std::string_view kObjectReSpawner = "Level/ObjectReSpawner";
inline constexpr std::string_view kOnReviveReseter = "Level/OnReviveReseter";
inline constexpr std::string_view kPositionReseter = "Level/PositionReseter";
inline constexpr std::string_view kRotationRester = "Level/RotationRester";
inline constexpr std::string_view kScaleReseter = "Level/ScaleReseter";
inline constexpr std::string_view kRigidBodyPause = "Level/RigidBodyPause";
inline constexpr std::string_view kTurnOnComonent = "Level/TurnOnComonent";
inline constexpr std::string_view kTurnOnComponentAllBalls = "Level/TurnOnComponentAllBalls";

// How many objects a list field of a switch or a cinematic can name: `Activate1` to `Activate4`.
inline constexpr int kListLength = 4;
// The templates whose main component a switch zone turns on and off.
inline constexpr std::string_view kSwitchable[] = {kRotator, kPointToPointMover, kRailCart, kCloud, kSpeedUp, kJumpUp,
                                                   kLiquid};
// The templates built with a body of their own.
inline constexpr std::string_view kWithBody[] = {kFallingBlock, kRotator,       kPointToPointMover,
                                                 kRailCart,     kTweenPlatform, kRopeLoad};
// The templates that ObjectReSpawner may copy.
inline constexpr std::string_view kCrateProp = "Props/Crate";
inline constexpr std::string_view kBoulderProp = "Props/Boulder";
}  // namespace templates

// "1, 4" as ball ids; nullopt when a word is not a ball id (0 to 4) or the list is empty.
std::optional<std::vector<int>> ParseBallIds(std::string_view text);

// --- Enemies, the breakable stone and the boss arena ---
namespace templates {
inline constexpr std::string_view kDonutSimple = "Enemy/DonutSimple";
inline constexpr std::string_view kDonutHalmet = "Enemy/DonutHalmet";
inline constexpr std::string_view kDonutBomb = "Enemy/DonutBomb";
inline constexpr std::string_view kStone = "Level/Stone";
inline constexpr std::string_view kDonutKing = "Boss/DonutKing";
inline constexpr std::string_view kBossEntry = "Boss/EntryTrigger";
inline constexpr std::string_view kBossFight = "Boss/FightTrigger";
inline constexpr std::string_view kBossHitPoint = "Boss/HitPoint";
}  // namespace templates

}  // namespace kippo::content
