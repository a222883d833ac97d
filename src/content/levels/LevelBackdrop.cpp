#include "content/levels/LevelBackdrop.hpp"

#include <cmath>
#include <functional>
#include <map>

#include "content/MenuLook.hpp"
#include "game/camera/BGParallexLimited.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/camera/ParralaxScrolling.hpp"
#include "game/camera/UITextureParallex.hpp"
#include "game/camera/ZoBGParallex.hpp"
#include "platform/render/PictureSprite.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

using look::Rgb;
using platform::GameObject;
using platform::Picture;
using platform::PicturePart;
using platform::Shape;

// Background layers draw after the sky (layer -10) and before anything of the level (layer 0).
constexpr int kBackdropLayer = -9;
constexpr float kTau = 6.2831853f;
constexpr float kTile = game::ZoBGParallex::kTileSpacing;
constexpr float kWide = 2 * kTile;  // hills repeat every two tiles: the eye does not catch it
constexpr float kOverlap = 0.15f;   // copies overlap so no seam shows between them
// Far and middle drawings stop a metre under their base line, where a nearer layer stands in
// front of them (every pixel a layer covers is copied on every frame); the nearest drawings
// reach far down, so a pit shows land beyond it rather than sky.
constexpr float kFarBottom = -1;
constexpr float kNearBottom = -6;

struct Wave {
    int harmonic;  // whole waves across the width, so the ridge joins its next copy
    float height;
    float phase;
};

float RidgeY(float x, float width, float base, const std::vector<Wave>& waves) {
    float y = base;
    for (const Wave& w : waves) y += w.height * std::sin(kTau * static_cast<float>(w.harmonic) * x / width + w.phase);
    return y;
}

// A rolling skyline `width` long that repeats seamlessly, filled down to `bottom`.
PicturePart Ridge(float width, float base, const std::vector<Wave>& waves, float bottom, glm::vec4 color,
                  float flatten = 0) {
    std::vector<glm::vec2> points{{width + kOverlap, bottom}};
    constexpr int kSamples = 96;
    for (int i = kSamples; i >= 0; --i) {
        float x = -kOverlap + (width + 2 * kOverlap) * static_cast<float>(i) / kSamples;
        float y = RidgeY(x, width, base, waves);
        // Flattened tops: mesas and table hills.
        if (flatten > 0) y = std::min(y, base + flatten);
        points.emplace_back(x, y);
    }
    points.emplace_back(-kOverlap, bottom);
    // Counter-clockwise: bottom right, along the top from right to left, bottom left.
    std::vector<glm::vec2> ccw(points.rbegin(), points.rend());
    return {Shape::Polygon(std::move(ccw)), {1, 1}, {0, 0}, color};
}

PicturePart Disc(glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    return {Shape::Circle(), size, at, color};
}

PicturePart Block(glm::vec2 at, glm::vec2 size, glm::vec4 color, float corner = 0) {
    return {Shape::Box(corner), size, at, color};
}

PicturePart Poly(std::vector<glm::vec2> points, glm::vec4 color) {
    return {Shape::Polygon(std::move(points)), {1, 1}, {0, 0}, color};
}

void Cloud(std::vector<PicturePart>& parts, glm::vec2 at, float s, glm::vec4 color) {
    parts.push_back(Block(at + glm::vec2(0, -0.18f) * s, glm::vec2(2.6f, 0.7f) * s, color, 0.34f * s));
    parts.push_back(Disc(at + glm::vec2(-0.6f, 0.05f) * s, glm::vec2(1.1f) * s, color));
    parts.push_back(Disc(at + glm::vec2(0.25f, 0.22f) * s, glm::vec2(1.45f) * s, color));
    parts.push_back(Disc(at + glm::vec2(0.9f, -0.02f) * s, glm::vec2(0.9f) * s, color));
}

// A round tree standing on the ridge at x.
void RoundTree(std::vector<PicturePart>& parts, glm::vec2 foot, float s, glm::vec4 trunk, glm::vec4 crown) {
    parts.push_back(Block(foot + glm::vec2(0, 0.35f) * s, glm::vec2(0.16f, 0.8f) * s, trunk));
    parts.push_back(Disc(foot + glm::vec2(0, 0.95f) * s, glm::vec2(0.95f, 0.9f) * s, crown));
    parts.push_back(
        Disc(foot + glm::vec2(-0.16f, 1.1f) * s, glm::vec2(0.32f, 0.26f) * s, glm::mix(crown, glm::vec4(1), 0.18f)));
}

