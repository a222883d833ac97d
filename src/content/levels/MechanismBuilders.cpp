/*
 * Turns the mechanisms placed on a level map into scene objects with bodies, looks and game
 * components. A builder places its object, adds the parts the map's fields ask for and returns it;
 * registration ties each builder to its template name. Where one object names another, the work
 * goes into a WithLinked callback or a closure in build.links, so that builders need not run in
 * the order of the references. Mechanisms a switch zone can turn on and off enter their component
 * in build.switches under their map id, and the zones look it up there.
 */
#include "content/levels/MechanismBuilders.hpp"

#include <glm/gtc/constants.hpp>

#include "content/levels/LevelCrumblingGround.hpp"
#include "content/levels/LevelLook.hpp"
#include "content/levels/LevelPlace.hpp"
#include "content/levels/LevelRope.hpp"
#include "content/levels/LevelSchema.hpp"
#include "content/levels/LevelToggleZone.hpp"
#include "game/balls/ZoBallSpeedIncreaser.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/camera/CenematicPlayer.hpp"
#include "game/camera/ZoChangeCameraTarget.hpp"
#include "game/levels/ObjectReSpawner.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/levels/PositionReseter.hpp"
#include "game/levels/RotationRester.hpp"
#include "game/levels/ScaleReseter.hpp"
#include "game/levels/ZoRigidBodyPause.hpp"
#include "game/levels/ZoTurnOnComonent.hpp"
#include "game/levels/ZoTurnOnComponentAllBalls.hpp"
#include "game/mechanisms/ToggleActivate.hpp"
#include "game/mechanisms/TweenMoveBy.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "game/mechanisms/ZoPointToPointMover.hpp"
#include "game/mechanisms/ZoRailMover.hpp"
#include "game/mechanisms/ZoRopeCutController.hpp"
#include "game/mechanisms/transformcloud.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/anim/CameraCinematic.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/FixedJoint2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

using platform::GameObject;
using platform::Rigidbody2D;

// Negative is clockwise, which is how a wheel turns when it rolls right. On a cart wheel of radius
// 0.3, 6 degrees a step moves the rim about 0.031 metres.
constexpr float kWheelSpin = -6.0f;    // degrees a physics step: a wheel rolling right at cart speed
constexpr float kCrateDensity = 1.0f;  // kilograms a square metre: a crate the ball can shove

// For objects that scripts move or turn: gravity and collisions do not push them, yet their
// colliders still push others.
Rigidbody2D& Kinematic(GameObject& made) {
    auto& body = made.AddComponent<Rigidbody2D>();
    body.SetKinematic(true);
    return body;
}

// Sets only the mass, so it counts on a new body being dynamic until told otherwise.
Rigidbody2D& Dynamic(GameObject& made, float mass) {
    auto& body = made.AddComponent<Rigidbody2D>();
    body.SetMass(mass);
    return body;
}

// A spinning wheel under `parent`, off until its mover starts.
game::ZoObjectRotate& AddWheel(LevelBuild& build, GameObject& parent, glm::vec2 at, float radius) {
    GameObject& wheel = build.engine.CreateObject("Wheel", &parent);
    // `at` is measured from the parent's middle, so the wheel travels with whatever the parent is.
    wheel.transform().SetLocalPosition({at, 0.0f});
    LevelLook::Wheel(wheel, radius);
    auto& spin = wheel.AddComponent<game::ZoObjectRotate>();
    spin.Rotation = {0.0f, 0.0f, kWheelSpin};
    // Starts disabled; the caller hands the returned spinner to its mover's rotateOnMove list.
    spin.SetEnabled(false);
    return spin;
}

