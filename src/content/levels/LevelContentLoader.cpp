/*
 * Builds a level's scene objects from its map in one batch, sharing a LevelBuild that carries the
 * objects made, the links and the problems from step to step. Ground and placed objects come
 * first, then the links, then the session, which looks up its points among the objects made. Each
 * step adds its faults to the problem list, and an empty list is what lets the session be made,
 * the sky painted and the camera framed.
 */
#include "content/levels/LevelContentLoader.hpp"

#include <algorithm>

#include "content/LevelCamera.hpp"
#include "content/levels/LevelBackdrop.hpp"
#include "content/levels/LevelBounds.hpp"
#include "content/levels/LevelLook.hpp"
#include "content/levels/LevelSchema.hpp"
#include "game/levels/ZoFinalLevel.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/levels/ZoTimeAttackLevel.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

using platform::GameObject;

// Places the piece at the middle of its outline and gives it a collider in its own space. The
// outline must hold at least one corner, and Build must have set nonJumpableLayer before a shape
// off the Default layer gets here.
void BuildGroundShape(LevelBuild& build, GameObject& parent, const GroundShape& shape) {
    GameObject& piece = build.engine.CreateObject("Ground " + std::to_string(shape.id), &parent);
    const LevelTheme& theme = LevelTheme::Named(build.map.theme);
    piece.SetTag(shape.tag);
    if (shape.physicsLayer != "Default") piece.SetLayer(build.nonJumpableLayer);
    const std::vector<glm::vec2>& corners = shape.outline;
    if (shape.box && corners.size() == 4) {
        // A rectangle keeps its own box, turned as it lies.
        glm::vec2 along = corners[1] - corners[0];
        // The first edge gives width and angle, the second the height. Corners (0,0), (0,4),
        // (-2,4), (-2,0) make a 4 by 2 box at (-1,2), turned 90 degrees.
        glm::vec2 across = corners[2] - corners[1];
        piece.transform().SetPosition({0.25f * (corners[0] + corners[1] + corners[2] + corners[3]), 0.0f});
        piece.transform().SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(along.y, along.x))});
        piece.AddComponent<platform::BoxCollider2D>().SetSize({glm::length(along), glm::length(across)});
        LevelLook::Ground(piece, shape, theme);
        return;
    }
    glm::vec2 low = corners.front(), high = corners.front();
    for (glm::vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // The middle of the bounding box, not the average of the corners. The collider's points are
    // taken from it: corners spanning x 10 to 14 put the piece at 12 and the points at -2 to 2.
    glm::vec2 centre = 0.5f * (low + high);
    piece.transform().SetPosition({centre, 0.0f});
    std::vector<glm::vec2> points;
    points.reserve(corners.size());
    for (glm::vec2 corner : corners) points.push_back(corner - centre);
    piece.AddComponent<platform::PolygonCollider2D>().SetPoints(std::move(points));
    LevelLook::Ground(piece, shape, theme);
}

game::ZoLevel& AddSession(GameObject& session, LevelKind kind) {
    switch (kind) {
        case LevelKind::TimeAttack:
            return session.AddComponent<game::ZoTimeAttackLevel>();
        case LevelKind::FinalStage:
            return session.AddComponent<game::ZoFinalLevel>();
        case LevelKind::Normal:
            break;
    }
    return session.AddComponent<game::ZoLevel>();
}

// Runs after the placed objects and links, since it finds the starting and respawn points by map
// id. Every missing point is reported before giving up.
void BuildSession(LevelBuild& build, LevelContent& content) {
    const LevelMap& map = build.map;
    GameObject* start = build.Made(map.startingPoint);
    if (!start)
        build.problems.push_back(map.file + ": the starting point, object " + std::to_string(map.startingPoint) +
                                 ", was not built");
    std::vector<platform::Handle<GameObject>> respawns;
    for (size_t k = 0; k < map.checkPoints.size(); ++k) {
        GameObject* respawn = build.Made(map.checkPoints[k]);
        if (!respawn) {
            build.problems.push_back(map.file + ": the respawn point of checkpoint " + std::to_string(k + 1) +
                                     ", object " + std::to_string(map.checkPoints[k]) + ", was not built");
        }
        respawns.emplace_back(respawn);
    }
    // Leaving before the session object exists keeps content.session null, so a level short of a
    // point gets no session.
    if (!build.problems.empty()) return;
    GameObject& session = build.engine.CreateObject("Session", &build.root);
    game::ZoLevel& level = AddSession(session, map.kind);
    level.StartingPoint = start;
    level.CheckPoints = std::move(respawns);
    level.TotalStarsToCollect = map.totalStarsToCollect;
    content.session = &session;
}

