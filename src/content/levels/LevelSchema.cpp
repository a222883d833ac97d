/*
 * Builds the table that says what a level map may contain: the properties of the map itself, those
 * of its ground, and the object templates with their shapes, fields, defaults and limits. Small
 * builder functions make a field and wrappers such as `AtLeast` add a check to it; a check looks
 * at one value and answers with an empty string when it is fine, or with the text of the
 * complaint. A template's rule looks at a whole object, for conditions that span several fields,
 * and answers with a list of problems, empty when there are none. The constructor fills the
 * tables, core rows first and the other groups appended after them, and `Get` runs it once, at its
 * first call.
 */
#include "content/levels/LevelSchema.hpp"

#include "content/EventCatalogue.hpp"
#include "content/levels/LevelBackdrop.hpp"
#include "content/levels/LevelGeometry.hpp"
#include "game/core/GameShape.hpp"
#include "platform/anim/Easing.hpp"

namespace kippo::content {
namespace {

// One bit for each shape, so that a template can accept several: `kPoint | kRectangle` lets the
// object be drawn either way, and the order around the `|` makes no difference.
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
// The first word of an event's address, offered as the choices of `eventType`. A channel added
// here also needs a branch in `EventNamesOf`, or `CheckEmitter` lets every event name through for
// it.
const std::vector<std::string> kEventChannels{"GAME_EVENT", "INPUT_EVENT", "PLAYER_EVENT", "LEVEL_EVENT",
                                              "ENEMY_EVENT"};

// The base of the other builders. It sets no default, choices, target or check, so a field made by
// it directly with `required` false may be left out of the map without this table supplying a
// value.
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

// The type of the literal passed decides what the variant holds: 4 is stored as an int, 1.0 as a
// double. It should therefore agree with `type`.
LevelField Optional(std::string name, FieldType type, LevelValue value) {
    LevelField field = Field(std::move(name), type, false);
    field.defaultValue = std::move(value);
    return field;
}

// A link that must be set, to an object of the template `target`; an empty `target` accepts any
// template, as for the `Target` of the reset pieces. `OptionalReference` is the variant that may
// be left out.
LevelField Reference(std::string name, std::string_view target) {
    LevelField field = Required(std::move(name), FieldType::Object);
    field.target = target;
    return field;
}

// A choice with a default, or a required one when `fallback` is empty.
LevelField Choice(std::string name, std::vector<std::string> choices, std::string fallback) {
    // An empty `fallback` is what marks the field as required, so an empty word can never be a
    // default. It is tested here and on the next line before it is moved from; moving it earlier
    // would make the test meaningless. A fallback that is given has to be one of `choices`.
    LevelField field = Field(std::move(name), FieldType::Choice, fallback.empty());
    if (!fallback.empty()) field.defaultValue = std::move(fallback);
    field.choices = std::move(choices);
    return field;
}

// Lets one check serve both int and float fields. A value that holds neither counts as 0, so
// `Positive` and `NotZero` refuse it, while `AtLeast` with a limit of 0 accepts it.
double Number(const LevelValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const double* d = std::get_if<double>(&value)) return *d;
    return 0.0;
}

// The limit itself is accepted: with a `least` of 2, a `Count` of 2 passes and 1 is refused. A
// field has room for one check, so wrapping it in a second of these helpers replaces the first
// rather than adding to it.
LevelField AtLeast(LevelField field, double least) {
    // `least` is captured by value because the check is stored in the field and runs long after
    // this call has returned.
    field.check = [least](const LevelValue& value) {
        return Number(value) >= least ? std::string() : "must be " + NumberText(least) + " or more";
    };
    return field;
}

// Unlike `AtLeast` with 0, this refuses 0 itself. It is used where nothing would be left of the
// effect at 0, such as a `Duration` or a `Life`, while delays use `AtLeast` and may be 0.
LevelField Positive(LevelField field) {
    field.check = [](const LevelValue& value) {
        return Number(value) > 0.0 ? std::string() : std::string("must be more than 0");
    };
    return field;
}

// Refuses a value that is not a string as well as an empty one. A string of spaces alone passes,
// as nothing is trimmed here.
LevelField NotEmpty(LevelField field) {
    field.check = [](const LevelValue& value) {
        const std::string* text = std::get_if<std::string>(&value);
        return text && !text->empty() ? std::string() : std::string("must not be empty");
    };
    return field;
}

// The match is exact, capitals included. Null means a channel without a branch here, which
// `CheckEmitter` treats as having nothing to compare against.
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
    // An unknown channel is left to the `Choice` on `eventType`, which lists the valid ones, so
    // that one mistake is not reported a second time under `eventName`.
    if (!names) return {};
    for (const std::string& known : *names) {
        if (known == name) return {};
    }
    // The message lists every name the channel knows, so that the mapper can pick the right one.
    // The separator goes in front of each name but the first: "A", then "A, B". The problem is
    // filed under `eventName` even when it is the channel that was chosen wrongly.
    std::string list;
    for (const std::string& known : *names) list += (list.empty() ? "" : ", ") + known;
    return {{"eventName", "\"" + name + "\" is not an event of " + object.String("eventType") + " (" + list + ")"}};
}