// A post at the front of a cart's deck (the end it runs to), rising `height` above it: a ball
// rolling forward on the ride stops against it. Its collider is the deck's own second part, so
// the cart's riders stay aboard while they touch it.
void AddBumper(LevelBuild& build, GameObject& deck, glm::vec2 deckSize, float height, float force) {
    constexpr float kBumperWidth = 0.6f;
    // The part covers the deck's own thickness plus the post, and is never wider than the deck.
    // For a deck of 4 by 0.5 and a height of 1 it is 0.6 by 1.5.
    glm::vec2 size{std::min(kBumperWidth, deckSize.x), deckSize.y + height};
    // Sets the outer edge flush with the deck's end and the bottom flush with its underside. In
    // the same example x is (4 - 0.6) / 2 = 1.7, reaching to 2.0, and y is 0.5, so the part spans
    // -0.25 to 1.25, one metre above the deck's top. A force of zero counts as running right.
    glm::vec2 at{(force < 0 ? -1.0f : 1.0f) * (deckSize.x - size.x) * 0.5f, height * 0.5f};
    auto& part = deck.AddComponent<platform::BoxCollider2D>();
    part.SetSize(size);
    part.SetOffset(at);
    // The post is only the picture of the part above: it has the same place and size, but gets no
    // collider here.
    GameObject& post = build.engine.CreateObject("Bumper", &deck);
    post.transform().SetLocalPosition({at, 0.0f});
    LevelLook::Cart(post, size);
}

GameObject* Waypoint(LevelBuild& build, const LevelObject& object) {
    return &Place(build, object);
}

GameObject* Rotator(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    // A point is drawn and collides as a round wheel with size.x as its diameter; any other shape
    // is a bar.
    bool wheel = object.shape == ShapeKind::Point;
    // Only a Solid rotator gets a body and a collider. Without Solid it still turns and can still
    // be switched.
    if (object.Bool("Solid")) {
        Kinematic(made);
        if (wheel) {
            made.AddComponent<platform::CircleCollider2D>().SetRadius(object.size.x * 0.5f);
        } else {
            AddShape(made, object, false);
        }
    }
    if (wheel) {
        LevelLook::Wheel(made, object.size.x * 0.5f);
    } else {
        LevelLook::SpinningBar(made, object.size);
    }
    auto& spin = made.AddComponent<game::ZoObjectRotate>();
    spin.Rotation = {0.0f, 0.0f, object.Float("Rotation")};
    // The entry a switch zone finds when it names this object; it is the spinner, so switching
    // leaves the look and the collider alone.
    build.switches[object.id] = &spin;
    return &made;
}

GameObject* PointToPointMover(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    Kinematic(made);
    AddShape(made, object, false);
    // The zone a ball standing on the platform is in.
    auto& zone = made.AddComponent<platform::BoxCollider2D>();
    // The zone sits right on the platform's top face and reaches 0.6 metres up. On a platform 0.5
    // thick the offset is 0.25 + 0.3 = 0.55, so it covers 0.25 to 0.85 above the middle.
    zone.SetSize({object.size.x, 0.6f});
    zone.SetOffset({0.0f, object.size.y * 0.5f + 0.3f});
    zone.SetTrigger(true);
    LevelLook::MoverPlatform(made, object.size);
    auto& mover = made.AddComponent<game::ZoPointToPointMover>();
    mover.speed = object.Float("speed");
    // Keeps each wheel, radius 0.25, a further 0.1 inside the platform's end: a width of 4 puts
    // them at 1.65 either side. Below a width of 0.7 the result would turn negative and swap the
    // sides, so both wheels then sit in the middle.
    float wheelX = std::max(0.0f, object.size.x * 0.5f - 0.35f);
    for (float side : {-1.0f, 1.0f})
        mover.rotateOnMove.emplace_back(AddWheel(build, made, {side * wheelX, -object.size.y * 0.5f}, 0.25f));
    // The callback refers to the component itself, not to a local of this builder, so it can still
    // run after the builder has returned.
    WithLinked(build, object, "Target", [&mover](GameObject& target) { mover.Target = target; });
    build.switches[object.id] = &mover;
    return &made;
}

