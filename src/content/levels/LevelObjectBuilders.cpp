/*
 * Turns the checked objects of a level map into scene objects. Standard sets up the table from
 * template name to builder; a builder typically calls Place, adds a collider with AddShape, then
 * its look and game components. An object may name another that comes later in the map, so such
 * connections are queued in build.links and run once everything is made. The queued closures hold
 * references to the build and to the map's objects, so both must stay alive and in place until the
 * links have run.
 */
#include "content/levels/LevelObjectBuilders.hpp"

#include <glm/gtc/constants.hpp>
#include <memory>
#include <optional>

#include "content/levels/EnemyBuilders.hpp"
#include "content/levels/LevelBackdrop.hpp"
#include "content/levels/LevelDecoration.hpp"
#include "content/levels/LevelLook.hpp"
#include "content/levels/LevelPlace.hpp"
#include "content/levels/LevelSchema.hpp"
#include "content/levels/MechanismBuilders.hpp"
#include "content/TutorialLook.hpp"
#include "game/balls/IntroTutorial.hpp"
#include "game/balls/ZoBallRequiredBroadCaster.hpp"
#include "game/balls/ZoHudBallSelection.hpp"
#include "game/balls/ZoUnlockBall.hpp"
#include "game/core/ZoEventEmmiter.hpp"
#include "game/levels/CheckPoint.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/levels/ZoCheckPointCrossed.hpp"
#include "game/levels/ZoStar.hpp"
#include "game/levels/ZoTurnOffKinemetics.hpp"
#include "game/mechanisms/Destroy.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

using platform::GameObject;

std::string ObjectName(const LevelObject& object) {
    if (!object.name.empty()) return object.name;
    std::string_view kind = object.templateName;
    // rfind gives the last slash, so "Level/Star" with id 12 becomes "Star 12". Without a slash it
    // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return std::string(kind.substr(kind.rfind('/') + 1)) + " " + std::to_string(object.id);
}

GameObject& Place(LevelBuild& build, const LevelObject& object) {
    GameObject& made = build.engine.CreateObject(ObjectName(object), &build.root);
    made.transform().SetPosition({object.position, 0.0f});
    // The stored angle is in radians and the transform wants degrees, so 0.5 becomes about 28.6. A
    // polygon turned here as well would be turned twice.
    if (object.shape != ShapeKind::Polygon)
        made.transform().SetEulerAngles({0.0f, 0.0f, glm::degrees(object.rotation)});
    return made;
}

