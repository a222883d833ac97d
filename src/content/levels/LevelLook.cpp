/*
 * Draws a level out of plain coloured shapes: each method adds sprites to the object it is given,
 * placed relative to that object. Colours come from the constants here or from a LevelTheme, which
 * is picked by name and may have its sky replaced by the map. Parts that share a drawing order are
 * added from back to front, so the sequence of AddSprite calls matters as much as the order
 * numbers. Ground and Bedrock share the grass helpers, and decorations are sketched in a unit box
 * and then scaled. The particle effects are only registered here, as templates under a path.
 */
#include "content/levels/LevelLook.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "content/MenuLook.hpp"
#include "content/WorldSprite.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

using look::Rgb;
using platform::GameObject;
using platform::Shape;
using platform::ShapeSprite;

// Drawing orders in the world: sky, far scenery, things behind the ball, the ground, the
// things in front of the ground; the balls draw from 10 up.
constexpr int kSkyLayer = -10;
constexpr int kCloudOrder = -6;
constexpr int kSceneryOrder = -3;
// Props lie behind the ground, so the foot of a post or spike that reaches into it is hidden.
constexpr int kPropOrder = -1;
constexpr int kGroundOrder = 0;
constexpr int kGrassOrder = 1;
// Above ground, grass and water, but still behind the balls.
constexpr int kPickupOrder = 5;
constexpr int kOverTheBallOrder = 20;  // the ball's drawings lie from 10 to 12

const glm::vec4 kWhite = look::kWhite;
const glm::vec4 kInk = look::kInk;
const glm::vec4 kGold = look::kSun;
const glm::vec4 kGoldRim = Rgb(214, 140, 20);
const glm::vec4 kWood = Rgb(196, 132, 74);
const glm::vec4 kWoodDark = Rgb(140, 88, 46);
const glm::vec4 kStone = Rgb(150, 150, 166);
const glm::vec4 kStoneTop = Rgb(184, 184, 198);
const glm::vec4 kHazard = Rgb(214, 64, 88);
const glm::vec4 kHazardDark = Rgb(150, 36, 62);
const glm::vec4 kSteel = Rgb(206, 210, 226);

// Tint channels run from 0 to 255, so 255 leaves a channel as it is and 128 roughly halves it.
// Alpha is multiplied too, which lets a tint make a drawing more transparent.
glm::vec4 Tinted(glm::vec4 color, LevelColor tint) {
    return color * glm::vec4(tint.r, tint.g, tint.b, tint.a) / 255.0f;
}

// The top edges of a counter-clockwise outline (those facing up), joined into runs of grass.
std::vector<std::vector<glm::vec2>> TopRuns(const std::vector<glm::vec2>& outline) {
    std::vector<std::vector<glm::vec2>> runs;
    size_t n = outline.size();
    // Start after an edge that is not a top, so a run that wraps round is kept whole.
    size_t start = 0;
    auto isTop = [&](size_t i) {
        glm::vec2 d = outline[(i + 1) % n] - outline[i];
        float length = glm::length(d);
        // On a counter-clockwise outline a top edge runs right to left. A flat one gives 1, a 60
        // degree slope 0.5 and a 75 degree slope about 0.26, so grass grows on slopes up to
        // roughly 69 degrees. The length test comes first to keep a zero-length edge out of the
        // division.
        return length > 0 && -d.x / length > 0.35f;  // the outward normal (d.y, -d.x) points up
    };
    for (size_t i = 0; i < n; ++i) {
        if (!isTop(i)) {
            // For a box listed from its bottom-left corner, edge 0 is the underside, so the walk
            // starts at edge 1 and finds the single run from the top-right to the top-left corner.
            start = (i + 1) % n;
            break;
        }
    }
    std::vector<glm::vec2> run;
    for (size_t k = 0; k < n; ++k) {
        size_t i = (start + k) % n;
        if (isTop(i)) {
            // The first edge of a run adds both its ends, each later one only its far end, so
            // shared corners are not doubled.
            if (run.empty()) run.push_back(outline[i]);
            run.push_back(outline[(i + 1) % n]);
        } else if (!run.empty()) {
            runs.push_back(std::move(run));
            // A moved-from vector has no promised content; clearing it makes the empty test above
            // reliable for the next run.
            run.clear();
        }
    }
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}

// Grass along a run: a band with a lighter crest, drawn a little into the ground. Its ends reach
// a little past the run's, so where two pieces meet at a bend (a slope's foot or top) the bands
// overlap instead of leaving a notch of sky between their square ends.
void Grass(GameObject& piece, std::vector<glm::vec2> run, glm::vec4 grass, glm::vec4 light) {
    constexpr float kReach = 0.06f;
    if (run.size() >= 2) {
        glm::vec2 first = run[1] - run[0], last = run[run.size() - 1] - run[run.size() - 2];
        // The two ends are pushed apart along their own edges, whichever way the run goes: a run
        // from x = 2 to x = 0 becomes 2.06 to -0.06. Normalizing a zero-length edge would give NaN
        // points, hence the tests.
        if (glm::length(first) > 0) run.front() -= glm::normalize(first) * kReach;
        if (glm::length(last) > 0) run.back() += glm::normalize(last) * kReach;
    }
    // The run is this function's own copy, so it can be shifted in place. The band's middle lies
    // 0.12 m under the surface; the 0.14 added afterwards puts the crest's middle 0.02 m above it.
    for (glm::vec2& p : run) p.y -= 0.12f;
    AddSprite(piece, Shape::Line(run, 0.4f), {1, 1}, grass, {0, 0}, kGrassOrder);
    for (glm::vec2& p : run) p.y += 0.14f;
    AddSprite(piece, Shape::Line(std::move(run), 0.1f), {1, 1}, light, {0, 0}, kGrassOrder);
}

