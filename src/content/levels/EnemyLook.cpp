/*
 * Draws the enemies from simple coloured shapes and supplies the king's animation and the enemies'
 * particle bursts. Sprites of the same order rely on being added back to front, while offsets from
 * kEnemyOrder separate rims, bodies, faces and marks. King builds a tree of named parts, and the
 * clips find those parts by path, so renaming or moving one breaks its tracks. Two sets of clips
 * work on the king together: those in King change its mood and body, those in KingMoves carry the
 * whole figure about its arena and open its roar.
 */
#include "content/levels/EnemyLook.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "content/WorldSprite.hpp"
#include "content/levels/LevelLook.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

using platform::AnimationChannel;
using platform::AnimationClip;
using platform::Color;
using platform::Ease;
using platform::GameObject;
using platform::Shape;

// In front of the ground and the pickups, behind the balls (10 and up).
constexpr int kEnemyOrder = 6;

const glm::vec4 kDough = Color::FromBytes(226, 170, 104);
const glm::vec4 kDoughDark = Color::FromBytes(176, 120, 66);
const glm::vec4 kIcing = Color::FromBytes(244, 120, 170);
const glm::vec4 kChocolate = Color::FromBytes(104, 60, 40);
const glm::vec4 kChocolateIcing = Color::FromBytes(70, 36, 24);
const glm::vec4 kSteel = Color::FromBytes(196, 202, 220);
const glm::vec4 kInk = Color::FromBytes(40, 30, 40);
const glm::vec4 kEyeWhite = Color::kWhite;
const glm::vec4 kStoneGrey = Color::FromBytes(140, 138, 150);
const glm::vec4 kStoneLight = Color::FromBytes(176, 174, 186);
const glm::vec4 kStoneCrack = Color::FromBytes(84, 82, 96);
const glm::vec4 kGold = Color::FromBytes(255, 204, 60);
const glm::vec4 kGoldDark = Color::FromBytes(214, 140, 20);
const glm::vec4 kAngry = Color::FromBytes(230, 60, 60);
const glm::vec4 kSprinkles[] = {Color::FromBytes(90, 200, 250), Color::FromBytes(255, 230, 90),
                                Color::FromBytes(140, 230, 120), Color::kWhite};

// The parent's scale, rotation and active state carry over to the child, which is why parts that
// move or hide separately get an object of their own.
GameObject& Child(GameObject& parent, const char* name, glm::vec2 at = {0, 0}) {
    GameObject& child = parent.engine().CreateObject(name, &parent);
    child.transform().SetLocalPosition({at, 0.0f});
    return child;
}

// A donut of `radius` at the object: dough, icing, the hole and sprinkles round it. Whole
// opaque discs and plain boxes are the renderer's fast shapes, so a level can hold many donuts.
void DonutRings(GameObject& picture, float radius, glm::vec4 dough, glm::vec4 icing, int order) {
    // These discs share one order, so the order of the calls puts the icing over the dough and the
    // hole over both.
    AddSprite(picture, Shape::Circle(), glm::vec2(radius * 2), dough, {0, 0}, order);
    // The icing is a tenth of the radius smaller all round and raised by 0.04 of it, so the dough
    // rim shows 0.06 at the top and 0.14 at the bottom.
    AddSprite(picture, Shape::Circle(), glm::vec2(radius * 1.8f), icing, {0, radius * 0.04f}, order);
    // Not a real gap but a disc in darker dough. Only the colour is multiplied by 0.6; alpha stays
    // 1 to keep the disc opaque.
    AddSprite(picture, Shape::Circle(), glm::vec2(radius * 0.62f), glm::vec4(glm::vec3(dough) * 0.6f, 1), {0, 0},
              order);
    for (int i = 0; i < 3; ++i) {
        // A third of a turn apart, starting half a radian round so that none sits level with the
        // centre.
        float a = glm::two_pi<float>() * static_cast<float>(i) / 3.0f + 0.5f;
        // At 0.68 of the radius the sprinkles lie on the icing, between the hole's edge at 0.31
        // and the icing's at about 0.9.
        glm::vec2 at = glm::vec2(std::cos(a), std::sin(a)) * radius * 0.68f;
        // The sprinkle follows the ring: this half-length runs along the tangent, and the
        // half-width below runs outwards. Together they give a bar of 0.2 by 0.07 radii.
        glm::vec2 along = glm::vec2(-std::sin(a), std::cos(a)) * radius * 0.1f;
        glm::vec2 across = glm::vec2(std::cos(a), std::sin(a)) * radius * 0.035f;
        // With a size of {1, 1} the polygon's corners are already in the object's own units, as in
        // the other line and polygon sprites here.
        AddSprite(picture,
                  Shape::Polygon({at - along - across, at + along - across, at + along + across, at - along + across}),
                  {1, 1}, kSprinkles[i % 4], {0, 0}, order);
    }
}

