/*
 * Plays a two-mark camera cinematic on a simulated stage and checks, at chosen moments, where the
 * camera stands, how far it is zoomed, how far the bars are in and which events were heard. A
 * shared fixture wires camera, rig and cinematic together and notes the game time when play
 * begins. Tests then step the session to moments counted from that start, so moments have to be
 * visited in ascending order. The later tests cover the gentle mode, the two ways to cut a
 * cinematic short, refused plays and listeners whose owner is gone.
 */
#include "platform/anim/CameraCinematic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimStage.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

using testing::AnimStage;

// A level camera following the ball, and a cinematic over two marks:
//   0..1 s ease to A (zoom 2), 1..1.5 hold A, 1.5..2 ease to B linearly (zoom 1.25), 2..3 hold B,
//   3..4 back to the ball; bars slide in over the first half second and out over the last.
struct CinematicStage {
    CinematicStage() {
        camera = &cameraObject.AddComponent<Camera>();
        camera->viewHeight = 10;
        rig = &cameraObject.AddComponent<CameraRig>();
        // Without smoothing the rig sits on the ball within a frame, so the positions expected
        // below come from the cinematic alone.
        rig->smoothTime = 0;
        rig->AddTarget(ball);
        // The lambda has to run before BuildBatch returns, because the pointer it sets is used
        // right after.
        stage.engine.BuildBatch([&] {
            cinematic = &cinematicObject.AddComponent<CameraCinematic>();
            // Each entry reads mark, travel time, hold time, zoom, ease. 1 + 0.5 for A, 0.5 + 1
            // for B and 1 for the return make the total of 4 s.
            cinematic->targets = {{&a, 1, 0.5, 2, Ease::InOutSine}, {&b, 0.5, 1, 1.25f, Ease::Linear}};
            cinematic->endDuration = 1;
            cinematic->letterboxDuration = 0.5;
        });
        // Both listeners capture this, so the fixture must stay at its address.
        cinematic->started.Add([this] { heard.push_back("started"); });
        cinematic->finished.Add([this] { heard.push_back("finished"); });
        stage.session.Frames(1);
    }
    glm::vec2 centre() const { return glm::vec2(cameraObject.transform().position()); }
    // Steps by the difference to the current game time, so extra frames run in between are
    // absorbed: one frame after 2.5, going to 3.5 steps a little less than 1 s. A moment already
    // passed would give a negative step.
    void Until(double sinceStart) { stage.session.Step(start + sinceStart - stage.session.GameTime()); }
    void Play() {
        start = stage.session.GameTime();
        cinematic->Play();
    }

    // Has to come first: the references below are initialised from it in declaration order, and it
    // is destroyed after everything else here.
    AnimStage stage;
    GameObject& ball = stage.Object("Ball");
    GameObject& a = stage.Object("MarkA", {10, 0, 0});
    GameObject& b = stage.Object("MarkB", {10, 10, 0});
    GameObject& cameraObject = stage.Object("LevelCamera", {0, 0, -10});
    GameObject& cinematicObject = stage.Object("Cinematic");
    Camera* camera;
    CameraRig* rig;
    CameraCinematic* cinematic = nullptr;
    std::vector<std::string> heard;
    double start = 0;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << when;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << when;
}

TEST(CameraCinematic, TravelsHoldsZoomsAndComesBackInOrder) {
    CinematicStage s;
    s.Play();
    EXPECT_EQ(s.heard, std::vector<std::string>{"started"});
    EXPECT_TRUE(s.rig->InCinematic());
    EXPECT_DOUBLE_EQ(s.cinematic->totalDuration(), 4);

    s.Until(0.25);
    EXPECT_NEAR(s.camera->letterbox, 0.5f, 1e-3) << "bars half in";
    s.Until(0.5);
    ExpectNear(s.centre(), {5, 0}, "half-way to A");
    // The zoom is eased, not the height: half-way from 1 to 2 is 1.5, giving about 6.67, where
    // easing the height from 10 to 5 would give 7.5.
    EXPECT_NEAR(s.camera->viewHeight, 10 / 1.5f, 1e-3);
    EXPECT_NEAR(s.camera->letterbox, 1, 1e-6);
    s.Until(1.25);
    ExpectNear(s.centre(), {10, 0}, "holding A");
    EXPECT_NEAR(s.camera->viewHeight, 5, 1e-4);
    s.Until(1.75);
    ExpectNear(s.centre(), {10, 5}, "half-way from A to B");
    // Zoom half-way from 2 to 1.25 is 1.625, so the view is about 6.15 high.
    EXPECT_NEAR(s.camera->viewHeight, 10 / 1.625f, 1e-3);
    s.Until(2.5);
    s.b.transform().SetPosition({12, 10, 0});
    s.ball.transform().SetPosition({3, 0, 0});
    s.stage.session.Frames(1);
    ExpectNear(s.centre(), {12, 10}, "a hold follows a moving mark");
    ExpectNear(s.rig->centre(), {3, 0}, "the rig keeps following behind the scenes");
    EXPECT_EQ(s.heard.size(), 1u);
    s.Until(3.5);
    // The way back runs from the moved mark {12, 10} to the moved ball {3, 0}, so its middle is
    // {7.5, 5}.
    ExpectNear(s.centre(), {7.5f, 5}, "half-way back to the ball");
    s.Until(3.75);
    EXPECT_NEAR(s.camera->letterbox, 0.5f, 1e-3) << "bars half out";
    s.Until(4);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"started", "finished"}));
    // Compared exactly from here on: the end must leave no rounding remainder in position, height
    // or bars.
    EXPECT_EQ(s.centre(), glm::vec2(3, 0));
    EXPECT_EQ(s.camera->viewHeight, 10);
    EXPECT_EQ(s.camera->letterbox, 0);
    EXPECT_FALSE(s.cinematic->playing());
    EXPECT_FALSE(s.rig->InCinematic());
    s.stage.session.Step(1);
    EXPECT_EQ(s.heard.size(), 2u);
}