// Drawings of decorations in a unit box (-0.5..0.5 each way), stretched to the decoration's box.
struct Sketch {
    // Held by reference, so a sketch may not outlive the object it draws on.
    GameObject& object;
    glm::vec2 box;
    int order;
    // Both place and size are fractions of the box. In a box of 2.4 by 3.2 m, a part at (0, -0.3)
    // sized (0.16, 0.42) sits 0.96 m below the centre and measures about 0.38 by 1.34 m.
    void Part(platform::Shape shape, glm::vec2 at, glm::vec2 size, glm::vec4 color) const {
        AddSprite(object, std::move(shape), size * box, color, at * box, order);
    }
    void Polygon(std::vector<glm::vec2> points, glm::vec4 color) const {
        // The corners themselves are scaled here, so the sprite's size stays {1, 1}; passing the
        // box there as well would scale them twice.
        for (glm::vec2& p : points) p *= box;
        AddSprite(object, platform::Shape::Polygon(std::move(points)), {1, 1}, color, {0, 0}, order);
    }
};

// Metres. The names are the same as those Decoration tells apart, so a new drawing needs an entry
// in both; without one here it is squeezed into the 0.6 m fallback box.
glm::vec2 NaturalSize(std::string_view drawing) {
    if (drawing == "Tree") return {2.4f, 3.2f};
    if (drawing == "Bush") return {1.6f, 0.9f};
    if (drawing == "Rock") return {1.2f, 0.8f};
    if (drawing == "Cloud") return {3.4f, 1.5f};
    if (drawing == "Sign") return {1.1f, 1.3f};
    if (drawing == "Flower") return {0.5f, 0.7f};
    if (drawing == "Cactus") return {1.0f, 1.8f};
    if (drawing == "Pine") return {1.8f, 3.6f};
    if (drawing == "Mushroom") return {0.7f, 0.7f};
    return {0.6f, 0.6f};
}

}  // namespace

// Any name but "Desert" and "Forest" gets the meadow. The themes are built on the first call and
// live until the program ends, so the returned reference stays valid. Their colours are given by
// position and must keep to the order of LevelTheme's members.
const LevelTheme& LevelTheme::Named(std::string_view theme) {
    static const LevelTheme kMeadow{Rgb(88, 170, 240), Rgb(196, 234, 255),
                                    Rgb(96, 196, 72),  Rgb(160, 226, 110),
                                    Rgb(170, 112, 64), Rgb(138, 86, 48),
                                    Rgb(70, 176, 84),  kStone,
                                    kStoneTop};
    static const LevelTheme kDesert{Rgb(255, 176, 110), Rgb(255, 236, 196),
                                    Rgb(246, 200, 102), Rgb(255, 230, 160),
                                    Rgb(222, 156, 84),  Rgb(184, 120, 60),
                                    Rgb(132, 180, 76), Rgb(176, 112, 96),
                                    Rgb(212, 152, 130)};  // red slickrock
    static const LevelTheme kForest{Rgb(86, 164, 150), Rgb(204, 238, 214),
                                    Rgb(54, 150, 70),  Rgb(110, 196, 96),
                                    Rgb(112, 80, 56),  Rgb(84, 60, 42),
                                    Rgb(40, 124, 66),  kStone,
                                    kStoneTop};
    if (theme == "Desert") return kDesert;
    if (theme == "Forest") return kForest;
    return kMeadow;
}

LevelTheme LevelTheme::Of(const LevelMap& map) {
    // A copy, so that a map's own sky does not leak into the shared theme and from there into
    // other levels.
    LevelTheme theme = Named(map.theme);
    // Tinted over kWhite serves to bring the map's 0 to 255 channels into the 0 to 1 range. Top
    // and bottom are replaced independently, so a map may set just one.
    if (map.skyTop) theme.skyTop = Tinted(kWhite, *map.skyTop);
    if (map.skyBottom) theme.skyBottom = Tinted(kWhite, *map.skyBottom);
    return theme;
}

void LevelLook::Ground(GameObject& piece, const GroundShape& shape, const LevelTheme& theme) {
    bool hazard = shape.tag == "Enemy";
    bool slippery = shape.physicsLayer != "Default";  // no landing on it: stone, not grass
    // Hazard is asked first in all three choices, so a deadly piece looks deadly even when it is
    // slippery as well.
    glm::vec4 body = hazard ? kHazardDark : slippery ? theme.stone : theme.dirt;
    glm::vec4 top = hazard ? kHazard : slippery ? theme.stoneTop : theme.grass;
    glm::vec4 crest = hazard ? Rgb(255, 140, 150) : slippery ? kWhite : theme.grassLight;
    // The collider's points: relative to the piece, which a box also turns.
    std::vector<glm::vec2> outline;
    glm::vec2 centre(piece.transform().position());
    if (shape.box && shape.outline.size() == 4) {
        // The outline is in world space and may be turned, so the box's size is read from its edge
        // lengths and the piece's rotation turns the sprite. A 6 by 1 m box gives half = (3, 0.5)
        // at any angle. An outline listed from the bottom-left corner has its width as the first
        // edge.
        glm::vec2 along = shape.outline[1] - shape.outline[0];
        glm::vec2 across = shape.outline[2] - shape.outline[1];
        glm::vec2 half(glm::length(along) * 0.5f, glm::length(across) * 0.5f);
        // Square corners: pieces side by side, or a slope's foot against a block, meet without a
        // sliver of sky between them.
        AddSprite(piece, Shape::Box(), half * 2.0f, body, {0, 0}, kGroundOrder);
        // The unturned box in counter-clockwise order, which TopRuns needs to tell tops from
        // undersides.
        outline = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    } else {
        // Only the position is taken out, not a rotation: the corners of a polygon already include
        // its turn, so its piece has to stand unrotated.
        for (glm::vec2 corner : shape.outline) outline.push_back(corner - centre);
        AddSprite(piece, Shape::Polygon(outline), {1, 1}, body, {0, 0}, kGroundOrder);
    }
    // One piece can have several runs, such as two steps with a wall between them, or none at all.
    for (auto& run : TopRuns(outline)) Grass(piece, std::move(run), top, crest);
}

