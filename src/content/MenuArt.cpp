/*
 * Draws backdrops, panels, buttons, icons and ball faces out of plain shapes and labels. Nearly
 * everything goes through Widget, which makes a child object with its own rect; Picture and
 * Caption put a shape or a label on it, and larger pieces nest more of these inside the first.
 * Sizes inside an icon or a ball are fractions of its Place, so it scales as a whole. Children
 * made later lie over earlier ones, so the order of the calls is also the drawing order.
 */
#include "content/MenuArt.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "game/camera/UITextureParallex.hpp"
#include "game/menus/ZoCoinsMeta.hpp"
#include "game/menus/ZoGemsMeta.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::content {

using platform::Engine;
using platform::GameObject;
using platform::Shape;

namespace {

// Scales the three colour channels and keeps the alpha, so a see-through colour stays equally
// see-through.
glm::vec4 Darker(glm::vec4 color, float share = 0.72f) {
    return {glm::vec3(color) * share, color.a};
}

constexpr float kLip = 6;  // the darker edge under a button, in canvas units

}  // namespace

GameObject& Widget(Engine& engine, GameObject& parent, std::string name, Place place) {
    GameObject& object = engine.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.anchor = place.anchor;
    rect.pivot = place.pivot;
    rect.size = place.size;
    object.transform().SetLocalPosition(glm::vec3(place.offset, 0));
    return object;
}

// With `stretch` on, the rect follows its parent, and `size` carries `grow` instead of dimensions
// of its own.
GameObject& Cover(Engine& engine, GameObject& parent, std::string name, glm::vec2 grow) {
    GameObject& object = engine.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.stretch = true;
    rect.size = grow;
    return object;
}

// Returns the image, not its object: callers that nest more shapes inside go through gameObject().
platform::Image& Picture(Engine& engine, GameObject& parent, std::string name, Place place, Shape shape,
                         glm::vec4 color) {
    return Widget(engine, parent, std::move(name), place).AddComponent<platform::Image>(std::move(shape), color);
}

platform::Label& Caption(Engine& engine, GameObject& parent, std::string name, Place place, std::string text,
                         float fontSize, glm::vec4 color, bool bold) {
    auto& label =
        Widget(engine, parent, std::move(name), place).AddComponent<platform::Label>(std::move(text), fontSize);
    label.color = color;
    label.bold = bold;
    return label;
}

platform::Label& TitleCaption(Engine& engine, GameObject& parent, std::string text, Place place, float fontSize,
                              glm::vec4 color) {
    // The holder takes the place, and both labels are centred in it. The shadow comes first to lie
    // behind, and has to copy `text`, because the second label moves it away.
    GameObject& holder = Widget(engine, parent, "Title", place);
    Caption(engine, holder, "Shadow", Centred({3, -4}, place.size), text, fontSize, Rgb(20, 40, 90, 0.45f));
    // Only the front label is returned, so changing its text later leaves the shadow with the old
    // words.
    return Caption(engine, holder, "Text", Centred({0, 0}, place.size), std::move(text), fontSize, color);
}

// The canvas comes back switched off: whatever is built under it stays hidden until a caller
// activates it.
GameObject& MenuCanvas(Engine& engine, GameObject& parent, std::string name, int sortingOrder) {
    GameObject& object = engine.CreateObject(std::move(name), &parent);
    object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    object.SetActive(false);
    return object;
}

// The panel object has only a rect; its look is two children that stretch with it. Content added
// to the returned object comes after both and so lies on top of the face.
GameObject& Panel(Engine& engine, GameObject& parent, std::string name, Place place, glm::vec4 color, float corner) {
    GameObject& panel = Widget(engine, parent, std::move(name), place);
    GameObject& shadow = Cover(engine, panel, "Shadow");
    shadow.transform().SetLocalPosition({6, -10, 0});
    shadow.AddComponent<platform::Image>(Shape::Box(corner), palette::kShadow);
    auto& face = Cover(engine, panel, "Face").AddComponent<platform::Image>(Shape::Box(corner), color);
    // The face takes pointer hits, so a press on the panel does not fall through to what lies
    // behind it.
    face.raycastTarget = true;
    return panel;
}