// One such object is enough to drop all of the theme's default layers.
bool PlacesBackground(const LevelMap& map) {
    return std::any_of(map.objects.begin(), map.objects.end(),
                       [](const LevelObject& object) { return object.templateName.starts_with("Background/"); });
}

}  // namespace

LevelContent LevelContentLoader::Build(platform::Engine& engine, const LevelMap& map, GameObject& levelObject,
                                       const LevelObjectBuilders& builders) {
    LevelContent content;
    // Checked before anything is made, so the batch can use the result of Find without a test, and
    // all missing templates are told at once.
    for (const LevelObject& object : map.objects) {
        if (!builders.Find(object.templateName))
            content.problems.push_back(map.file + ": object " + std::to_string(object.id) + ": the game has no " +
                                       object.templateName + " to build");
    }
    if (!content.ok()) return content;

    LevelBuild build(engine, map, levelObject);
    bool needsNonJumpable = std::any_of(map.ground.begin(), map.ground.end(),
                                        [](const GroundShape& shape) { return shape.physicsLayer != "Default"; });
    // Set before the batch, as the ground pieces read it; it stays -1 when no shape needs it.
    if (needsNonJumpable) build.nonJumpableLayer = engine.Service<platform::PhysicsWorld>().layers().Add("NonJumpable");

    const LevelBounds bounds = LevelBounds::Of(map);
    size_t before = engine.objectCount();
    std::vector<platform::Handle<GameObject>> made;
    engine.BuildBatch([&] {
        GameObject& ground = engine.CreateObject("Ground", &levelObject);
        // Only the top object is listed for removal: the ground pieces and the edges are made
        // under it.
        made.emplace_back(ground);
        LevelLook::Bedrock(ground, map.size.x, map.ground, LevelTheme::Named(map.theme));
        for (const GroundShape& shape : map.ground) BuildGroundShape(build, ground, shape);
        BuildOutOfBounds(engine, ground, bounds);
        for (const LevelObject& object : map.objects) {
            GameObject* built = (*builders.Find(object.templateName))(build, object);
            // An object without a result is left out of the id map, so a starting point that came
            // to nothing turns into a problem in BuildSession.
            if (!built) continue;
            build.made[object.id] = built;
            made.emplace_back(*built);
        }
        // A map that places no background layer gets its world's own.
        if (!PlacesBackground(map)) {
            const LevelObject* start = map.Find(map.startingPoint);
            // Without a starting point among the objects the layers are laid out from the origin.
            glm::vec2 from = start ? start->position : glm::vec2(0);
            for (const BackdropLayer& layer : LevelBackdrop::Defaults(map.theme, from, map.size.x))
                made.emplace_back(LevelBackdrop::Build(engine, levelObject, layer));
        }
        // A link can add problems too, so the links run before the list is tested for the session.
        for (const auto& link : build.links) link();
        if (build.problems.empty()) BuildSession(build, content);
        if (content.session) made.emplace_back(*content.session);
        // Nothing of a failed build wakes (switched off before the batch ends) or stays.
        if (!build.problems.empty()) {
            for (const auto& object : made) {
                // A handle may no longer lead to an object, so each is resolved before use.
                if (GameObject* doomed = object.Get()) {
                    doomed->SetActive(false);
                    engine.Destroy(*doomed);
                }
            }
            content.session = nullptr;
        }
    });
    // Sky and camera belong to the scene rather than to the objects made, so a failed build must
    // not reach them: nothing here would put them back.
    if (build.problems.empty() && content.session) {
        PaintLevelSky(engine, LevelTheme::Of(map));
        if (GameObject* start = build.Made(map.startingPoint))
            FrameLevelCamera(engine, glm::vec2(start->transform().position()), bounds.min, bounds.max);
    }
    content.problems = std::move(build.problems);
    content.warnings.assign(build.warnings.begin(), build.warnings.end());
    // ok() reads content.problems, so the count has to come after the move above. The difference
    // also takes in objects that builders made beyond the ones they returned.
    content.objectCount = content.ok() ? static_cast<int>(engine.objectCount() - before) : 0;
    return content;
}

}  // namespace kippo::content