void LevelLook::Star(GameObject& star) {
    // The rim is 0.14 m larger than the gold star and 0.03 m lower, so it shows wider along the
    // bottom, like a shadow.
    AddSprite(star, Shape::Star(5, 0.5f), {0.9f, 0.9f}, kGoldRim, {0, -0.03f}, kPickupOrder);
    AddSprite(star, Shape::Star(5, 0.5f), {0.76f, 0.76f}, kGold, {0, 0}, kPickupOrder);
    AddSprite(star, Shape::Circle(), {0.1f, 0.1f}, Rgb(255, 246, 200), {-0.08f, 0.1f}, kPickupOrder);
}

// Pole and cloth are separate objects so the cloth can move while the pole stands still.
void LevelLook::CheckPointFlag(GameObject& pole, GameObject& cloth) {
    AddSprite(pole, Shape::Box(0.05f), {0.12f, 2.0f}, kSteel, {0, 0}, kPropOrder);
    // The 2 m pole is centred on its object and ends at y = 1, so the knob at 1.02 caps it.
    AddSprite(pole, Shape::Circle(), {0.24f, 0.24f}, kGold, {0, 1.02f}, kPropOrder);
    // The cloth's origin is where the animation holds it, just right of the pole.
    AddSprite(cloth, Shape::Polygon({{-0.24f, 0.28f}, {0.5f, 0.02f}, {-0.24f, -0.28f}}), {1, 1},
              Rgb(255, 110, 97), {0, 0}, kPropOrder);
    AddSprite(cloth, Shape::Circle(), {0.16f, 0.16f}, kWhite, {-0.04f, 0}, kPropOrder);
}

void LevelLook::Goal(GameObject& goal, glm::vec2 size) {
    // A post is 0.22 m wide, so its outer side ends 0.03 m inside the goal's box and the banner
    // reaches slightly past it.
    float postX = size.x * 0.5f - 0.14f;
    for (float side : {-1.0f, 1.0f})
        AddSprite(goal, Shape::Box(0.06f), {0.22f, size.y}, kSteel, {side * postX, 0}, kPropOrder);
    // A chequered banner across the top, and a star over it.
    float bannerY = size.y * 0.5f - 0.35f;
    glm::vec2 banner{size.x, 0.6f};
    AddSprite(goal, Shape::Box(0.08f), banner, kInk, {0, bannerY}, kPropOrder);
    // Squares are about 0.3 m wide and stretched to fill the banner exactly: a 3 m goal gets 10
    // columns. There are never fewer than two, so both colours show in each row.
    int columns = std::max(2, static_cast<int>(std::round(size.x / 0.3f)));
    glm::vec2 square{banner.x / static_cast<float>(columns), banner.y * 0.5f};
    for (int row = 0; row < 2; ++row) {
        // Only the white squares are drawn; the dark ones are the banner showing through. Row 0,
        // the upper one, fills columns 0, 2, 4 and row 1 fills 1, 3, 5, which makes the chequers.
        for (int column = row % 2; column < columns; column += 2) {
            glm::vec2 at{-banner.x * 0.5f + (static_cast<float>(column) + 0.5f) * square.x,
                         bannerY + (row == 0 ? 0.5f : -0.5f) * square.y};
            AddSprite(goal, Shape::Box(), square, kWhite, at, kPropOrder);
        }
    }
    // Measured from the banner's middle, so the star rises above the top of the goal's box.
    AddSprite(goal, Shape::Star(5, 0.5f), {0.9f, 0.9f}, kGoldRim, {0, bannerY + 0.72f}, kPropOrder);
    AddSprite(goal, Shape::Star(5, 0.5f), {0.76f, 0.76f}, kGold, {0, bannerY + 0.75f}, kPropOrder);
}

void LevelLook::Pit(GameObject& pit, glm::vec2 size) {
    // Rounded to whole spikes and then spread over the width: a 3.2 m pit gets 6 spikes of about
    // 0.53 m. Even a very narrow pit gets one.
    int spikes = std::max(1, static_cast<int>(std::round(size.x / 0.5f)));
    float width = size.x / static_cast<float>(spikes);
    float base = -size.y * 0.5f;
    // A sprite is placed by its centre, so a bed 0.3 of the height tall sits 0.15 of the height
    // above the floor.
    AddSprite(pit, Shape::Box(), {size.x, size.y * 0.3f}, kHazardDark, {0, base + size.y * 0.15f}, kPropOrder);
    for (int i = 0; i < spikes; ++i) {
        float left = -size.x * 0.5f + width * static_cast<float>(i);
        // The spikes start at the floor, in front of the bed, and end at 0.9 of the height, just
        // short of the top of the pit's box.
        AddSprite(pit,
                  Shape::Polygon({{left, base}, {left + width, base}, {left + width * 0.5f, base + size.y * 0.9f}}),
                  {1, 1}, kSteel, {0, 0}, kPropOrder);
    }
}