// The fields of a general event emitter (`ZoEventEmmiter`) raising `eventName` on `LEVEL_EVENT`.
std::vector<LevelField> EmitterFields(std::string eventName) {
    // `eventType` defaults to `LEVEL_EVENT`, so the name passed in must be one of
    // `EventCatalogue::LevelEvents()`; otherwise `CheckEmitter` would refuse an emitter that keeps
    // both defaults.
    return {
        Choice("eventType", kEventChannels, "LEVEL_EVENT"),
        NotEmpty(Optional("eventName", FieldType::String, std::move(eventName))),
        Optional("PlayerTags", FieldType::TagList, kBallTags),
    };
}

// --- background layers ---

// What every background layer has: its drawing, its depth among the layers and a tint.
std::vector<LevelField> BackgroundFields(std::vector<LevelField> own) {
    // The shared fields come first and the layer's own follow in the order given. `Drawing` has no
    // fallback and so must be chosen in the map, while `Order` and `Tint` may be left out.
    std::vector<LevelField> fields{Choice("Drawing", LevelBackdrop::Drawings(), ""),
                                   Optional("Order", FieldType::Int, 0),
                                   Optional("Tint", FieldType::Color, LevelColor{})};
    // `own` was taken by value, so its fields can be moved out instead of copied along with their
    // strings and checks.
    for (LevelField& field : own) fields.push_back(std::move(field));
    return fields;
}

// Equal limits are accepted, which gives a range of no width: 5 and 5 pass, while a left limit of
// 5 with a right one of 4 is reported on `LimitRight`. This has to be a rule of the whole object,
// because a field's check sees only its own value.
std::vector<FieldProblem> CheckLimits(const LevelObject& object) {
    if (object.Float("LimitRight") >= object.Float("LimitLeft")) return {};
    return {{"LimitRight", "must not be less than LimitLeft"}};
}

