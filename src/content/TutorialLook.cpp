/*
 * Builds what the tutorial shows: a guide figure with its animations, the text cards beside it,
 * the barrier's posts and the unlock pickup. BuildTutorialScreen makes the canvas first, and the
 * prompts are then made on the screen it returns. The clips in GuideMoves find the guide's parts
 * by object name, so "Body", "Arrow" and "Bolt" there must match the names BuildGuide gives its
 * children. The barrier's posts are plain sprites that a small component switches on and off with
 * the collider.
 */
#include "content/TutorialLook.hpp"

#include <memory>

#include "content/BallLook.hpp"
#include "content/LevelHud.hpp"
#include "content/MenuLook.hpp"
#include "content/WorldSprite.hpp"
#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::content {
namespace {

using platform::AnimationChannel;
using platform::AnimationClip;
using platform::Ease;
using platform::GameObject;
using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopCentre{0.5f, 1};
// Between the HUD's star counter and the card, its hop and its arrow clear of the counter.
constexpr glm::vec2 kGuideAt{-380, -255};
// The card's left edge is at 90 - 390 = -300 and the guide's body ends at -380 + 75 = -305, so the
// two only just miss each other. Widening either means moving one of them.
constexpr glm::vec2 kCardAt{90, -255};
constexpr glm::vec2 kCardSize{780, 200};
constexpr int kWorldOrder = 8;  // in front of the ground, behind the ball

// Shows (1) or hides (0) a part of the guide by its scale.
void Shown(AnimationClip& clip, const char* part, float shown) {
    clip.AddTrack(part, AnimationChannel::ScaleX, {{0, shown}});
    clip.AddTrack(part, AnimationChannel::ScaleY, {{0, shown}});
}

// All three clips set the body's height and turn and the scale of the arrow and the bolt, even
// where the value is constant. A state therefore leaves nothing behind for the next one, such as a
// half-turned body after "Power". A new part or state needs the same full set.
std::shared_ptr<platform::AnimatorController> GuideMoves() {
    auto normal = std::make_shared<AnimationClip>("Normal", 1.4);
    normal->playTimes = 0;
    normal->AddTrack("Body", AnimationChannel::PositionY,
                     {{0, 0, Ease::InOutSine}, {0.7, 10, Ease::InOutSine}, {1.4, 0}});
    normal->AddTrack("Body", AnimationChannel::RotationZ, {{0, 0}});
    Shown(*normal, "Arrow", 0);
    Shown(*normal, "Bolt", 0);

    // Points up at the ball row, hopping.
    auto stony = std::make_shared<AnimationClip>("Stony", 0.8);
    stony->playTimes = 0;
    stony->AddTrack("Body", AnimationChannel::PositionY, {{0, 0, Ease::OutQuad}, {0.4, 16, Ease::InQuad}, {0.8, 0}});
    stony->AddTrack("Body", AnimationChannel::RotationZ, {{0, 0}});
    // Hops up from 120, the height at which BuildGuide places the arrow. The other clips leave
    // this height alone because they hide the arrow.
    stony->AddTrack("Arrow", AnimationChannel::PositionY,
                    {{0, 120, Ease::InOutSine}, {0.4, 140, Ease::InOutSine}, {0.8, 120}});
    Shown(*stony, "Arrow", 1);
    Shown(*stony, "Bolt", 0);

    // Spins the way Dodido dashes, a bolt beside it.
    auto power = std::make_shared<AnimationClip>("Power", 0.9);
    power->playTimes = 0;
    // A whole turn ends at the angle it began with, so starting the clip over shows no jump.
    power->AddTrack("Body", AnimationChannel::RotationZ, {{0, 0}, {0.9, -360}});
    power->AddTrack("Body", AnimationChannel::PositionY, {{0, 0}});
    Shown(*power, "Arrow", 0);
    Shown(*power, "Bolt", 1);

    auto moves = std::make_shared<platform::AnimatorController>();
    moves->AddState("Normal", normal, true);
    moves->AddState("Stony", stony, true);
    moves->AddState("Power", power, true);
    for (const char* state : {"Normal", "Stony", "Power"}) moves->AddTransition("", state).Trigger(state);
    return moves;
}

// The guide: a little round friend with a face, an arrow over it and a bolt beside it.
platform::Animator& BuildGuide(platform::Engine& engine, GameObject& screen) {
    GameObject& guide = look::Widget(engine, screen, "Guide", kTopCentre, {170, 170}, kGuideAt);
    GameObject& body =
        look::Picture(engine, guide, "Body", Shape::Circle(), look::kSun, kCentre, {150, 150}).gameObject();
    look::Picture(engine, body, "Cheek", Shape::Circle(), look::kOrange, kCentre, {124, 124}, {6, -6});
    // The eyes mirror each other but the pupils' extra 4 does not change sides: they land at -22
    // and 30 against eyes at -26 and 26, so both look right, towards the card.
    for (float side : {-1.0f, 1.0f}) {
        look::Picture(engine, body, "Eye", Shape::Circle(), look::kWhite, kCentre, {34, 44}, {side * 26, 16});
        look::Picture(engine, body, "Pupil", Shape::Circle(), look::kInk, kCentre, {16, 22}, {side * 26 + 4, 14});
    }
    auto& smile = look::Picture(engine, body, "Smile", Shape::Ring(8), look::kInk, kCentre, {60, 44}, {0, -24});
    smile.fillMethod = platform::ShapeFill::Method::Vertical;
    smile.SetFillAmount(0.5f);  // the ring's lower half
    GameObject& arrow = look::Widget(engine, guide, "Arrow", kCentre, {80, 80}, {0, 120});
    look::DrawIcon(engine, arrow, look::Icon::Jump, 80, look::kCoral);  // the jump icon points up
    GameObject& bolt = look::Widget(engine, guide, "Bolt", kCentre, {90, 90}, {0, -125});
    look::DrawIcon(engine, bolt, look::Icon::Bolt, 80, look::kGrape);
    auto& animator = guide.AddComponent<platform::Animator>();
    // Made on the first call and shared by any later guide, so the clips are built only once. It
    // is held as const because a change would reach all the guides using it.
    static const std::shared_ptr<const platform::AnimatorController> moves = GuideMoves();
    animator.controller = moves;
    return animator;
}

// The barrier's posts follow its collider: they show while it holds the ball.
class BarrierPosts : public platform::Component {
public:
    platform::Handle<platform::BoxCollider2D> collider;
    platform::Handle<GameObject> posts;

protected:
    void LateUpdate() override {
        platform::BoxCollider2D* c = collider.Get();
        GameObject* p = posts.Get();
        // Compares first, so SetActive is called only when posts and collider disagree. If either
        // handle is empty, nothing happens.
        if (c && p && p->activeSelf() != c->enabled()) p->SetActive(c->enabled());
    }
};

}  // namespace