void Pine(std::vector<PicturePart>& parts, glm::vec2 foot, float s, glm::vec4 color) {
    parts.push_back(
        Block(foot + glm::vec2(0, 0.2f) * s, glm::vec2(0.14f, 0.5f) * s, color * glm::vec4(0.7f, 0.7f, 0.7f, 1)));
    for (int tier = 0; tier < 3; ++tier) {
        float y = 0.3f + 0.45f * static_cast<float>(tier), w = 0.6f - 0.14f * static_cast<float>(tier);
        parts.push_back(
            Poly({foot + glm::vec2(-w, y) * s, foot + glm::vec2(w, y) * s, foot + glm::vec2(0, y + 0.75f) * s}, color));
    }
}

void Cactus(std::vector<PicturePart>& parts, glm::vec2 foot, float s, glm::vec4 color) {
    parts.push_back(Block(foot + glm::vec2(0, 0.55f) * s, glm::vec2(0.26f, 1.1f) * s, color, 0.12f * s));
    parts.push_back(Block(foot + glm::vec2(-0.26f, 0.72f) * s, glm::vec2(0.16f, 0.5f) * s, color, 0.08f * s));
    parts.push_back(Block(foot + glm::vec2(-0.16f, 0.5f) * s, glm::vec2(0.3f, 0.14f) * s, color, 0.06f * s));
    parts.push_back(Block(foot + glm::vec2(0.25f, 0.85f) * s, glm::vec2(0.15f, 0.42f) * s, color, 0.07f * s));
    parts.push_back(Block(foot + glm::vec2(0.16f, 0.66f) * s, glm::vec2(0.28f, 0.13f) * s, color, 0.06f * s));
}

// A picture whose first part is a skyline (a Ridge): everything under the skyline's lowest point
// that no other part reaches is that part's colour alone, so it is filled, not copied.
Picture OverSolidGround(std::vector<PicturePart> parts) {
    if (parts.empty()) return Picture(std::move(parts));
    const std::vector<glm::vec2>& outline = parts.front().shape.vertices;
    float bottom = 1e9f;
    for (glm::vec2 p : outline) bottom = std::min(bottom, p.y);
    float solid = 1e9f;
    for (glm::vec2 p : outline) {
        if (p.y > bottom + 1e-4f) solid = std::min(solid, p.y);
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        const PicturePart& part = parts[i];
        float low = part.offset.y - std::abs(part.size.y) * 0.5f;
        if (part.shape.kind == Shape::Kind::Polygon || part.shape.kind == Shape::Kind::Line) {
            low = 1e9f;
            for (glm::vec2 p : part.shape.vertices) low = std::min(low, p.y + part.offset.y);
        }
        solid = std::min(solid, low);
    }
    // A little under, so the skyline's smoothed edge stays in the texture.
    return Picture(std::move(parts), solid - 0.05f);
}

glm::vec2 OnRidge(float x, float width, float base, const std::vector<Wave>& waves, float sink = 0.1f) {
    return {x, RidgeY(x, width, base, waves) - sink};
}

// Scenery seen through the air: its colour taken `amount` of the way to the world's haze (a
// cooler, paler tone of the sky at the horizon). Every backdrop colour goes through this, so
// no layer has the saturated colours of the ground the ball rolls on.
glm::vec4 Hazed(glm::vec4 color, glm::vec4 haze, float amount) {
    return {glm::mix(glm::vec3(color), glm::vec3(haze), amount), color.a};
}

// The nearest hills: only a band along the crest shows the land's colour, and under it the land
// fades in two wavy steps into the haze. Nearest of the layers, it fills the bottom of the
// screen under a pit; were it solid land there, a ball flying over the pit would seem to sit
// on it. The first part is the haze, so the screen's bottom is a plain filled band.
std::vector<PicturePart> NearRidge(float base, const std::vector<Wave>& waves, glm::vec4 land, glm::vec4 haze) {
    constexpr float kBandBottom = -1.9f;
    return {Ridge(kWide, base, waves, kNearBottom, Hazed(land, haze, 0.82f)),
            Ridge(kWide, base, waves, kBandBottom, land),
            Ridge(kWide, base - 0.55f, waves, kBandBottom, Hazed(land, haze, 0.45f)),
            Ridge(kWide, base - 1.15f, waves, kBandBottom, Hazed(land, haze, 0.82f))};
}