// The cart is the parent that moves; its deck carries the collider and the rail mover, whose x
// is the cart's middle. The rail stays behind, from the cart's place to its end.
GameObject* RailCart(LevelBuild& build, const LevelObject& object) {
    GameObject& cart = Place(build, object);
    // The body belongs to the cart, not to the deck, since the cart is what the rail moves.
    Kinematic(cart);
    GameObject& deck = build.engine.CreateObject("Deck", &cart);
    deck.AddComponent<platform::BoxCollider2D>().SetSize(object.size);
    LevelLook::Cart(deck, object.size);
    auto& rail = deck.AddComponent<game::ZoRailMover>();
    rail.XForce = object.Float("XForce");
    // A height of zero or less means no bumper. XForce has to be read before this, because its
    // sign picks the end the post stands on.
    if (float height = object.Float("Bumper"); height > 0) AddBumper(build, deck, object.size, height, rail.XForce);
    constexpr float kWheelRadius = 0.3f;
    // The wheels stay 0.2 inside the ends of the deck: a width of 3 puts them at 1.0 either side,
    // and a width under 1 puts both in the middle.
    float wheelX = std::max(0.0f, object.size.x * 0.5f - 0.5f);
    for (float side : {-1.0f, 1.0f})
        rail.rotateOnMove.emplace_back(AddWheel(build, cart, {side * wheelX, -object.size.y * 0.5f}, kWheelRadius));
    // Follow gives the map's own entry for the end, so the rail can be drawn whether or not the
    // end's scene object exists yet. Without an end no rail is drawn, but the cart is still built.
    if (const LevelObject* end = build.map.Follow(object, "endingPoint")) {
        // Hung under the level root and not under the cart, or the rail would ride along with it.
        GameObject& track = build.engine.CreateObject(ObjectName(object) + " Rail", &build.root);
        // The height where the wheels touch: their middles are on the deck's underside, and their
        // radius goes below that. A cart at (10, 5) that is 0.6 high gives (10, 4.4).
        glm::vec2 from = object.position - glm::vec2(0.0f, object.size.y * 0.5f + kWheelRadius);
        track.transform().SetPosition({from, 0.0f});
        // Both points are relative to the track. With a cart 3 wide at x 10 and an end at x 30 the
        // rail goes from -1.5 to 20, that is from 8.5 to 30 on the map. The end's height is not
        // used, so the rail is level.
        LevelLook::Rail(track, {-object.size.x * 0.5f, 0.0f}, {end->position.x - from.x, 0.0f});
    }
    WithLinked(build, object, "endingPoint", [&rail](GameObject& end) { rail.endingPoint = end; });
    build.switches[object.id] = &rail;
    return &cart;
}

GameObject* TweenPlatform(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    Kinematic(made);
    AddShape(made, object, false);
    LevelLook::TweenPlatform(made, LocalOutline(object));
    auto& tween = made.AddComponent<game::TweenMoveBy>();
    tween.TargetPostion = {object.Float("TargetPostionX"), object.Float("TargetPostionY"), 0.0f};
    // A word that names no easing falls back to Linear, and an unknown loop word below falls back
    // to None, so a wrong word does not stop the build.
    tween.easeType = platform::Easing::FromName(object.String("easeType")).value_or(platform::Ease::Linear);
    tween.loopType = platform::LoopTypeFromName(object.String("loopType")).value_or(platform::LoopType::None);
    tween.delay = object.Float("delay");
    tween.Duration = object.Float("Duration");
    return &made;
}

GameObject* Cloud(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    // A cloud gets a look and a moving component here, but no body or collider.
    LevelLook::Decoration(made, "Cloud", LevelColor{}, LevelTheme::Named(build.map.theme), object.size,
                          object.shape == ShapeKind::Point);
    auto& cloud = made.AddComponent<game::transformcloud>();
    cloud.max = object.Float("max");
    cloud.min = object.Float("min");
    build.switches[object.id] = &cloud;
    return &made;
}

// A rope of links from its point to its load (HangRope); its controller lists them top first. A
// revive that puts the load back hangs the rope again with it (LevelRopeRestore).
GameObject* Rope(LevelBuild& build, const LevelObject& object) {
    // Checked before anything is placed, so a rope without a load reports its problem and leaves
    // no half-built object behind. The null return means nothing was made.
    const LevelObject* load = build.map.Follow(object, "Load");
    if (!load) {
        build.Problem(object, "its Load is not on the map");
        return nullptr;
    }
    GameObject& rope = Place(build, object);
    // Drops any turn the placed point has; the direction of the rope comes from its two ends
    // alone.
    rope.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    LevelLook::RopeAnchor(rope);
    rope.AddComponent<game::ZoRopeCutController>();
    auto& restore = rope.AddComponent<LevelRopeRestore>();
    // The lower end is the middle of the load's top edge: a load at (5, 2) that is 1 high gives
    // (5, 2.5). The shape is kept in the restore component, so a later hanging can use the same
    // values as the first.
    restore.shape = {object.position,      load->position + glm::vec2(0.0f, load->size.y * 0.5f),
                     object.Int("Links"),  object.String("tag"),
                     object.Float("Life"), object.Float("FadeIntensity")};
    HangRope(rope, restore.shape);
    WithLinked(build, object, "Load", [&build, &object, &rope, &restore](GameObject& crate) {
        // The joint goes on the load, and a joint needs a body to act on. If there is none, the
        // problem is reported and the rope hangs with nothing tied to it.
        if (!crate.GetComponent<Rigidbody2D>()) {
            build.Problem(object, "its Load has no body to hold");
            return;
        }
        auto& joint = crate.AddComponent<platform::FixedJoint2D>();
        TieLoad(rope, joint);
        // The restore component has to know this joint, as it is the load's tie to the rope.
        restore.load = joint;
    });
    return &rope;
}