// Two eyes with pupils and brows, `size` the face's width.
void Face(GameObject& face, float size, int order, EnemyLook::Brows brows) {
    using Brows = EnemyLook::Brows;
    // Everything sideways is multiplied by side, so the left half mirrors the right.
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 eye{side * size * 0.22f, size * 0.05f};
        AddSprite(face, Shape::Circle(), glm::vec2(size * 0.26f), kEyeWhite, eye, order);
        // Worried eyes look up and out, away from what scares them.
        glm::vec2 look = brows == Brows::Worried ? glm::vec2(side * 0.03f, 0.03f) : glm::vec2(side * -0.02f, -0.02f);
        // The pupil has 0.07 of the face's width to move in before it leaves the white, and the
        // largest shift, 0.03 both ways, comes to about 0.042.
        AddSprite(face, Shape::Circle(), glm::vec2(size * 0.12f), kInk, eye + look * size, order);
        // The king's face uses this too: its brows are separate objects, because its clips have to
        // turn them.
        if (brows == Brows::None) continue;
        // A brow slanting down to the middle (fierce) or up to it (worried).
        float t = size * 0.06f;
        bool fierce = brows == Brows::Fierce;
        // On a face 1 wide, a fierce brow falls from 0.3 at the outside to 0.17 at the middle, and
        // a worried one climbs from 0.2 to 0.32.
        glm::vec2 outer{side * size * 0.38f, size * (fierce ? 0.3f : 0.2f)};
        glm::vec2 inner{side * size * 0.08f, size * (fierce ? 0.17f : 0.32f)};
        AddSprite(face, Shape::Polygon({outer, inner, inner + glm::vec2(0, t), outer + glm::vec2(0, t)}), {1, 1}, kInk,
                  {0, 0}, order);
    }
}

}  // namespace

void EnemyLook::Donut(GameObject& picture, bool chocolate) {
    DonutRings(picture, kDonutRadius, chocolate ? kChocolate : kDough, chocolate ? kChocolateIcing : kIcing,
               kEnemyOrder);
}

// Drawn one order lower, so it stays behind the donut even though it is added after it. The rim
// shows 0.15 of the radius all round.
void EnemyLook::ArmourRing(GameObject& picture) {
    // A steel rim round the donut: a disc behind it, showing at its edge.
    AddSprite(picture, Shape::Circle(), glm::vec2(kDonutRadius * 2.3f), kSteel, {0, 0}, kEnemyOrder - 1);
}

// Two orders above the donut, which leaves one between them for the outlines of the bomb's
// chevrons.
void EnemyLook::DonutFace(GameObject& body, Brows brows) {
    GameObject& face = Child(body, "Face", {0, kDonutRadius * 0.05f});
    Face(face, kDonutRadius * 1.3f, kEnemyOrder + 2, brows);
}

GameObject& EnemyLook::Fuse(GameObject& body) {
    AddSprite(
        body,
        Shape::Line({{0, kDonutRadius * 0.9f}, {0.12f, kDonutRadius * 1.25f}, {0.05f, kDonutRadius * 1.45f}}, 0.07f),
        {1, 1}, kInk, {0, 0}, kEnemyOrder + 2);
    // An object of its own at the fuse's tip, because BombCues scales it to make it flare and the
    // fuse must not grow with it.
    GameObject& spark = Child(body, "Spark", {0.05f, kDonutRadius * 1.5f});
    AddSprite(spark, Shape::Star(6, 0.4f), glm::vec2(0.32f), kGold, {0, 0}, kEnemyOrder + 2);
    return spark;
}

