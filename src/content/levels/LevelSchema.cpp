#include "content/levels/LevelSchema.hpp"

#include "content/EventCatalogue.hpp"
#include "content/levels/LevelGeometry.hpp"
#include "game/core/GameShape.hpp"
#include "game/core/GameShape.hpp"

namespace kippo::content {
namespace {

constexpr unsigned kPoint = ShapeBit(ShapeKind::Point);
constexpr unsigned kRectangle = ShapeBit(ShapeKind::Rectangle);
constexpr unsigned kPolygon = ShapeBit(ShapeKind::Polygon);

// The ball names, in ball-id order: the tags that count as the player.
const std::vector<std::string> kBallTags = [] {
    std::vector<std::string> tags;
    for (const game::GameShape::Ball& ball : game::GameShape::kBalls) tags.emplace_back(ball.name);
    return tags;
}();
// A level's theme is the name of its episode.
const std::vector<std::string> kThemes(game::GameShape::kEpisodeNames.begin(), game::GameShape::kEpisodeNames.end());
const std::vector<std::string> kEventChannels{"GAME_EVENT", "INPUT_EVENT", "PLAYER_EVENT", "LEVEL_EVENT",
                                              "ENEMY_EVENT"};

LevelField Field(std::string name, FieldType type, bool required) {
    LevelField field;
    field.name = std::move(name);
    field.type = type;
    field.required = required;
    return field;
}

LevelField Required(std::string name, FieldType type) {
    return Field(std::move(name), type, true);
}

LevelField Optional(std::string name, FieldType type, LevelValue value) {
    LevelField field = Field(std::move(name), type, false);
    field.defaultValue = std::move(value);
    return field;
}

LevelField Reference(std::string name, std::string_view target) {
    LevelField field = Required(std::move(name), FieldType::Object);
    field.target = target;
    return field;
}

// A choice with a default, or a required one when `fallback` is empty.
LevelField Choice(std::string name, std::vector<std::string> choices, std::string fallback) {
    LevelField field = Field(std::move(name), FieldType::Choice, fallback.empty());
    if (!fallback.empty()) field.defaultValue = std::move(fallback);
    field.choices = std::move(choices);
    return field;
}

double Number(const LevelValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const double* d = std::get_if<double>(&value)) return *d;
    return 0.0;
}

LevelField AtLeast(LevelField field, double least) {
    field.check = [least](const LevelValue& value) {
        return Number(value) >= least ? std::string() : "must be " + NumberText(least) + " or more";
    };
    return field;
}

LevelField Positive(LevelField field) {
    field.check = [](const LevelValue& value) {
        return Number(value) > 0.0 ? std::string() : std::string("must be more than 0");
    };
    return field;
}

LevelField NotEmpty(LevelField field) {
    field.check = [](const LevelValue& value) {
        const std::string* text = std::get_if<std::string>(&value);
        return text && !text->empty() ? std::string() : std::string("must not be empty");
    };
    return field;
}

const std::vector<std::string>* EventNamesOf(std::string_view channel) {
    if (channel == "GAME_EVENT") return &EventCatalogue::GameStateEvents();
    if (channel == "INPUT_EVENT") return &EventCatalogue::InputEvents();
    if (channel == "PLAYER_EVENT") return &EventCatalogue::PlayerEvents();
    if (channel == "LEVEL_EVENT") return &EventCatalogue::LevelEvents();
    if (channel == "ENEMY_EVENT") return &EventCatalogue::EnemyEvents();
    return nullptr;
}

// A `ZoEventEmmiter` raises `eventName` on channel `eventType`; a name the channel does not
// know would only report a bus error at every contact, so it is caught here.
std::vector<FieldProblem> CheckEmitter(const LevelObject& object) {
    const std::vector<std::string>* names = EventNamesOf(object.String("eventType"));
    const std::string& name = object.String("eventName");
    if (!names) return {};
    for (const std::string& known : *names) {
        if (known == name) return {};
    }
    std::string list;
    for (const std::string& known : *names) list += (list.empty() ? "" : ", ") + known;
    return {{"eventName", "\"" + name + "\" is not an event of " + object.String("eventType") + " (" + list + ")"}};
}

// The fields of a general event emitter (`ZoEventEmmiter`) raising `eventName` on `LEVEL_EVENT`.
std::vector<LevelField> EmitterFields(std::string eventName) {
    return {
        Choice("eventType", kEventChannels, "LEVEL_EVENT"),
        NotEmpty(Optional("eventName", FieldType::String, std::move(eventName))),
        Optional("PlayerTags", FieldType::TagList, kBallTags),
    };
}

constexpr int kBallCount = game::GameShape::kBallCount;

LevelField BallId(LevelField field) {
    field.check = [](const LevelValue& value) {
        int id = static_cast<int>(Number(value));
        return id >= 0 && id < kBallCount ? std::string() : "must be a ball id, 0 to " + std::to_string(kBallCount - 1);
    };
    return field;
}

LevelField BallIdList(LevelField field) {
    field.check = [](const LevelValue& value) {
        const std::string* text = std::get_if<std::string>(&value);
        return text && ParseBallIds(*text)
                   ? std::string()
                   : "must list ball ids 0 to " + std::to_string(kBallCount - 1) +
                         ", separated by commas (\"1\" or \"1,4\")";
    };
    return field;
}

// The templates of ball switching and of the intro tutorial.
std::vector<LevelTemplate> BallSwitchTemplates() {
    using namespace templates;
    return {
        {std::string(kBallHint),
         "Needed-ball hint: the ball passing it with none of `RequiredBallIds` in play makes their panels blink "
         "(`ZoBallRequiredBroadCaster`); used up by the first ball.",
         kRectangle | kPoint,
         {1.0f, 4.0f},
         {BallIdList(Required("RequiredBallIds", FieldType::String))},
         {}},
        {std::string(kBallUnlock),
         "Pickup that gives the player ball `UnlockBallID` for good and saves (`ZoUnlockBall`).",
         kPoint | kRectangle,
         {1.2f, 1.2f},
         {BallId(Required("UnlockBallID", FieldType::Int))},
         {}},
        {std::string(kIntroTutorial),
         "The intro tutorial (`IntroTutorial`), played until the player has finished it once; it starts when a "
         "Level/BallHint names a ball. `BlockCollider` is its barrier.",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         {Reference("BlockCollider", kTutorialBarrier)},
         {}},
        {std::string(kTutorialBarrier),
         "Solid wall that the tutorial puts up while it holds the ball; down otherwise.",
         kRectangle,
         {0.5f, 3.0f},
         {},
         {}},
        {std::string(kTutorialPrompt),
         "A prompt of the tutorial, shown on screen by its `Index` (the tutorial shows 3 to 7 in turn); its place "
         "on the map does not matter.",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         {AtLeast(Required("Index", FieldType::Int), 0), NotEmpty(Required("Text", FieldType::String))},
         {}},
    };
}

}  // namespace