// --- the worlds' drawings ---

// DerezIdude: a blue meadow sky with white clouds, far blue hills, green hills with trees, a
// near meadow with bushes.
Picture Clouds() {
    std::vector<PicturePart> parts;
    glm::vec4 white = Rgb(250, 252, 255);
    Cloud(parts, {3.0f, 0.6f}, 1.0f, white);
    Cloud(parts, {9.4f, -0.3f}, 0.7f, white);
    return Picture(std::move(parts));
}

const std::vector<Wave> kFarHills{{1, 0.6f, 0.4f}, {3, 0.45f, 1.7f}, {5, 0.2f, 0.2f}};
const std::vector<Wave> kHills{{2, 0.5f, 2.1f}, {3, 0.35f, 0.3f}, {7, 0.1f, 1.2f}};
const std::vector<Wave> kMeadow{{2, 0.25f, 0.9f}, {5, 0.15f, 2.4f}};

const glm::vec4 kMeadowHaze = Rgb(196, 222, 236);

Picture FarHills() {
    return OverSolidGround({Ridge(kWide, 2.6f, kFarHills, kFarBottom, Hazed(Rgb(150, 198, 214), kMeadowHaze, 0.3f))});
}

Picture Hills() {
    std::vector<PicturePart> parts{Ridge(kWide, 1.5f, kHills, kFarBottom, Hazed(Rgb(122, 198, 112), kMeadowHaze, 0.5f))};
    for (float x : {2.5f, 3.4f, 9.0f, 15.5f, 16.3f, 17.0f, 22.0f}) {
        RoundTree(parts, OnRidge(x, kWide, 1.5f, kHills), 0.9f, Hazed(Rgb(112, 92, 66), kMeadowHaze, 0.5f),
                  Hazed(Rgb(84, 168, 90), kMeadowHaze, 0.5f));
    }
    return OverSolidGround(std::move(parts));
}

Picture Meadow() {
    glm::vec4 land = Hazed(Rgb(96, 178, 80), kMeadowHaze, 0.38f);
    std::vector<PicturePart> parts = NearRidge(0.5f, kMeadow, land, kMeadowHaze);
    for (float x : {1.5f, 6.0f, 11.8f, 18.6f, 23.0f}) {
        glm::vec2 foot = OnRidge(x, kWide, 0.5f, kMeadow, 0.15f);
        glm::vec4 bush = Hazed(Rgb(74, 152, 66), kMeadowHaze, 0.38f);
        parts.push_back(Disc(foot + glm::vec2(-0.35f, 0.2f), {0.8f, 0.6f}, bush));
        parts.push_back(Disc(foot + glm::vec2(0.3f, 0.22f), {0.8f, 0.6f}, bush));
        parts.push_back(Disc(foot + glm::vec2(0, 0.38f), {0.9f, 0.7f}, Hazed(Rgb(88, 168, 74), kMeadowHaze, 0.38f)));
    }
    return OverSolidGround(std::move(parts));
}

// Desert: a white sun in a warm haze, red table mountains, pale far dunes, near dunes with cacti.
Picture SunHaze() {
    return Picture(
        {Disc({0, 0}, {6.0f, 6.0f}, Rgb(255, 232, 190, 0.22f)), Disc({0, 0}, {4.2f, 4.2f}, Rgb(255, 238, 200, 0.35f)),
         Disc({0, 0}, {2.6f, 2.6f}, Rgb(255, 248, 222)), Disc({-0.3f, 0.3f}, {1.2f, 1.2f}, Rgb(255, 253, 240))});
}

const std::vector<Wave> kMesas{{2, 1.6f, 0.5f}, {5, 0.9f, 2.0f}};
const std::vector<Wave> kFarDunes{{2, 0.55f, 1.3f}, {3, 0.3f, 0.2f}};
const std::vector<Wave> kDunes{{1, 0.3f, 2.6f}, {3, 0.35f, 0.7f}};