std::vector<LevelTemplate> BackgroundTemplates() {
    using namespace templates;
    // Both ends belong to the range, which the layer's own default `Speed` of 1.0 relies on.
    auto zeroToOne = [](LevelField field) {
        field.check = [](const LevelValue& value) {
            double v = Number(value);
            return v >= 0 && v <= 1 ? std::string() : std::string("must be between 0 and 1");
        };
        return field;
    };
    // Each row is a plain list of initialisers and must follow the member order of
    // `LevelTemplate`: name, summary, accepted shapes, size for a point, fields, rule. An empty
    // last entry means that no rule looks at the object as a whole.
    return {
        {std::string(kBackgroundTiles),
         "A ring of tiles riding with the camera, stepped whenever it moves (`ZoBGParallex`); its height is "
         "taken from the camera's centre at the level's start.",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         BackgroundFields({AtLeast(Optional("Count", FieldType::Int, 4), 2),
                           Optional("InverseParallex", FieldType::Bool, true),
                           zeroToOne(Optional("Speed", FieldType::Float, 1.0)),
                           Optional("MoveFactor", FieldType::Float, 0.05),
                           AtLeast(Optional("OffSet", FieldType::Float, 0.01), 0),
                           AtLeast(Optional("offSetResetTimmer", FieldType::Float, 0.5), 0)}),
         {}},
        {std::string(kBackgroundLimited),
         "A layer following the ball's x within [LimitLeft, LimitRight], at most Speed a physics step "
         "(`BGParallexLimited`).",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         BackgroundFields({Optional("InverseParallex", FieldType::Bool, false),
                           AtLeast(Optional("Speed", FieldType::Float, 0.1), 0), Required("LimitLeft", FieldType::Float),
                           Required("LimitRight", FieldType::Float), Optional("IsRandomize", FieldType::Bool, false)}),
         CheckLimits},
        {std::string(kBackgroundScrolling),
         "A layer whose x is ParallaxScale times the camera's aim plus xOffset (`ParralaxScrolling`).",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         BackgroundFields({Optional("ParallaxScale", FieldType::Float, 0.5), Optional("xOffset", FieldType::Float, 0.0)}),
         {}},
        {std::string(kBackgroundDrift),
         "A layer riding with the camera and drifting left for ever, ParallaxSpeed / 10 a second "
         "(`UITextureParallex`).",
         kPoint | kRectangle,
         {1.0f, 1.0f},
         BackgroundFields({Optional("ParallaxSpeed", FieldType::Float, 3.0)}),
         {}},
    };
}

// Ball switching and the intro tutorial.

constexpr int kBallCount = game::GameShape::kBallCount;

// Ids count from 0, so the highest one accepted is `kBallCount - 1`; the message is made from the
// same constant and follows it when a ball is added.
LevelField BallId(LevelField field) {
    field.check = [](const LevelValue& value) {
        int id = static_cast<int>(Number(value));
        return id >= 0 && id < kBallCount ? std::string() : "must be a ball id, 0 to " + std::to_string(kBallCount - 1);
    };
    return field;
}

// Runs the real parser and throws its result away, so the map check and the code that later calls
// `ParseBallIds` cannot disagree about which texts are valid.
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
    // These rows depend on one another: `BlockCollider` of the tutorial must lead to a
    // `kTutorialBarrier`, which has no fields of its own, and the tutorial starts from a ball
    // hint. Renaming one template means looking at the summaries of the others, as they mention
    // each other in plain text.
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

// --- helpers of the mechanisms' rows ---

// A link to another object that may be left out (0 or absent: not set); `target` empty: any template.
LevelField OptionalReference(std::string name, std::string_view target = {}) {
    LevelField field = Field(std::move(name), FieldType::Object, false);
    field.target = target;
    return field;
}

// `Activate1` to `Activate4`: a list of links, as Tiled has no list of objects. With `firstRequired`
// the first one must be set.
std::vector<LevelField> ReferenceList(const std::string& prefix, bool firstRequired, std::string_view target = {}) {
    // The names count from 1, so the prefix "Target" gives `Target1`, `Target2` and so on up to
    // `kListLength`. `CheckSomeListed` builds the same names in the same way, and the two must
    // stay in step.
    std::vector<LevelField> fields;
    for (int i = 1; i <= templates::kListLength; ++i) {
        LevelField field = OptionalReference(prefix + std::to_string(i), target);
        // Overrides the false that `OptionalReference` has set, for the first entry alone. The
        // later ones may stay unset in any pattern, so a map can fill `Target1` and `Target3` and
        // leave a gap between them.
        field.required = firstRequired && i == 1;
        fields.push_back(std::move(field));
    }
    return fields;
}

