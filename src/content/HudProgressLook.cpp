#include "content/HudProgressLook.hpp"

#include "content/MenuLook.hpp"
#include "game/menus/HudLevelProgress.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::content {
namespace {

using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBarSize{440, 14};

}  // namespace

void BuildHudProgress(platform::Engine& engine, platform::GameObject& hudScreen) {
    auto& progress = hudScreen.AddComponent<game::HudLevelProgress>();

    // Under the hits left, in the same plate; the count a little smaller than the hits, so that
    // "11/12" clears the star (the plate cannot grow: the tutorial's guide stands beside it).
    platform::GameObject& stars = look::Picture(engine, hudScreen, "Stars", Shape::Box(36), look::kInk, {0, 1},
                                                {190, 72}, {120, -160})
                                      .gameObject();
    look::StarBadge(engine, stars, "Star", look::kSun, {0, 0.5f}, 52, {46, 0});
    progress.StarsCount = &look::Text(engine, stars, "Count", "0/0", 34, look::kWhite, {1, 0.5f}, {124, 72}, {-66, 0});
    progress.StarsPanel = &stars;

    // A time-attack level counts no stars: its running time takes their plate's place, wider
    // for minutes, seconds and hundredths.
    platform::GameObject& timer =
        look::Picture(engine, hudScreen, "Timer", Shape::Box(36), look::kInk, {0, 1}, {236, 72}, {143, -160})
            .gameObject();
    platform::GameObject& watch = look::Widget(engine, timer, "Stopwatch", {0, 0.5f}, {52, 52}, {44, 0});
    look::DrawIcon(engine, watch, look::Icon::Stopwatch, 48, look::kSun);
    progress.TimerText =
        &look::Text(engine, timer, "Time", "0:00.00", 36, look::kWhite, {1, 0.5f}, {160, 72}, {-90, 0});
    progress.TimerPanel = &timer;
    timer.SetActive(false);

    // The way to the goal: a see-through track, so the ground shows through it.
    platform::GameObject& way = look::Widget(engine, hudScreen, "Progress", {0.5f, 0}, kBarSize, {0, 30});
    auto& bar = way.AddComponent<platform::ProgressBar>();
    bar.trackColor = glm::vec4(glm::vec3(look::kInk), 0.45f);
    bar.fillColor = look::kSun;
    bar.cornerRadius = kBarSize.y * 0.5f;
    bar.padding = 3;
    progress.Distance = &bar;
    platform::GameObject& flag = look::Widget(engine, way, "Goal", {1, 0.5f}, {30, 40}, {10, 14});
    look::Picture(engine, flag, "Pole", Shape::Box(2), look::kWhite, {0, 0.5f}, {5, 40}, {2, 0});
    look::Picture(engine, flag, "Cloth", Shape::Polygon({{-10, -8}, {12, 2}, {-10, 12}}), look::kCoral, kCentre,
                  {24, 22}, {4, 8});
    platform::GameObject& marker =
        look::Picture(engine, way, "Ball", Shape::Circle(), look::kCoral, kCentre, {26, 26}).gameObject();
    look::Picture(engine, marker, "Shine", Shape::Circle(), look::kWhite, kCentre, {8, 8}, {-5, 5});
    progress.BallMarker = &marker;
    progress.markerTravel = kBarSize.x;
}

}  // namespace kippo::content
