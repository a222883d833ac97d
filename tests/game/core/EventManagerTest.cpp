/*
 * Pins down how the event bus registers names, keeps listeners and dispatches. Names belong to one
 * of five channels, and a lookup needs both the channel and the name. Probes append to a journal
 * owned by the fixture, and comparing the whole journal checks which listeners ran, how often and
 * in what order. The listener count tells an unknown name (-1) from a known one without listeners
 * (0). Errors are read from the stage's log, whose text is part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GameStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::game {
namespace {

using testing::GameStage;

// A listener that records its calls into a shared journal.
struct Probe {
    std::vector<std::string>* journal;
    std::string name;
    void Hear() { journal->push_back(name); }
    // A second method on the same object, needed to show that a listener is matched by its method
    // too.
    void Other() { journal->push_back(name + "-other"); }
};

class EventManagerTest : public ::testing::Test {
protected:
    GameStage stage;
    std::vector<std::string> journal;
    // Bound from stage, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    EventManager& bus = stage.bus();
};

TEST_F(EventManagerTest, InitRegistersEveryCatalogueNameInItsOwnChannel) {
    EXPECT_EQ(bus.ListenerCount(EnumUtil::GAME_EVENT, "SceneLoading"), 0);
    EXPECT_EQ(bus.ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 0);
    EXPECT_EQ(bus.ListenerCount(EnumUtil::PLAYER_EVENT, "CollectedStar"), 0);
    EXPECT_EQ(bus.ListenerCount(EnumUtil::LEVEL_EVENT, "LevelComplete"), 0);
    EXPECT_EQ(bus.ListenerCount(EnumUtil::ENEMY_EVENT, "BigBossHurt"), 0);
    // "Jump" is known on the input channel only, so the game channel answers -1 rather than 0.
    EXPECT_EQ(bus.ListenerCount(EnumUtil::GAME_EVENT, "Jump"), -1);
}

TEST_F(EventManagerTest, UnknownNamesReportTheirOwnMessageAndChangeNothing) {
    testing::ExpectLogError("Event with NameJump not Exist");
    testing::ExpectLogError("Event with Name Jump not available");
    Probe probe{&journal, "p"};
    struct Case {
        const char* operation;
        std::function<void()> run;
        // The texts are not spaced alike across the operations, so each case carries the exact one
        // it expects.
        const char* message;
    };
    // "Jump" exists, but on the input channel: another channel's name does not help.
    const Case cases[] = {
        {"Subscribe", [&] { bus.Subscribe(EnumUtil::GAME_EVENT, "Jump", VoidEvents(&probe, &Probe::Hear)); },
         "----------- Event with NameJump not Exist"},
        {"Trigger", [&] { bus.Trigger(EnumUtil::GAME_EVENT, "Jump"); },
         "----------- Event with Name Jump not available"},
        {"UnSubscribe", [&] { bus.UnSubscribe(EnumUtil::GAME_EVENT, "Jump", VoidEvents(&probe, &Probe::Hear)); },
         "-----------Event with Name Jump not available"},
        {"Remove", [&] { bus.Remove(EnumUtil::GAME_EVENT, "Jump"); },
         "----------- Event with Name Jump not available"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a size of 1 means this operation wrote exactly one line.
        stage.log.Clear();
        int before = bus.TotalListenerCount();
        c.run();
        EXPECT_TRUE(stage.log.Contains(c.message)) << c.operation;
        EXPECT_EQ(stage.log.lines().size(), 1u) << c.operation;
        EXPECT_EQ(bus.TotalListenerCount(), before) << c.operation;
        // The name on the input channel must stay registered and empty. For Remove this shows that
        // only the given channel is searched.
        EXPECT_EQ(bus.ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 0) << c.operation;
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, ChannelsOutsideTheFiveAreIgnoredSilently) {
    Probe probe{&journal, "p"};
    // -1 and 5 lie just outside the five channels and 1000 far outside. Unlike an unknown name on
    // a valid channel, a bad channel leaves no line in the log.
    for (int channel : {-1, 5, 1000}) {
        auto type = static_cast<EnumUtil::EventTye>(channel);
        bus.Subscribe(type, "Jump", VoidEvents(&probe, &Probe::Hear));
        bus.Trigger(type, "Jump");
        bus.UnSubscribe(type, "Jump", VoidEvents(&probe, &Probe::Hear));
        bus.Remove(type, "Jump");
    }
    EXPECT_TRUE(stage.log.lines().empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(bus.ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 0);
}

TEST_F(EventManagerTest, TriggerWithoutListenersDoesNothingAndReportsNothing) {
    bus.Trigger(EnumUtil::LEVEL_EVENT, "LevelStart");
    EXPECT_TRUE(stage.log.lines().empty());
}

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
    Probe a{&journal, "a"}, b{&journal, "b"};
    bus.Subscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&a, &Probe::Hear));
    bus.Subscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&b, &Probe::Hear));
    bus.Subscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&a, &Probe::Hear));
    bus.Trigger(EnumUtil::INPUT_EVENT, "Jump");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    journal.clear();
    // The order a, b that remains shows that the later of the two equal entries went; taking out
    // the first would have left b, a.
    bus.UnSubscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&a, &Probe::Hear));
    bus.Trigger(EnumUtil::INPUT_EVENT, "Jump");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"})) << "one unsubscribe removes one of the two";
}

TEST_F(EventManagerTest, ListenersAreEqualByObjectAndMethod) {
    // The twin holds the same journal and name as a, so only its identity differs. A comparison by
    // content would wrongly remove a's subscription.
    Probe a{&journal, "a"}, twin{&journal, "a"};
    bus.Subscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&a, &Probe::Hear));
    bus.UnSubscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&twin, &Probe::Hear));  // another object
    bus.UnSubscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&a, &Probe::Other));    // another method
    EXPECT_EQ(bus.ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 1);
    bus.UnSubscribe(EnumUtil::INPUT_EVENT, "Jump", VoidEvents(&a, &Probe::Hear));
    EXPECT_EQ(bus.ListenerCount(EnumUtil::INPUT_EVENT, "Jump"), 0);
    EXPECT_TRUE(stage.log.lines().empty()) << "a listener that is not there is no error";
}

// Unsubscribes its target during the dispatch; the target must still hear this one.
struct Remover {
    EventManager* bus;
    Probe* victim;
    std::vector<std::string>* journal;
    void Hear() {
        journal->push_back("remover");
        // "PlayerHurt" is not a name of the level channel, so this call only logs the expected
        // error and leaves the victim subscribed; the next call is the one that removes it.
        bus->UnSubscribe(EnumUtil::LEVEL_EVENT, "PlayerHurt", VoidEvents(victim, &Probe::Hear));
        bus->UnSubscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(victim, &Probe::Hear));
    }
};

TEST_F(EventManagerTest, DispatchWalksTheListAsItWasWhenTriggerBegan) {
    // Caused by the remover's first call, which asks the level channel for a name it does not
    // have.
    testing::ExpectLogError("Event with Name PlayerHurt not available");
    Probe victim{&journal, "victim"};
    Remover remover{&bus, &victim, &journal};
    bus.Subscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(&remover, &Remover::Hear));
    bus.Subscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(&victim, &Probe::Hear));

    // The remover is subscribed first, so the victim is already off the list when its turn comes.
    // It is still called, because the dispatch does not follow changes made while it runs.
    bus.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "victim"}));
    journal.clear();
    // The removal shows from this trigger on. The remover unsubscribes the victim again, which is
    // harmless because removing an absent listener is no error.
    bus.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
    EXPECT_EQ(journal, (std::vector<std::string>{"remover"}));
}

// Raises "LevelFailed" from inside the "PlayerHurt" dispatch, as the level does on the last hit.
struct Chain {
    EventManager* bus;
    std::vector<std::string>* journal;
    void OnHurt() {
        journal->push_back("hurt");
        // Runs the listeners of "LevelFailed" before it returns, so OnFailed is called while
        // OnHurt is still active.
        bus->Trigger(EnumUtil::LEVEL_EVENT, "LevelFailed");
    }
    void OnFailed() { journal->push_back("failed"); }
};

TEST_F(EventManagerTest, NestedTriggersFinishBeforeTheOuterDispatchGoesOn) {
    Chain chain{&bus, &journal};
    Probe after{&journal, "after"};
    bus.Subscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(&chain, &Chain::OnHurt));
    bus.Subscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(&after, &Probe::Hear));
    bus.Subscribe(EnumUtil::LEVEL_EVENT, "LevelFailed", VoidEvents(&chain, &Chain::OnFailed));
    bus.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
    // A bus that queued nested events would give hurt, after, failed instead.
    EXPECT_EQ(journal, (std::vector<std::string>{"hurt", "failed", "after"}));
}

TEST_F(EventManagerTest, RemovedNameIsUnknownAfterwards) {
    testing::ExpectLogError("Event with Name LevelStart not available");
    Probe a{&journal, "a"};
    bus.Subscribe(EnumUtil::LEVEL_EVENT, "LevelStart", VoidEvents(&a, &Probe::Hear));
    // Takes away the name together with its listeners, so the trigger that follows reports an
    // unknown name instead of calling a.
    bus.Remove(EnumUtil::LEVEL_EVENT, "LevelStart");
    bus.Trigger(EnumUtil::LEVEL_EVENT, "LevelStart");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(stage.log.Contains("----------- Event with Name LevelStart not available"));
}

// A name is found by its text wherever it lies: the same buffer holding another name, or the
// same name in another channel, reaches that name's own listeners; a removed and registered
// again name gets its new list.
TEST_F(EventManagerTest, NamesAreFoundByTheirTextWhereverItLies) {
    Probe a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
    bus.Register(EnumUtil::LEVEL_EVENT, std::vector<std::string>{"Ping", "Pong"});
    bus.Register(EnumUtil::ENEMY_EVENT, "Ping");
    bus.Subscribe(EnumUtil::LEVEL_EVENT, "Ping", VoidEvents(&a, &Probe::Hear));
    bus.Subscribe(EnumUtil::LEVEL_EVENT, "Pong", VoidEvents(&b, &Probe::Hear));
    bus.Subscribe(EnumUtil::ENEMY_EVENT, "Ping", VoidEvents(&c, &Probe::Hear));
    // The same string object is passed to all the triggers and changed in between. A lookup that
    // remembered the buffer's address or length would call a again when the text has become
    // "Pong".
    std::string name = "Ping";
    bus.Trigger(EnumUtil::LEVEL_EVENT, name);
    name.replace(0, 4, "Pong");  // same place, same length, another name
    bus.Trigger(EnumUtil::LEVEL_EVENT, name);
    name.replace(0, 4, "Ping");
    // Same text as the first trigger but on another channel, so c has to answer and not a.
    bus.Trigger(EnumUtil::ENEMY_EVENT, name);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));

    bus.Remove(EnumUtil::LEVEL_EVENT, "Ping");
    bus.Register(EnumUtil::LEVEL_EVENT, "Ping");
    journal.clear();
    // The buffer still holds "Ping". Finding the list from before the removal would call a once
    // more.
    bus.Trigger(EnumUtil::LEVEL_EVENT, name);
    EXPECT_TRUE(journal.empty()) << "a name registered again starts without listeners";
}

TEST_F(EventManagerTest, ErrorsVanishOutsideDevelopmentBuilds) {
    // With this flag off the unknown name is still ignored, but no line is written, so no error is
    // announced to the test helper either.
    GameManager::Instance()->gameSettings.isDevelopmentBuild = false;
    bus.Trigger(EnumUtil::GAME_EVENT, "NoSuchEvent");
    EXPECT_TRUE(stage.log.lines().empty());
}

}  // namespace
}  // namespace kippo::game