std::vector<glm::vec2> LocalOutline(const LevelObject& object) {
    if (object.shape == ShapeKind::Polygon) {
        std::vector<glm::vec2> points;
        for (glm::vec2 corner : object.outline) points.push_back(corner - object.position);
        return points;
    }
    glm::vec2 h = object.size * 0.5f;
    // Counter-clockwise from the lower left, with y up: a size of 4 by 2 gives (-2, -1), (2, -1),
    // (2, 1), (-2, 1). The rotation is left out because Place has put it on the transform.
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

// The concrete type depends on the shape: a polygon gets a PolygonCollider2D, anything else a box,
// points included. A caller that casts the result, as TutorialBarrier does, must know that its
// object is not a polygon.
platform::Collider& AddShape(GameObject& made, const LevelObject& object, bool trigger) {
    platform::Collider* collider = nullptr;
    if (object.shape == ShapeKind::Polygon) {
        auto& polygon = made.AddComponent<platform::PolygonCollider2D>();
        polygon.SetPoints(LocalOutline(object));
        collider = &polygon;
    } else {
        auto& box = made.AddComponent<platform::BoxCollider2D>();
        box.SetSize(object.size);
        collider = &box;
    }
    collider->SetTrigger(trigger);
    return *collider;
}

void WithLinked(LevelBuild& build, const LevelObject& object, std::string_view field,
                std::function<void(GameObject&)> then) {
    int id = object.Ref(field);
    // Zero stands for an unset reference: nothing is queued and nothing reported, which makes the
    // field optional here. LinkReferenced has no such way out.
    if (id == 0) return;
    build.links.push_back([&build, &object, id, name = std::string(field), then = std::move(then)] {
        GameObject* target = build.Made(id);
        if (!target) {
            build.Problem(object, "its " + name + ", object " + std::to_string(id) + ", was not built");
            return;
        }
        then(*target);
    });
}


namespace {

using game::EnumUtil;
using platform::GameObject;

constexpr float kBlockDensity = 2.0f;  // kilograms a square metre: a block the ball cannot shove aside

std::optional<EnumUtil::EventTye> ChannelNamed(std::string_view name) {
    constexpr std::pair<std::string_view, EnumUtil::EventTye> kChannels[] = {
        {"GAME_EVENT", EnumUtil::GAME_EVENT},     {"INPUT_EVENT", EnumUtil::INPUT_EVENT},
        {"PLAYER_EVENT", EnumUtil::PLAYER_EVENT}, {"LEVEL_EVENT", EnumUtil::LEVEL_EVENT},
        {"ENEMY_EVENT", EnumUtil::ENEMY_EVENT},
    };
    // Words must match exactly, capitals included: "GAME_EVENT" is found, "game_event" gives
    // nullopt, which EmitterZone turns into a problem.
    for (const auto& [word, channel] : kChannels) {
        if (word == name) return channel;
    }
    return std::nullopt;
}

game::ZoEventEmmiter& AddEmitter(GameObject& made, EnumUtil::EventTye channel, std::string name,
                                 std::vector<std::string> tags) {
    auto& emitter = made.AddComponent<game::ZoEventEmmiter>();
    emitter.eventType = channel;
    emitter.eventName = std::move(name);
    emitter.PlayerTags = std::move(tags);
    return emitter;
}

// Once every object is made, hands `use` the component T of the object that the reference
// field `field` names; a referenced object that was not built is this object's fault.
template <class T, class Use>
void LinkReferenced(LevelBuild& build, const LevelObject& object, const char* field, Use use) {
    int id = object.Ref(field);
    build.links.push_back([&build, &object, field, id, use] {
        GameObject* target = build.Made(id);
        // A target without a T counts as missing too and gets the same message, so "was not built"
        // can also mean that the reference names an object of the wrong kind.
        T* component = target ? target->GetComponent<T>() : nullptr;
        if (!component) {
            build.Problem(object, std::string("its ") + field + ", object " + std::to_string(id) + ", was not built");
            return;
        }
        use(*component);
    });
}

GameObject* Marker(LevelBuild& build, const LevelObject& object) {
    return &Place(build, object);
}

// Goals and pits: a trigger zone raising the map's event for the map's tags.
GameObject* EmitterZone(LevelBuild& build, const LevelObject& object) {
    std::optional<EnumUtil::EventTye> channel = ChannelNamed(object.String("eventType"));
    // Checked before Place, so that an unknown channel leaves no half-made object in the scene;
    // the null return says that nothing was made.
    if (!channel) {
        build.Problem(object, "unknown event channel \"" + object.String("eventType") + "\"");
        return nullptr;
    }
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    AddEmitter(made, *channel, object.String("eventName"), object.Tags("PlayerTags"));
    if (object.templateName == templates::kGoal) LevelLook::Goal(made, object.size);
    if (object.templateName == templates::kPit) LevelLook::Pit(made, object.size);
    return &made;
}

GameObject* Star(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    const auto& balls = game::DataCentre::Balls;
    // The tag list is the whole ball table, so whichever ball is rolling can collect the star.
    // Goals and pits take their tags from the map instead.
    AddEmitter(made, EnumUtil::PLAYER_EVENT, "CollectedStar", {balls.begin(), balls.end()});
    LevelLook::Star(made);
    auto& star = made.AddComponent<game::ZoStar>();
    star.particleEffect = object.String("particleEffect");
    // A missing effect is just a warning and the star is still built. The text holds the effect's
    // name and not the object's, so stars lacking the same effect give the same line.
    if (!star.particleEffect.empty() && !build.engine.templates().Contains(star.particleEffect))
        build.warnings.insert(build.map.file + ": no effect template \"" + star.particleEffect +
                              "\": its stars burst without one");
    return &made;
}

GameObject* CheckPointZone(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    made.AddComponent<game::CheckPoint>().checkPointID = object.Int("checkPointID");
    return &made;
}

// The flag's two animations: "2" runs the cloth up the pole once, "3" lets it wave for good.
std::shared_ptr<const platform::AnimationClip> FlagClip(bool raised) {
    // Both clips are made on the first call and shared by every flag after that, which is why they
    // are handed out as const.
    static const auto raising = [] {
        auto clip = std::make_shared<platform::AnimationClip>("2", 0.6);
        clip->playTimes = 1;
        clip->AddTrack("Cloth", platform::AnimationChannel::PositionY,
                       {{0.0, -0.6f, platform::Ease::OutQuad}, {0.6, 0.6f}});
        return clip;
    }();
    static const auto waving = [] {
        auto clip = std::make_shared<platform::AnimationClip>("3", 1.2);
        clip->playTimes = 0;
        // The first and last keys are both 0, so the loop closes without a jump.
        clip->AddTrack("Cloth", platform::AnimationChannel::RotationZ,
                       {{0.0, 0.0f, platform::Ease::InOutSine},
                        {0.3, 4.0f, platform::Ease::InOutSine},
                        {0.9, -4.0f, platform::Ease::InOutSine},
                        {1.2, 0.0f}});
        return clip;
    }();
    return raised ? waving : raising;
}

GameObject* CheckPointFlag(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    GameObject& pole = build.engine.CreateObject("Pole", &made);
    // The name ties this child to the tracks of both clips; changed here alone, the cloth would no
    // longer be found by them.
    GameObject& cloth = build.engine.CreateObject("Cloth", &made);
    // Height -0.6 is where clip "2" starts, so the cloth does not jump when the raising begins; it
    // then climbs 1.2 to reach 0.6.
    cloth.transform().SetLocalPosition({0.3f, -0.6f, 0.0f});
    LevelLook::CheckPointFlag(pole, cloth);
    auto& armature = made.AddComponent<platform::Armature>();
    armature.AddAnimation(FlagClip(false));
    armature.AddAnimation(FlagClip(true));
    auto& flag = made.AddComponent<game::ZoCheckPointCrossed>();
    flag.checkPointID = object.Int("checkPointID");
    flag.animationComponent = armature;
    return &made;
}

// Held still (kinematic) until the ball reaches its trigger; put back after a revive.
GameObject* FallingBlock(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    auto& body = made.AddComponent<platform::Rigidbody2D>();
    body.SetKinematic(true);
    // Mass grows with area but is kept at 1 or more: a 2 by 3 block weighs 12 kilograms, while one
    // of 0.5 by 0.5 would come to 0.5 and gets 1.
    body.SetMass(std::max(1.0f, kBlockDensity * object.size.x * object.size.y));
    AddShape(made, object, false);
    LevelLook::Block(made, object.size);
    made.AddComponent<game::OnReviveReseter>().AfterTime = object.Float("AfterTime");
    // The block adds itself to its trigger's list, so several blocks can name one trigger, and
    // block and trigger may stand in either order in the map.
    LinkReferenced<game::ZoTurnOffKinemetics>(
        build, object, "Trigger", [&body](game::ZoTurnOffKinemetics& release) { release.toKenemtics.emplace_back(body); });
    return &made;
}

GameObject* FallTrigger(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    made.AddComponent<game::ZoTurnOffKinemetics>().State = object.Bool("State");
    return &made;
}

GameObject* Decoration(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    auto& decoration = made.AddComponent<LevelDecoration>();
    decoration.Drawing = object.String("Drawing");
    decoration.Tint = object.Color("Tint");
    decoration.size = object.size;
    LevelLook::Decoration(made, decoration.Drawing, decoration.Tint, LevelTheme::Named(build.map.theme), object.size,
                          object.shape == ShapeKind::Point);
    return &made;
}

// Solid ground on a clock. It goes `Life` seconds after the level starts (the level starts as
// soon as its content is built), fading by its Destroy's own measure.
GameObject* TimedPlatform(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, false);
    LevelLook::TimedPlatform(made, LocalOutline(object));
    auto& removal = made.AddComponent<game::Destroy>();
    removal.autoDestroy = object.Bool("autoDestroy");
    removal.Life = object.Float("Life");
    removal.FadeIntensity = object.Float("FadeIntensity");
    return &made;
}

// A background layer placed by the designer. All but the ball-following one ride with the
// camera: their height counts from the camera's centre as the level starts (the ball's start).
GameObject* Background(LevelBuild& build, const LevelObject& object) {
    using Driver = BackdropLayer::Driver;
    BackdropLayer layer;
    std::string_view kind = object.templateName;
    layer.driver = kind == templates::kBackgroundTiles     ? Driver::Tiles
                   : kind == templates::kBackgroundLimited ? Driver::Limited
                   : kind == templates::kBackgroundDrift   ? Driver::Drift
                                                           : Driver::Scrolling;
    layer.drawing = object.String("Drawing");
    layer.order = object.Int("Order");
    layer.tint = object.Color("Tint");
    layer.at = object.position;
    if (layer.driver != Driver::Limited) {
        const LevelObject* start = build.map.Find(build.map.startingPoint);
        // The sideways place is dropped and the height is taken from the start point: a layer at y
        // 12 with the start at y 3 gets (0, 9). Without a start point the height counts from 0.
        // Limited skips this and keeps its place in the world.
        layer.at = {0, object.position.y - (start ? start->position.y : 0)};
    }
    // Each kind reads just the fields meant for it, since its template need not have the others.
    // What is not read keeps BackdropLayer's own default.
    switch (layer.driver) {
        case Driver::Tiles:
            layer.count = object.Int("Count");
            layer.inverse = object.Bool("InverseParallex");
            layer.speed = object.Float("Speed");
            layer.moveFactor = object.Float("MoveFactor");
            layer.offSet = object.Float("OffSet");
            layer.offSetResetTimmer = object.Float("offSetResetTimmer");
            break;
        case Driver::Limited:
            layer.inverse = object.Bool("InverseParallex");
            layer.speed = object.Float("Speed");
            layer.limits = {object.Float("LimitLeft"), object.Float("LimitRight")};
            layer.randomize = object.Bool("IsRandomize");
            break;
        case Driver::Scrolling:
            layer.scale = object.Float("ParallaxScale");
            layer.xOffset = object.Float("xOffset");
            break;
        case Driver::Drift:
            layer.driftSpeed = object.Float("ParallaxSpeed");
            break;
    }
    // The layer is built straight under the level's root without Place, so the designer's name and
    // the object's rotation have no effect here.
    return &LevelBackdrop::Build(build.engine, build.root, layer);
}

// Ball switching and the intro tutorial.

GameObject* BallHint(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    // Text that does not parse gives an empty list; no problem is reported at this point.
    made.AddComponent<game::ZoBallRequiredBroadCaster>().RequiredBallIds =
        ParseBallIds(object.String("RequiredBallIds")).value_or(std::vector<int>{});
    return &made;
}

GameObject* BallUnlock(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    AddShape(made, object, true);
    int id = object.Int("UnlockBallID");
    made.AddComponent<game::ZoUnlockBall>().UnlockBallID = id;
    // The id doubles as the index into DataCentre::Balls, so id 2 draws the third ball. It has to
    // lie between 0 and one less than the table's size.
    DrawUnlockPickup(made, game::DataCentre::Balls[static_cast<size_t>(id)], object.size);
    return &made;
}

// Starts down: the tutorial puts it up only while it holds the ball.
GameObject* TutorialBarrier(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    auto& wall = static_cast<platform::BoxCollider2D&>(AddShape(made, object, false));
    wall.SetEnabled(false);
    DrawTutorialBarrier(made, wall, object.size);
    return &made;
}

// Its prompts are made by the tutorial, on the tutorial's screen.
GameObject* TutorialPrompt(LevelBuild& build, const LevelObject& object) {
    return &Place(build, object);
}

GameObject* Tutorial(LevelBuild& build, const LevelObject& object) {
    GameObject& made = Place(build, object);
    TutorialScreen screen = BuildTutorialScreen(build.engine, made);
    auto& tutorial = made.AddComponent<game::IntroTutorial>();
    tutorial._animationController = screen.guide;
    // The top menu is the HUD's ball row, hidden until the tutorial asks for a switch.
    if (auto* row = build.engine.FindObjectOfType<game::ZoHudBallSelection>(true)) tutorial.TopMenu = &row->gameObject();
    for (const LevelObject* prompt : build.map.OfTemplate(templates::kTutorialPrompt)) {
        auto index = static_cast<size_t>(prompt->Int("Index"));
        // Prompts may come in any order, so the list grows to fit the index: index 3 in an empty
        // list makes it 4 long, with slots 0 to 2 empty until their prompts turn up. Of two
        // prompts with the same index, the later one wins.
        if (tutorial.Texts.size() <= index) tutorial.Texts.resize(index + 1);
        tutorial.Texts[index] = &BuildTutorialPrompt(build.engine, *screen.screen, prompt->Int("Index"), prompt->String("Text"));
    }
    // The barrier may be built after the tutorial, so its wall is handed over by a link. The
    // tutorial component has to stay where it is until that link runs.
    LinkReferenced<platform::BoxCollider2D>(build, object, "BlockCollider",
                                            [&tutorial](platform::BoxCollider2D& wall) { tutorial.BlockCollider = wall; });
    return &made;
}

}  // namespace

