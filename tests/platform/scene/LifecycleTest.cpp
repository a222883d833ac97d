/*
 * Runs objects and components through frames and checks which hooks they get and in what order.
 * Two probe components append to a journal that the test owns, and the tests compare it whole or
 * by its last entry. Each journal is declared before the session or engine, so it outlives the
 * probes that point to it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameSession.hpp"
#include "platform/scene/Engine.hpp"
#include "support/LogErrors.hpp"

namespace kippo::platform {
namespace {

// Writes every hook it receives into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string name = "r")
        : journal_(journal), name_(std::move(name)) {}
    // Counted outside the journal, so its expected contents do not depend on how many frames a
    // test runs.
    int fixedSteps = 0;
    int frames = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++frames; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(name_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

TEST(LifecycleTest, HooksRunInFrameOrderAndDestructionDisablesFirst) {
    Journal journal;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    GameObject& object = engine.CreateObject("Thing");
    Recorder& recorder = object.AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable"}));
    // Start waits for the first frame, unlike Awake and OnEnable, which ran inside AddComponent.
    session.Frames(1);
    EXPECT_EQ(journal.back(), "r:Start");
    EXPECT_EQ(recorder.fixedSteps, 1);
    EXPECT_EQ(recorder.frames, 1);

    Handle<Recorder> handle(recorder);
    engine.Destroy(object);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    session.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnDestroy"}));
}

TEST(LifecycleTest, ABuildBatchWakesObjectsOnlyOnceTheirFieldsAreSet) {
    Journal journal;
    Engine engine;
    // AddComponent returns here with the hooks held back, and they run when the batch ends, object
    // by object: a gets both of its hooks before b gets its first.
    engine.BuildBatch([&] {
        engine.CreateObject("A").AddComponent<Recorder>(&journal, "a");
        engine.CreateObject("B").AddComponent<Recorder>(&journal, "b");
        EXPECT_TRUE(journal.empty());
    });
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST(LifecycleTest, ActivationFollowsTheHierarchy) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    // Switched off before the child exists, so the child has never been active when its component
    // is attached.
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(&journal, "child");
    EXPECT_TRUE(journal.empty()) << "an object under an inactive parent does not wake";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child:Awake", "child:OnEnable"}));
    // The child's own flag goes off first. Switching the parent off and on must then not enable
    // it, as an object needs its own flag and its parents' on.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal.back(), "child:OnDisable") << "still switched off by itself";
    child.SetActive(true);
    EXPECT_EQ(journal.back(), "child:OnEnable");
}

TEST(LifecycleTest, DisabledComponentGetsNoStepsAndNoStartUntilEnabled) {
    Journal journal;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    Recorder& recorder = engine.CreateObject("Thing").AddComponent<Recorder>(&journal);
    // Switched off before the first frame, so Start is still owed. The three missed frames are not
    // made up: the first frame after enabling brings one Start and one frame step.
    recorder.SetEnabled(false);
    session.Frames(3);
    EXPECT_EQ(recorder.frames, 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Start"), 0);
    recorder.SetEnabled(true);
    session.Frames(1);
    EXPECT_EQ(recorder.frames, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Start"), 1);
}

// Notes its frame steps and runs what the test gives it on its own frame step and destruction.
class Actor : public Component {
public:
    Actor(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

    void Update() override {
        // Written before the callback runs, so the journal shows the order of the walk whatever
        // the callback switches.
        journal_->push_back(name_);
        if (onUpdate) onUpdate();
    }

protected:
    void OnDestroy() override {
        journal_->push_back(name_ + ":OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    Journal* journal_;
    std::string name_;
};

// A component switched on or off during a frame step is met or passed by as its place in the
// order of attachment says; one attached during it waits for the next frame.
TEST(LifecycleTest, FrameStepsFollowSwitchesMadeDuringTheWalk) {
    Journal journal;
    app::GameSession session;
    Engine& engine = session.engine();
    Actor* actors[5];
    for (int i = 0; i < 5; ++i) {
        actors[i] = &engine.CreateObject(std::string(1, char('a' + i))).AddComponent<Actor>(&journal,
                                                                                             std::string(1, char('a' + i)));
    }
    // No frame step of its own: it is never walked, and is no reason to skip the others.
    engine.CreateObject("Quiet").AddComponent<Recorder>(&journal, "quiet");
    // Starts all five actors, so d counts as already started when it is switched back on below.
    session.Frames(1);
    actors[0]->SetEnabled(false);
    actors[3]->SetEnabled(false);
    journal.clear();

    actors[1]->onUpdate = [&] {
        actors[2]->SetEnabled(false);  // later: passed by this frame
        actors[3]->SetEnabled(true);   // later and started: met this frame
        actors[0]->SetEnabled(true);   // earlier: next frame
        engine.CreateObject("late").AddComponent<Actor>(&journal, "late");
    };
    // With a and d off the walk begins at b, whose callback drops c, restores d ahead of the walk
    // and a behind it: b, d, e.
    session.Frames(1);
    EXPECT_EQ(journal, (Journal{"b", "d", "e"}));
    // Left in place, the callback would attach a second late in the next frame.
    actors[1]->onUpdate = nullptr;
    journal.clear();
    session.Frames(1);
    EXPECT_EQ(journal, (Journal{"a", "b", "d", "e", "late"}));

    // Switching a component off and on again from inside its own step keeps its place.
    actors[1]->onUpdate = [&] {
        actors[1]->SetEnabled(false);
        actors[1]->SetEnabled(true);
    };
    journal.clear();
    session.Frames(1);
    EXPECT_EQ(journal, (Journal{"a", "b", "d", "e", "late"}));
}

// Components asked to go are destroyed at the end of the frame in order of attachment, whatever
// the order of asking; one asked for by an OnDestroy goes in the same pass when it comes later.
TEST(LifecycleTest, DestroyedComponentsGoInOrderOfAttachment) {
    Journal journal;
    app::GameSession session;
    Engine& engine = session.engine();
    GameObject& object = engine.CreateObject("Thing");
    Actor& a = object.AddComponent<Actor>(&journal, "a");
    Actor& b = object.AddComponent<Actor>(&journal, "b");
    Actor& c = object.AddComponent<Actor>(&journal, "c");
    Actor& d = object.AddComponent<Actor>(&journal, "d");
    session.Frames(1);
    journal.clear();
    // Runs while the pass is at b: d lies ahead and can still join it, a lies behind and has to
    // wait.
    b.onDestroy = [&] {
        engine.Destroy(d);  // later: this pass
        engine.Destroy(a);  // earlier: next frame
    };
    engine.Destroy(c);
    engine.Destroy(b);
    session.Frames(1);
    // All four still take their frame step, as destruction comes after it. The pass then goes b,
    // c, d although c was asked for first.
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "d", "b:OnDestroy", "c:OnDestroy", "d:OnDestroy"}));
    journal.clear();
    session.Frames(1);
    // The waiting request still allows a one more frame step. The object was never asked to go and
    // remains, with no components.
    EXPECT_EQ(journal, (Journal{"a", "a:OnDestroy"}));
    EXPECT_EQ(object.components().size(), 0u);
}

TEST(LifecycleTest, DelayedDestructionHappensWhateverTheActivation) {
    app::GameSession session;
    platform::Engine& engine = session.engine();
    GameObject& object = engine.CreateObject("Doomed");
    Handle<GameObject> handle(object);
    engine.Destroy(object, 0.5);
    object.SetActive(false);
    // The clock stands at 0.45, short of the 0.5 delay; the next step brings it to 0.55.
    session.Step(0.45);
    EXPECT_TRUE(handle);
    session.Step(0.1);
    EXPECT_FALSE(handle);
}

TEST(LifecycleTest, DestroyingAParentTakesItsChildrenAndAKeptObjectSurvivesSceneLoads) {
    Journal journal;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    int scene = engine.scenes().Register("Next", [](Engine& e) { e.CreateObject("NextRoot"); });
    GameObject& kept = engine.CreateObject("Kept");
    GameObject& keptChild = engine.CreateObject("KeptChild", &kept);
    engine.DontDestroyOnLoad(keptChild);  // keeps its whole root
    GameObject& parent = engine.CreateObject("Parent");
    engine.CreateObject("Child", &parent).AddComponent<Recorder>(&journal, "child");
    Handle<GameObject> keptHandle(kept), parentHandle(parent);

    // Takes Parent, and Child with it; Kept stays because the request made on its child covers the
    // root.
    engine.LoadScene(scene);
    session.Frames(1);
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(parentHandle);
    EXPECT_EQ(journal.back(), "child:OnDestroy");
    EXPECT_NE(engine.Find("NextRoot"), nullptr);
    EXPECT_EQ(engine.activeScene().name, "Next");
}

TEST(LifecycleTest, TemplatesAreMadeByResourcePath) {
    // Announced ahead of the failing call at the end, which logs this and returns an empty handle.
    testing::ExpectLogError("no template at resource path \"Props/Nothing\"");
    Engine engine;
    // Sets only tag and scale: the name comes from the last part of the path, the position from
    // Instantiate.
    engine.templates().Register("Props/Crate", [](GameObject& root) {
        root.SetTag("Crate");
        root.transform().SetLocalScale({2, 2, 1});
    });
    Handle<GameObject> crate = engine.Instantiate("Props/Crate", {3, 4, 0});
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->tag(), "Crate");
    EXPECT_EQ(crate->transform().position(), glm::vec3(3, 4, 0));
    EXPECT_FALSE(engine.Instantiate("Props/Nothing"));
}

TEST(LifecycleTest, WorldPoseComposesThroughParents) {
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = engine.CreateObject("Child", &parent);
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: local (1, 0, 0) doubles to (2, 0, 0), a quarter turn
    // about z makes it (0, 2, 0), and the parent's position moves it to (10, 2, 0).
    glm::vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-3);

    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 2, 1e-5) << "re-parenting keeps the world pose";
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
}

TEST(LifecycleTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}, {0, 0, 270}};
    for (glm::vec3 angles : cases) {
        // Different angles can name one rotation, so the rotations are compared, not the angles. A
        // quaternion and its negative turn alike, as 270 and -90 degrees about z can give, so the
        // dot product may be -1 and its absolute value is tested against 1.
        glm::vec3 back = Transform::ToEuler(Transform::FromEuler(angles));
        glm::quat a = Transform::FromEuler(angles), b = Transform::FromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << angles.x << "," << angles.y << "," << angles.z;
    }
}

}  // namespace
}  // namespace kippo::platform