std::optional<std::vector<int>> ParseBallIds(std::string_view text) {
    std::vector<int> ids;
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        std::string_view word = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (word.size() != 1 || word[0] < '0' || word[0] >= '0' + kBallCount) return std::nullopt;
        ids.push_back(word[0] - '0');
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (ids.empty()) return std::nullopt;
    return ids;
}

std::string_view FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::String:
            return "a string";
        case FieldType::Int:
            return "an int";
        case FieldType::Float:
            return "a float";
        case FieldType::Bool:
            return "a bool";
        case FieldType::Color:
            return "a color";
        case FieldType::File:
            return "a file";
        case FieldType::Object:
            return "an object reference";
        case FieldType::Choice:
            return "one of its words";
        case FieldType::TagList:
            return "a comma-separated list of tags";
    }
    return "a string";
}

const LevelSchema& LevelSchema::Get() {
    static const LevelSchema schema;
    return schema;
}

const LevelTemplate* LevelSchema::Find(std::string_view templateName) const {
    for (const LevelTemplate& row : templates_) {
        if (row.name == templateName) return &row;
    }
    return nullptr;
}

LevelSchema::LevelSchema() {
    using namespace templates;

    mapFields_ = {
        Choice("LevelKind", {"Normal", "TimeAttack", "FinalStage"}, "Normal"),
        Choice("Theme", kThemes, ""),
        Reference("StartingPoint", kStartPoint),
        // Required in a normal level, and everywhere equal to the stars placed: the loader's rule.
        AtLeast(Field("TotalStarsToCollect", FieldType::Int, false), 1),
    };

    groundFields_ = {
        Choice("Layer", {"Default", "NonJumpable"}, "Default"),
        // Boost and water zones are triggers, not ground: their templates carry those tags.
        Choice("Tag", {"Untagged", "Enemy"}, "Untagged"),
    };

    templates_ = {
        {std::string(kStartPoint),
         "Where the level creates Balls/Kippo (`Level.StartingPoint`).",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         {},
         {}},
        {std::string(kRespawnPoint),
         "Where a revive puts the ball back (an entry of `Level.CheckPoints`).",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         {},
         {}},
        {std::string(kCheckPoint),
         "Trigger zone that records the checkpoint reached (`CheckPoint`).",
         kRectangle | kPoint,
         {1.0f, 4.0f},
         {AtLeast(Required("checkPointID", FieldType::Int), 1), Reference("RespawnPoint", kRespawnPoint)},
         {}},
        {std::string(kCheckPointFlag),
         "Flag that rises when its checkpoint is reached (`ZoCheckPointCrossed`).",
         kPoint | kRectangle,
         {1.0f, 2.0f},
         {AtLeast(Required("checkPointID", FieldType::Int), 1)},
         {}},
        {std::string(kStar),
         "Collectable star (`ZoStar`, its emitter raises PLAYER_EVENT \"CollectedStar\").",
         kPoint | kRectangle,
         {0.8f, 0.8f},
         {Optional("particleEffect", FieldType::String, "Effects/StarBurst")},
         {}},
        {std::string(kGoal),
         "Goal zone: an event emitter (`ZoEventEmmiter`) raising \"LevelComplete\".",
         kRectangle | kPoint,
         {2.0f, 3.0f},
         EmitterFields("LevelComplete"),
         CheckEmitter},
        {std::string(kPit),
         "Pit or hazard zone: an event emitter (`ZoEventEmmiter`) raising \"LevelFailed\".",
         kRectangle | kPolygon,
         {1.0f, 1.0f},
         EmitterFields("LevelFailed"),
         CheckEmitter},
        {std::string(kFallingBlock),
         "Block held still until its trigger lets it fall; put back after a revive (`OnReviveReseter`).",
         kRectangle,
         {1.0f, 1.0f},
         {AtLeast(Optional("AfterTime", FieldType::Float, 0.0), 0), Reference("Trigger", kFallTrigger)},
         {}},
        {std::string(kFallTrigger),
         "Zone that switches the falling blocks naming it to kinematic = `State` when the ball arrives "
         "(`ZoTurnOffKinemetics`, its `toKenemtics` are those blocks).",
         kRectangle,
         {1.0f, 1.0f},
         {Optional("State", FieldType::Bool, false)},
         {}},
        {std::string(kDecoration),
         "A picture with no collider.",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         {NotEmpty(Required("Drawing", FieldType::String)), Optional("Tint", FieldType::Color, LevelColor{})},
         {}},
        {std::string(kTimedPlatform),
         "Solid ground that fades and vanishes `Life` seconds after the level starts (`Destroy`): "
         "the clock of a time-attack level.",
         kRectangle | kPolygon,
         {1.0f, 1.0f},
         {Optional("autoDestroy", FieldType::Bool, true), Positive(Required("Life", FieldType::Float)),
          AtLeast(Optional("FadeIntensity", FieldType::Float, 0.0), 0)},
         {}},
    };

    // Ball switching and the intro tutorial.
    for (LevelTemplate& row : BallSwitchTemplates()) templates_.push_back(std::move(row));
}

}  // namespace kippo::content