// Played gently (reduce motion): the same legs on the same timing, every leg eased in and out
// and the view never zooming. The linear leg from A to B is half-way at its middle either way;
// a quarter into it, the smooth ease has gone less far.
TEST(CameraCinematic, AGentleCinematicKeepsItsTimingEasesEveryLegAndNeverZooms) {
    CinematicStage s;
    s.cinematic->gentle = true;
    s.Play();
    EXPECT_DOUBLE_EQ(s.cinematic->totalDuration(), 4);
    s.Until(0.5);
    ExpectNear(s.centre(), {5, 0}, "half-way to A");
    EXPECT_EQ(s.camera->viewHeight, 10);
    s.Until(1.625);
    // 1.625 s is 97.5 frames of 1/60 s, so the share of the leg is taken from the time really
    // reached.
    double u = (s.stage.session.GameTime() - s.start - 1.5) / 0.5;  // whole frames: about a quarter
    // At a quarter of the leg this gives about 1.46, against 2.5 for a linear one, which leaves
    // room for the 0.5 gap checked next.
    EXPECT_NEAR(s.centre().y, 10 * (1 - std::cos(u * 3.14159265)) / 2, 1e-3) << "eased, not linear";
    EXPECT_LT(s.centre().y, 10 * u - 0.5) << "behind where the linear leg would be";
    EXPECT_EQ(s.camera->viewHeight, 10);
    s.Until(4);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"started", "finished"}));
}

// The zone's player reacts to "finished" by switching the cinematic's object off; that must not
// end it a second time.
TEST(CameraCinematic, FinishedListenerMaySwitchTheCinematicOff) {
    CinematicStage s;
    s.cinematic->finished.Add([&] { s.cinematicObject.SetActive(false); });
    s.Play();
    s.Until(4.5);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"started", "finished"}));
    EXPECT_FALSE(s.cinematicObject.activeSelf());
}

// Cuts two separate stages at 1.25 s, while A is held. Stop raises "finished" during the call,
// before any further frame runs; deactivating the object leaves "started" as the last event heard.
// Either way one frame later the camera is back on the ball with its usual height.
TEST(CameraCinematic, StopFinishesAtOnceAndSwitchingOffEndsSilently) {
    CinematicStage stopped;
    stopped.Play();
    stopped.Until(1.25);
    stopped.cinematic->Stop();
    EXPECT_EQ(stopped.heard, (std::vector<std::string>{"started", "finished"}));
    stopped.stage.session.Frames(1);
    EXPECT_EQ(stopped.centre(), glm::vec2(0, 0));
    EXPECT_EQ(stopped.camera->viewHeight, 10);
    EXPECT_EQ(stopped.camera->letterbox, 0);

    CinematicStage cut;
    cut.Play();
    cut.Until(1.25);
    cut.cinematicObject.SetActive(false);
    cut.stage.session.Frames(1);
    EXPECT_EQ(cut.heard, std::vector<std::string>{"started"});
    EXPECT_FALSE(cut.rig->InCinematic());
    EXPECT_EQ(cut.centre(), glm::vec2(0, 0));
    EXPECT_EQ(cut.camera->viewHeight, 10);
}

TEST(CameraCinematic, RefusesToPlayWhenInactiveOrAlreadyPlaying) {
    CinematicStage s;
    s.cinematicObject.SetActive(false);
    s.cinematic->Play();
    EXPECT_TRUE(s.stage.log.Contains("cinematic \"Cinematic\" cannot play: it is not active"));
    // A refused play must not announce a start.
    EXPECT_TRUE(s.heard.empty());
    s.cinematicObject.SetActive(true);
    s.Play();
    s.cinematic->Play();
    EXPECT_TRUE(s.stage.log.Contains("cinematic \"Cinematic\" is already playing"));
    EXPECT_EQ(s.heard, std::vector<std::string>{"started"});
}

struct ZonePlayer : Component {};

TEST(CameraCinematic, ListenersOfADestroyedOwnerAreNotCalled) {
    CinematicStage s;
    GameObject& zone = s.stage.Object("CinematicZone");
    Component& player = zone.AddComponent<ZonePlayer>();
    bool called = false;
    // The second argument names the listener's owner. Destroying the zone takes the owner away
    // before play begins, while the fixture's own listeners, added without an owner, still hear
    // both events.
    s.cinematic->finished.Add([&] { called = true; }, &player);
    s.stage.engine.Destroy(zone);
    s.Play();
    s.Until(4.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(s.heard.size(), 2u);
}

}  // namespace
}  // namespace kippo::platform