platform::Button& PushButton(Engine& engine, GameObject& parent, const std::string& control, Place place,
                             const std::string& caption, glm::vec4 color, float fontSize) {
    // The button's rect reaches down over its lip; the face sits at the top of it.
    place.size.y += kLip;
    // Keeps the top edge where the caller put it, whatever the pivot: a top pivot (1) needs no
    // shift, a centre pivot moves down 3 and a bottom pivot the full 6.
    place.offset.y -= kLip * (1 - place.pivot.y);
    GameObject& holder = Widget(engine, parent, control, place);
    // Measured after the lip was added: a 200 by 100 button is 106 high here, which gives a corner
    // of 31.8. Lip and face share it, so their outlines match.
    float corner = std::min(place.size.x, place.size.y) * 0.3f;
    holder.AddComponent<platform::Image>(Shape::Box(corner), Darker(color));
    GameObject& faceObject =
        Widget(engine, holder, "Face", {{0.5f, 1}, {0, 0}, place.size - glm::vec2(0, kLip), {0.5f, 1}});
    auto& face = faceObject.AddComponent<platform::Image>(Shape::Box(corner), color);
    // A soft shine across the upper half.
    Picture(engine, faceObject, "Shine",
            {{0.5f, 1}, {0, -4}, {place.size.x - 16, (place.size.y - kLip) * 0.42f}, {0.5f, 1}},
            Shape::Box(corner * 0.7f), Rgb(255, 255, 255, 0.18f));
    // The object name "Caption" is what LiveCaptions::SetCaption looks for among the face's
    // children; renaming it or nesting it deeper would stop live captions from changing.
    if (!caption.empty())
        Caption(engine, faceObject, "Caption", Centred({0, 0}, place.size), caption, fontSize, palette::kWhite);
    auto& button = holder.AddComponent<platform::Button>();
    // The tint goes to the face alone, and the holder's darker lip keeps its colour. ArrowButton
    // and SetCaption also reach the face through this pointer.
    button.target = &face;
    button.SetControlName(control);
    return button;
}

// Reuses PushButton with an empty caption, so the face holds only the shine until the arrow is
// added. `direction` is 1 for right and -1 for left; 0 would flatten the arrow to a line.
platform::Button& ArrowButton(Engine& engine, GameObject& parent, const std::string& control, Place place,
                              int direction, glm::vec4 color) {
    platform::Button& button = PushButton(engine, parent, control, place, "", color);
    GameObject& face = button.target->gameObject();
    float s = std::min(place.size.x, place.size.y) * 0.22f;
    float d = static_cast<float>(direction);
    // On a 100 by 100 button `s` is 22: the tip lies 22 ahead of the middle and the back edge 15.4
    // behind it. That puts the triangle's weight about 2.9 behind the middle, so the picture is
    // moved 4.4 forward to look centred.
    Picture(engine, face, "Arrow", Centred({d * s * 0.2f, 0}, glm::vec2(s * 2)),
            Shape::Polygon({{d * s, 0}, {-d * s * 0.7f, s}, {-d * s * 0.7f, -s}}), palette::kWhite);
    return button;
}

platform::Shape StarShape() {
    return Shape::Star(5, 0.48f);
}

// Rim, face and star are concentric, each a fraction of the place: 64, 51.2 and about 26.9 units
// for a 64-unit coin. The rim is the root that holds the others.
GameObject& CoinIcon(Engine& engine, GameObject& parent, Place place) {
    auto& coin = Picture(engine, parent, "Coin", place, Shape::Circle(), Rgb(240, 160, 20));
    GameObject& object = coin.gameObject();
    Picture(engine, object, "Face", Centred({0, 0}, place.size * 0.8f), Shape::Circle(), palette::kGold);
    Picture(engine, object, "Mark", Centred({0, 0}, place.size * 0.42f), StarShape(), Rgb(255, 236, 150));
    return object;
}