GameObject* RopeLoad(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    // Mass follows the area, with a floor of 1: a load of 2 by 1.5 weighs 3 kilograms, while one
    // of 0.5 by 0.5 would come to 0.25 and is raised to 1.
    Dynamic(made, std::max(1.0f, kCrateDensity * object.size.x * object.size.y));
    AddShape(made, object, false);
    LevelLook::Block(made, object.size);
    return &made;
}

GameObject* SelfDestroyBlock(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    // No collider or look is added here; the component is given the map object instead.
    made.AddComponent<LevelCrumblingGround>().object = object;
    return &made;
}

// The objects the switch brings in start away; those it takes away start there.
GameObject* Toggle(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    // The last argument makes the shape a trigger, which the zone needs in order to hear a ball
    // enter.
    AddShape(made, object, true);
    LevelLook::Lever(made, object.size);
    auto& toggle = made.AddComponent<game::ToggleActivate>();
    auto& zone = made.AddComponent<LevelToggleZone>();
    zone.toggle = toggle;
    zone.ResetOnRevive = object.Bool("ResetOnRevive");
    // The map numbers these fields from 1, so the loop counts 1 to kListLength and covers both
    // lists in one pass.
    for (int i = 1; i <= templates::kListLength; ++i) {
        WithLinked(build, object, "Activate" + std::to_string(i), [&toggle](GameObject& target) {
            toggle.Activate.emplace_back(target);
            // Switched off only once it is in the list, which is what lets the toggle reach it
            // later.
            target.SetActive(false);
        });
        WithLinked(build, object, "Deactivate" + std::to_string(i),
                   [&toggle](GameObject& target) { toggle.Deactivate.emplace_back(target); });
    }
    return &made;
}

// Boost and water zones: a trigger with the tag the ball listens for.
GameObject* TaggedZone(LevelBuild& build, const LevelObject& object, const char* tag) {
    GameObject& made = Place(build, object);
    made.SetTag(tag);
    // What a switch turns off here is the trigger collider, not the speed component, so the ball
    // no longer meets the zone at all.
    build.switches[object.id] = &AddShape(made, object, true);
    return &made;
}

GameObject* SpeedUp(LevelBuild& build, const LevelObject& object) {
    // TaggedZone always returns the placed object, so its result can be dereferenced without a
    // check.
    GameObject& made = *TaggedZone(build, object, "SpeedUp");
    made.AddComponent<game::ZoBallSpeedIncreaser>().IncreaseSpeed = object.Float("IncreaseSpeed");
    // The last argument tells the two boost looks apart: false here, true for JumpUp.
    LevelLook::BoostZone(made, LocalOutline(object), object.size, false);
    return &made;
}

GameObject* JumpUp(LevelBuild& build, const LevelObject& object) {
    GameObject& made = *TaggedZone(build, object, "JumpUp");
    made.AddComponent<game::ZoBallSpeedIncreaser>().IncreaseSpeed = object.Float("IncreaseSpeed");
    LevelLook::BoostZone(made, LocalOutline(object), object.size, true);
    return &made;
}

GameObject* Liquid(LevelBuild& build, const LevelObject& object) {
    GameObject& made = *TaggedZone(build, object, "Liquid");
    LevelLook::Water(made, LocalOutline(object), object.size);
    return &made;
}