// Takes `first` by value and returns it, so calls can be nested to chain several lists, and a list
// passed by name, such as `kZoneSwitchFields`, stays whole for the next row.
std::vector<LevelField> Joined(std::vector<LevelField> first, const std::vector<LevelField>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

std::vector<std::string> EaseNames() {
    // Walks the enum by number from 0 up to and including `Punch`. The eases must therefore be
    // numbered without gaps, and one placed after `Punch` would not be offered to maps until the
    // end of this loop is changed.
    std::vector<std::string> names;
    for (int ease = 0; ease <= static_cast<int>(platform::Ease::Punch); ++ease)
        names.emplace_back(platform::Easing::Name(static_cast<platform::Ease>(ease)));
    return names;
}

// Negative values pass, as only 0 is refused. The message speaks of the cart, so another kind of
// field would need its own wording.
LevelField NotZero(LevelField field) {
    field.check = [](const LevelValue& value) {
        return Number(value) != 0.0 ? std::string() : std::string("must not be 0: the cart would never move");
    };
    return field;
}

// A tween that moves by nothing only looks broken.
std::vector<FieldProblem> CheckTweenOffset(const LevelObject& object) {
    // One of the two is enough: an offset of 0 and 3 passes. Both fields default to 0, so the map
    // has to set at least one of them. The names are looked up as text and must match those in the
    // `kTweenPlatform` row letter for letter, spelling included.
    if (object.Float("TargetPostionX") != 0 || object.Float("TargetPostionY") != 0) return {};
    return {{"TargetPostionX", "and \"TargetPostionY\" are both 0: the platform would move nowhere"}};
}

// A cloud that re-enters within 2 m of where it leaves would jump back every frame.
std::vector<FieldProblem> CheckCloudRange(const LevelObject& object) {
    // The comparison is strict: with `min` at 0, a `max` of 2 is refused and 2.5 passes. The row's
    // defaults satisfy it easily, as 172 is more than -35 + 2 = -33.
    if (object.Float("max") > object.Float("min") + 2) return {};
    return {{"max", "must be more than \"min\" + 2, where the cloud leaves"}};
}

// A switch with nothing to switch.
std::vector<FieldProblem> CheckSomeListed(const LevelObject& object, const std::vector<std::string>& prefixes) {
    // A single link under any of the prefixes satisfies the rule, at whichever position it stands:
    // a toggle with nothing but `Deactivate3` set passes. 0 is the reference of a link that is not
    // set.
    for (const std::string& prefix : prefixes) {
        for (int i = 1; i <= templates::kListLength; ++i) {
            if (object.Ref(prefix + std::to_string(i)) != 0) return {};
        }
    }
    // The problem needs one field to be filed under, so it goes to the first entry of the first
    // prefix, for example `Activate1`. `prefixes` must not be empty, as `front()` is read here.
    return {{prefixes.front() + "1", "is not set, nor any other object to switch: the switch would do nothing"}};
}

// Lets the longer tables below leave out the rule: `rule` defaults to an empty function, which
// stands for no check of the whole object.
LevelTemplate Row(std::string_view name, std::string summary, unsigned shapes, glm::vec2 pointSize,
                  std::vector<LevelField> fields,
                  std::function<std::vector<FieldProblem>(const LevelObject&)> rule = {}) {
    return {std::string(name), std::move(summary), shapes, pointSize, std::move(fields), std::move(rule)};
}

}  // namespace

// Turns a text such as "1,4" into ball ids, in the order written and with repeats kept, or gives
// nothing if any part of it is wrong; there is no partial result. Spaces around an id are dropped,
// other blanks are not. For "1, 4" the first pass finds the comma at 1 and takes "1", the second
// starts at 2, trims " 4" to "4" and ends, giving 1 and 4.
std::optional<std::vector<int>> ParseBallIds(std::string_view text) {
    std::vector<int> ids;
    size_t at = 0;
    // `<=` and not `<`, so that an empty text and the empty word after a trailing comma are still
    // looked at and refused. In "1," the second pass starts at 2, which is the size; `substr`
    // allows that position and returns an empty word.
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        std::string_view word = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        // An id is exactly one digit, so "12", "-1" and an empty word are all refused. This holds
        // as long as `kBallCount` is at most 10; with more balls the higher ids could not be
        // written, and the parsing would have to change.
        if (word.size() != 1 || word[0] < '0' || word[0] >= '0' + kBallCount) return std::nullopt;
        ids.push_back(word[0] - '0');
        // The last word has no comma after it. Without this exit, adding 1 to `npos` would wrap
        // round to 0 and the loop would start over from the beginning.
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (ids.empty()) return std::nullopt;
    return ids;
}