GameObject& GemIcon(Engine& engine, GameObject& parent, Place place) {
    // Half the size, because the polygon's points count from the picture's middle. For a 64-unit
    // gem `h` is 32: the flat top runs from -16 to 16 at height 32, and the point is at -32.
    glm::vec2 h = place.size * 0.5f;
    auto& gem = Picture(
        engine, parent, "Gem", place,
        Shape::Polygon({{-h.x, h.y * 0.35f}, {-h.x * 0.5f, h.y}, {h.x * 0.5f, h.y}, {h.x, h.y * 0.35f}, {0, -h.y}}),
        Rgb(24, 170, 200));
    GameObject& object = gem.gameObject();
    Picture(engine, object, "Facet", Centred({0, 0}, place.size),
            Shape::Polygon({{-h.x * 0.62f, h.y * 0.35f},
                            {-h.x * 0.3f, h.y * 0.78f},
                            {h.x * 0.3f, h.y * 0.78f},
                            {h.x * 0.62f, h.y * 0.35f},
                            {0, -h.y * 0.7f}}),
            palette::kGem);
    Picture(engine, object, "Glint", Centred({-h.x * 0.3f, h.y * 0.5f}, place.size * 0.16f), Shape::Circle(),
            Rgb(255, 255, 255, 0.8f));
    return object;
}

GameObject& Padlock(Engine& engine, GameObject& parent, Place place) {
    GameObject& lock = Widget(engine, parent, "Padlock", place);
    glm::vec2 s = place.size;
    // The shackle hangs from the top and the body stands on the bottom. In a lock 100 high they
    // cover 30 to 100 and 0 to 62, so they overlap by 32, and the body, made later, hides the
    // shackle's lower end.
    Picture(engine, lock, "Shackle", {{0.5f, 1}, {0, 0}, {s.x * 0.62f, s.y * 0.7f}, {0.5f, 1}},
            Shape::Ring(s.x * 0.12f), Rgb(120, 128, 140));
    Picture(engine, lock, "Body", {{0.5f, 0}, {0, 0}, {s.x, s.y * 0.62f}, {0.5f, 0}}, Shape::Box(s.x * 0.14f),
            Rgb(255, 190, 60));
    Picture(engine, lock, "Keyhole", {{0.5f, 0}, {0, s.y * 0.2f}, {s.x * 0.16f, s.y * 0.22f}, {0.5f, 0}},
            Shape::Box(s.x * 0.06f), Rgb(120, 70, 20));
    return lock;
}

void WalletBar(Engine& engine, GameObject& parent) {
    struct Counter {
        const char* name;
        float x;
        bool coins;
    };
    // The pills are 196 apart and 180 wide, which leaves a gap of 16 between them.
    for (const Counter& c : {Counter{"Coins", -226, true}, Counter{"Gems", -30, false}}) {
        GameObject& pill = Widget(engine, parent, c.name, At({c.x, -20}, {180, 56}, {1, 1}));
        pill.AddComponent<platform::Image>(Shape::Box(28), Rgb(30, 40, 80, 0.55f));
        // At 64 units the icon is taller than the 56-unit pill, so it stands out above and below
        // it.
        Place icon = At({-8, 0}, {64, 64}, {0, 0.5f});
        if (c.coins) {
            CoinIcon(engine, pill, icon);
        } else {
            GemIcon(engine, pill, icon);
        }
        auto& label = Caption(engine, pill, "Count", At({-16, 0}, {110, 56}, {1, 0.5f}), "0", 30, palette::kWhite);
        label.align = platform::Label::Align::Right;
        if (c.coins) {
            label.gameObject().AddComponent<game::ZoCoinsMeta>();
        } else {
            label.gameObject().AddComponent<game::ZoGemsMeta>();
        }
    }
}