void LevelLook::Block(GameObject& block, glm::vec2 size) {
    AddSprite(block, Shape::Box(0.08f), size, kWoodDark, {0, 0}, kGroundOrder);
    // Leaves a dark frame of 0.1 m on each side, so the block has to be larger than 0.2 m both
    // ways.
    glm::vec2 inner = size - glm::vec2(0.2f);
    AddSprite(block, Shape::Box(0.05f), inner, kWood, {0, 0}, kGroundOrder);
    glm::vec2 h = inner * 0.5f;
    // The two braces run between the corners of the inner panel, not of the block, so the frame
    // stays unbroken at its sides.
    AddSprite(block, Shape::Line({{-h.x, -h.y}, {h.x, h.y}}, 0.12f), {1, 1}, kWoodDark, {0, 0}, kGroundOrder);
    AddSprite(block, Shape::Line({{-h.x, h.y}, {h.x, -h.y}}, 0.12f), {1, 1}, kWoodDark, {0, 0}, kGroundOrder);
}

void LevelLook::TimedPlatform(GameObject& platform, const std::vector<glm::vec2>& outline) {
    AddSprite(platform, Shape::Polygon(outline), {1, 1}, kWood, {0, 0}, kGroundOrder);
    std::vector<glm::vec2> rim = outline;
    // Repeating the first corner closes the line into a ring. Calling front() on an empty vector
    // would be undefined, hence the test.
    if (!rim.empty()) rim.push_back(rim.front());
    AddSprite(platform, Shape::Line(std::move(rim), 0.12f), {1, 1}, kWoodDark, {0, 0}, kGroundOrder);
}

void LevelLook::Decoration(GameObject& decoration, std::string_view drawing, LevelColor tint, const LevelTheme& theme,
                           glm::vec2 box, bool ownSize) {
    // With `ownSize` set, the box passed in is ignored and the drawing gets its natural size.
    if (ownSize) box = NaturalSize(drawing);
    // The default tint stands for "no colour chosen". The flower and the mushroom then use a
    // colour of their own; the other drawings simply multiply the tint in.
    const bool white = tint == LevelColor{};
    if (drawing == "Tree") {
        Sketch s{decoration, box, kSceneryOrder};
        s.Part(Shape::Box(0.05f), {0, -0.3f}, {0.16f, 0.42f}, kWoodDark);
        // Only the leaves take the tint, so the trunk stays brown under any colour. The three
        // crowns are drawn over its upper end.
        glm::vec4 leaves = Tinted(theme.leaves, tint);
        s.Part(Shape::Circle(), {-0.2f, 0.1f}, {0.55f, 0.42f}, leaves);
        s.Part(Shape::Circle(), {0.2f, 0.1f}, {0.55f, 0.42f}, leaves);
        s.Part(Shape::Circle(), {0, 0.26f}, {0.7f, 0.48f}, leaves);
        s.Part(Shape::Circle(), {-0.1f, 0.3f}, {0.2f, 0.14f}, glm::mix(leaves, kWhite, 0.25f));
    } else if (drawing == "Bush") {
        Sketch s{decoration, box, kSceneryOrder};
        // Bushes take the theme's grass colour, not its leaves, and so match the ground they stand
        // on.
        glm::vec4 leaves = Tinted(theme.grass, tint);
        s.Part(Shape::Circle(), {-0.25f, -0.1f}, {0.5f, 0.8f}, leaves);
        s.Part(Shape::Circle(), {0.25f, -0.1f}, {0.5f, 0.8f}, leaves);
        s.Part(Shape::Circle(), {0, 0.05f}, {0.6f, 0.9f}, glm::mix(leaves, kWhite, 0.12f));
    } else if (drawing == "Rock") {
        Sketch s{decoration, box, kSceneryOrder};
        s.Polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.42f, 0.1f}, {0.1f, 0.5f}, {-0.3f, 0.36f}, {-0.48f, -0.05f}},
                  Tinted(kStone, tint));
        s.Part(Shape::Circle(), {-0.05f, 0.18f}, {0.3f, 0.18f}, Tinted(kStoneTop, tint));
    } else if (drawing == "Cloud") {
        Sketch s{decoration, box, kCloudOrder};
        // Slightly see-through to begin with; the tint's alpha thins it further.
        glm::vec4 cloud = Tinted(glm::vec4(1, 1, 1, 0.92f), tint);
        s.Part(Shape::Box(0.25f), {0, -0.2f}, {0.9f, 0.45f}, cloud);
        s.Part(Shape::Circle(), {-0.2f, 0.05f}, {0.38f, 0.7f}, cloud);
        s.Part(Shape::Circle(), {0.12f, 0.12f}, {0.46f, 0.86f}, cloud);
    } else if (drawing == "Sign") {
        Sketch s{decoration, box, kSceneryOrder};
        s.Part(Shape::Box(0.02f), {0, -0.25f}, {0.12f, 0.5f}, kWoodDark);
        s.Part(Shape::Box(0.06f), {0, 0.18f}, {0.9f, 0.5f}, Tinted(kWood, tint));
        // An arrow pointing right, centred on the board's own height of 0.18.
        s.Polygon({{-0.3f, 0.12f},
                   {0.1f, 0.12f},
                   {0.1f, 0.04f},
                   {0.32f, 0.18f},
                   {0.1f, 0.32f},
                   {0.1f, 0.24f},
                   {-0.3f, 0.24f}},
                  kWhite);
    } else if (drawing == "Flower") {
        Sketch s{decoration, box, kSceneryOrder};
        s.Part(Shape::Box(), {0, -0.25f}, {0.08f, 0.5f}, theme.grass);
        glm::vec4 petal = white ? Rgb(255, 128, 190) : Tinted(kWhite, tint);
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees apart, the first one straight up. The 0.7 makes up for the
            // tall box: at the natural 0.5 by 0.7 m, a reach of 0.2 is 0.1 m sideways and 0.2 *
            // 0.7 * 0.7, about 0.1 m, upwards, so the ring looks round.
            float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
            s.Part(Shape::Circle(), glm::vec2(0, 0.18f) + 0.2f * glm::vec2(std::cos(a), std::sin(a) * 0.7f),
                   {0.38f, 0.27f}, petal);
        }
        // Drawn last, to cover the inner ends of the petals.
        s.Part(Shape::Circle(), {0, 0.18f}, {0.3f, 0.22f}, kGold);
    } else if (drawing == "Cactus") {
        Sketch s{decoration, box, kSceneryOrder};
        glm::vec4 green = Tinted(Rgb(80, 156, 82), tint);
        glm::vec4 light = glm::mix(green, kWhite, 0.2f);
        s.Part(Shape::Box(0.1f), {0, -0.05f}, {0.3f, 0.9f}, green);
        // Each arm is an upright box and a short crosspiece that overlaps both the arm and the
        // trunk, so no gap opens when the box is stretched. The right arm sits 0.08 higher than
        // the left.
        s.Part(Shape::Box(0.08f), {-0.32f, 0.08f}, {0.2f, 0.36f}, green);
        s.Part(Shape::Box(0.05f), {-0.2f, -0.08f}, {0.3f, 0.1f}, green);
        s.Part(Shape::Box(0.08f), {0.32f, 0.16f}, {0.2f, 0.3f}, green);
        s.Part(Shape::Box(0.05f), {0.2f, 0.02f}, {0.3f, 0.1f}, green);
        s.Part(Shape::Box(0.05f), {-0.05f, 0}, {0.06f, 0.8f}, light);
        s.Part(Shape::Circle(), {0, 0.44f}, {0.16f, 0.08f}, Rgb(255, 120, 150));
    } else if (drawing == "Pine") {
        Sketch s{decoration, box, kSceneryOrder};
        glm::vec4 needles = Tinted(glm::mix(theme.leaves, kInk, 0.15f), tint);
        s.Part(Shape::Box(0.02f), {0, -0.4f}, {0.1f, 0.2f}, kWoodDark);
        for (int tier = 0; tier < 3; ++tier) {
            // The tiers start at -0.32, -0.08 and 0.16 with half widths of 0.5, 0.4 and 0.3. Each
            // is 0.4 tall but only 0.24 above the last, so it covers the tip of the tier below.
            float y = -0.32f + 0.24f * static_cast<float>(tier), w = 0.5f - 0.1f * static_cast<float>(tier);
            // The top tier is drawn a little lighter than the two below it.
            s.Polygon({{-w, y}, {w, y}, {0, y + 0.4f}}, tier == 2 ? glm::mix(needles, kWhite, 0.12f) : needles);
        }
    } else if (drawing == "Mushroom") {
        Sketch s{decoration, box, kSceneryOrder};
        s.Part(Shape::Box(0.06f), {0, -0.25f}, {0.3f, 0.5f}, Rgb(250, 240, 220));
        glm::vec4 cap = white ? Rgb(226, 72, 72) : Tinted(kWhite, tint);
        s.Polygon({{-0.5f, -0.05f}, {0.5f, -0.05f}, {0.36f, 0.28f}, {0, 0.45f}, {-0.36f, 0.28f}}, cap);
        for (glm::vec2 dot : {glm::vec2(-0.22f, 0.1f), glm::vec2(0.18f, 0.2f), glm::vec2(0.02f, 0.02f)})
            s.Part(Shape::Circle(), dot, {0.14f, 0.12f}, kWhite);
    } else {
        // A drawing the game does not know yet: a plain tinted shape, so the designer sees it.
        Sketch s{decoration, box, kSceneryOrder};
        s.Part(Shape::Box(0.1f), {0, 0}, {1, 1}, Tinted(kStoneTop, tint));
    }
}