GameObject* CameraTarget(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    auto& change = made.AddComponent<game::ZoChangeCameraTarget>();
    // The level scene's camera is there before any level is built; one look serves every zone.
    if (!build.cameraLooked) {
        build.camera = build.engine.FindObjectOfType<game::CameraManager>();
        build.cameraLooked = true;
    }
    // The cast is valid because what the search above stores is a CameraManager. A null pointer
    // stays null.
    change.cam = static_cast<game::CameraManager*>(build.camera);
    WithLinked(build, object, "target", [&change](GameObject& target) { change.target = target; });
    return &made;
}

GameObject* Cinematic(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    GameObject& holder = build.engine.CreateObject("Cinematic", &made);
    // The holder is switched off before the cinematic is added, so the cinematic is not active
    // when the level comes up. The player component on the trigger gets a link to it instead.
    holder.SetActive(false);
    auto& cinematic = holder.AddComponent<platform::CameraCinematic>();
    cinematic.endDuration = object.Float("endDuration");
    made.AddComponent<game::CenematicPlayer>().cenmatics = cinematic;
    for (int i = 1; i <= templates::kListLength; ++i) {
        WithLinked(build, object, "Target" + std::to_string(i), [&object, &cinematic](GameObject& target) {
            // Every shot of one cinematic has the same timings and zoom, as the map holds them
            // once for the whole object; only the target differs.
            platform::CinematicTarget shot;
            shot.object = target;
            shot.easeInDuration = object.Float("easeInDuration");
            shot.holdDuration = object.Float("holdDuration");
            shot.zoom = object.Float("zoom");
            // Shots are listed in the order the callbacks run, and these are handed over from
            // Target1 upwards.
            cinematic.targets.push_back(shot);
        });
    }
    return &made;
}

GameObject* ReSpawner(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    // Only the template's name is stored. The props it can name are set up by RegisterLevelProps.
    made.AddComponent<game::ObjectReSpawner>().ObjectToSpawn = object.String("ObjectToSpawn");
    return &made;
}

// The reset pieces are components of the object they name; their own point only says where.
GameObject* ReviveReseter(LevelBuild& build, const LevelObject& object) {
    // Read here and captured by value, since a reference to this local would dangle if the
    // callback ran after the return.
    float after = object.Float("AfterTime");
    WithLinked(build, object, "Target",
               [after](GameObject& target) { target.AddComponent<game::OnReviveReseter>().AfterTime = after; });
    return &Place(build, object);
}

GameObject* PositionReseter(LevelBuild& build, const LevelObject& object) {
    // The place of this point itself, not of its Target, is the position the Target is reset to.
    glm::vec3 at(object.position, 0.0f);
    WithLinked(build, object, "Target", [at](GameObject& target) {
        auto& reset = target.AddComponent<game::PositionReseter>();
        reset.startingPosition = at;
        // The map gives world coordinates, so the value must not be taken as relative to the
        // Target's parent.
        reset.LocalTransform = false;
    });
    return &Place(build, object);
}

GameObject* RotationRester(LevelBuild& build, const LevelObject& object) {
    float degrees = object.Float("startingRotation");
    WithLinked(build, object, "Target", [degrees](GameObject& target) {
        auto& reset = target.AddComponent<game::RotationRester>();
        reset.startingRotation = {0.0f, 0.0f, degrees};
        // As with the position, the angle is a world one.
        reset.LocalTransform = false;
    });
    return &Place(build, object);
}

GameObject* ScaleReseter(LevelBuild& build, const LevelObject& object) {
    float scale = object.Float("startingScale");
    WithLinked(build, object, "Target", [scale](GameObject& target) {
        // One number scales width and height alike; depth stays 1.
        target.AddComponent<game::ScaleReseter>().startingScale = {scale, scale, 1.0f};
    });
    return &Place(build, object);
}

GameObject* RigidBodyPause(LevelBuild& build, const LevelObject& object) {
    WithLinked(build, object, "Target", [&build, &object](GameObject& target) {
        // Unlike in Rope, the missing body is only reported and the component is added all the
        // same.
        if (!target.GetComponent<Rigidbody2D>()) build.Problem(object, "its Target has no body to hold");
        target.AddComponent<game::ZoRigidBodyPause>();
    });
    return &Place(build, object);
}