GameObject& EnemyLook::BombAim(GameObject& body, int chevrons) {
    // Below the face, on the bomb's belly; they turn there, about their own middle.
    GameObject& aim = Child(body, "Aim", {0, -kDonutRadius * 0.55f});
    constexpr float kHalf = 0.19f, kRise = 0.1f, kStroke = 0.075f, kStep = 0.125f;
    for (int i = 0; i < chevrons; ++i) {
        // Centres the stack on the object, so it leans about its middle. For three chevrons, y is
        // -0.175, -0.05 and 0.075; with the rise of 0.1 the stack runs from -0.175 to 0.175.
        float y = kStep * (static_cast<float>(i) - static_cast<float>(chevrons - 1) / 2) - kRise / 2;
        // A dark outline under the gold, so the marks read on the dark icing.
        AddSprite(aim, Shape::Line({{-kHalf, y}, {0, y + kRise}, {kHalf, y}}, kStroke + 0.05f), {1, 1}, kInk, {0, 0},
                  kEnemyOrder + 1);
        // All the gold lies an order above all the outlines. The chevrons are so close that one's
        // outline would otherwise cover part of its neighbour.
        AddSprite(aim, Shape::Line({{-kHalf, y}, {0, y + kRise}, {kHalf, y}}, kStroke), {1, 1}, kGold, {0, 0},
                  kEnemyOrder + 2);
    }
    return aim;
}

// Everything is a share of the size, so the picture fits a stone of any proportions. It lies two
// orders below the donuts, which pass in front.
void EnemyLook::Stone(GameObject& stone, glm::vec2 size) {
    AddSprite(stone, Shape::Box(0.12f), size, kStoneGrey, {0, 0}, kEnemyOrder - 2);
    // A lighter band near the top: centred at 0.28 of the height and 0.3 high, it runs from 0.13
    // to 0.43, inside the top edge at 0.5.
    AddSprite(stone, Shape::Box(0.08f), size * glm::vec2(0.9f, 0.3f), kStoneLight, {0, size.y * 0.28f},
              kEnemyOrder - 2);
    // Cracks say it can be broken.
    AddSprite(
        stone,
        Shape::Line(
            {{-size.x * 0.3f, size.y * 0.4f}, {-size.x * 0.05f, size.y * 0.05f}, {-size.x * 0.2f, -size.y * 0.35f}},
            0.05f),
        {1, 1}, kStoneCrack, {0, 0}, kEnemyOrder - 2);
    AddSprite(stone, Shape::Line({{size.x * 0.35f, -size.y * 0.4f}, {size.x * 0.1f, -size.y * 0.1f}}, 0.05f), {1, 1},
              kStoneCrack, {0, 0}, kEnemyOrder - 2);
}

void EnemyLook::StonePieces(GameObject& pieces, glm::vec2 size) {
    // Shares of the stone's size measured from its centre. All lie below the middle, so the pieces
    // look like a heap that has fallen.
    const glm::vec2 at[] = {{-0.3f, -0.38f}, {0.05f, -0.42f}, {0.34f, -0.36f}, {-0.12f, -0.2f}, {0.22f, -0.22f}};
    for (int i = 0; i < 5; ++i) {
        // Scaled by the shorter side, so pieces of a long flat stone don't grow taller than it
        // was. A stone of 2 by 1 gets pieces with s of 0.3 and 0.22 in turn.
        float s = (i % 2 ? 0.22f : 0.3f) * std::min(size.x, size.y);
        AddSprite(pieces,
                  Shape::Polygon({{-s, -s * 0.5f}, {s * 0.7f, -s * 0.6f}, {s, s * 0.4f}, {-s * 0.3f, s * 0.7f}}),
                  {1, 1}, i % 2 ? kStoneLight : kStoneGrey, at[i] * size, kEnemyOrder - 2);
    }
    auto& dust = pieces.AddComponent<platform::ParticleBurst>();
    dust.count = 18;
    dust.lifetime = 0.9f;
    dust.speedMin = 1.5f;
    dust.speedMax = 4;
    dust.gravity = {0, -6};
    dust.startSize = 0.3f;
    dust.startColor = kStoneLight;
    // Alpha ends at 0, so the dust fades away instead of vanishing at the end of its life.
    dust.endColor = glm::vec4(glm::vec3(kStoneGrey), 0);
    dust.shape = Shape::Box(0.02f);
    // Nothing has to start the burst: it goes off when the pieces' object is switched on.
    dust.playOnEnable = true;
    dust.sortingOrder = kEnemyOrder + 3;
}

