/*
 * Turns the enemy entries of a level map into live objects. Each builder places a root, adds the
 * game component, builds colliders and pictures beneath it, and gives the component handles to
 * those parts. References between level objects go through WithLinked callbacks, which fill in
 * patrol points, the king and its spawn points. The king's builder prepares an inactive holder
 * that the hit points later move into, so the two rely on each other. The helmeted donut is also
 * registered as a template, sharing its assembly with the level builder.
 */
#include "content/levels/EnemyBuilders.hpp"

#include "content/MusicTracks.hpp"
#include "content/levels/BombCues.hpp"
#include "content/levels/EnemyLook.hpp"
#include "content/levels/LevelPlace.hpp"
#include "content/levels/LevelSchema.hpp"
#include "game/audio/MusicZone.hpp"
#include "game/core/ZoEnemyHurtEmiiter.hpp"
#include "game/core/ZoEnemyRangeCrossEmitter.hpp"
#include "game/enemies/StartDonutKingFight.hpp"
#include "game/enemies/StoneBreakController.hpp"
#include "game/enemies/ZoBombMainBody.hpp"
#include "game/enemies/ZoBossEntryTrigger.hpp"
#include "game/enemies/ZoDonutKing.hpp"
#include "game/enemies/ZoDonutKingHitPoint.hpp"
#include "game/enemies/Zo_DonutBomb.hpp"
#include "game/enemies/Zo_DonutHalmet.hpp"
#include "game/enemies/Zo_DonutSimple.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::content {
namespace {

using game::ZoObjectRotate;
using platform::GameObject;
using platform::Rigidbody2D;

constexpr float kRangeHeight = 4.0f;     // metres: a ball jumping near a donut is still in range
constexpr float kBombMass = 20.0f;       // kilograms: the default JumpForce throws it about 4 m high
constexpr float kSpawnPatrol = 3.0f;     // metres each way that a called-in donut patrols
constexpr float kKingHitRadius = 1.75f;  // the spiky shell that hurts a ball while the king attacks
constexpr float kStonePress = 0.2f;      // metres round a stone where a pressing ball is felt
// Has to match the name under which EnemyLook::RegisterEffects registers the burst.
const char* const kDonutPop = "Effects/DonutPop";

GameObject& Child(GameObject& parent, const char* name, glm::vec2 at = {0, 0}) {
    GameObject& child = parent.engine().CreateObject(name, &parent);
    child.transform().SetLocalPosition({at, 0.0f});
    return child;
}

// Zones are triggers: they report a ball but don't stop it. Solid shapes are added separately.
platform::BoxCollider2D& Zone(GameObject& object, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    auto& zone = object.AddComponent<platform::BoxCollider2D>();
    zone.SetSize(size);
    zone.SetOffset(offset);
    zone.SetTrigger(true);
    return zone;
}

// A donut's body under `root`: the solid circle tagged "Enemy", the spinning picture, and the
// zones that tell the donut about balls: the hurt zone on top and the range zone round it.
struct DonutBody {
    // Plain pointers for use while the enemy is being put together; the scene owns the objects,
    // and the components are given handles.
    GameObject* body;
    ZoObjectRotate* picture;
    GameObject* range;
};

// The enemy component must already exist on the root, because both zones are given it here. The
// rigidbody is left to the caller: patrolling donuts get a kinematic one, the bomb a dynamic one.
DonutBody MakeBody(GameObject& root, game::ZoEnemy& enemy, EnemyLook::Brows brows, bool hurtZone, float rangeWidth) {
    constexpr float r = EnemyLook::kDonutRadius;
    GameObject& body = Child(root, "Body");
    body.SetTag("Enemy");
    body.AddComponent<platform::CircleCollider2D>().SetRadius(r);
    GameObject& picture = Child(body, "Picture");
    auto& spin = picture.AddComponent<ZoObjectRotate>();
    if (hurtZone) {
        // The zone is 0.5 high and centred 0.25 above the circle's top, so its lower edge just
        // touches the donut and it reaches half a metre up.
        GameObject& hurt = Child(body, "Hurt zone", {0, r + 0.25f});
        Zone(hurt, {r * 2.0f, 0.5f});
        hurt.AddComponent<game::ZoEnemyHurtEmiiter>().enemy = enemy;
    }
    // Hangs on the body rather than on the root, so the zone travels with the donut. It reaches
    // half the width to each side and 2 m up and down.
    GameObject& range = Child(body, "Range");
    Zone(range, {rangeWidth, kRangeHeight});
    range.AddComponent<game::ZoEnemyRangeCrossEmitter>().enemy = enemy;
    // The face goes on the body, not on the spinning picture; otherwise it would turn over with
    // the donut.
    EnemyLook::DonutFace(body, brows);
    return {&body, &spin, &range};
}

// The helmeted donut's two pictures: with its armour, and bare (shown after the first hit).
GameObject& HelmetPictures(ZoObjectRotate& picture) {
    // Both looks hang under the spinning picture, so whichever is showing turns with it. The bare
    // one is returned because the game component needs a handle to it.
    GameObject& armoured = Child(picture.gameObject(), "Armoured");
    EnemyLook::Donut(armoured, false);
    EnemyLook::ArmourRing(armoured);
    GameObject& bare = Child(picture.gameObject(), "Bare");
    EnemyLook::Donut(bare, false);
    bare.SetActive(false);
    return bare;
}

// A template because the donut types are filled through members of the same names. These come
// straight from the level object, so a new patrol setting has to be added here and in the schema.
template <class Donut>
void SetPatrol(Donut& donut, const LevelObject& object) {
    donut.Petrol = object.Bool("Petrol");
    donut.speed = object.Float("speed");
    donut.Rotationspeed = object.Float("Rotationspeed");
    donut.toward_firstPoint = object.Bool("toward_firstPoint");
    donut.Lives = object.Int("Lives");
}

// The callbacks hold a reference to the component, which must therefore stay alive and in place
// until the links have been resolved.
template <class Donut>
void LinkPatrol(LevelBuild& build, const LevelObject& object, Donut& donut) {
    WithLinked(build, object, "Point_left", [&donut](GameObject& point) { donut.Point_left = point; });
    WithLinked(build, object, "Point_right", [&donut](GameObject& point) { donut.Point_right = point; });
}

// Shared by both patrolling donuts. With helmet set, the picture is left empty and HelmetDonut
// fills it; drawing the plain donut as well would leave it visible behind the swapped looks.
template <class Donut>
Donut& PatrolDonut(GameObject& root, float rangeWidth, bool helmet) {
    auto& donut = root.AddComponent<Donut>();
    DonutBody parts = MakeBody(root, donut, EnemyLook::Brows::Fierce, true, rangeWidth);
    // Kinematic, so gravity and knocks from balls don't push a patrolling donut off its path.
    parts.body->template AddComponent<Rigidbody2D>().SetKinematic(true);
    donut.mainRigidBody = *parts.body->template GetComponent<Rigidbody2D>();
    donut.rotateObject = *parts.picture;
    donut.endingEffect = kDonutPop;
    if (!helmet) EnemyLook::Donut(parts.picture->gameObject(), false);
    return donut;
}

GameObject* DonutSimple(LevelBuild& build, const LevelObject& object) {
    GameObject& root = Place(build, object);
    auto& donut = PatrolDonut<game::Zo_DonutSimple>(root, object.Float("RangeWidth"), false);
    SetPatrol(donut, object);
    LinkPatrol(build, object, donut);
    return &root;
}

game::Zo_DonutHalmet& HelmetDonut(GameObject& root, float rangeWidth) {
    auto& donut = PatrolDonut<game::Zo_DonutHalmet>(root, rangeWidth, true);
    // Relies on PatrolDonut having set rotateObject already, as the two looks are built under that
    // object.
    donut.SimpleDonutSprite = HelmetPictures(*donut.rotateObject.Get());
    return donut;
}

GameObject* DonutHalmet(LevelBuild& build, const LevelObject& object) {
    GameObject& root = Place(build, object);
    auto& donut = HelmetDonut(root, object.Float("RangeWidth"));
    SetPatrol(donut, object);
    donut.speedOffset = object.Float("speedOffset");
    LinkPatrol(build, object, donut);
    return &root;
}

// A bomb's jump shows before it comes: the face says whether it comes at the ball (fierce),
// leaps away from it (worried) or jumps straight up (plain); the chevrons how high and which way.
GameObject* DonutBomb(LevelBuild& build, const LevelObject& object) {
    GameObject& root = Place(build, object);
    auto& bomb = root.AddComponent<game::Zo_DonutBomb>();
    bomb.JumpForce = object.Float("JumpForce");
    bomb.bounceAngle = object.Float("bounceAngle");
    constexpr float kStraight = 0.05f;  // a sideways share too small to see in the jump
    // For example, 0.3 gives a fierce face, -0.3 a worried one, and 0.04 counts as straight up and
    // leaves the brows off.
    EnemyLook::Brows brows = bomb.bounceAngle > kStraight    ? EnemyLook::Brows::Fierce
                             : bomb.bounceAngle < -kStraight ? EnemyLook::Brows::Worried
                                                             : EnemyLook::Brows::None;
    // No hurt zone here: a bomb isn't knocked out from above, and its body gets ZoBombMainBody
    // instead.
    DonutBody parts = MakeBody(root, bomb, brows, false, object.Float("RangeWidth"));
    // A dynamic body, since the jump is an impulse. Rotation is frozen so that the face stays
    // upright and the chevrons, which lean relative to the body, point the true way.
    auto& body = parts.body->AddComponent<Rigidbody2D>();
    body.SetMass(kBombMass);
    body.SetFreezeRotation(true);
    auto& blast = parts.body->AddComponent<game::ZoBombMainBody>();
    blast.BlastEffect = "Effects/BombBlast";
    blast.donut = bomb;
    EnemyLook::Donut(parts.picture->gameObject(), true);
    // Turned so that no sprinkle sits under the chevrons while it waits.
    parts.picture->transform().SetLocalEulerAngles({0, 0, 60});
    auto& cues = root.AddComponent<BombCues>();
    cues.bomb = bomb;
    cues.spark = EnemyLook::Fuse(*parts.body);
    // Impulse over mass is the launch speed, and speed squared over twice gravity is the height;
    // the minus makes the downward gravity positive. A JumpForce of 160 gives 160 / 20 = 8 m/s,
    // and with a gravity of 10 that would rise 3.2 m, enough for three chevrons. The sideways
    // share doesn't count, as the upward part of the impulse is always whole.
    float launch = bomb.JumpForce / kBombMass;
    float rise = launch * launch / (2 * -platform::PhysicsWorld::kDefaultGravityY);
    cues.aim = EnemyLook::BombAim(*parts.body, BombCues::Chevrons(rise));
    bomb.mainBody = body;
    bomb.rotateAbleObject = *parts.picture;
    bomb.RangeCollider = *parts.range;
    return &root;
}

GameObject* Stone(LevelBuild& build, const LevelObject& object) {
    GameObject& root = Place(build, object);
    // The trigger has to stick out past the solid stone, or a ball stopped at its surface would
    // hardly reach it. A stone of 2 by 1 gets a zone of 2.4 by 1.4.
    Zone(root, object.size + glm::vec2(kStonePress * 2));
    auto& stone = root.AddComponent<game::StoneBreakController>();
    stone.tags = object.Tags("tags");
    GameObject& whole = Child(root, "Stone");
    whole.AddComponent<platform::BoxCollider2D>().SetSize(object.size);
    EnemyLook::Stone(whole, object.size);
    GameObject& pieces = Child(root, "Pieces");
    EnemyLook::StonePieces(pieces, object.size);
    // Waits switched off beside the whole stone. Its dust burst is set to play on enable, so
    // showing the pieces also sets off the dust.
    pieces.SetActive(false);
    stone.CompleteOne = whole;
    stone.Blastone = pieces;
    return &root;
}

// The fight's progress bar, at the top of the screen.
platform::Image& BossBar(GameObject& parent) {
    GameObject& canvas = Child(parent, "Boss bar");
    canvas.AddComponent<platform::Canvas>().sortingOrder = 5;
    GameObject& frame = Child(canvas, "Frame", {0, -24});
    auto& rect = frame.AddComponent<platform::UiRect>();
    // Anchor and pivot are both the top middle, so the offset of -24 hangs the bar 24 units below
    // the screen's top edge.
    rect.anchor = rect.pivot = {0.5f, 1.0f};
    rect.size = {420, 30};
    frame.AddComponent<platform::Image>(platform::Shape::Box(14), glm::vec4(0.16f, 0.1f, 0.16f, 0.8f));
    GameObject& fill = Child(frame, "Fill");
    auto& fillRect = fill.AddComponent<platform::UiRect>();
    // A stretched rect takes its size relative to the parent, so -8 leaves a border of 4 on each
    // side: 412 by 22 inside the 420 by 30 frame.
    fillRect.stretch = true;
    fillRect.size = {-8, -8};
    auto& bar = fill.AddComponent<platform::Image>(platform::Shape::Box(11), glm::vec4(0.96f, 0.47f, 0.67f, 1));
    bar.SetFillAmount(0);
    return bar;
}

GameObject* DonutKing(LevelBuild& build, const LevelObject& object) {
    constexpr float r = EnemyLook::kKingRadius;
    using game::ZoDonutKing;
    // The king's clips move it by fixed positions inside its parent, so the parent is shifted
    // until the standing spot falls on the level object. With the spot at (20, 3.67), a king
    // placed at (120, 10) gets an arena at (100, 6.33).
    GameObject& arena = build.engine.CreateObject(ObjectName(object) + " arena", &build.root);
    arena.transform().SetPosition({object.position - glm::vec2(ZoDonutKing::kStandPosition), 0.0f});
    GameObject& made = Child(arena, ObjectName(object).c_str());
    // Above the arena, out of sight, until its entry brings it down.
    made.transform().SetLocalPosition(ZoDonutKing::kStandPosition + glm::vec3(0, 14, 0));
    // The clips move the king, so physics must not pull it down while it waits overhead.
    made.AddComponent<Rigidbody2D>().SetKinematic(true);
    auto& shell = made.AddComponent<platform::CircleCollider2D>();
    shell.SetRadius(r);
    auto& body = made.AddComponent<platform::Armature>();
    EnemyLook::King(made, body);
    // Has to come after EnemyLook::King, which adds the clips to the armature.
    body.Play("Stand");
    // A second player beside the armature: this one moves the whole king, the armature only its
    // parts. It runs on the fixed step to keep the collider in time with physics, and stays off so
    // the king doesn't drop in as soon as the level loads.
    auto& moves = made.AddComponent<platform::Animator>();
    moves.controller = EnemyLook::KingMoves();
    moves.step = platform::TimeStep::Fixed;
    moves.SetEnabled(false);

    auto& king = made.AddComponent<ZoDonutKing>();
    king._animator = body;
    king._EntryAnimator = moves;
    king.Enemycollider = shell;
    king.totalPowers = object.Float("totalPowers");
    king.SplashEffect = "Effects/KingSplash";
    king.EndKillEffect = "Effects/KingEndKill";
    // The name of the template that RegisterEnemyTemplates registers; the two must stay the same.
    king.HalmetDonut = "Enemies/DonutHalmet";
    for (glm::vec2 at : {glm::vec2(-1.3f, r + 0.4f), glm::vec2(0, r + 0.9f), glm::vec2(1.3f, r + 0.4f)})
        king.AngryPoints.emplace_back(Child(made, "Angry point", at));
    // The three special moves raise this event on their last key. The entry clip raises none, so
    // its end isn't reported this way.
    moves.AddEventListener(
        "AnimationFinished", [&king] { king.AnimationFinished(); }, &king);

    GameObject& spikes = Child(made, "Spikes");
    spikes.SetTag("Enemy");
    auto& hit = spikes.AddComponent<platform::CircleCollider2D>();
    hit.SetRadius(kKingHitRadius);
    king.HitCollider = hit;
    // Starts empty and inactive. BossHitPoint hangs each weak point under it, so switching this
    // one object shows or hides them all.
    GameObject& weak = Child(made, "Weak points");
    weak.SetActive(false);
    king.KillingPoints = weak;
    GameObject& power = Child(made, "Dizzy", {0, r + 0.7f});
    EnemyLook::KingDizzy(power);
    power.SetActive(false);
    king.Power = power;
    // The bar belongs to the arena and not to the king, so the king's rolling and leaping don't
    // touch it.
    king.fillBar = BossBar(arena);

    // Sized before linking, because the callbacks write by index. A side without a link keeps an
    // empty handle.
    king.SpawnPoints.resize(2);
    WithLinked(build, object, "SpawnLeft", [&king](GameObject& at) { king.SpawnPoints[0] = at; });
    WithLinked(build, object, "SpawnRight", [&king](GameObject& at) { king.SpawnPoints[1] = at; });
    return &made;
}

GameObject* BossEntry(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    made.AddComponent<game::ZoBossEntryTrigger>();
    // The king's arrival brings in the fight's music.
    made.AddComponent<game::MusicZone>().MusicName = kBossMusic;
    return &made;
}

GameObject* BossFight(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    auto& fight = made.AddComponent<game::StartDonutKingFight>();
    WithLinked(build, object, "king", [&fight](GameObject& king) {
        // A link to anything other than a king leaves the handle unset.
        if (auto* boss = king.GetComponent<game::ZoDonutKing>()) fight.king = *boss;
    });
    return &made;
}

// A weak point keeps its place beside the king standing; it lives under the king's weak
// points, so it moves with the king and opens only while the king is stunned.
GameObject* BossHitPoint(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    glm::vec2 size = object.size;
    Zone(made, size);
    EnemyLook::WeakPoint(made, size);
    auto& point = made.AddComponent<game::ZoDonutKingHitPoint>();
    // The offset comes from the map's positions, not the live ones, because the king hangs 14 m
    // above its standing spot when the level starts. A king at (50, 4) and a point at (51, 5.5)
    // give (1, 1.5).
    const LevelObject* kingObject = build.map.Follow(object, "king");
    glm::vec2 offset = kingObject ? object.position - kingObject->position : glm::vec2(0);
    WithLinked(build, object, "king", [&made, &point, offset](GameObject& king) {
        auto* boss = king.GetComponent<game::ZoDonutKing>();
        platform::GameObject* weak = boss ? boss->KillingPoints.Get() : nullptr;
        // Without a king that has its holder, the point stays where the map put it and has no king
        // to report to.
        if (!weak) return;
        point.king = *boss;
        made.transform().SetParent(&weak->transform(), false);
        // Set after the change of parent, since the offset is measured from the king.
        made.transform().SetLocalPosition({offset, 0.0f});
    });
    return &made;
}

}  // namespace