void LevelObjectBuilders::Register(std::string templateName, LevelObjectBuilder builder) {
    // A name registered again replaces the earlier builder without notice, so in Standard the
    // later registration would win.
    builders_[std::move(templateName)] = std::move(builder);
}

const LevelObjectBuilder* LevelObjectBuilders::Find(std::string_view templateName) const {
    auto it = builders_.find(templateName);
    // Null means that the name has no builder. The pointer leads into the map and stays good while
    // others are registered, as std::map does not move its elements.
    return it == builders_.end() ? nullptr : &it->second;
}

const LevelObjectBuilders& LevelObjectBuilders::Standard() {
    // Filled on the first call and const from then on; as a local static it is set up once even
    // when several threads call at the same time.
    static const LevelObjectBuilders standard = [] {
        using namespace templates;
        LevelObjectBuilders builders;
        builders.Register(std::string(kStartPoint), Marker);
        builders.Register(std::string(kRespawnPoint), Marker);
        builders.Register(std::string(kCheckPoint), CheckPointZone);
        builders.Register(std::string(kCheckPointFlag), CheckPointFlag);
        builders.Register(std::string(kStar), Star);
        builders.Register(std::string(kGoal), EmitterZone);
        builders.Register(std::string(kPit), EmitterZone);
        builders.Register(std::string(kFallingBlock), FallingBlock);
        builders.Register(std::string(kFallTrigger), FallTrigger);
        builders.Register(std::string(kDecoration), Decoration);
        builders.Register(std::string(kTimedPlatform), TimedPlatform);
        for (std::string_view background :
             {kBackgroundTiles, kBackgroundLimited, kBackgroundScrolling, kBackgroundDrift})
            builders.Register(std::string(background), Background);
        // Ball switching and the intro tutorial.
        builders.Register(std::string(kBallHint), BallHint);
        builders.Register(std::string(kBallUnlock), BallUnlock);
        builders.Register(std::string(kIntroTutorial), Tutorial);
        builders.Register(std::string(kTutorialBarrier), TutorialBarrier);
        builders.Register(std::string(kTutorialPrompt), TutorialPrompt);
        RegisterMechanismBuilders(builders);
        RegisterEnemyBuilders(builders);
        return builders;
    }();
    return standard;
}

}  // namespace kippo::content