void LevelLook::Bedrock(GameObject& ground, float mapWidth, const std::vector<GroundShape>& pieces,
                        const LevelTheme& theme) {
    // Past both ends too, for a camera that shows beyond the map.
    constexpr float kMargin = 40, kDepth = 40;
    // For a 100 m map this is 180 m wide, from x = -40 to 140. Its centre lies half its depth
    // below zero, which puts its upper edge exactly at y = 0, the map's bottom. The offsets are
    // map coordinates, so `ground` belongs at the map's bottom-left corner.
    glm::vec2 size{mapWidth + 2 * kMargin, kDepth};
    AddSprite(ground, Shape::Box(), size, theme.dirtDark, {mapWidth * 0.5f, -kDepth * 0.5f}, kGroundOrder);
    // As far as the rock: a screen wider than the camera's limits expect shows ground, not a void.
    constexpr float kTouch = 0.05f, kBeyond = kMargin;
    for (float end : {0.0f, mapWidth}) {
        float top = 0;
        for (const GroundShape& piece : pieces) {
            // Hazards do not count, or the strip beyond the map would continue a deadly piece as
            // harmless earth.
            if (piece.tag == "Enemy") continue;
            for (glm::vec2 p : piece.outline)
                if (std::abs(p.x - end) <= kTouch) top = std::max(top, p.y);
        }
        // No ground reaches this end above the bottom edge, so there is nothing to carry on; the
        // bedrock alone shows there.
        if (top <= 0) continue;
        float outward = end == 0 ? -1.0f : 1.0f;
        // The strip overlaps the map by kTouch to hide the seam: at the right end of a 100 m map
        // it is centred on 120 and 40.1 m wide, so it starts at 99.95.
        glm::vec2 centre{end + outward * kBeyond * 0.5f, top * 0.5f};
        AddSprite(ground, Shape::Box(), {kBeyond + 2 * kTouch, top}, theme.dirt, centre, kGroundOrder);
        Grass(ground, {{end - outward * kTouch, top}, {end + outward * kBeyond, top}}, theme.grass, theme.grassLight);
    }
}