// The keys are the schema's template names; an object in the map finds its builder by them.
void RegisterEnemyBuilders(LevelObjectBuilders& builders) {
    using namespace templates;
    builders.Register(std::string(kDonutSimple), DonutSimple);
    builders.Register(std::string(kDonutHalmet), DonutHalmet);
    builders.Register(std::string(kDonutBomb), DonutBomb);
    builders.Register(std::string(kStone), Stone);
    builders.Register(std::string(kDonutKing), DonutKing);
    builders.Register(std::string(kBossEntry), BossEntry);
    builders.Register(std::string(kBossFight), BossFight);
    builders.Register(std::string(kBossHitPoint), BossHitPoint);
}

void RegisterEnemyTemplates(platform::Engine& engine) {
    EnemyLook::RegisterEffects(engine);
    engine.templates().Register("Enemies/DonutHalmet", [](GameObject& root) {
        // A called-in donut has no level object to read, so its range and settings are written out
        // here.
        auto& donut = HelmetDonut(root, 8.0f);
        donut.Lives = 2;
        donut.speed = 40;
        donut.Rotationspeed = 400;
        // The points hang on the root while the body is what moves, so they stay put and mark a
        // stretch 6 m wide round the spot where the donut appeared.
        donut.Point_left = Child(root, "Point left", {-kSpawnPatrol, 0});
        donut.Point_right = Child(root, "Point right", {kSpawnPatrol, 0});
    });
}

}  // namespace kippo::content