// A dusty lilac haze: cooler than the sand, so no dune behind the level passes for the ground.
const glm::vec4 kDesertHaze = Rgb(232, 212, 208);

Picture Mesas() {
    // Lit caps on the table tops: the mesas in a lighter colour, then cut a little lower in rock.
    return Picture({Ridge(kWide, 1.4f, kMesas, kFarBottom - 0.5f, Hazed(Rgb(230, 160, 122), kDesertHaze, 0.4f), 1.1f),
                    Ridge(kWide, 1.4f, kMesas, kFarBottom - 0.5f, Hazed(Rgb(208, 130, 98), kDesertHaze, 0.4f), 0.85f)});
}

Picture FarDunes() {
    return OverSolidGround({Ridge(kWide, 1.2f, kFarDunes, kFarBottom, Hazed(Rgb(244, 204, 140), kDesertHaze, 0.6f))});
}

Picture Dunes() {
    glm::vec4 sand = Hazed(Rgb(226, 170, 120), kDesertHaze, 0.4f);
    std::vector<PicturePart> parts = NearRidge(0.5f, kDunes, sand, kDesertHaze);
    for (float x : {4.0f, 13.5f, 21.0f}) {
        Cactus(parts, OnRidge(x, kWide, 0.5f, kDunes, 0.3f), 1.1f, Hazed(Rgb(84, 150, 84), kDesertHaze, 0.5f));
    }
    return OverSolidGround(std::move(parts));
}

// Forest: light falling through the canopy, misty far pines, a mid tree line, dark undergrowth.
Picture CanopyLight() {
    std::vector<PicturePart> parts;
    // The edge of the canopy overhead, and shafts of light slanting down through it.
    for (float x : {1.5f, 5.2f, 9.6f}) {
        glm::vec4 light = Rgb(255, 250, 215, 0.16f);
        parts.push_back(Poly({{x - 0.5f, 5.2f}, {x + 0.4f, 5.2f}, {x + 2.4f, -3.5f}, {x + 0.6f, -3.5f}}, light));
    }
    parts.push_back(Block({kTile * 0.5f, 5.45f}, {kTile + 2 * kOverlap, 0.6f}, Rgb(36, 96, 66)));
    for (int i = 0; i <= 8; ++i) {
        float x = kTile * static_cast<float>(i) / 8;
        parts.push_back(Disc({x, 5.1f - 0.25f * static_cast<float>(i % 2)}, {1.9f, 1.0f}, Rgb(36, 96, 66)));
    }
    return Picture(std::move(parts));
}

const std::vector<Wave> kForestFloor{{2, 0.2f, 0.6f}, {3, 0.15f, 2.2f}};
const glm::vec4 kForestHaze = Rgb(178, 212, 202);

Picture FarTreeLine() {
    glm::vec4 pines = Hazed(Rgb(124, 180, 166), kForestHaze, 0.3f);
    std::vector<PicturePart> parts{Ridge(kWide, 1.0f, kForestFloor, kFarBottom, pines)};
    for (int i = 0; i < 22; ++i) {
        float x = kWide * (static_cast<float>(i) + 0.5f) / 22;
        float s = 1.5f + 0.45f * std::sin(static_cast<float>(i) * 2.3f);
        Pine(parts, OnRidge(x, kWide, 1.0f, kForestFloor), s, pines);
    }
    return OverSolidGround(std::move(parts));
}

Picture TreeLine() {
    auto hazed = [](glm::vec4 color) { return Hazed(color, kForestHaze, 0.35f); };
    std::vector<PicturePart> parts{Ridge(kWide, 0.6f, kForestFloor, kFarBottom, hazed(Rgb(70, 140, 100)))};
    for (int i = 0; i < 14; ++i) {
        float x = kWide * (static_cast<float>(i) + 0.3f) / 14;
        glm::vec2 foot = OnRidge(x, kWide, 0.6f, kForestFloor);
        if (i % 3 == 1) {
            RoundTree(parts, foot, 1.6f, hazed(Rgb(70, 100, 80)), hazed(Rgb(76, 150, 104)));
        } else {
            Pine(parts, foot, 1.7f + 0.3f * static_cast<float>(i % 2), hazed(Rgb(62, 128, 92)));
        }
    }
    return OverSolidGround(std::move(parts));
}