TutorialScreen BuildTutorialScreen(platform::Engine& engine, GameObject& tutorial) {
    TutorialScreen made;
    made.screen = &look::Screen(engine, &tutorial, "TutorialScreen", kTutorialCanvasOrder);
    made.guide = &BuildGuide(engine, *made.screen);
    return made;
}

// The index serves only to name the card. All prompts lie on the same spot, so one must be hidden
// before another is shown.
GameObject& BuildTutorialPrompt(platform::Engine& engine, GameObject& screen, int index, const std::string& text) {
    GameObject& card = look::Widget(engine, screen, "Prompt" + std::to_string(index), kTopCentre, kCardSize, kCardAt);
    look::Picture(engine, card, "Shadow", Shape::Box(30), look::kShadow, kCentre, kCardSize, {0, -10});
    look::Picture(engine, card, "Face", Shape::Box(30), look::kCream, kCentre, kCardSize);
    auto& words = look::Text(engine, card, "Text", text, 36, look::kInk, kCentre, kCardSize - glm::vec2(60, 30));
    words.wrap = true;
    card.SetActive(false);
    return card;
}

void DrawTutorialBarrier(GameObject& barrier, platform::BoxCollider2D& collider, glm::vec2 size) {
    GameObject& posts = barrier.engine().CreateObject("Posts", &barrier);
    // One post for each 0.8 of height, rounded down, but at least two. A barrier 5 high gives 6
    // posts in slots of about 0.83; each post fills 80 percent of its slot, which leaves the gaps,
    // and the first one is centred half a slot above the bottom edge.
    int count = std::max(2, static_cast<int>(size.y / 0.8f));
    for (int i = 0; i < count; ++i) {
        float y = -size.y * 0.5f + (static_cast<float>(i) + 0.5f) * size.y / static_cast<float>(count);
        AddSprite(posts, Shape::Box(0.08f), {size.x, size.y / static_cast<float>(count) * 0.8f},
                  i % 2 ? look::kWhite : look::kCoral, {0, y}, kWorldOrder);
    }
    posts.SetActive(collider.enabled());
    // Sits on the barrier and not on the posts, so hiding them does not switch off the component
    // that must show them again.
    auto& follow = barrier.AddComponent<BarrierPosts>();
    follow.collider = collider;
    follow.posts = posts;
}

void DrawUnlockPickup(GameObject& pickup, std::string_view ball, glm::vec2 size) {
    const BallPalette& colors = BallPaletteOf(ball);
    // The smaller side sets all sizes, so the pickup stays round in an oblong box. For 2 by 1.5
    // the ring is 1.5 across, the rim 1.05 and the body 0.93.
    float d = std::min(size.x, size.y);
    AddSprite(pickup, Shape::Ring(0.08f * d), {d, d}, look::kSun, {0, 0}, kWorldOrder);
    AddSprite(pickup, Shape::Circle(), glm::vec2(d * 0.7f), colors.rim, {0, 0}, kWorldOrder);
    AddSprite(pickup, Shape::Circle(), glm::vec2(d * 0.62f), colors.body, {0, 0}, kWorldOrder);
    AddSprite(pickup, Shape::Star(), glm::vec2(d * 0.3f), look::kSun, {d * 0.38f, d * 0.38f}, kWorldOrder + 1);
}

}  // namespace kippo::content
