/*
 * Turns the text of a Tiled JSON map into a LevelMap, or into a list of errors that say which
 * object and field they concern. Reader goes one way: the map's frame, its own properties, the
 * layers with their objects, then references, level-wide rules, mechanisms and enemies. Faults in
 * objects and properties are collected instead of ending the read, so one pass can report many.
 * The ids of drawn objects are remembered even when the objects fail, so that later rules do not
 * report a consequence of an earlier error. A map is handed out only when the error list is empty.
 */
#include "content/levels/LevelMapLoader.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/levels/LevelEnemyRules.hpp"
#include "content/levels/LevelGeometry.hpp"
#include "content/levels/LevelLimits.hpp"
#include "content/levels/LevelMechanismRules.hpp"
#include "content/levels/LevelSchema.hpp"

namespace kippo::content {
namespace {

using nlohmann::json;

constexpr int kDeepestGroup = 32;  // group layers nested deeper than this are not a level anyone drew

// Null means either a missing key or a node that is not an object, so callers can probe any JSON
// value without testing it first. The pointer leads into the parsed document and lives no longer
// than it.
const json* Member(const json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// A JSON whole number that fits an int.
std::optional<int> WholeNumber(const json* value) {
    // A number written as 3.0 is floating-point to the parser and is refused here, although its
    // value is whole.
    if (!value || !value->is_number_integer()) return std::nullopt;
    // The parser keeps non-negative whole numbers as unsigned. They are compared as unsigned
    // because 18446744073709551615 read as a signed 64-bit number would become -1 and pass the
    // range check below.
    if (value->is_number_unsigned()) {
        std::uint64_t number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    std::int64_t number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "a, b, c", or "a, b or c" with `last` = " or ".
std::string Joined(const std::vector<std::string>& words, const char* last = ", ") {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += i + 1 == words.size() ? last : ", ";
        text += words[i];
    }
    return text;
}

// What a JSON value is, in the words Tiled's property editor uses.
std::string KindOf(const json& value) {
    if (value.is_string()) return "the text " + Quoted(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return value.dump();
    if (value.is_null()) return "empty";
    return value.is_array() ? "a list" : "a group of fields";
}

// Counts the insertions, deletions and replacements of single characters that turn `a` into `b`,
// ignoring case. Only one row of the distance table is kept: "star" against "Stat" gives 1, as S
// matches s and only the last letter differs.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value for column j - 1, which the inner loop has already
        // overwritten in `row` by the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            // The casts matter for names beyond ASCII: tolower is undefined for negative char
            // values.
            std::size_t same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                               std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "; did you mean "checkPointID"?" for a near miss, else "".
std::string Suggestion(std::string_view word, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    // The largest distance accepted is 2, or a quarter of the word's length if that is more: 2 for
    // 4 letters, 3 for 12. The + 1 lets the strict comparison below admit that limit. Among
    // equally near candidates the first one stays.
    std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 4) + 1;
    for (const std::string& candidate : known) {
        std::size_t distance = EditDistance(word, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &candidate;
        }
    }
    return best ? "; did you mean " + Quoted(*best) + "?" : "";
}

// A Tiled custom property as written, before its template gives it a meaning.
struct RawProperty {
    std::string name;
    std::string type;  // Tiled's property type; "string" when left out
    // Points into the parsed document, which Read keeps until every property has been converted.
    const json* value = nullptr;
};

// Writes `color` only once the whole text has proved valid. The length check also keeps the digit
// index within the eight places of `digits`.
bool ParseColor(const std::string& text, LevelColor& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned digits[8] = {};
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (c >= '0' && c <= '9')
            digits[i - 1] = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digits[i - 1] = static_cast<unsigned>(c - 'a' + 10);
        else
            return false;
    }
    auto byte = [&](int at) { return static_cast<std::uint8_t>(digits[at] * 16 + digits[at + 1]); };
    // Tiled writes #AARRGGBB, or #RRGGBB when opaque.
    int rgb = text.size() == 9 ? 2 : 0;
    // For "#80FF0000" `rgb` is 2, so red is 255, green and blue are 0, and alpha comes from the
    // first pair, 128. For "#FF0000" `rgb` is 0 and alpha is 255.
    color = {byte(rgb), byte(rgb + 2), byte(rgb + 4), text.size() == 9 ? byte(0) : std::uint8_t{255}};
    return true;
}

std::vector<std::string> SplitTags(const std::string& text) {
    std::vector<std::string> tags;
    std::stringstream stream(text);
    for (std::string tag; std::getline(stream, tag, ',');) {
        std::size_t first = tag.find_first_not_of(" \t");
        std::size_t last = tag.find_last_not_of(" \t");
        // A blank piece is kept as an empty tag, not dropped, so that Convert can refuse a list
        // such as "Enemy,,SpeedUp".
        tags.push_back(first == std::string::npos ? "" : tag.substr(first, last - first + 1));
    }
    // getline yields no piece after a final comma, so "Enemy," would pass as one good tag without
    // this.
    if (!text.empty() && text.back() == ',') tags.push_back("");
    return tags;
}

// Turns one property into the field's value, or says what is wrong with it.
std::optional<LevelValue> Convert(const LevelField& field, const RawProperty& raw, std::string& why) {
    static const std::map<FieldType, std::vector<std::string>> kTiledTypes{
        {FieldType::String, {"string"}}, {FieldType::Int, {"int"}},       {FieldType::Float, {"float", "int"}},
        {FieldType::Bool, {"bool"}},     {FieldType::Color, {"color"}},   {FieldType::File, {"file"}},
        {FieldType::Object, {"object"}}, {FieldType::Choice, {"string"}}, {FieldType::TagList, {"string"}},
    };
    // A field type without a row in the table makes at() throw, which LoadText turns into an error
    // of the map. A new FieldType therefore needs its row here.
    const std::vector<std::string>& accepted = kTiledTypes.at(field.type);
    std::string wanted =
        field.type == FieldType::Choice ? "one of " + Joined(field.choices) : std::string(FieldTypeName(field.type));
    // The declared Tiled type is judged before the value, so the number 5 in a property of type
    // string is refused for an int field. A float field also takes Tiled's int.
    if (std::find(accepted.begin(), accepted.end(), raw.type) == accepted.end()) {
        why = "must be " + wanted + ", not of Tiled type " + Quoted(raw.type);
        return std::nullopt;
    }
    const json& value = *raw.value;
    // Returns std::nullopt so that a case can set the reason and leave in one statement.
    // ReadFields relies on this pairing: no value comes back without a reason in `why`.
    auto wrongValue = [&]() {
        why = "must be " + wanted + ", not " + KindOf(value);
        return std::nullopt;
    };
    // Handles the types whose JSON value is a number or a boolean; the others leave through the
    // default to the text check they share below.
    switch (field.type) {
        case FieldType::Int: {
            std::optional<int> number = WholeNumber(&value);
            if (!number) return wrongValue();
            // An empty answer means the number is acceptable, which also leaves `why` empty for
            // the caller.
            why = LevelLimits::MagnitudeProblem(*number);
            if (!why.empty()) return std::nullopt;
            return LevelValue(*number);
        }
        case FieldType::Float:
            if (!value.is_number()) return wrongValue();
            why = LevelLimits::MagnitudeProblem(value.get<double>());
            if (!why.empty()) return std::nullopt;
            return LevelValue(value.get<double>());
        case FieldType::Bool:
            if (!value.is_boolean()) return wrongValue();
            return LevelValue(value.get<bool>());
        case FieldType::Object: {
            std::optional<int> id = WholeNumber(&value);
            // 0 is let through as "unset"; whether that is allowed depends on the field being
            // required, which ReadFields decides.
            if (!id || *id < 0 || *id > LevelLimits::kObjectId) return wrongValue();
            return LevelValue(ObjectRef{*id});
        }
        default:
            break;
    }
    if (!value.is_string()) return wrongValue();
    const std::string& text = value.get_ref<const std::string&>();
    switch (field.type) {
        case FieldType::Color: {
            LevelColor color;
            if (!ParseColor(text, color)) return wrongValue();
            return LevelValue(color);
        }
        case FieldType::Choice:
            if (std::find(field.choices.begin(), field.choices.end(), text) == field.choices.end()) {
                return wrongValue();
            }
            return LevelValue(text);
        case FieldType::TagList: {
            std::vector<std::string> tags = SplitTags(text);
            // An empty text splits into no tags at all and is refused like a list with a blank
            // entry.
            if (tags.empty() || std::find(tags.begin(), tags.end(), "") != tags.end()) return wrongValue();
            return LevelValue(std::move(tags));
        }
        default:
            // Plain texts and file names are taken as written; a further condition can only come
            // from the field's own check, which ReadFields runs afterwards.
            return LevelValue(text);
    }
}

// Who an error is about.
struct Subject {
    // 0 means the map itself, and ToString then leaves the object part out of the message.
    int objectId = 0;
    std::string templateName;
    std::string propertyWord = "property";  // "map property" for the map's own
};

// Reads one map and is then used up: Read moves the errors and the map out of the members, so each
// text needs a Reader of its own.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    LevelMapLoad Read(std::string_view text);

private:
    struct Known {
        std::string templateName;
        bool checked = false;  // its template is known, so references to it can be judged
        bool placed = false;   // it read well enough to be part of the map
    };
    // Objects of a template that were drawn, including those too broken to be placed: the
    // level-wide rules count what the designer placed, not what survived.
    int Drawn(std::string_view templateName) const;

    void Fail(const Subject& who, std::string field, std::string message) {
        errors_.push_back({file_, who.objectId, who.templateName, std::move(field), std::move(message)});
    }
    void FailMap(std::string field, std::string message) { Fail({}, std::move(field), std::move(message)); }

    bool ReadMapFrame(const json& root);
    void ReadLayers(const json& layers, glm::dvec2 offset, int depth);
    void ReadObject(const json& node, const std::string& layer, bool ground, glm::dvec2 offset);
    std::optional<TiledShape> ReadShape(const json& node, const Subject& who);
    std::vector<RawProperty> ReadRawProperties(const json& owner, const Subject& who);
    LevelProperties ReadFields(const std::vector<LevelField>& fields, const std::vector<RawProperty>& raw,
                               const Subject& who, bool& clean);
    void CheckReferences(const std::vector<LevelField>& fields, const LevelProperties& values, const Subject& who);
    void CheckLevelRules();
    void CheckTutorialRules();

    std::string file_;
    std::vector<LevelMapError> errors_;
    LevelMap map_;
    // Set by ReadMapFrame and needed for every object's geometry, because Tiled measures y down
    // from the top edge while the world measures it up from the bottom.
    double heightPx_ = 0;
    int groundLayers_ = 0;
    int groundObjects_ = 0;
    // One entry for each object whose id was accepted, ground shapes included, whether or not the
    // object made it into the map.
    std::map<int, Known> ids_;
    bool tooMany_ = false;
};

int Reader::Drawn(std::string_view templateName) const {
    return static_cast<int>(std::count_if(
        ids_.begin(), ids_.end(), [&](const auto& entry) { return entry.second.templateName == templateName; }));
}

LevelMapLoad Reader::Read(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {
        // Not only syntax: a number too large for a double ("1e400") is refused while parsing.
        std::string what = error.what();
        // The JSON library starts its messages with a bracketed tag such as
        // "[json.exception.parse_error.101] ". Cutting two characters past the "]" leaves the part
        // a designer can use.
        std::size_t cut = what.find("] ");
        FailMap("", "not JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
        return {std::nullopt, std::move(errors_)};
    }
    // Nothing further can be read without a list of layers and the map's height, so a bad frame
    // ends the read.
    if (!ReadMapFrame(root)) return {std::nullopt, std::move(errors_)};
    map_.file = file_;

    const LevelSchema& schema = LevelSchema::Get();
    Subject mapSubject{0, "", "map property"};
    // ReadFields needs a flag to clear, but only an object's rule depends on it; for the map the
    // collected errors are enough.
    bool unused = true;
    map_.properties = ReadFields(schema.MapFields(), ReadRawProperties(root, mapSubject), mapSubject, unused);

    // The pointer is not null and the value is an array, since ReadMapFrame has checked both.
    ReadLayers(*Member(root, "layers"), {0.0, 0.0}, 0);
    // No object is added after this, so the stored positions stay right for the checks that follow
    // and for whoever receives the map.
    map_.Index();

    // References wait until every layer has been read, because an object may refer to one drawn
    // later.
    CheckReferences(schema.MapFields(), map_.properties, mapSubject);
    for (const LevelObject& object : map_.objects) {
        // Find cannot give null here: an object enters the list only after its template was found
        // in the schema.
        CheckReferences(schema.Find(object.templateName)->fields, object.properties, {object.id, object.templateName});
    }
    CheckLevelRules();
    // The mechanisms' links are judged once every reference is known to be sound.
    if (errors_.empty()) errors_ = CheckMechanisms(map_);
    // Assigning loses nothing, as the list is empty at this point. It also means that enemy faults
    // show only when the mechanisms have none.
    if (errors_.empty()) errors_ = CheckEnemies(map_);

    if (!errors_.empty()) return {std::nullopt, std::move(errors_)};
    return {std::move(map_), {}};
}

// Checks the map-wide settings the rest of the read relies on and works out the size. A file that
// is no Tiled map ends at once with one error; from there on the faults are gathered, so a wrong
// orientation and a bad tile size are reported together.
bool Reader::ReadMapFrame(const json& root) {
    const json* type = Member(root, "type");
    if (!root.is_object() || !Member(root, "layers")) {
        FailMap("", "not a Tiled map (a .tmj file holds one JSON object with \"layers\")");
        return false;
    }
    // A missing "type" is accepted, as are a missing "orientation" and "infinite" below: only a
    // value that contradicts the game's needs is refused.
    if (type && *type != "map") {
        FailMap("type", "not a Tiled map: its \"type\" is " + KindOf(*type) + ", not \"map\"");
        return false;
    }
    bool good = true;
    if (!Member(root, "layers")->is_array()) {
        FailMap("layers", "\"layers\" must be a list of layers");
        good = false;
    }
    const json* orientation = Member(root, "orientation");
    if (orientation && *orientation != "orthogonal") {
        FailMap("orientation", "the map must be orthogonal, not " + KindOf(*orientation));
        good = false;
    }
    const json* infinite = Member(root, "infinite");
    if (infinite && *infinite != false) {
        FailMap("infinite",
                "the map must not be infinite (Map > Map Properties > Infinite off): "
                "its bottom edge is the world's y = 0");
        good = false;
    }
    // Ordered like `keys`, so that extent[axis] is a count of tiles and extent[axis + 2] the size
    // of one: 40 tiles of 32 px make 1280 px, or 40 metres. Doubles keep the product from
    // overflowing an int when the count is huge.
    double extent[4] = {};
    const char* keys[4] = {"width", "height", "tilewidth", "tileheight"};
    for (int i = 0; i < 4; ++i) {
        std::optional<int> number = WholeNumber(Member(root, keys[i]));
        if (!number || *number <= 0) {
            FailMap(keys[i], Quoted(keys[i]) + " must be a positive whole number");
            good = false;
        } else if (i >= 2 && *number > LevelLimits::kTileSizePx) {
            FailMap(keys[i], Quoted(keys[i]) + " is " + std::to_string(*number) + " px; a tile is at most " +
                                 std::to_string(LevelLimits::kTileSizePx) + " px");
            good = false;
        } else {
            extent[i] = *number;
        }
    }
    // Skipped when anything above failed, because a refused number has left its extent at 0. The
    // first axis that is too long also ends the loop.
    for (int axis = 0; good && axis < 2; ++axis) {
        if (extent[axis] * extent[axis + 2] > LevelLimits::kMapExtentPx) {
            FailMap(keys[axis], "the map is " + NumberText(extent[axis] * extent[axis + 2]) + " px " +
                                    (axis == 0 ? "wide" : "high") + "; a level is at most " +
                                    std::to_string(LevelLimits::kMapExtentPx) + " px each way");
            good = false;
        }
    }
    if (!good) return false;
    heightPx_ = extent[1] * extent[3];
    map_.size = glm::vec2(extent[0] * extent[2], heightPx_) / kPixelsPerMetre;
    return true;
}

// Walks the layers in file order and calls itself for groups. Offsets add up on the way down: a
// group shifted by 64 px holding a layer shifted by -32 px moves that layer's objects by 32 px. A
// bad layer is reported and skipped, and its neighbours are still read.
void Reader::ReadLayers(const json& layers, glm::dvec2 offset, int depth) {
    for (const json& layer : layers) {
        const json* nameNode = Member(layer, "name");
        const json* type = Member(layer, "type");
        std::string name = nameNode && nameNode->is_string() ? nameNode->get<std::string>() : "";
        if (!layer.is_object() || !type || !type->is_string()) {
            FailMap("layers", "layer " + Quoted(name) + " is not a Tiled layer (it has no \"type\")");
            continue;
        }
        glm::dvec2 shifted = offset;
        for (int axis = 0; axis < 2; ++axis) {
            const json* shift = Member(layer, axis == 0 ? "offsetx" : "offsety");
            // An offset that is missing or not a number leaves the parent's offset as it is.
            if (shift && shift->is_number()) shifted[axis] += shift->get<double>();
        }
        if (*type == "group") {
            const json* children = Member(layer, "layers");
            // Bounds the recursion, so a file cannot exhaust the stack by nesting. Top-level
            // layers have depth 0, which allows groups at depths 0 to 31; one at depth 32 is
            // reported and its children are not read.
            if (depth >= kDeepestGroup) {
                FailMap("layers", "group layer " + Quoted(name) + " is nested too deeply");
            } else if (children && children->is_array()) {
                ReadLayers(*children, shifted, depth + 1);
            }
            continue;
        }
        // Tile and image layers are the designer's own (tracing pictures); the game draws itself.
        if (*type != "objectgroup") continue;
        // The name must match exactly. Several layers may bear it, and the shapes of all of them
        // become ground.
        bool ground = name == LevelSchema::kGroundLayer;
        groundLayers_ += ground ? 1 : 0;
        const json* objects = Member(layer, "objects");
        if (!objects || !objects->is_array()) {
            FailMap("objects", "layer " + Quoted(name) + " must hold a list of \"objects\"");
            continue;
        }
        for (const json& object : *objects) ReadObject(object, name, ground, shifted);
    }
}

// Takes one object from its id through type, shape and fields to its place in the world. Once the
// id is accepted, the object stays in `ids_` whatever fails later. Bad fields alone do not keep it
// out of `map_`: their errors already prevent the map from being handed out, and the level-wide
// rules can still see it.
void Reader::ReadObject(const json& node, const std::string& layer, bool ground, glm::dvec2 offset) {
    std::optional<int> validId = WholeNumber(Member(node, "id"));
    if (!validId || *validId <= 0) {
        FailMap("id", "layer " + Quoted(layer) + " holds an object without a valid \"id\"");
        return;
    }
    int id = *validId;
    if (id > LevelLimits::kObjectId) {
        FailMap("id", "layer " + Quoted(layer) + " holds an object with the id " + std::to_string(id) +
                          "; ids go up to " + std::to_string(LevelLimits::kObjectId));
        return;
    }
    // Entries are added one at a time, so testing for equality cannot step over the limit.
    if (ids_.size() == static_cast<std::size_t>(LevelLimits::kObjects)) {
        // Said once; the objects after the limit are not read at all.
        if (!tooMany_) FailMap("objects", "the map holds more than " + std::to_string(LevelLimits::kObjects) +
                                              " objects, more than a level can hold");
        tooMany_ = true;
        return;
    }

    std::string templateName;
    // The class may stand under either key. Empty texts are passed over, and when both keys hold
    // one, "class" wins because it is read last.
    for (const char* key : {"type", "class"}) {
        const json* value = Member(node, key);
        if (value && value->is_string() && !value->get_ref<const std::string&>().empty()) {
            templateName = value->get<std::string>();
        }
    }
    Subject who{id, ground ? std::string(LevelSchema::kGroundLayer) : templateName};
    // The first object keeps the entry; a later one with the same id is reported and not read
    // further.
    if (ids_.count(id)) {
        Fail(who, "id", "the id is used by two objects (Tiled gives each object its own)");
        return;
    }
    // The reference stays valid to the end of the method, as a std::map does not move its entries.
    Known& known = ids_[id];
    // Recorded before the type is judged, so Drawn counts objects that fail further down. Ground
    // shapes go under the layer's name, by which CheckReferences recognises them.
    known.templateName = who.templateName;
    // Counted before any check of the shape: a ground layer whose only shape is broken is not also
    // reported as empty.
    groundObjects_ += ground ? 1 : 0;

    const LevelSchema& schema = LevelSchema::Get();
    const LevelTemplate* row = nullptr;
    if (ground) {
        if (!templateName.empty()) {
            Fail(who, "type",
                 "a ground shape has no type, but this one is " + Quoted(templateName) +
                     ": move it to another object layer");
            return;
        }
    } else {
        // Beyond this branch `row` is set for every object that is not ground and stays null for
        // ground, which the later conditions rely on.
        row = schema.Find(templateName);
        if (!row) {
            std::vector<std::string> names;
            for (const LevelTemplate& t : schema.Templates()) names.push_back(t.name);
            if (templateName.empty()) {
                Fail(who, "type",
                     "has no type (class): give it one of " + Joined(names) + ", or draw ground on the \"" +
                         std::string(LevelSchema::kGroundLayer) + "\" layer");
            } else {
                Fail(who, "type", "unknown type " + Quoted(templateName) + Suggestion(templateName, names));
            }
            return;
        }
    }
    known.checked = true;

    // The fields are judged whatever the shape, so one pass reports both.
    std::optional<TiledShape> shape = ReadShape(node, who);
    bool clean = true;
    const std::vector<LevelField>& fields = ground ? schema.GroundFields() : row->fields;
    LevelProperties values = ReadFields(fields, ReadRawProperties(node, who), who, clean);
    if (!shape) return;

    // One bit per shape kind. Ground takes rectangles and polygons only; other objects take what
    // their template's mask allows, and the message lists those kinds.
    unsigned allowed = ground ? ShapeBit(ShapeKind::Rectangle) | ShapeBit(ShapeKind::Polygon) : row->shapes;
    if (!(allowed & ShapeBit(shape->kind))) {
        std::vector<std::string> kinds;
        for (ShapeKind kind : {ShapeKind::Point, ShapeKind::Rectangle, ShapeKind::Ellipse, ShapeKind::Polygon}) {
            if (allowed & ShapeBit(kind)) kinds.push_back(std::string(ShapeKindName(kind)));
        }
        Fail(who, "shape",
             "is drawn as " + std::string(ShapeKindName(shape->kind)) + "; " +
                 (ground ? std::string("ground") : "a " + templateName) + " is drawn as " + Joined(kinds, " or "));
        return;
    }
    std::string problem;
    LevelGeometry geometry(heightPx_, offset);
    // Ground has no template and so no point size; a ground shape drawn as a point has been
    // refused above.
    glm::vec2 pointSize = row ? row->pointSize : glm::vec2(1.0f);
    std::optional<LevelObject> placed = geometry.Place(*shape, pointSize, problem);
    if (!placed) {
        Fail(who, "polygon", problem);
        return;
    }
    // The outline alone is not enough, because an ellipse has none. Two opposite corners of the
    // unrotated box are added: a centre of (10, 5) and a size of (4, 2) give (8, 4) and (12, 6).
    std::vector<glm::vec2> reach = placed->outline;
    for (glm::vec2 corner : {glm::vec2(-0.5f), glm::vec2(0.5f)}) reach.push_back(placed->position + placed->size * corner);
    if (std::string far = LevelLimits::CoordinateProblem(reach); !far.empty()) {
        Fail(who, shape->kind == ShapeKind::Polygon ? "polygon" : "x", "is placed where it " + far);
        return;
    }

    known.placed = true;
    if (ground) {
        GroundShape shapeOut;
        shapeOut.id = id;
        shapeOut.box = shape->kind == ShapeKind::Rectangle;
        shapeOut.outline = std::move(placed->outline);
        // A passing LevelObject, used only for its typed reads: a field that failed and is absent
        // comes out as an empty text instead of an exception.
        LevelObject fields;
        fields.properties = std::move(values);
        shapeOut.physicsLayer = fields.String("Layer");
        shapeOut.tag = fields.String("Tag");
        map_.ground.push_back(std::move(shapeOut));
        return;
    }
    // Placing has filled in the geometry; identity, layer and properties are added here. The
    // reference holds only until the next object is appended, which may move the list.
    LevelObject& object = map_.objects.emplace_back(std::move(*placed));
    object.id = id;
    object.templateName = templateName;
    object.layer = layer;
    const json* name = Member(node, "name");
    if (name && name->is_string()) object.name = name->get<std::string>();
    object.properties = std::move(values);
    // The rule compares fields with one another, so it runs only when ReadFields found no fault in
    // them and cannot trip over a value that was left out.
    if (clean && row->rule) {
        for (FieldProblem& found : row->rule(object)) {
            Fail(who, found.field, "property " + Quoted(found.field) + " " + found.message);
        }
    }
}

// Reads the drawn shape still in Tiled's pixels and degrees, or reports why it cannot be used.
// Limits are tested here, before any geometry is computed from the numbers.
std::optional<TiledShape> Reader::ReadShape(const json& node, const Subject& who) {
    for (const auto& [key, what] : std::initializer_list<std::pair<const char*, const char*>>{
             {"template", "is an instance of a Tiled template file; detach it (Template > Detach)"},
             {"gid", "is a tile object; draw a point, a rectangle or a polygon"},
             {"text", "is a text object; draw a point, a rectangle or a polygon"},
             {"polyline", "is a polyline; close it into a polygon"},
         }) {
        // The key's presence is enough, whatever its value. This comes first because a tile or
        // text object has no mark of a known shape and would otherwise end up as a rectangle
        // below.
        if (Member(node, key)) {
            Fail(who, key, what);
            return std::nullopt;
        }
    }
    TiledShape shape;
    bool good = true;
    // An optional key that is absent leaves `out` at its initial value. Failures only clear
    // `good`, so all five keys are tried and reported before the method gives up.
    auto number = [&](const char* key, double& out, bool required) {
        const json* value = Member(node, key);
        if (!value) {
            if (required) Fail(who, key, Quoted(key) + " is missing");
            good = good && !required;
            return;
        }
        if (!value->is_number()) {
            Fail(who, key, Quoted(key) + " must be a number, not " + KindOf(*value));
            good = false;
            return;
        }
        out = value->get<double>();
    };
    number("x", shape.origin.x, true);
    number("y", shape.origin.y, true);
    number("width", shape.size.x, false);
    number("height", shape.size.y, false);
    number("rotation", shape.rotationDegrees, false);
    if (!good) return std::nullopt;
    for (const char* key : {"width", "height"}) {
        double extent = key[0] == 'w' ? shape.size.x : shape.size.y;
        if (extent > LevelLimits::kShapeSizePx) {
            Fail(who, key, Quoted(key) + " is " + NumberText(extent) + " px; a shape is at most " +
                               NumberText(LevelLimits::kShapeSizePx) + " px each way");
            return std::nullopt;
        }
    }
    if (std::abs(shape.rotationDegrees) > LevelLimits::kRotationDegrees) {
        Fail(who, "rotation", "\"rotation\" is " + NumberText(shape.rotationDegrees) + " degrees; keep it within " +
                                  NumberText(LevelLimits::kRotationDegrees) + " either way");
        return std::nullopt;
    }

    const json* point = Member(node, "point");
    const json* ellipse = Member(node, "ellipse");
    const json* polygon = Member(node, "polygon");
    // Comparing with true matters: a "point" of false does not make a point. A plain rectangle
    // carries no mark in Tiled's format, which is why it is the last resort.
    if (point && *point == true) {
        shape.kind = ShapeKind::Point;
    } else if (ellipse && *ellipse == true) {
        shape.kind = ShapeKind::Ellipse;
    } else if (polygon) {
        shape.kind = ShapeKind::Polygon;
        if (!polygon->is_array()) {
            Fail(who, "polygon", "\"polygon\" must be a list of points");
            return std::nullopt;
        }
        // Tested before the corners are copied, so an oversized list costs no more than its count.
        if (polygon->size() > static_cast<std::size_t>(LevelLimits::kPolygonPoints)) {
            Fail(who, "polygon", "the polygon has " + std::to_string(polygon->size()) + " points; at most " +
                                     std::to_string(LevelLimits::kPolygonPoints) + " (split it into several)");
            return std::nullopt;
        }
        for (const json& corner : *polygon) {
            const json* x = Member(corner, "x");
            const json* y = Member(corner, "y");
            if (!x || !y || !x->is_number() || !y->is_number()) {
                Fail(who, "polygon", "every point of \"polygon\" needs a number \"x\" and \"y\"");
                return std::nullopt;
            }
            // Tiled stores corners relative to the object's own x and y, so they are kept apart
            // from `origin` until the geometry joins them.
            shape.points.emplace_back(x->get<double>(), y->get<double>());
        }
    } else {
        shape.kind = ShapeKind::Rectangle;
    }
    // Points and polygons are exempt, as neither takes its extent from the drawn width and height.
    // A side of exactly 1 px passes, 0.5 px does not.
    if ((shape.kind == ShapeKind::Rectangle || shape.kind == ShapeKind::Ellipse) &&
        (shape.size.x < 1.0 || shape.size.y < 1.0)) {
        Fail(who, "width",
             "is " + std::string(ShapeKindName(shape.kind)) + " of " + NumberText(shape.size.x) + " x " +
                 NumberText(shape.size.y) + " px; make it at least 1 px each way, or draw a point");
        return std::nullopt;
    }
    return shape;
}

// Collects the well-formed custom properties without judging their meaning. If the list as a whole
// is refused, the result is empty, and ReadFields then reports the required fields as missing too.
std::vector<RawProperty> Reader::ReadRawProperties(const json& owner, const Subject& who) {
    std::vector<RawProperty> raw;
    const json* list = Member(owner, "properties");
    if (!list) return raw;
    if (!list->is_array()) {
        Fail(who, "properties", "\"properties\" must be a list of Tiled custom properties");
        return raw;
    }
    if (list->size() > static_cast<std::size_t>(LevelLimits::kPropertiesPerOwner)) {
        Fail(who, "properties", "has " + std::to_string(list->size()) + " custom properties; at most " +
                                    std::to_string(LevelLimits::kPropertiesPerOwner));
        return raw;
    }
    std::set<std::string> seen;
    for (const json& entry : *list) {
        const json* name = Member(entry, "name");
        const json* type = Member(entry, "type");
        const json* value = Member(entry, "value");
        if (!name || !name->is_string() || !value || (type && !type->is_string())) {
            Fail(who, "properties", "a custom property needs a \"name\", a \"value\" and a text \"type\"");
            continue;
        }
        RawProperty property{name->get<std::string>(), type ? type->get<std::string>() : "string", value};
        // The first of two equal names is kept, so ReadFields finds one value at most for each
        // field.
        if (!seen.insert(property.name).second) {
            Fail(who, property.name, who.propertyWord + " " + Quoted(property.name) + " is given twice");
            continue;
        }
        raw.push_back(std::move(property));
    }
    return raw;
}

// Goes through the data twice: first the schema's fields, each looked up among the given
// properties, then the given properties, to find those the schema does not have. An optional field
// that is neither given nor has a default gets no entry, so readers of the result must expect
// gaps.
LevelProperties Reader::ReadFields(const std::vector<LevelField>& fields, const std::vector<RawProperty>& raw,
                                   const Subject& who, bool& clean) {
    LevelProperties values;
    auto fail = [&](const std::string& field, const std::string& message) {
        Fail(who, field, who.propertyWord + " " + Quoted(field) + " " + message);
        clean = false;
    };
    for (const LevelField& field : fields) {
        // Names match to the letter. "checkpointid" does not count as "checkPointID" here, but the
        // second loop then suggests the right spelling, since EditDistance ignores case.
        auto given = std::find_if(raw.begin(), raw.end(), [&](const RawProperty& p) { return p.name == field.name; });
        if (given == raw.end()) {
            if (field.required)
                fail(field.name, "is missing");
            else if (field.defaultValue)
                values.emplace(field.name, *field.defaultValue);
            continue;
        }
        std::string why;
        std::optional<LevelValue> value = Convert(field, *given, why);
        // A reference of 0 is a valid number yet points at nothing. A required field refuses it;
        // an optional one keeps it, and CheckReferences passes over it.
        if (value && field.type == FieldType::Object && std::get<ObjectRef>(*value).id == 0 && field.required) {
            why = "is not set: pick the " + (field.target.empty() ? std::string("object") : field.target) + " it means";
        } else if (value && field.check) {
            why = field.check(*value);
        }
        // An empty reason guarantees that `value` holds something, so the dereference below is
        // sound. A refused value is left out of the result.
        if (!why.empty()) {
            fail(field.name, why);
            continue;
        }
        values.emplace(field.name, std::move(*value));
    }
    for (const RawProperty& property : raw) {
        std::vector<std::string> names;
        for (const LevelField& field : fields) names.push_back(field.name);
        if (std::find(names.begin(), names.end(), property.name) != names.end()) continue;
        std::string suggestion = Suggestion(property.name, names);
        // Without a near miss the message lists every name the owner accepts.
        if (suggestion.empty()) {
            std::string owner = who.templateName.empty() ? "the map" : who.templateName;
            suggestion = " (" + owner + (names.empty() ? " takes none" : " takes " + Joined(names)) + ")";
        }
        fail(property.name, "is unknown" + suggestion);
    }
    return values;
}

void Reader::CheckReferences(const std::vector<LevelField>& fields, const LevelProperties& values, const Subject& who) {
    for (const LevelField& field : fields) {
        if (field.type != FieldType::Object) continue;
        auto value = values.find(field.name);
        // A field that failed, or was never given, has no entry and nothing to follow.
        if (value == values.end()) continue;
        int target = std::get<ObjectRef>(value->second).id;
        if (target == 0) continue;
        // Searched in `ids_`, not among the map's objects: ground shapes and objects that failed
        // are found there too, so a reference to a broken object is not reported as pointing
        // nowhere. If the target's own type was not accepted, its type is not held against the
        // reference.
        auto found = ids_.find(target);
        std::string prefix = who.propertyWord + " " + Quoted(field.name) + " ";
        if (found == ids_.end()) {
            Fail(who, field.name, prefix + "refers to object " + std::to_string(target) + ", which is not on the map");
        } else if (!field.target.empty() && found->second.checked && found->second.templateName != field.target) {
            Fail(who, field.name,
                 prefix + "must refer to a " + field.target + ", but object " + std::to_string(target) + " is " +
                     (found->second.templateName == LevelSchema::kGroundLayer ? std::string("a ground shape")
                                                                              : "a " + found->second.templateName));
        }
    }
}

// Copies the map's properties into the typed members, then judges rules that span several objects.
// The std::get calls count on the schema giving each of these fields the matching type; another
// type would throw and come out of LoadText as an error.
void Reader::CheckLevelRules() {
    using namespace templates;
    const LevelProperties& props = map_.properties;
    if (auto kind = props.find("LevelKind"); kind != props.end()) {
        const std::string& word = std::get<std::string>(kind->second);
        // Without a readable property the kind stays Normal. Comparing through LevelKindName keeps
        // the spelling in one place.
        for (LevelKind candidate : {LevelKind::Normal, LevelKind::TimeAttack, LevelKind::FinalStage}) {
            if (LevelKindName(candidate) == word) map_.kind = candidate;
        }
    }
    if (auto theme = props.find("Theme"); theme != props.end()) map_.theme = std::get<std::string>(theme->second);
    if (auto start = props.find("StartingPoint"); start != props.end()) {
        map_.startingPoint = std::get<ObjectRef>(start->second).id;
    }
    if (auto top = props.find("SkyTop"); top != props.end()) map_.skyTop = std::get<LevelColor>(top->second);
    if (auto bottom = props.find("SkyBottom"); bottom != props.end())
        map_.skyBottom = std::get<LevelColor>(bottom->second);

    if (groundLayers_ == 0) {
        FailMap(std::string(LevelSchema::kGroundLayer),
                "no object layer is named \"" + std::string(LevelSchema::kGroundLayer) + "\": the level has no ground");
    } else if (groundObjects_ == 0) {
        FailMap(std::string(LevelSchema::kGroundLayer), "the \"Ground\" layer holds no shapes");
    }

    // A beaten Donut King completes its level too.
    bool hasGoal = std::any_of(map_.objects.begin(), map_.objects.end(), [](const LevelObject& o) {
        return (o.String("eventType") == "LEVEL_EVENT" && o.String("eventName") == "LevelComplete") ||
               o.templateName == templates::kDonutKing;
    });
    // The counts differ when a goal was drawn but failed to read. Its own error is already listed,
    // so the level is not also said to have no goal.
    if (!hasGoal && Drawn(kGoal) == static_cast<int>(map_.OfTemplate(kGoal).size())) {
        FailMap(std::string(kGoal), "the level has no goal: place a " + std::string(kGoal) +
                                        " (an emitter raising LEVEL_EVENT \"LevelComplete\")");
    }

    // `TotalStarsToCollect` rates the attempt; a normal level needs it, and it must match the stars.
    int stars = Drawn(kStar);
    auto total = props.find("TotalStarsToCollect");
    // A value that was given but refused has no entry in the properties. This finds its error, so
    // that the property is not reported as missing as well.
    bool totalUnreadable = std::any_of(errors_.begin(), errors_.end(), [](const LevelMapError& e) {
        return e.objectId == 0 && e.field == "TotalStarsToCollect";
    });
    if (total != props.end()) {
        map_.totalStarsToCollect = std::get<int>(total->second);
        // Broken stars count too: with a total of 3, two good stars and one faulty one raise no
        // mismatch. A total that is given must match for every kind of level; only a normal level
        // must give one.
        if (map_.totalStarsToCollect != stars) {
            FailMap("TotalStarsToCollect", "map property \"TotalStarsToCollect\" is " +
                                               std::to_string(map_.totalStarsToCollect) + " but the map holds " +
                                               std::to_string(stars) + " " + std::string(kStar));
        }
    } else if (map_.kind == LevelKind::Normal && !totalUnreadable) {
        FailMap("TotalStarsToCollect", "map property \"TotalStarsToCollect\" is missing (a normal level holds " +
                                           std::to_string(stars) + " " + std::string(kStar) + ")");
    }

    // Checkpoint k respawns at `CheckPoints[k - 1]`, so the ids must be 1..n, each once.
    std::map<int, const LevelObject*> checkpoints;
    // Else the numbering is judged once the designer has mended the bad ones.
    bool allNumbered = Drawn(kCheckPoint) == static_cast<int>(map_.OfTemplate(kCheckPoint).size());
    for (const LevelObject* checkpoint : map_.OfTemplate(kCheckPoint)) {
        int id = checkpoint->Int("checkPointID");
        if (id < 1) {
            allNumbered = false;  // already reported as a bad field
            continue;
        }
        // The first checkpoint with a number keeps it, and the error goes to the later one, naming
        // the first.
        auto [at, fresh] = checkpoints.emplace(id, checkpoint);
        if (!fresh) {
            Fail({checkpoint->id, checkpoint->templateName}, "checkPointID",
                 "property \"checkPointID\" is " + std::to_string(id) + ", like object " +
                     std::to_string(at->second->id) + "'s: each checkpoint has its own number");
        }
    }
    int expected = 1;
    // The map runs in ascending order whatever order the checkpoints were drawn in, so a number
    // that is not the expected one shows a gap.
    for (const auto& [id, checkpoint] : checkpoints) {
        if (id != expected && allNumbered) {
            Fail({checkpoint->id, checkpoint->templateName}, "checkPointID",
                 "property \"checkPointID\" is " + std::to_string(id) + " but no checkpoint has " +
                     std::to_string(expected) + ": number them 1, 2, 3... in the order the player meets them");
        }
        // Continues from the number found, so one gap gives one error: with 1, 2, 4, 5 only 4 is
        // reported, as 3 was expected.
        expected = id + 1;
        // Added in ascending order; with numbers 1 to n and no gap, checkpoint k lands at index k
        // - 1.
        map_.checkPoints.push_back(checkpoint->Ref("RespawnPoint"));
    }
    for (const LevelObject* flag : map_.OfTemplate(kCheckPointFlag)) {
        int id = flag->Int("checkPointID");
        // A number below 1 is passed over, and so are all flags while some checkpoint's number is
        // in doubt, as the one they mean may be among those.
        if (id >= 1 && allNumbered && !checkpoints.count(id)) {
            Fail({flag->id, flag->templateName}, "checkPointID",
                 "property \"checkPointID\" is " + std::to_string(id) + " but no " + std::string(kCheckPoint) +
                     " has that number");
        }
    }
    CheckTutorialRules();
}

// The tutorial shows prompts 3 to 7 in turn and starts only when a needed-ball hint names a ball.
void Reader::CheckTutorialRules() {
    using namespace templates;
    std::vector<const LevelObject*> tutorials = map_.OfTemplate(kIntroTutorial);
    std::vector<const LevelObject*> prompts = map_.OfTemplate(kTutorialPrompt);
    // The first tutorial in map order is taken as the real one, so each further one gets an error
    // that points back to it.
    for (size_t i = 1; i < tutorials.size(); ++i) {
        Fail({tutorials[i]->id, tutorials[i]->templateName}, "",
             "a level holds one tutorial; object " + std::to_string(tutorials[0]->id) + " is one already");
    }
    std::map<int, const LevelObject*> byIndex;
    for (const LevelObject* prompt : prompts) {
        int index = prompt->Int("Index");
        auto [at, fresh] = byIndex.emplace(index, prompt);
        if (!fresh) {
            Fail({prompt->id, prompt->templateName}, "Index",
                 "property \"Index\" is " + std::to_string(index) + ", like object " + std::to_string(at->second->id) +
                     "'s: each prompt has its own index");
        }
    }
    // False when a prompt was drawn but not placed: its index is unknown, so none can be called
    // missing.
    bool promptsReadable = Drawn(kTutorialPrompt) == static_cast<int>(prompts.size());
    if (tutorials.empty()) {
        // A tutorial that was drawn but failed has its own error, and its prompts are not blamed
        // for standing alone.
        if (!prompts.empty() && Drawn(kIntroTutorial) == 0) {
            Fail({prompts[0]->id, prompts[0]->templateName}, "",
                 "a prompt without a " + std::string(kIntroTutorial) + " on the map is never shown");
        }
        return;
    }
    const LevelObject& tutorial = *tutorials[0];
    if (promptsReadable) {
        // Each missing index gets an error of its own, so prompts 3, 4 and 7 alone lead to two,
        // for 5 and 6.
        for (int index = kFirstTutorialPrompt; index <= kLastTutorialPrompt; ++index) {
            if (!byIndex.count(index)) {
                Fail({tutorial.id, tutorial.templateName}, "",
                     "the tutorial shows prompts 3 to 7, but no " + std::string(kTutorialPrompt) + " has Index " +
                         std::to_string(index));
            }
        }
    }
    // Counts drawn hints, so one that failed to read does not also bring up this message.
    if (Drawn(kBallHint) == 0) {
        Fail({tutorial.id, tutorial.templateName}, "",
             "the tutorial starts when a " + std::string(kBallHint) +
                 " names a ball, but the map has none: place one before the barrier");
    }
}

}  // namespace

// Gives one line for the log, such as "assets/levels/e1/l05.tmj: object 12 (Level/Star): " and the
// message. For an error of the map itself only the file and the message remain.
std::string LevelMapError::ToString() const {
    std::string text = file + ": ";
    if (objectId != 0) {
        text += "object " + std::to_string(objectId);
        if (!templateName.empty()) text += " (" + templateName + ")";
        text += ": ";
    }
    return text + message;
}

LevelMapLoad LevelMapLoader::LoadFile(const std::filesystem::path& path, std::string displayName) {
    if (displayName.empty()) displayName = path.string();
    // Binary mode hands the bytes to the parser as they are stored, without line-end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, {{displayName, 0, "", "", "cannot read the file"}}};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadText(text, std::move(displayName));
}

LevelMapLoad LevelMapLoader::LoadText(std::string_view text, std::string displayName) {
    // The boundary: whatever the reader did not foresee in a hostile file becomes one error of
    // that file, never an exception that would end the game or the level check.
    try {
        // The name is copied, not moved, because the handler below still needs it after a throw.
        return Reader(displayName).Read(text);
    } catch (const std::exception& error) {
        return {std::nullopt, {{displayName, 0, "", "", std::string("cannot be read: ") + error.what()}}};
    }
}

}  // namespace kippo::content