void LevelLook::Sky(GameObject& camera, const LevelTheme& theme) {
    // The camera's own sprite is the sky: a level whose map has a sky of its own paints over
    // the episode's, which the camera was built with before the map was read.
    auto* sky = camera.GetComponent<ShapeSprite>();
    if (!sky) {
        // Wide and tall enough for any screen, and for the camera's shake and zoom.
        sky = &camera.AddComponent<ShapeSprite>(Shape::Gradient(theme.skyBottom), glm::vec2(80, 30), theme.skyTop);
        // Set only on a sky made here. One the camera already has keeps its own layer and size and
        // just gets new colours below.
        sky->sortingLayer = kSkyLayer;
    }
    // The gradient takes the bottom colour from the shape and the top one from the sprite's
    // colour, so both have to be set to change the sky.
    sky->shape = Shape::Gradient(theme.skyBottom);
    sky->color = theme.skyTop;
}

// --- the mechanisms ---

namespace {

constexpr glm::vec4 kRope = Rgb(170, 120, 70);
constexpr glm::vec4 kRopeDark = Rgb(120, 80, 44);
constexpr glm::vec4 kWater = Rgb(70, 150, 235, 0.59f);
constexpr glm::vec4 kWaterTop = Rgb(190, 230, 255, 0.82f);
constexpr glm::vec4 kBoost = Rgb(255, 210, 80, 0.27f);
constexpr glm::vec4 kBoostArrow = Rgb(255, 170, 40, 0.78f);

// The outline is relative to the object. The rim repeats the first corner to close itself and is
// added second, so it lies over the edge of the fill.
void Outlined(GameObject& object, const std::vector<glm::vec2>& outline, glm::vec4 fill, glm::vec4 rim, int order) {
    AddSprite(object, Shape::Polygon(outline), {1, 1}, fill, {0, 0}, order);
    std::vector<glm::vec2> loop = outline;
    if (!loop.empty()) loop.push_back(loop.front());
    AddSprite(object, Shape::Line(std::move(loop), 0.1f), {1, 1}, rim, {0, 0}, order);
}

}  // namespace

void LevelLook::Wheel(GameObject& wheel, float radius) {
    glm::vec2 size(radius * 2);
    AddSprite(wheel, Shape::Circle(), size, kInk, {0, 0}, kPropOrder);
    // The steel disc is 0.12 m smaller across, which leaves a dark tyre 0.06 m thick.
    AddSprite(wheel, Shape::Circle(), size - glm::vec2(0.12f), kSteel, {0, 0}, kPropOrder);
    for (int spoke = 0; spoke < 3; ++spoke) {
        // Each line runs through the centre from rim to rim, so three of them, 60 degrees apart,
        // make six spokes.
        float angle = static_cast<float>(spoke) * glm::pi<float>() / 3;
        glm::vec2 end = glm::vec2(std::cos(angle), std::sin(angle)) * (radius - 0.08f);
        // Spokes thicken with the wheel but never go below 0.06 m, so those of a small wheel stay
        // visible: at radius 0.5 they are 0.09 m, at 0.2 the minimum applies.
        AddSprite(wheel, Shape::Line({-end, end}, std::max(0.06f, radius * 0.18f)), {1, 1}, kInk, {0, 0}, kPropOrder);
    }
    AddSprite(wheel, Shape::Circle(), size * 0.3f, kGold, {0, 0}, kPropOrder);
}

void LevelLook::SpinningBar(GameObject& bar, glm::vec2 size) {
    AddSprite(bar, Shape::Box(0.1f), size, kWoodDark, {0, 0}, kGroundOrder);
    AddSprite(bar, Shape::Box(0.08f), size - glm::vec2(0.14f), kWood, {0, 0}, kGroundOrder);
    // Sized by the shorter side so it fits within the bar whichever way the bar lies: a 4 by 0.5 m
    // bar gets a hub of 0.4 m. It marks the object's origin.
    float hub = std::min(size.x, size.y) * 0.8f;
    AddSprite(bar, Shape::Circle(), {hub, hub}, kSteel, {0, 0}, kGroundOrder);
    AddSprite(bar, Shape::Circle(), {hub * 0.4f, hub * 0.4f}, kInk, {0, 0}, kGroundOrder);
}

void LevelLook::MoverPlatform(GameObject& platform, glm::vec2 size) {
    AddSprite(platform, Shape::Box(0.1f), size, kInk, {0, 0}, kGroundOrder);
    AddSprite(platform, Shape::Box(0.08f), size - glm::vec2(0.1f), kSteel, {0, 0}, kGroundOrder);
    // Stripes along the top edge: this ground moves.
    int stripes = std::max(2, static_cast<int>(std::round(size.x / 0.5f)));
    float width = size.x / static_cast<float>(stripes);
    // Stripes are 0.2 m deep at most, and half the height on a thin platform: at 0.3 m high they
    // run from 0.1 down to -0.05.
    float top = size.y * 0.5f - 0.05f, low = top - std::min(0.2f, size.y * 0.5f);
    // Every second slot is left empty, so a 3 m platform has 6 slots and gold in slots 0, 2 and 4.
    for (int i = 0; i < stripes; i += 2) {
        float left = -size.x * 0.5f + width * static_cast<float>(i);
        AddSprite(
            platform,
            Shape::Polygon({{left, low}, {left + width * 0.6f, low}, {left + width, top}, {left + width * 0.4f, top}}),
            {1, 1}, kGold, {0, 0}, kGroundOrder);
    }
}