// --- the king ---

void EnemyLook::King(GameObject& king, platform::Armature& armature) {
    constexpr float r = kKingRadius;
    // Body, Crown and Face are siblings, so the body can squash and stretch without distorting the
    // crown or the face.
    GameObject& body = Child(king, "Body");
    DonutRings(body, r, kDough, kIcing, kEnemyOrder);
    // Covers the smaller hole that DonutRings has just drawn, 0.76 against 0.62 of the radius, so
    // it has to come after it.
    AddSprite(body, Shape::Circle(), glm::vec2(r * 0.76f), kDoughDark, {0, 0}, kEnemyOrder);
    // The Jump clip repeats this height in its crown track; change both, or the crown will shift
    // when the clip starts.
    GameObject& crown = Child(king, "Crown", {0, r * 1.05f});
    AddSprite(crown,
              Shape::Polygon({{-0.7f, -0.25f},
                              {0.7f, -0.25f},
                              {0.8f, 0.45f},
                              {0.4f, 0.05f},
                              {0.0f, 0.6f},
                              {-0.4f, 0.05f},
                              {-0.8f, 0.45f}}),
              {1, 1}, kGold, {0, 0}, kEnemyOrder + 1);
    AddSprite(crown, Shape::Box(0.04f), {1.4f, 0.14f}, kGoldDark, {0, -0.22f}, kEnemyOrder + 1);
    AddSprite(crown, Shape::Circle(), glm::vec2(0.18f), kAngry, {0, 0.02f}, kEnemyOrder + 1);

    GameObject& face = Child(king, "Face", {0, r * 0.05f});
    GameObject& eyes = Child(face, "Eyes");
    Face(eyes, r * 1.2f, kEnemyOrder + 2, EnemyLook::Brows::None);
    // Both pairs of eyes are there from the start; the mood tracks flatten one pair to nothing
    // while the other stands at full height.
    GameObject& dizzy = Child(face, "StunEyes");
    for (float side : {-1.0f, 1.0f}) {
        AddSprite(dizzy, Shape::Circle(), glm::vec2(r * 0.34f), kEyeWhite, {side * r * 0.26f, r * 0.06f},
                  kEnemyOrder + 2);
        AddSprite(dizzy, Shape::Ring(0.05f), glm::vec2(r * 0.24f), kInk, {side * r * 0.26f, r * 0.06f},
                  kEnemyOrder + 2);
        AddSprite(dizzy, Shape::Ring(0.05f), glm::vec2(r * 0.1f), kInk, {side * r * 0.26f, r * 0.06f}, kEnemyOrder + 2);
    }
    // Each brow is drawn round its own object's origin, so turning the object tilts the brow in
    // place.
    for (auto [name, side] : {std::pair{"BrowL", -1.0f}, std::pair{"BrowR", 1.0f}}) {
        GameObject& brow = Child(face, name, {side * r * 0.26f, r * 0.3f});
        AddSprite(brow, Shape::Box(0.04f), {r * 0.36f, r * 0.08f}, kInk, {0, 0}, kEnemyOrder + 3);
    }
    // The roar of an attack, opened by the special moves' clips over the mouth.
    GameObject& roar = Child(face, "Roar", {0, -r * 0.32f});
    AddSprite(roar, Shape::Circle(), {r * 0.62f, r * 0.46f}, Color::FromBytes(150, 30, 50), {0, 0}, kEnemyOrder + 4);
    AddSprite(roar, Shape::Polygon({{-r * 0.22f, r * 0.16f}, {r * 0.22f, r * 0.16f}, {0, r * 0.02f}}), {1, 1},
              kEyeWhite, {0, 0}, kEnemyOrder + 4);
    // Shut at first by a height of 0. The move clips open it, and its higher order puts it over
    // the mouth, so the mouth needn't be hidden.
    roar.transform().SetLocalScale({1, 0, 1});
    GameObject& mouth = Child(face, "Mouth", {0, -r * 0.3f});
    AddSprite(mouth, Shape::Box(0.12f), {r * 0.5f, r * 0.2f}, kInk, {0, 0}, kEnemyOrder + 2);
    AddSprite(mouth, Shape::Box(0.02f), {r * 0.4f, r * 0.05f}, kEyeWhite, {0, r * 0.06f}, kEnemyOrder + 2);

    // Each clip sets every part it shows, so no mood leaks into the next.
    auto mood = [](AnimationClip& clip, double end, float eyes, float brow, float mouthHeight) {
        // Each track holds one value from start to end. With eyes at 1 the stunned pair gets 0,
        // and the other way round.
        clip.AddTrack("Face/Eyes", AnimationChannel::ScaleY, {{0, eyes}, {end, eyes}});
        clip.AddTrack("Face/StunEyes", AnimationChannel::ScaleY, {{0, 1 - eyes}, {end, 1 - eyes}});
        // The brows turn in opposite directions to stay mirrored. Stand's 28 lowers the inner ends
        // into a frown; Stun's -12 raises them so that the outer ends droop.
        clip.AddTrack("Face/BrowL", AnimationChannel::RotationZ, {{0, -brow}, {end, -brow}});
        clip.AddTrack("Face/BrowR", AnimationChannel::RotationZ, {{0, brow}, {end, brow}});
        clip.AddTrack("Face/Mouth", AnimationChannel::ScaleY, {{0, mouthHeight}, {end, mouthHeight}});
    };
    // Angry: frowning brows and a body that heaves.
    AnimationClip stand("Stand", 1.2);
    // The looping tracks of this clip end on the value they began with, so a repeat shows no jolt.
    stand.playTimes = 0;
    mood(stand, 1.2, 1, 28, 0.8f);
    // The body gets wider as it gets lower, 1.05 against 0.94, so it seems to keep its bulk while
    // it heaves.
    stand.AddTrack("Body", AnimationChannel::ScaleY,
                   {{0, 1, Ease::InOutSine}, {0.6, 0.94f, Ease::InOutSine}, {1.2, 1}});
    stand.AddTrack("Body", AnimationChannel::ScaleX,
                   {{0, 1, Ease::InOutSine}, {0.6, 1.05f, Ease::InOutSine}, {1.2, 1}});
    stand.AddTrack("Crown", AnimationChannel::RotationZ,
                   {{0, -4, Ease::InOutSine}, {0.6, 4, Ease::InOutSine}, {1.2, -4}});
    armature.AddAnimation(std::move(stand));
    // Attacking: squash, stretch, mouth wide open.
    AnimationClip jump("Jump", 1.2);
    mood(jump, 1.2, 1, 36, 2.4f);
    // Pressed down at the start, stretched in the air, squashed on landing at 1.1 and back to its
    // natural size at the end, from where Stand begins.
    jump.AddTrack("Body", AnimationChannel::ScaleY,
                  {{0, 0.8f, Ease::OutQuad}, {0.25, 1.15f}, {0.9, 1.1f, Ease::OutBounce}, {1.1, 0.85f}, {1.2, 1}});
    jump.AddTrack("Body", AnimationChannel::ScaleX,
                  {{0, 1.2f, Ease::OutQuad}, {0.25, 0.9f}, {0.9, 0.95f}, {1.1, 1.15f}, {1.2, 1}});
    // The crown isn't part of the body, so it needs its own track to rise when the body stretches.
    jump.AddTrack("Crown", AnimationChannel::PositionY,
                  {{0, kKingRadius * 1.05f}, {0.3, kKingRadius * 1.25f}, {1.0, kKingRadius * 1.05f}});
    armature.AddAnimation(std::move(jump));
    // Stunned: dizzy eyes, drooping brows, a wobble.
    AnimationClip stun("Stun", 1.0);
    stun.playTimes = 0;
    mood(stun, 1.0, 0, -12, 0.5f);
    stun.AddTrack("Body", AnimationChannel::RotationZ,
                  {{0, -6, Ease::InOutSine}, {0.5, 6, Ease::InOutSine}, {1.0, -6}});
    stun.AddTrack("Face", AnimationChannel::RotationZ,
                  {{0, -8, Ease::InOutSine}, {0.5, 8, Ease::InOutSine}, {1.0, -8}});
    // Two equal keys hold the crown askew for the whole clip.
    stun.AddTrack("Crown", AnimationChannel::RotationZ, {{0, 18}, {1.0, 18}});
    stun.AddTrack("Body", AnimationChannel::ScaleY, {{0, 0.92f}, {1.0, 0.92f}});
    armature.AddAnimation(std::move(stun));
}

