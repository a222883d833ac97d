/*
 * Checks that one GameManager and one event bus last across scene changes, and that listeners
 * leave the bus with their objects. Small components subscribe while enabled, and the tests read
 * the bus's listener counts and trigger "Jump" to see who is still connected. The later tests
 * start a GameSession directly, to look at the bus before the names are registered, after the game
 * is registered, and with no engine running.
 */
#include <gtest/gtest.h>

#include "GameSession.hpp"
#include "content/EventCatalogue.hpp"
#include "game/core/GameManager.hpp"
#include "support/GameStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::game {
namespace {

using platform::Component;

// Counts its enables and hears "Jump" while enabled.
class JumpListener : public Component {
public:
    int jumps = 0;
    void OnJump() { ++jumps; }

protected:
    void OnEnable() override { SubscribeEvent(EnumUtil::INPUT_EVENT, "Jump", this, &JumpListener::OnJump); }
    // Leaving the bus on disable is what keeps it free of destroyed objects, because destroying an
    // enabled component disables it first.
    void OnDisable() override { UnSubscribeEvent(EnumUtil::INPUT_EVENT, "Jump", this, &JumpListener::OnJump); }
};

// A GameManager that counts how often it is enabled, used as the duplicate that has to give way to
// the first one.
class EnableCounter : public GameManager {
public:
    // Static, because the duplicate is already destroyed when the test reads the count. It also
    // outlasts a test, hence the reset before use.
    static inline int enables = 0;

protected:
    void OnEnable() override {
        ++enables;
        // The base class has to run as well, or the duplicate would not behave like a real
        // GameManager.
        GameManager::OnEnable();
    }
};

TEST(SingletonTest, ASecondSceneWithAGameManagerKeepsTheFirstWithItsBusAndListeners) {
    testing::GameStage stage;
    platform::Engine& engine = stage.engine;
    GameManager* first = GameManager::Instance();
    EventManager* firstBus = first->EventsController;

    int sceneA = engine.scenes().Register("A", [](platform::Engine& e) { e.CreateObject("Listener").AddComponent<JumpListener>(); });
    int sceneB = engine.scenes().Register("B", [](platform::Engine& e) {
        e.CreateObject("Listener").AddComponent<JumpListener>();
        e.CreateObject("Duplicate").AddComponent<EnableCounter>();
    });
    engine.LoadSceneImmediately(sceneA);
    auto* listenerA = engine.FindObjectOfType<JumpListener>();
    ASSERT_NE(listenerA, nullptr);
    EXPECT_EQ(firstBus->ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 1);

    EnableCounter::enables = 0;
    // This load does not happen within the call, so frames have to pass before the result is
    // checked.
    engine.LoadScene(sceneB);
    stage.session.Frames(2);

    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(first->EventsController, firstBus);
    EXPECT_EQ(EnableCounter::enables, 1) << "the duplicate is enabled once before it goes";
    EXPECT_EQ(engine.FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(engine.Find("Duplicate"), nullptr);
    // The listener of scene A went with its scene; the one of scene B is on the first bus.
    EXPECT_EQ(firstBus->ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 1);
    auto* listenerB = engine.FindObjectOfType<JumpListener>();
    ASSERT_NE(listenerB, nullptr);
    firstBus->Trigger(EnumUtil::INPUT_EVENT, "Jump");
    EXPECT_EQ(listenerB->jumps, 1);
}

TEST(SingletonTest, InstanceIsEmptyBeforeAnyWokeAndAfterItWasDestroyed) {
    // Also requires that no earlier test in this process left an instance behind.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    {
        // The stage lives only in this block, and its GameManager ends with it.
        testing::GameStage stage;
        EXPECT_NE(GameManager::Instance(), nullptr);
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST(SingletonTest, SceneUnloadLeavesNoListenerOfADestroyedObject) {
    testing::GameStage stage;
    platform::Engine& engine = stage.engine;
    EventManager& bus = stage.bus();
    // The stage may have listeners of its own, so the test compares with this number instead of 0.
    int baseline = bus.TotalListenerCount();
    int scene = engine.scenes().Register("Crowd", [](platform::Engine& e) {
        for (int i = 0; i < 5; ++i) {
            auto& parent = e.CreateObject("Parent");
            parent.AddComponent<JumpListener>();
            e.CreateObject("Child", &parent).AddComponent<JumpListener>();
        }
    });
    int empty = engine.scenes().Register("Empty", [](platform::Engine&) {});
    engine.LoadSceneImmediately(scene);
    // Five parents and five children with one subscription each make 10; the children show that
    // nested objects are covered too.
    EXPECT_EQ(bus.TotalListenerCount(), baseline + 10);
    engine.LoadScene(empty);
    stage.session.Frames(1);
    EXPECT_EQ(bus.TotalListenerCount(), baseline);
}

// The bus is the engine's from its start. A listener that comes before the names are registered
// is told so in the log rather than dropped unheard; the GameManager registers into the same bus.
TEST(SingletonTest, TheBusIsTheEnginesFromItsStartAndTheGameManagerRegistersIntoIt) {
    testing::ExpectLogError("----------- Event with NameJump not Exist");
    // Declared before the session, so it is capturing when the session starts and is destroyed
    // after it.
    platform::LogCapture log;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    EventManager* bus = CurrentBus();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus, engine.FindService<EventManager>());

    // Enabled before "Jump" is registered, so its subscription fails with the logged error.
    auto& early = engine.CreateObject("Early").AddComponent<JumpListener>();
    EXPECT_TRUE(log.Contains("----------- Event with NameJump not Exist"));
    engine.BuildBatch([&] {
        // Adding the manager and giving it its lists in one batch puts the names in place before
        // it registers them.
        content::EventCatalogue::SetLists(engine.CreateObject("GameManager").AddComponent<GameManager>());
    });
    EXPECT_EQ(GameManager::Instance()->EventsController, bus);
    auto& late = engine.CreateObject("Late").AddComponent<JumpListener>();
    bus->Trigger(EnumUtil::INPUT_EVENT, "Jump");
    EXPECT_EQ(late.jumps, 1);
    // The failed subscription is not kept and retried, so early stays deaf even after the name
    // exists.
    EXPECT_EQ(early.jumps, 0);
}

TEST(SingletonTest, TheGamesNamesAreOnTheBusBeforeAnySceneIsLoaded) {
    app::GameSession session;
    session.RegisterGame();
    // 0 means known without listeners; an unregistered name would give -1.
    EXPECT_EQ(CurrentBus()->ListenerCount(EnumUtil::GAME_EVENT, "Initialize"), 0);
    EXPECT_EQ(CurrentBus()->ListenerCount(EnumUtil::LEVEL_EVENT, "LevelStart"), 0);
}

TEST(SingletonTest, ABusRequestOutsideAnyEngineIsAnErrorNotASilence) {
    testing::ExpectLogError("event \"Jump\" outside any running engine: there is no bus");
    // The precondition of this test: a stage or session still alive would provide a bus and the
    // error would not occur.
    ASSERT_EQ(platform::Engine::Current(), nullptr);
    struct Ear {
        void Hear() {}
    } ear;
    SubscribeEvent(EnumUtil::INPUT_EVENT, "Jump", &ear, &Ear::Hear);
}

}  // namespace
}  // namespace kippo::game