glm::vec4 BallColor(int ballId) {
    static constexpr std::array<glm::vec4, 5> kColors{Rgb(255, 183, 3), Rgb(176, 110, 240), Rgb(255, 82, 82),
                                                      Rgb(70, 190, 120), Rgb(60, 170, 240)};
    // The remainder keeps the index inside the table for every id: 5 takes the first colour again
    // and 7 the third. A negative id becomes a large unsigned number first, so it also lands on
    // one of the five.
    return kColors[static_cast<size_t>(ballId) % kColors.size()];
}

// The body circle is the root, and every feature is its child, sized from `s`. Colours repeat past
// the fifth id but the extras below match exact ids, so id 7 has the colour of id 2 without its
// bolt.
GameObject& BallPicture(Engine& engine, GameObject& parent, std::string name, int ballId, Place place) {
    glm::vec2 s = place.size;
    auto& body = Picture(engine, parent, std::move(name), place, Shape::Circle(), BallColor(ballId));
    GameObject& ball = body.gameObject();
    // A lighter cheek of light up left, the same on every ball.
    Picture(engine, ball, "Light", Centred({-s.x * 0.2f, s.y * 0.22f}, s * 0.34f), Shape::Circle(),
            Rgb(255, 255, 255, 0.28f));
    // The sleepy ball's eye whites are 14 high instead of 26 on a 100-unit ball, while the pupils
    // keep their 11 units and so fill most of the opening.
    bool sleepy = ballId == 1;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 eye{side * s.x * 0.17f, s.y * 0.08f};
        Picture(engine, ball, "Eye", Centred(eye, {s.x * 0.22f, s.y * (sleepy ? 0.14f : 0.26f)}), Shape::Circle(),
                palette::kWhite);
        // The sideways shift is not multiplied by `side`: both pupils move right, so the ball
        // looks that way instead of going cross-eyed.
        Picture(engine, ball, "Pupil", Centred(eye + glm::vec2(s.x * 0.03f, sleepy ? -s.y * 0.01f : 0), s * 0.11f),
                Shape::Circle(), palette::kInk);
    }
    std::vector<glm::vec2> smile;
    for (int i = 0; i <= 8; ++i) {
        // Nine points run from 200 to 340 degrees in steps of 17.5, the lower part of an ellipse,
        // with the fifth at 270, its lowest point. On a 100-unit ball the ends are 18.8 either
        // side of the middle. The line is 4 thick there, and below 50 units it stops thinning at
        // 2.
        float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / 8.0f);
        smile.push_back({std::cos(a) * s.x * 0.2f, std::sin(a) * s.y * 0.14f});
    }
    Picture(engine, ball, "Smile", Centred({0, -s.y * 0.12f}, s), Shape::Line(smile, std::max(2.0f, s.x * 0.04f)),
            palette::kInk);
    glm::vec2 h = s * 0.5f;
    // The points of the bolt and the teeth are fractions of the ball's half size `h`, not of their
    // own small pictures. On a 100-unit ball the bolt reaches 15 up and down, exactly half of its
    // 30-unit picture, so changing one factor means changing the other.
    switch (ballId) {
        case 2:  // Flash: a lightning bolt on the brow
            Picture(engine, ball, "Bolt", Centred({0, s.y * 0.34f}, s * 0.3f),
                    Shape::Polygon({{h.x * 0.08f, h.y * 0.3f},
                                    {-h.x * 0.14f, -h.y * 0.02f},
                                    {0, -h.y * 0.02f},
                                    {-h.x * 0.08f, -h.y * 0.3f},
                                    {h.x * 0.14f, h.y * 0.04f},
                                    {0, h.y * 0.04f}}),
                    palette::kGold);
            break;
        case 3:  // Piranha: two white teeth
            for (float side : {-1.0f, 1.0f}) {
                Picture(engine, ball, "Tooth", Centred({side * s.x * 0.07f, -s.y * 0.23f}, s * 0.1f),
                        Shape::Polygon({{-h.x * 0.09f, h.y * 0.09f}, {h.x * 0.09f, h.y * 0.09f}, {0, -h.y * 0.1f}}),
                        palette::kWhite);
            }
            break;
        case 4:  // Aqua: a water drop on top
            Picture(engine, ball, "Drop", Centred({s.x * 0.22f, s.y * 0.36f}, s * 0.2f), Shape::Circle(),
                    Rgb(200, 240, 255));
            break;
        default:
            break;
    }
    return ball;
}

