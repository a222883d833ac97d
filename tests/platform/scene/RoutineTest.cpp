/*
 * Checks when coroutine routines and delayed calls run, in game time, and what stops them. The
 * worker notes each event with the engine's clock in its own journal, while the tests advance a
 * session by frames or seconds and then read the journal. Waits are measured on the scaled clock,
 * so the time scale and the frame length both decide when one ends.
 */
#include <gtest/gtest.h>

#include "GameSession.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::platform {
namespace {

// A component whose routines and delayed calls write into a journal with the game time.
class Worker : public Component {
public:
    std::vector<std::pair<std::string, double>> journal;
    bool go = false;

    void Note(const std::string& what) { journal.emplace_back(what, engine().time().time); }

    Routine Waits() {
        Note("start");
        co_await WaitForSeconds{0.5};
        Note("after 0.5");
        co_await NextFrame{};
        Note("next frame");
        // A named local lives in the coroutine's frame, so the condition is still there each time
        // it is checked while the routine is suspended.
        auto ready = [this] { return go; };
        co_await WaitUntil(ready);
        Note("condition");
    }
    Routine Forever() {
        // Never returns by itself, so it has to be stopped. The wait comes first, which puts the
        // first tick at 0.1 and not at 0.
        for (;;) {
            co_await WaitForSeconds{0.1};
            Note("tick");
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Initialised in this order, each from the one before: moving session down would leave the
    // others built on an object that does not exist yet.
    app::GameSession session;
    platform::Engine& engine = session.engine();
    GameObject& object = engine.CreateObject("Worker");
    Worker& worker = object.AddComponent<Worker>();

    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(worker.journal.begin(), worker.journal.end(),
                                              [&](const auto& e) { return e.first == what; }));
    }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenWakesInGameTime) {
    worker.StartRoutine(worker.Waits());
    ASSERT_EQ(worker.journal.size(), 1u) << "runs up to its first wait inside StartRoutine";
    // A frame is 1/60 s here: 29 frames make 0.483 s, and the thirtieth reaches 0.5.
    session.Frames(29);
    EXPECT_EQ(worker.journal.size(), 1u);
    session.Frames(1);
    ASSERT_EQ(worker.journal.size(), 2u);
    EXPECT_NEAR(worker.journal[1].second, 0.5, 1e-9);
    session.Frames(1);
    EXPECT_EQ(worker.journal.back().first, "next frame");
    session.Frames(10);
    EXPECT_EQ(worker.journal.size(), 3u);
    worker.go = true;
    session.Frames(1);
    EXPECT_EQ(worker.journal.back().first, "condition");
}

TEST_F(RoutineTest, TimeScaleStretchesWaitsAndZeroFreezesThem) {
    engine.time().timeScale = 0.5;
    worker.StartRoutine(worker.Waits());
    session.Frames(59);  // 0.49 s of game time
    EXPECT_EQ(worker.journal.size(), 1u);
    session.Frames(1);
    EXPECT_EQ(worker.journal.size(), 2u);
    // Set before the call is queued, so its deadline of 0.01 lies ahead of a clock that no longer
    // moves, however long the session runs.
    engine.time().timeScale = 0;
    worker.Invoke("frozen", 0.01, [this] { worker.Note("frozen"); });
    session.Step(5);
    EXPECT_EQ(Count("frozen"), 0);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsRoutinesAndCalls) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject&)> stop;
    };
    const Case cases[] = {
        {"deactivate", [](Engine&, GameObject& o) { o.SetActive(false); }},
        {"destroy", [](Engine& e, GameObject& o) { e.Destroy(o); }},
        {"deactivate the parent", [](Engine&, GameObject& o) { o.parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        app::GameSession steps;
        Engine& local = steps.engine();
        GameObject& parent = local.CreateObject("Parent");
        GameObject& child = local.CreateObject("Child", &parent);
        Worker& w = child.AddComponent<Worker>();
        w.StartRoutine(w.Forever());
        w.InvokeRepeating("repeat", 0.1, 0.1, [&w] { w.Note("call"); });
        steps.Step(0.25);
        size_t before = w.journal.size();
        // Ticks at 0.1 and 0.2 and calls at 0.1 and 0.2 make four.
        EXPECT_EQ(before, 4u) << c.name;
        Handle<Worker> handle(w);
        bool destroys = std::string(c.name) == "destroy";
        c.stop(local, child);
        steps.Step(1);
        // The destroyed worker takes its journal with it, so only the handle may be asked here.
        if (destroys) {
            EXPECT_FALSE(handle) << "the handle turns empty with its object";
            continue;
        }
        ASSERT_TRUE(handle) << c.name;
        EXPECT_EQ(w.journal.size(), before) << c.name;
        EXPECT_FALSE(w.IsInvoking("repeat")) << c.name;
        // Switching back on does not revive what was stopped.
        parent.SetActive(true);
        // After the deactivate case the child's own flag is off, after the parent case only the
        // parent's; setting both covers either.
        child.SetActive(true);
        steps.Step(1);
        EXPECT_EQ(w.journal.size(), before) << c.name;
    }
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    worker.StartRoutine(worker.Forever());
    // Unlike deactivating the object, this leaves routines alone: ticks come at 0.1, 0.2 and 0.3.
    worker.SetEnabled(false);
    session.Step(0.35);
    EXPECT_EQ(Count("tick"), 3);
}

TEST_F(RoutineTest, StopRoutineStopsJustThatOne) {
    RoutineId first = worker.StartRoutine(worker.Forever());
    worker.StartRoutine(worker.Forever());
    session.Step(0.15);
    EXPECT_EQ(Count("tick"), 2);
    worker.StopRoutine(first);
    // The clock goes from 0.15 to 0.25, and only the second routine ticks at 0.2.
    session.Step(0.1);
    EXPECT_EQ(Count("tick"), 3);
}

TEST_F(RoutineTest, DelayedCallsRunOnceOrRepeatAndCancelByName) {
    worker.Invoke("once", 0.2, [this] { worker.Note("once"); });
    worker.InvokeRepeating("beat", 0.1, 0.25, [this] { worker.Note("beat"); });
    worker.Invoke("cancelled", 0.3, [this] { worker.Note("cancelled"); });
    EXPECT_TRUE(worker.IsInvoking("cancelled"));
    worker.CancelInvoke("cancelled");
    EXPECT_FALSE(worker.IsInvoking("cancelled"));
    session.Step(1.0);
    EXPECT_EQ(Count("once"), 1);
    EXPECT_EQ(Count("beat"), 4);  // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(Count("cancelled"), 0);
    worker.CancelInvoke("beat");
    session.Step(1.0);
    EXPECT_EQ(Count("beat"), 4);
}

TEST_F(RoutineTest, DueCallsRunInTheOrderOfTheirDeadlines) {
    // Queued with the later deadline first, so running in order of queueing would fail the test.
    worker.Invoke("late", 0.05, [this] { worker.Note("late"); });
    worker.Invoke("early", 0.04, [this] { worker.Note("early"); });
    session.Step(0.1);  // both fall due in the same frame
    ASSERT_EQ(worker.journal.size(), 2u);
    EXPECT_EQ(worker.journal[0].first, "early");
}

TEST_F(RoutineTest, ARoutineOnAnInactiveObjectDoesNotStart) {
    object.SetActive(false);
    // Calling Waits() only creates the coroutine. Its body is not entered, or the journal would
    // hold its start entry.
    EXPECT_FALSE(worker.StartRoutine(worker.Waits()));
    EXPECT_TRUE(worker.journal.empty());
}

}  // namespace
}  // namespace kippo::platform