// Switch zones: the mechanisms they name, by their own component.
template <class Switch>
GameObject* ComponentSwitch(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    LevelLook::Lever(made, object.size);
    auto& zone = made.AddComponent<Switch>();
    zone.State = object.Bool("State");
    // The test is made at compile time, so the other switch type needs no `tags` member.
    if constexpr (std::is_same_v<Switch, game::ZoTurnOnComonent>) zone.tags = object.Tags("tags");
    for (int i = 1; i <= templates::kListLength; ++i) {
        int id = object.Ref("Component" + std::to_string(i));
        // An id of 0 means the field was left empty; gaps are fine, so Component1 and Component3
        // can be set alone.
        if (id == 0) continue;
        // The lookup waits because the mechanism may be built after this zone and would not be in
        // build.switches yet. The id is copied, but build, object and zone are held by reference
        // and must outlive the link.
        build.links.push_back([&build, &object, &zone, id] {
            auto it = build.switches.find(id);
            // The object may well exist on the map: this also catches one whose builder makes no
            // entry, such as a rope load.
            if (it == build.switches.end()) {
                build.Problem(object, "object " + std::to_string(id) + " has nothing to switch");
                return;
            }
            zone.component.emplace_back(*it->second);
        });
    }
    return &made;
}

}  // namespace

// A builder is found only by the name given here, which has to be the name of the template's row
// in the schema. A new mechanism therefore needs both.
void RegisterMechanismBuilders(LevelObjectBuilders& builders) {
    using namespace templates;
    builders.Register(std::string(kWaypoint), Waypoint);
    builders.Register(std::string(kRotator), Rotator);
    builders.Register(std::string(kPointToPointMover), PointToPointMover);
    builders.Register(std::string(kRailCart), RailCart);
    builders.Register(std::string(kTweenPlatform), TweenPlatform);
    builders.Register(std::string(kCloud), Cloud);
    builders.Register(std::string(kRope), Rope);
    builders.Register(std::string(kRopeLoad), RopeLoad);
    builders.Register(std::string(kSelfDestroy), SelfDestroyBlock);
    builders.Register(std::string(kToggle), Toggle);
    builders.Register(std::string(kSpeedUp), SpeedUp);
    builders.Register(std::string(kJumpUp), JumpUp);
    builders.Register(std::string(kLiquid), Liquid);
    builders.Register(std::string(kCameraTarget), CameraTarget);
    builders.Register(std::string(kCinematic), Cinematic);
    builders.Register(std::string(kObjectReSpawner), ReSpawner);
    builders.Register(std::string(kOnReviveReseter), ReviveReseter);
    builders.Register(std::string(kPositionReseter), PositionReseter);
    builders.Register(std::string(kRotationRester), RotationRester);
    builders.Register(std::string(kScaleReseter), ScaleReseter);
    builders.Register(std::string(kRigidBodyPause), RigidBodyPause);
    // Both switch zones come from one function template, and differ in the component added and in
    // the tags.
    builders.Register(std::string(kTurnOnComonent), ComponentSwitch<game::ZoTurnOnComonent>);
    builders.Register(std::string(kTurnOnComponentAllBalls), ComponentSwitch<game::ZoTurnOnComponentAllBalls>);
}

// Registers recipes rather than objects: each one fills in the root it is handed. There is no map
// object behind these props, so their sizes and masses are fixed here.
void RegisterLevelProps(platform::Engine& engine) {
    engine.templates().Register(std::string(templates::kCrateProp), [](GameObject& root) {
        glm::vec2 size(1.0f);
        // The crate is one square metre, so its density is also its mass: 1 kilogram.
        Dynamic(root, kCrateDensity);
        root.AddComponent<platform::BoxCollider2D>().SetSize(size);
        LevelLook::Block(root, size);
    });
    engine.templates().Register(std::string(templates::kBoulderProp), [](GameObject& root) {
        constexpr float kRadius = 0.6f;
        // Spread over the circle's area of about 1.13 square metres, 3 kilograms is about 2.7 a
        // square metre, so the boulder is harder to shove than the crate.
        Dynamic(root, 3.0f);
        root.AddComponent<platform::CircleCollider2D>().SetRadius(kRadius);
        LevelLook::Boulder(root, kRadius);
    });
}

}  // namespace kippo::content