void EnemyLook::KingDizzy(GameObject& power) {
    for (int i = 0; i < 4; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 4.0f;
        // The stars sit on a flat ellipse: the first at (1.1, 0), the second at (0, 0.35), and so
        // on round.
        AddSprite(power, Shape::Star(5, 0.45f), glm::vec2(0.45f), kGold,
                  glm::vec2(std::cos(a) * 1.1f, std::sin(a) * 0.35f), kEnemyOrder + 4);
    }
    // Turns the holder, so the whole ellipse goes round with its stars.
    power.AddComponent<game::ZoObjectRotate>().Rotation = {0, 0, 4};
}

void EnemyLook::WeakPoint(GameObject& point, glm::vec2 size) {
    // The glow reaches a little beyond the trigger zone, which BossHitPoint makes exactly size,
    // and the ring lies just within it. The glow is translucent, so the king shows through.
    AddSprite(point, Shape::Circle(), size * 1.1f, glm::vec4(1.0f, 0.55f, 0.75f, 0.35f), {0, 0}, kEnemyOrder + 4);
    AddSprite(point, Shape::Ring(0.06f), size * 0.8f, glm::vec4(1.0f, 0.9f, 0.95f, 0.9f), {0, 0}, kEnemyOrder + 4);
}

std::shared_ptr<const platform::AnimatorController> EnemyLook::KingMoves() {
    // Built once, on the first call, and then shared by every king. That works because the clips
    // hold only paths and numbers and the controller is handed out as const.
    static const std::shared_ptr<const platform::AnimatorController> moves = [] {
        // Must agree with ZoDonutKing::kStandPosition, which the king's builder uses to place the
        // arena; otherwise the moves would start and end away from the level's spot.
        constexpr float x = 20.0f, y = 3.67f;  // where the king stands in its arena
        auto clip = [](const char* name) { return std::make_shared<AnimationClip>(name); };
        auto controller = std::make_shared<platform::AnimatorController>();
        // The entry: a fall from above the arena onto the king's spot, in the time of its jump.
        auto entry = clip("Entry");
        // An empty path means the king itself. This track holds x still while the other one lets
        // it fall.
        entry->AddTrack("", AnimationChannel::PositionX, {{0, x}, {1.2, x}});
        // Starts at the height where the builder parks the king, so the first frame doesn't jump.
        // It lands at 0.9 and rests until 1.2, the length of the Jump clip.
        entry->AddTrack("", AnimationChannel::PositionY, {{0, y + 14, Ease::InQuad}, {0.9, y}, {1.2, y}});
        // A roll across the arena and back.
        auto roll = clip("SpecialMove1");
        roll->AddTrack("", AnimationChannel::PositionX,
                       {{0, x, Ease::InOutSine}, {1.5, x - 6, Ease::InOutSine}, {3.0, x}});
        // Turns anticlockwise while moving left and unwinds on the way back, ending at 0 so that
        // the king stands upright again.
        roll->AddTrack("", AnimationChannel::RotationZ, {{0, 0}, {1.5, 320}, {3.0, 0}});
        // The king's builder listens for this name. It sits on the clip's last key, so the move is
        // over when the king hears of it.
        roll->AddEvent(3.0, "AnimationFinished");
        // Each move roars from its start to its end.
        auto roar = [](AnimationClip& move, double end) {
            // For the leap's 2.6 seconds, the mouth opens by 0.25, stays open until 2.35 and is
            // shut at 2.6. A move must last longer than half a second, or the middle keys would
            // fall out of order.
            move.AddTrack("Face/Roar", AnimationChannel::ScaleY,
                          {{0, 0, Ease::OutBack}, {0.25, 1}, {end - 0.25, 1, Ease::InQuad}, {end, 0}});
        };
        roar(*roll, 3.0);
        // A leap to the left and a leap back.
        auto leap = clip("SpecialMove2");
        // Lands 5.5 to the left after 1 second, waits there for 0.6 and needs another second to
        // come back.
        leap->AddTrack("", AnimationChannel::PositionX, {{0, x}, {1.0, x - 5.5f}, {1.6, x - 5.5f}, {2.6, x}});
        // Slowing on the way up and speeding up on the way down gives each leap the arc of a
        // thrown body.
        leap->AddTrack("", AnimationChannel::PositionY,
                       {{0, y, Ease::OutQuad},
                        {0.5, y + 4, Ease::InQuad},
                        {1.0, y},
                        {1.6, y, Ease::OutQuad},
                        {2.1, y + 4, Ease::InQuad},
                        {2.6, y}});
        leap->AddEvent(2.6, "AnimationFinished");
        roar(*leap, 2.6);
        // A hop on the spot that calls a helmeted donut.
        auto hop = clip("SpecialMove3");
        hop->AddTrack("", AnimationChannel::PositionX, {{0, x}, {1.2, x}});
        // Up 2.5 and down again, with each half lasting 0.6 seconds.
        hop->AddTrack("", AnimationChannel::PositionY,
                      {{0, y, Ease::OutQuad}, {0.6, y + 2.5f, Ease::InQuad}, {1.2, y}});
        hop->AddEvent(1.2, "AnimationFinished");
        roar(*hop, 1.2);

        controller->AddState("Entry", entry);
        // Has no clip, so nothing moves the king here. Every move ends at (x, y), and that is
        // where it waits.
        controller->AddState("Stand", nullptr);
        controller->AddState("SpecialMove1", roll);
        controller->AddState("SpecialMove2", leap);
        controller->AddState("SpecialMove3", hop);
        // Nothing leads back to the entry, so it plays only once for each king.
        controller->AddTransition("Entry", "Stand").Trigger("Stand");
        // A move starts only from Stand and returns there by itself when its clip ends, so one
        // move can't cut into another. The triggers carry the same names as the states.
        for (const char* move : {"SpecialMove1", "SpecialMove2", "SpecialMove3"}) {
            controller->AddTransition("Stand", move).Trigger(move);
            controller->AddTransition(move, "Stand").AtEnd();
        }
        return controller;
    }();
    return moves;
}