void LevelLook::Cart(GameObject& cart, glm::vec2 size) {
    float h = size.y * 0.5f, w = size.x * 0.5f;
    // The tub is 0.2 m narrower on each side at the bottom than at the top.
    AddSprite(cart, Shape::Polygon({{-w + 0.2f, -h}, {w - 0.2f, -h}, {w, h}, {-w, h}}), {1, 1}, kWoodDark, {0, 0},
              kGroundOrder);
    AddSprite(
        cart,
        Shape::Polygon({{-w + 0.3f, -h + 0.1f}, {w - 0.3f, -h + 0.1f}, {w - 0.1f, h - 0.12f}, {-w + 0.1f, h - 0.12f}}),
        {1, 1}, kWood, {0, 0}, kGroundOrder);
    // Centred half its height below the top, so the steel lip ends flush with the tub.
    AddSprite(cart, Shape::Box(0.04f), {size.x, 0.14f}, kSteel, {0, h - 0.07f}, kGroundOrder);
}

void LevelLook::Rail(GameObject& rail, glm::vec2 from, glm::vec2 to) {
    glm::vec2 along = to - from;
    float length = glm::length(along);
    // Ends that coincide have no direction, and all the sleepers would pile up on one spot.
    if (length <= 0) return;
    int sleepers = std::max(2, static_cast<int>(length / 0.8f));
    // `sleepers` counts the gaps, so the <= puts one sleeper at each end too: 5 m gives 6 gaps and
    // 7 sleepers.
    for (int i = 0; i <= sleepers; ++i) {
        glm::vec2 at = from + along * (static_cast<float>(i) / static_cast<float>(sleepers));
        AddSprite(rail, Shape::Box(0.03f), {0.16f, 0.34f}, kWoodDark, at - glm::vec2(0, 0.08f), kSceneryOrder);
    }
    AddSprite(rail, Shape::Line({from, to}, 0.1f), {1, 1}, kSteel, {0, 0}, kSceneryOrder);
    // Only the `to` end is marked, so swapping the ends changes the picture.
    AddSprite(rail, Shape::Circle(), {0.3f, 0.3f}, kHazard, to, kSceneryOrder);
}

void LevelLook::TweenPlatform(GameObject& platform, const std::vector<glm::vec2>& outline) {
    Outlined(platform, outline, kStoneTop, kStone, kGroundOrder);
}

void LevelLook::RopeAnchor(GameObject& anchor) {
    // The plate sits a little above the origin, where the steel ring is centred.
    AddSprite(anchor, Shape::Box(0.05f), {0.5f, 0.22f}, kInk, {0, 0.08f}, kPropOrder);
    AddSprite(anchor, Shape::Circle(), {0.26f, 0.26f}, kSteel, {0, 0}, kPropOrder);
}

void LevelLook::RopeLink(GameObject& link, float length) {
    // 0.04 m longer than the link itself, so links laid end to end overlap by 0.02 m at each end
    // and show no gaps. The lighter strand stops short of both ends, which lets each link be told
    // apart.
    AddSprite(link, Shape::Box(0.07f), {0.16f, length + 0.04f}, kRopeDark, {0, 0}, kPropOrder);
    AddSprite(link, Shape::Box(0.05f), {0.08f, length * 0.8f}, kRope, {0, 0}, kPropOrder);
}

void LevelLook::CrumblingBlock(GameObject& block, const std::vector<glm::vec2>& outline) {
    Outlined(block, outline, kStone, kInk, kGroundOrder);
    // The search for the extent starts from a real corner, since the outline need not surround the
    // origin. An empty outline falls back to zero.
    glm::vec2 low = outline.empty() ? glm::vec2(0) : outline.front(), high = low;
    for (glm::vec2 corner : outline) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    glm::vec2 size = high - low, mid = 0.5f * (low + high);
    // The crack is given in fractions of the block's extent and runs from the top edge to the
    // bottom one. On a 4 by 1 m block centred at zero it goes through (-1.2, 0.5), (-0.4, 0.05),
    // (0.6, 0.15) and (1.2, -0.5).
    AddSprite(block,
              Shape::Line({mid + size * glm::vec2(-0.3f, 0.5f), mid + size * glm::vec2(-0.1f, 0.05f),
                           mid + size * glm::vec2(0.15f, 0.15f), mid + size * glm::vec2(0.3f, -0.5f)},
                          0.06f),
              {1, 1}, kInk, {0, 0}, kGroundOrder);
}

void LevelLook::Lever(GameObject& zone, glm::vec2 size) {
    // The lever stands on the zone's lower edge and keeps its own size; only the zone's height
    // matters, for finding that edge.
    float base = -size.y * 0.5f;
    AddSprite(zone, Shape::Box(0.05f), {0.6f, 0.2f}, kInk, {0, base + 0.1f}, kPropOrder);
    AddSprite(zone, Shape::Line({{0, base + 0.15f}, {0.3f, base + 0.75f}}, 0.1f), {1, 1}, kSteel, {0, 0}, kPropOrder);
    AddSprite(zone, Shape::Circle(), {0.26f, 0.26f}, kHazard, {0.3f, base + 0.75f}, kPropOrder);
}

