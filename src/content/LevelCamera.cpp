/*
 * Builds the level's camera as one object carrying the view, the following rig, the shake, the
 * limits and the manager, then lets the level adjust it. BuildLevelCameraPart makes it with the
 * episode's theme before the level is known; PaintLevelSky and FrameLevelCamera later find it
 * through its CameraManager and do nothing when there is none. The two zone builders place
 * triggers in the level that act on the camera, one with a cinematic and one with a new target.
 */
#include "content/LevelCamera.hpp"

#include <algorithm>

#include "content/levels/LevelLook.hpp"
#include "game/camera/CameraBoundries.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/camera/CenematicPlayer.hpp"
#include "game/camera/ZoChangeCameraTarget.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/anim/CameraShake.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

// The zone is a trigger, so it reports what enters it without blocking the ball.
platform::GameObject& TriggerZone(platform::Engine& engine, const char* name, glm::vec2 centre, glm::vec2 size) {
    platform::GameObject& zone = engine.CreateObject(name);
    zone.transform().SetPosition({centre, 0});
    auto& box = zone.AddComponent<platform::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    return zone;
}

// Used both when the camera is built and when a level repaints it, so the background colour and
// the sky always come from the same theme.
void PaintSky(platform::GameObject& object, const LevelTheme& theme) {
    if (auto* camera = object.GetComponent<platform::Camera>()) camera->background = theme.skyBottom;
    LevelLook::Sky(object, theme);
}

}  // namespace

game::CameraManager& BuildLevelCamera(platform::Engine& engine, const LevelCameraSettings& settings) {
    platform::GameObject& object = engine.CreateObject("LevelCamera");
    object.transform().SetPosition({settings.start, -10});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.viewHeight = settings.viewHeight;
    // Must follow the adding of the Camera, which PaintSky looks up on the object; without it the
    // background colour would be skipped.
    PaintSky(object, LevelTheme::Named(settings.theme));
    auto& rig = object.AddComponent<platform::CameraRig>();
    rig.smoothTime = 0.18f;
    // The HUD's top panels (the hits, the stars, the ball row) take the top quarter of the
    // screen: a high jump pushes the camera up before the ball and the stars it reaches for go
    // under them. Below and to the sides the ball keeps a little room too.
    rig.SetFrameMargins({.top = 0.35f, .bottom = 0.15f, .sides = 0.1f});
    // A short, firm jolt: bombs and the boss's landing.
    auto& shake = object.AddComponent<platform::CameraShake>();
    shake.duration = 0.4;
    shake.strength = {0.35f, 0.35f};
    shake.vibrato = 18;
    shake.rotation = 1.5f;
    auto& bounds = object.AddComponent<game::CameraBoundries>();
    bounds.MinX = settings.minX;
    bounds.MaxX = settings.maxX;
    return object.AddComponent<game::CameraManager>();
}

void BuildLevelCameraPart(platform::Engine& engine) {
    LevelCameraSettings settings;
    int episode = game::DataCentre::currentEpisode;
    const auto& names = game::DataCentre::EpisodeNames;
    // Episodes count from 1 and the names from 0, so episode 1 takes names[0]. A number outside
    // the list, such as 0, keeps the default theme.
    if (episode >= 1 && episode <= static_cast<int>(names.size())) settings.theme = names[episode - 1];
    BuildLevelCamera(engine, settings);
}

void PaintLevelSky(platform::Engine& engine, const LevelTheme& theme) {
    if (auto* camera = engine.FindObjectOfType<game::CameraManager>()) PaintSky(camera->gameObject(), theme);
}

// Call it once the camera exists and the level's corners are known.
void FrameLevelCamera(platform::Engine& engine, glm::vec2 ballStart, glm::vec2 low, glm::vec2 high) {
    auto* camera = engine.FindObjectOfType<game::CameraManager>();
    if (!camera) return;
    glm::vec2 start = ballStart + game::CameraManager::kBallLead;
    if (auto* rig = camera->gameObject().GetComponent<platform::CameraRig>()) {
        rig->SetBounds(low, high);
        // The start is pulled inside the bounds just set, so a ball near the level's edge doesn't
        // open the view beyond it.
        start = rig->KeepInBounds(start);
    }
    // Only x and y move; the depth stays as the camera was built.
    camera->transform().SetPosition({start, camera->transform().position().z});
    if (auto* bounds = camera->gameObject().GetComponent<game::CameraBoundries>()) {
        float halfWidth = 0.5f * LevelCameraSettings::kLevelViewHeight * platform::Camera::kReferenceAspect;
        // The limit is for the camera's centre, half a view short of the level's right edge: with
        // an edge at 100 and a half width of 9 it is 91. It never falls below the start, so in a
        // level narrower than the view the camera doesn't begin past its own limit.
        bounds->MaxX = std::max(high.x - halfWidth, start.x);
    }
}

game::CenematicPlayer& BuildCinematicZone(platform::Engine& engine, glm::vec2 centre, glm::vec2 size,
                                          std::vector<platform::CinematicTarget> targets, double endDuration) {
    platform::GameObject& zone = TriggerZone(engine, "CinematicZone", centre, size);
    auto& player = zone.AddComponent<game::CenematicPlayer>();
    platform::GameObject& holder = engine.CreateObject("Cinematic", &zone);
    auto& cinematic = holder.AddComponent<platform::CameraCinematic>();
    cinematic.targets = std::move(targets);
    cinematic.endDuration = endDuration;
    // The cinematic sits on a child object of its own so that it can be switched off here while
    // the trigger around it stays active.
    holder.SetActive(false);
    player.cenmatics = &cinematic;
    return player;
}

// The camera and the target must both exist before the zone is built, as it is given their
// addresses.
game::ZoChangeCameraTarget& BuildCameraTargetZone(platform::Engine& engine, glm::vec2 centre, glm::vec2 size,
                                                  game::CameraManager& camera, platform::GameObject& target) {
    auto& zone = TriggerZone(engine, "CameraTargetZone", centre, size).AddComponent<game::ZoChangeCameraTarget>();
    zone.cam = &camera;
    zone.target = &target;
    return zone;
}

}  // namespace kippo::content