void SkyBackdrop(Engine& engine, GameObject& parent) {
    Cover(engine, parent, "Sky").AddComponent<platform::Image>(Shape::Gradient(Rgb(200, 236, 255)), Rgb(80, 170, 245));
    GameObject& sun =
        Picture(engine, parent, "Sun", At({-130, -190}, {130, 130}, {1, 1}), Shape::Circle(), Rgb(255, 222, 89))
            .gameObject();
    Picture(engine, sun, "Glow", Centred({0, 0}, {200, 200}), Shape::Ring(20), Rgb(255, 236, 140, 0.45f));
    // A band of clouds and its clone side by side, drifting left for ever; wider than any
    // screen's canvas, so the pair always covers it.
    constexpr glm::vec2 kBand{2600, 300};
    std::array<GameObject*, 2> bands{};
    // Both bands are filled from the same table, so one can take the other's place without a
    // visible jump. A cloud added to only one of them would pop in and out.
    for (size_t copy = 0; copy < bands.size(); ++copy) {
        GameObject& band = Widget(engine, parent, copy == 0 ? "Clouds" : "Clouds clone",
                                  At({kBand.x * static_cast<float>(copy), 0}, kBand, {0, 0.8f}));
        struct Cloud {
            glm::vec2 anchor;
            float scale;
        };
        for (const Cloud& c : {Cloud{{0.07f, 0.55f}, 1.0f}, Cloud{{0.24f, 0.8f}, 0.7f}, Cloud{{0.4f, 0.3f}, 0.85f},
                               Cloud{{0.62f, 0.7f}, 1.1f}, Cloud{{0.84f, 0.4f}, 0.75f}}) {
            GameObject& cloud = Widget(engine, band, "Cloud", At({0, 0}, glm::vec2(220, 90) * c.scale, c.anchor));
            // Each puff packs its centre in x and y and its diameter in z. All three are
            // multiplied by the cloud's scale, so at 0.7 the middle puff is 77 wide instead of
            // 110.
            for (glm::vec3 puff : {glm::vec3(-60, -10, 80), glm::vec3(0, 8, 110), glm::vec3(62, -8, 84)}) {
                Picture(engine, cloud, "Puff", Centred(glm::vec2(puff) * c.scale, glm::vec2(puff.z * c.scale)),
                        Shape::Circle(), Rgb(255, 255, 255, 0.92f));
            }
        }
        bands[copy] = &band;
    }
    // Only the first band carries the component; the second is handed to it as its clone, so both
    // bands must exist by now.
    auto& drift = bands[0]->AddComponent<game::UITextureParallex>();
    drift.ParallaxSpeed = 150;  // 15 canvas units a second: a lazy summer sky
    drift._clone = bands[1];
    // The hills are wide ellipses sunk below the bottom edge so that only their tops show. They
    // come after the clouds and before the ground, far one first, which gives the depth.
    Picture(engine, parent, "FarHill", At({0, -560}, {1400, 900}, {0.22f, 0}), Shape::Circle(), Rgb(150, 215, 110));
    Picture(engine, parent, "NearHill", At({0, -700}, {1700, 1000}, {0.8f, 0}), Shape::Circle(), Rgb(104, 190, 84));
    // Wider than any screen's canvas, so the grass reaches both edges.
    Picture(engine, parent, "Ground", At({0, 0}, {6000, 70}, {0.5f, 0}), Shape::Box(), Rgb(80, 160, 64));
}

}  // namespace kippo::content