void LevelLook::BoostZone(GameObject& zone, const std::vector<glm::vec2>& outline, glm::vec2 size, bool up) {
    AddSprite(zone, Shape::Polygon(outline), {1, 1}, kBoost, {0, 0}, kSceneryOrder);
    // Chevrons across the zone, pointing the way the boost works.
    int count = std::max(1, static_cast<int>((up ? size.y : size.x) / 1.2f));
    // Follows the shorter side so that chevrons fit a narrow zone, up to 0.45 m: a zone 1 m high
    // gets arms of 0.35 m.
    float arm = std::min(0.45f, 0.35f * std::min(size.x, size.y));
    for (int i = 0; i < count; ++i) {
        // The middle of each equal share, from -0.5 to 0.5 of the zone: with five chevrons -0.4,
        // -0.2, 0, 0.2 and 0.4.
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
        glm::vec2 at = up ? glm::vec2(0, t * size.y) : glm::vec2(t * size.x, 0);
        std::vector<glm::vec2> chevron =
            up ? std::vector<glm::vec2>{{-arm, -arm * 0.6f}, {0, arm * 0.4f}, {arm, -arm * 0.6f}}
               : std::vector<glm::vec2>{{-arm * 0.6f, arm}, {arm * 0.4f, 0}, {-arm * 0.6f, -arm}};
        AddSprite(zone, Shape::Line(std::move(chevron), 0.14f), {1, 1}, kBoostArrow, at, kSceneryOrder);
    }
}

void LevelLook::Water(GameObject& zone, const std::vector<glm::vec2>& outline, glm::vec2 size) {
    // One above the grass, so the water covers the ground, while pickups and balls, with higher
    // orders, stay in front of it.
    AddSprite(zone, Shape::Polygon(outline), {1, 1}, kWater, {0, 0}, kGrassOrder + 1);
    // Starts far below any level so that the first corner replaces it. The surface is the highest
    // corner of the outline.
    float top = -1e9f;
    for (glm::vec2 corner : outline) top = std::max(top, corner.y);
    // Small waves along the surface.
    std::vector<glm::vec2> waves;
    int crests = std::max(2, static_cast<int>(size.x / 0.6f));
    // Points alternate between 0.05 and 0.15 m below the surface. A 4 m zone has 6 crests and so
    // 13 points, a third of a metre apart. They span the zone's width evenly about its origin.
    for (int i = 0; i <= crests * 2; ++i) {
        float x = -size.x * 0.5f + size.x * static_cast<float>(i) / static_cast<float>(crests * 2);
        waves.push_back({x, top - 0.05f + (i % 2 == 0 ? 0.0f : -0.1f)});
    }
    AddSprite(zone, Shape::Line(std::move(waves), 0.08f), {1, 1}, kWaterTop, {0, 0}, kGrassOrder + 1);
}

void LevelLook::Boulder(GameObject& boulder, float radius) {
    AddSprite(boulder, Shape::Circle(), glm::vec2(radius * 2), kStone, {0, 0}, kGroundOrder);
    // The light spot sits off centre, so that a turn of the boulder can be seen.
    AddSprite(boulder, Shape::Circle(), glm::vec2(radius * 0.7f), kStoneTop, {-radius * 0.3f, radius * 0.3f},
              kGroundOrder);
}

void LevelLook::RegisterEffects(platform::Engine& engine) {
    engine.templates().Register("Effects/StarBurst", [](GameObject& root) {
        auto& burst = root.AddComponent<platform::ParticleBurst>();
        burst.count = 14;
        burst.lifetime = 0.6f;
        burst.speedMin = 2;
        burst.speedMax = 4;
        burst.gravity = {0, -3};
        burst.startSize = 0.22f;
        burst.startColor = Rgb(255, 240, 150);
        // The same gold with zero alpha, so the stars fade out instead of vanishing. The bursts
        // registered below end in zero alpha for the same reason.
        burst.endColor = glm::vec4(glm::vec3(kGold), 0);
        burst.shape = Shape::Star(4, 0.4f);
        burst.playOnEnable = true;
        // Just in front of the pickups, still behind the balls.
        burst.sortingOrder = kPickupOrder + 1;
        // The burst removes itself, with 0.1 s to spare after its lifetime so that the last
        // particles are not cut off.
        root.engine().Destroy(root, burst.lifetime + 0.1);
    });
    // The level's milestones (LevelFeedback): confetti at a checkpoint, a shower of stars at the
    // goal, soft sparkles round a revived ball.
    const Burst milestones[] = {
        {"Effects/CheckPointBurst", 26, 0.9f, 3, 6.5f, 140, -7, 0.2f, Rgb(120, 230, 160),
         glm::vec4(glm::vec3(kGold), 0), Shape::Box(), kOverTheBallOrder},
        {"Effects/GoalBurst", 40, 1.2f, 4, 9, 360, -6, 0.34f, Rgb(255, 246, 190),
         glm::vec4(glm::vec3(kGold), 0), Shape::Star(5, 0.45f), kOverTheBallOrder},
        {"Effects/ReviveBurst", 22, 0.8f, 2.5f, 4, 360, 0, 0.26f, Rgb(255, 255, 255),
         Rgb(255, 150, 190, 0), Shape::Circle(), kOverTheBallOrder},  // they start at the ball's centre
    };
    for (const Burst& m : milestones) RegisterBurst(engine, m);
}

void LevelLook::RegisterBurst(platform::Engine& engine, const Burst& b) {
    // The description is captured by value because the builder is kept by the engine, while the
    // table it comes from is gone once RegisterEffects returns.
    engine.templates().Register(b.path, [b](GameObject& root) {
        auto& burst = root.AddComponent<platform::ParticleBurst>();
        burst.count = b.count;
        burst.lifetime = b.lifetime;
        burst.speedMin = b.speedMin;
        burst.speedMax = b.speedMax;
        burst.spread = b.spread;
        burst.gravity = {0, b.gravity};
        burst.startSize = b.size;
        burst.startColor = b.start;
        burst.endColor = b.end;
        burst.shape = b.shape;
        burst.playOnEnable = true;
        burst.sortingOrder = b.sortingOrder;
        root.engine().Destroy(root, burst.lifetime + 0.1);
    });
}

}  // namespace kippo::content