Picture Undergrowth() {
    auto hazed = [](glm::vec4 color) { return Hazed(color, kForestHaze, 0.3f); };
    std::vector<PicturePart> parts = NearRidge(0.3f, kForestFloor, hazed(Rgb(44, 106, 70)), kForestHaze);
    for (float x : {2.0f, 8.5f, 14.0f, 20.5f}) {
        glm::vec2 foot = OnRidge(x, kWide, 0.3f, kForestFloor, 0.2f);
        // A near trunk, up past the top of the screen.
        parts.push_back(Block(foot + glm::vec2(0, 4.0f), {0.45f, 8.2f}, hazed(Rgb(60, 52, 44))));
        for (float dx : {-0.7f, 0.0f, 0.7f})
            parts.push_back(Disc(foot + glm::vec2(dx, 0.25f), {0.9f, 0.55f}, hazed(Rgb(52, 124, 78))));
    }
    return OverSolidGround(std::move(parts));
}

struct DrawingRow {
    const char* name;
    Picture (*make)();
    float period;
};
const DrawingRow kDrawings[] = {
    {"Clouds", Clouds, kTile},           {"FarHills", FarHills, kWide}, {"Hills", Hills, kWide},
    {"Meadow", Meadow, kWide},           {"SunHaze", SunHaze, 0},       {"Mesas", Mesas, kWide},
    {"FarDunes", FarDunes, kWide},       {"Dunes", Dunes, kWide},       {"CanopyLight", CanopyLight, kTile},
    {"FarTreeLine", FarTreeLine, kWide}, {"TreeLine", TreeLine, kWide}, {"Undergrowth", Undergrowth, kWide},
};

const DrawingRow* Row(std::string_view name) {
    for (const DrawingRow& row : kDrawings) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& LevelBackdrop::Drawings() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const DrawingRow& row : kDrawings) list.emplace_back(row.name);
        return list;
    }();
    return names;
}

std::shared_ptr<const Picture> LevelBackdrop::Drawing(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const DrawingRow* row = Row(name);
    if (!row) return nullptr;
    auto picture = std::make_shared<const Picture>(row->make());
    made.emplace(std::string(name), picture);
    return picture;
}

float LevelBackdrop::Period(std::string_view name) {
    const DrawingRow* row = Row(name);
    return row ? row->period : 0;
}

std::vector<BackdropLayer> LevelBackdrop::Defaults(std::string_view theme, glm::vec2 start, float mapWidth) {
    using Driver = BackdropLayer::Driver;
    // The ground where the ball starts, from the camera's centre there.
    constexpr float kGround = -0.5f;
    // The nearest layer's crest stays in the bottom third of the screen: under the ground's
    // height, so even beside a pit it reads as land far below and beyond, not a floor.
    constexpr float kNearLift = -1.7f;
    float ground = start.y + kGround;
    auto scrolling = [&](const char* drawing, int order, float scale, float lift) {
        BackdropLayer layer;
        layer.driver = Driver::Scrolling;
        layer.drawing = drawing;
        layer.order = order;
        layer.scale = scale;
        layer.at = {0, kGround + lift};
        return layer;
    };
    auto tiles = [&](const char* drawing, int order, float height) {
        BackdropLayer layer;
        layer.driver = Driver::Tiles;
        layer.drawing = drawing;
        layer.order = order;
        layer.at = {0, height};
        return layer;
    };
    if (theme == "Desert") {
        BackdropLayer sun;
        sun.driver = Driver::Limited;
        sun.drawing = "SunHaze";
        sun.order = 0;
        // The sun keeps its place in the sky over the whole level; faster than any ball rolls, so
        // it never falls behind.
        sun.at = {start.x + 8, ground + 3.8f};
        sun.inverse = false;
        sun.limits = {start.x + 8, std::max(start.x + 8, mapWidth + 8)};
        sun.speed = 0.25f;
        return {sun, scrolling("Mesas", 1, 0.85f, 0.6f), scrolling("FarDunes", 2, 0.6f, -0.4f),
                scrolling("Dunes", 3, 0.35f, kNearLift)};
    }
    if (theme == "Forest") {
        return {scrolling("FarTreeLine", 0, 0.85f, 0.4f), scrolling("TreeLine", 1, 0.6f, -0.2f),
                tiles("CanopyLight", 2, -0.4f), scrolling("Undergrowth", 3, 0.35f, kNearLift)};
    }
    return {tiles("Clouds", 0, 2.7f), scrolling("FarHills", 1, 0.85f, 0.4f), scrolling("Hills", 2, 0.6f, -0.2f),
            scrolling("Meadow", 3, 0.35f, kNearLift)};
}