// The article is part of the name, so that the text can be dropped straight into a sentence of a
// message.
std::string_view FieldTypeName(FieldType type) {
    // There is no default case, so compilers that warn about unhandled enum values can point out a
    // new `FieldType` that has no name here. The return after the switch serves values outside the
    // enum.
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

// The schema is built on the first call, and the language makes that safe when several threads
// arrive together. The constructor copies `kBallTags`, `kThemes` and `kEventChannels`, which are
// set up during static initialisation, so the first call must not come from the initialiser of a
// global in another source file.
const LevelSchema& LevelSchema::Get() {
    static const LevelSchema schema;
    return schema;
}

// Walks the rows in order and compares the full name, capitals included; an unknown name gives
// null, which the caller must test for. The pointer leads into `templates_`, so it is good for as
// long as that vector is not changed, which for the const object of `Get` means after
// construction.
const LevelTemplate* LevelSchema::Find(std::string_view templateName) const {
    for (const LevelTemplate& row : templates_) {
        if (row.name == templateName) return &row;
    }
    return nullptr;
}

LevelSchema::LevelSchema() {
    using namespace templates;

    // Properties of the map as a whole. `Theme` has no fallback and must be chosen, while
    // `LevelKind` falls back to "Normal". The star count and the sky colours are made with `Field`
    // and not `Optional`, because no fixed default would be right for them: what applies when they
    // are absent depends on the rest of the level.
    mapFields_ = {
        Choice("LevelKind", {"Normal", "TimeAttack", "FinalStage"}, "Normal"),
        Choice("Theme", kThemes, ""),
        Reference("StartingPoint", kStartPoint),
        // Required in a normal level, and everywhere equal to the stars placed: the loader's rule.
        AtLeast(Field("TotalStarsToCollect", FieldType::Int, false), 1),
        // The colours the sky fades between, high above and far below: a level's own time of day.
        // Each left out is the theme's.
        Field("SkyTop", FieldType::Color, false),
        Field("SkyBottom", FieldType::Color, false),
    };

    // Both have a fallback, so a piece of ground drawn without any properties is accepted as it
    // is.
    groundFields_ = {
        Choice("Layer", {"Default", "NonJumpable"}, "Default"),
        // Boost and water zones are triggers, not ground: their templates carry those tags.
        Choice("Tag", {"Untagged", "Enemy"}, "Untagged"),
    };

    // This assigns the whole vector, so it has to come before the groups appended below, which it
    // would otherwise wipe out. Links run from the dependent object to what it needs: a falling
    // block names its `Trigger`, so several blocks can share one zone. A checkpoint and its flag
    // have no link; both carry a `checkPointID`, which counts from 1.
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
    // The loop keeps the returned vector alive until it ends, so its rows can be moved out one by
    // one.
    for (LevelTemplate& background : BackgroundTemplates()) templates_.push_back(std::move(background));

    // Ball switching and the intro tutorial.
    for (LevelTemplate& row : BallSwitchTemplates()) templates_.push_back(std::move(row));
    AddMechanismTemplates();
    AddEnemyTemplates();
}

// --- Level mechanisms, their zones and the revive-reset pieces ---
void LevelSchema::AddMechanismTemplates() {
    using namespace templates;
    const std::vector<std::string> kLoops{"none", "loop", "pingPong"};
    // Shared by the two zones that switch components. They differ in who sets them off:
    // `kTurnOnComonent` adds a `tags` field and acts at each entry, the other has none and acts
    // once, for the first ball.
    const std::vector<LevelField> kZoneSwitchFields{Optional("State", FieldType::Bool, true)};
    // The limits follow what a value does: times that something lasts must be more than 0, waits
    // may be 0, and factors must be more than 0. One name can mean different things in two rows:
    // `IncreaseSpeed` multiplies the rolling force in `kSpeedUp`, hence 1.6, but is added to the
    // jump in `kJumpUp`, hence 30. Words given as a default, such as "easeInOutSine" and
    // "pingPong", must be among the choices beside them.
    std::vector<LevelTemplate> rows = {
        Row(kWaypoint, "A marker other objects point at: a mover's target, a cart's end, a camera's target.",
            kPoint | kRectangle, {1, 1}, {}),
        Row(kRotator,
            "A wheel (point) or bar (rectangle) that spins by `Rotation` degrees a physics step (`ZoObjectRotate`).",
            kPoint | kRectangle, {2, 2},
            {Optional("Rotation", FieldType::Float, -1.5), Optional("Solid", FieldType::Bool, true)}),
        Row(kPointToPointMover,
            "A platform that drives to `Target` once a ball steps on it, stopping within 1.5 m "
            "(`ZoPointToPointMover`).",
            kRectangle, {3, 0.5f},
            {Reference("Target", kWaypoint), Positive(Optional("speed", FieldType::Float, 4.0))}),
        Row(kRailCart,
            "A cart on a rail that runs along x once anything touches it, until it passes `endingPoint` "
            "(`ZoRailMover`); `Bumper` raises a post that high above its deck at its front.",
            kRectangle, {3, 1},
            {Reference("endingPoint", kWaypoint), NotZero(Optional("XForce", FieldType::Float, 1.0)),
             AtLeast(Optional("Bumper", FieldType::Float, 0.0), 0)}),
        Row(kTweenPlatform,
            "A platform moved by an offset through a tween, once, looping or back and forth (`TweenMoveBy`).",
            kRectangle | kPolygon, {3, 0.5f},
            {Optional("TargetPostionX", FieldType::Float, 0.0), Optional("TargetPostionY", FieldType::Float, 0.0),
             Choice("easeType", EaseNames(), "easeInOutSine"), Choice("loopType", kLoops, "pingPong"),
             AtLeast(Optional("delay", FieldType::Float, 0.0), 0),
             Positive(Optional("Duration", FieldType::Float, 2.0))},
            CheckTweenOffset),
        Row(kCloud, "A background cloud drifting left towards `min`, re-entering at `max` (`transformcloud`).",
            kPoint | kRectangle, {3.4f, 1.5f},
            {Optional("max", FieldType::Float, 172.0), Optional("min", FieldType::Float, -35.0)}, CheckCloudRange),
        Row(kRope,
            "A rope hanging from this point to its `Load`, of `Links` links; an object tagged `tag` touching a link "
            "cuts "
            "it there (`ZoRopeCutController`, `ZoRopeCut`, `Destroy` on each link).",
            kPoint, {0.4f, 0.4f},
            {Reference("Load", kRopeLoad), AtLeast(Optional("Links", FieldType::Int, 5), 1),
             NotEmpty(Optional("tag", FieldType::String, "Kippo")), Positive(Optional("Life", FieldType::Float, 1.5)),
             AtLeast(Optional("FadeIntensity", FieldType::Float, 0.5), 0)}),
        Row(kRopeLoad, "A crate hanging from a rope; it falls when the rope is cut.", kRectangle, {1, 1}, {}),
        Row(kSelfDestroy,
            "Solid ground that goes, without a fade, `Life` seconds after it is switched on (`SelfDestroy`).",
            kRectangle | kPolygon, {1, 1},
            {Optional("autoDestroy", FieldType::Bool, true), Positive(Required("Life", FieldType::Float))}),
        Row(kToggle,
            "A zone that, when a ball enters, takes away the `Deactivate` objects and brings in the `Activate` ones, "
            "which start away (`ToggleActivate`); a revive undoes it when `ResetOnRevive`.",
            kRectangle, {1, 2},
            Joined(Joined(ReferenceList("Activate", false), ReferenceList("Deactivate", false)),
                   {Optional("ResetOnRevive", FieldType::Bool, true)}),
            [](const LevelObject& object) {
                // Each link of a toggle is optional by itself, as both lists are made with
                // `firstRequired` false, so this rule is what refuses a toggle that names no
                // object at all. Either list alone is enough.
                return CheckSomeListed(object, {"Activate", "Deactivate"});
            }),
        Row(kSpeedUp,
            "A zone tagged SpeedUp: a ball inside rolls with `IncreaseSpeed` times its force (`ZoBallSpeedIncreaser`).",
            kRectangle | kPolygon, {2, 2}, {Positive(Optional("IncreaseSpeed", FieldType::Float, 1.6))}),
        Row(kJumpUp,
            "A zone tagged JumpUp: a ball inside jumps with `IncreaseSpeed` more force (`ZoBallSpeedIncreaser`).",
            kRectangle | kPolygon, {2, 2}, {Positive(Optional("IncreaseSpeed", FieldType::Float, 30.0))}),
        Row(kLiquid, "Water, a zone tagged Liquid: Aqua swims in it.", kRectangle | kPolygon, {2, 2}, {}),
        Row(kCameraTarget,
            "A zone that points the camera at `target` for good when a ball enters, and makes the level a final "
            "stage from then on (`ZoChangeCameraTarget`).",
            kRectangle, {2, 4}, {Reference("target", "")}),
        Row(kCinematic,
            "A zone that, the first time a ball enters, shows `Target1` to `Target4` with the camera "
            "(`CenematicPlayer`).",
            kRectangle, {2, 4},
            Joined(ReferenceList("Target", true), {Positive(Optional("easeInDuration", FieldType::Float, 1.0)),
                                                   AtLeast(Optional("holdDuration", FieldType::Float, 1.0), 0),
                                                   Positive(Optional("zoom", FieldType::Float, 1.0)),
                                                   Positive(Optional("endDuration", FieldType::Float, 1.0))})),
        Row(kObjectReSpawner,
            "Keeps one copy of `ObjectToSpawn` here, a fresh one after each revive (`ObjectReSpawner`).", kPoint,
            {1, 1}, {Choice("ObjectToSpawn", {std::string(kCrateProp), std::string(kBoulderProp)}, "")}),
        Row(kOnReviveReseter,
            "Puts `Target` back where it was placed, `AfterTime` seconds after each revive (`OnReviveReseter`).",
            kPoint, {0.5f, 0.5f}, {Reference("Target", ""), AtLeast(Optional("AfterTime", FieldType::Float, 0.0), 0)}),
        Row(kPositionReseter, "Puts `Target` at this point each time it is switched on (`PositionReseter`).", kPoint,
            {0.5f, 0.5f}, {Reference("Target", "")}),
        Row(kRotationRester,
            "Turns `Target` to `startingRotation` degrees each time it is switched on (`RotationRester`).", kPoint,
            {0.5f, 0.5f}, {Reference("Target", ""), Optional("startingRotation", FieldType::Float, 0.0)}),
        Row(kScaleReseter,
            "Sets `Target`'s size to `startingScale` times its own each time it is switched on (`ScaleReseter`).",
            kPoint, {0.5f, 0.5f},
            {Reference("Target", ""), Positive(Optional("startingScale", FieldType::Float, 1.0))}),
        Row(kRigidBodyPause, "Holds `Target`'s body still while the level is paused (`ZoRigidBodyPause`).", kPoint,
            {0.5f, 0.5f}, {Reference("Target", "")}),
        Row(kTurnOnComonent,
            "A zone: each time an object tagged with one of `tags` enters, switches the mechanisms `Component1` to "
            "`Component4` on (`State` true) or off (`ZoTurnOnComonent`).",
            kRectangle, {1, 2},
            Joined(Joined(kZoneSwitchFields, {Optional("tags", FieldType::TagList, kBallTags)}),
                   ReferenceList("Component", true))),
        Row(kTurnOnComponentAllBalls,
            "A zone: the first ball entering switches the mechanisms `Component1` to `Component4` on (`State` true) "
            "or off, once (`ZoTurnOnComponentAllBalls`).",
            kRectangle, {1, 2}, Joined(kZoneSwitchFields, ReferenceList("Component", true))),
    };
    for (LevelTemplate& row : rows) templates_.push_back(std::move(row));
}

// --- Enemies, the breakable stone and the boss arena ---
namespace {

// Fields common to the plain and the helmeted donut. Both end points are required even when
// `Petrol` is off. `speed` counts thousandths of a metre a physics step, so the default of 10 is
// 0.01 m; the helmeted donut's default `speedOffset` of 2 makes that 0.02 m while it charges. A
// `speed` of 0 is accepted, and `Rotationspeed` has no limit and may be negative.
std::vector<LevelField> DonutFields(bool helmet) {
    std::vector<LevelField> fields = {
        Reference("Point_left", templates::kWaypoint),
        Reference("Point_right", templates::kWaypoint),
        Optional("Petrol", FieldType::Bool, true),
        AtLeast(Optional("speed", FieldType::Float, 10.0), 0),
        Optional("Rotationspeed", FieldType::Float, 10.0),
    };
    // Added only for the helmeted donut, as the plain one does not charge; on a plain donut the
    // field is not part of the template.
    if (helmet) fields.push_back(Positive(Optional("speedOffset", FieldType::Float, 2.0)));
    fields.push_back(Optional("toward_firstPoint", FieldType::Bool, true));
    fields.push_back(AtLeast(Optional("Lives", FieldType::Int, 1), 1));
    fields.push_back(Positive(Optional("RangeWidth", FieldType::Float, 8.0)));
    return fields;
}

}  // namespace

// Appends the rows of the enemies and the boss arena. The arena is tied together by links: the
// king needs a waypoint for each of its two spawn places, and the fight zone and the hit points
// each name the king. The entry zone has no link and no fields.
void LevelSchema::AddEnemyTemplates() {
    using namespace templates;
    // `RangeWidth` and `JumpForce` must be more than 0, while `bounceAngle` is left without a
    // limit and may take either sign. `tags` of the stone defaults to all the ball names, so a map
    // sets it only to narrow down which balls can break the block.
    std::vector<LevelTemplate> rows = {
        Row(kDonutSimple,
            "A donut rolling between `Point_left` and `Point_right` by `speed` / 1000 m a physics step; a ball "
            "landing on it costs it one of its `Lives`, touching its side hurts the ball (`Zo_DonutSimple`).",
            kPoint, {1.2f, 1.2f}, DonutFields(false)),
        Row(kDonutHalmet,
            "A donut in an armour ring: while it has more than one life it charges at `speedOffset` times its speed "
            "at a ball within `RangeWidth` m; the first hit knocks the armour off (`Zo_DonutHalmet`).",
            kPoint, {1.2f, 1.2f}, DonutFields(true)),
        Row(kDonutBomb,
            "A bomb donut that jumps once at a ball coming within `RangeWidth` m, with `JumpForce` and `bounceAngle` "
            "sideways; 0.2 s later the first thing it touches blows it up, failing the level if that is the ball "
            "(`Zo_DonutBomb`, `ZoBombMainBody`).",
            kPoint, {1.2f, 1.2f},
            {Positive(Optional("JumpForce", FieldType::Float, 175.0)), Optional("bounceAngle", FieldType::Float, 0.4),
             Positive(Optional("RangeWidth", FieldType::Float, 8.0))}),
        Row(kStone,
            "A stone block that breaks when a ball tagged one of `tags` presses against it with its special power "
            "on (`StoneBreakController`).",
            kRectangle, {1.5f, 1.5f}, {Optional("tags", FieldType::TagList, kBallTags)}),
        Row(kDonutKing,
            "The Donut King, standing with its centre here; it rolls and leaps up to 6 m to the left of it and 4 m up and "
            "spawns helmeted donuts at `SpawnLeft` and `SpawnRight`; `totalPowers` hits defeat it (`ZoDonutKing`).",
            kPoint, {3.2f, 3.2f},
            {AtLeast(Optional("totalPowers", FieldType::Float, 10.0), 1), Reference("SpawnLeft", kWaypoint),
             Reference("SpawnRight", kWaypoint)}),
        Row(kBossEntry, "A zone: each ball entering announces the king, who jumps in 4 s later (`ZoBossEntryTrigger`).",
            kRectangle, {2, 4}, {}),
        Row(kBossFight, "A zone: the first ball entering starts `king`'s attack cycle (`StartDonutKingFight`).",
            kRectangle, {2, 4}, {Reference("king", kDonutKing)}),
        Row(kBossHitPoint,
            "A weak point of `king`, where it is drawn next to the king standing; open only while the king is "
            "stunned (`ZoDonutKingHitPoint`).",
            kPoint | kRectangle, {1, 1}, {Reference("king", kDonutKing)}),
    };
    for (LevelTemplate& row : rows) templates_.push_back(std::move(row));
}

}  // namespace kippo::content