// --- effects ---

void EnemyLook::RegisterEffects(platform::Engine& engine) {
    // One order above the highest enemy picture here, so a burst isn't hidden by the enemy it
    // comes from.
    const int order = kEnemyOrder + 5;
    // Every end colour has an alpha of 0, so the particles fade out. The values are given by
    // position and must keep the order of the fields in LevelLook::Burst.
    const LevelLook::Burst bursts[] = {
        // A knocked donut: crumbs and sprinkles.
        {"Effects/DonutPop", 16, 0.7f, 2, 5, 360, -8, 0.2f, kIcing, glm::vec4(glm::vec3(kDough), 0), Shape::Box(0.03f),
         order},
        // A bomb: a fiery ball of sparks.
        {"Effects/BombBlast", 32, 0.8f, 3, 9, 360, -2, 0.45f, Color::FromBytes(255, 220, 90),
         glm::vec4(0.4f, 0.1f, 0.05f, 0), Shape::Star(5, 0.5f), order},
        // The angry king's splash of icing.
        {"Effects/KingSplash", 14, 0.7f, 2, 4, 360, -6, 0.3f, kIcing, glm::vec4(glm::vec3(kAngry), 0), Shape::Circle(),
         order},
        // The beaten king's sparkles.
        {"Effects/KingEndKill", 20, 1.0f, 2, 5, 360, -3, 0.35f, kGold, glm::vec4(1, 1, 1, 0), Shape::Star(4, 0.4f),
         order},
    };
    // The enemy builders ask for these effects by name, so a name changed here has to change there
    // as well.
    for (const LevelLook::Burst& burst : bursts) LevelLook::RegisterBurst(engine, burst);
}

}  // namespace kippo::content