GameObject& LevelBackdrop::Build(platform::Engine& engine, GameObject& parent, const BackdropLayer& layer) {
    using Driver = BackdropLayer::Driver;
    std::shared_ptr<const Picture> picture = Drawing(layer.drawing);
    glm::vec4 tint = glm::vec4(layer.tint.r, layer.tint.g, layer.tint.b, layer.tint.a) / 255.0f;
    auto* manager = engine.FindObjectOfType<game::CameraManager>();
    GameObject* camera = manager ? &manager->gameObject() : nullptr;
    // Far scenery hardly moves up and down as the ball climbs or jumps: every layer but the
    // ball-following one keeps its height on screen.
    bool ridesCamera = layer.driver != Driver::Limited;
    GameObject& holder = ridesCamera && camera ? *camera : parent;
    GameObject& root = engine.CreateObject("Backdrop " + layer.drawing, &holder);
    auto paint = [&](GameObject& object, float repeat) {
        auto& sprite = object.AddComponent<platform::PictureSprite>(picture);
        sprite.color = tint;
        sprite.repeatEvery = repeat;
        sprite.sortingLayer = kBackdropLayer;
        sprite.sortingOrder = layer.order;
    };
    switch (layer.driver) {
        case Driver::Tiles: {
            root.transform().SetLocalPosition({0, layer.at.y, 0});
            auto& ring = root.AddComponent<game::ZoBGParallex>();
            int count = std::max(2, layer.count);
            float span = kTile * static_cast<float>(count);
            for (int i = 0; i < count; ++i) {
                GameObject& tile = engine.CreateObject("Tile " + std::to_string(i + 1), &root);
                tile.transform().SetLocalPosition({-span * 0.5f + kTile * static_cast<float>(i), 0, 0});
                paint(tile, 0);
                ring.AllParallexObjects.emplace_back(tile);
            }
            ring.InverseParallex = layer.inverse;
            ring.Speed = layer.speed;
            ring.MoveFactor = layer.moveFactor;
            ring.OffSet = layer.offSet;
            ring.offSetResetTimmer = layer.offSetResetTimmer;
            // A tile goes round once it is wholly past the ring's end.
            ring.Limits = {-span * 0.5f - 0.5f * kTile, span * 0.5f - 0.5f * kTile};
            ring.TargetPoint = camera;
            if (camera) ring.TargetLastPositionX = camera->transform().localPosition().x;
            break;
        }
        case Driver::Limited: {
            root.transform().SetLocalPosition({layer.at, 0});
            paint(root, Period(layer.drawing));
            auto& follower = root.AddComponent<game::BGParallexLimited>();
            follower.Speed = layer.speed;
            follower.InverseParallex = layer.inverse;
            follower.LimitPoint = layer.limits;
            follower.IsRandomize = layer.randomize;
            break;
        }
        case Driver::Scrolling: {
            root.transform().SetLocalPosition({0, layer.at.y, 0});
            paint(root, Period(layer.drawing));
            auto& scrolling = root.AddComponent<game::ParralaxScrolling>();
            scrolling.ParallaxScale = layer.scale;
            scrolling.xOffset = layer.xOffset;
            break;
        }
        case Driver::Drift: {
            root.transform().SetLocalPosition({layer.at, 0});
            float width = picture ? std::max(Period(layer.drawing), picture->size().x) : 0;
            GameObject& clone = engine.CreateObject("Backdrop " + layer.drawing + " clone", &holder);
            clone.transform().SetLocalPosition({layer.at + glm::vec2(width, 0), 0});
            paint(root, width);
            paint(clone, width);
            auto& drift = root.AddComponent<game::UITextureParallex>();
            drift.ParallaxSpeed = layer.driftSpeed;
            drift._clone = clone;
            break;
        }
    }
    return root;
}

}  // namespace kippo::content
