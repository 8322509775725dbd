/*
 * Exercises the static event bus: delivery order, removal, changes made during a post, failures
 * and listeners that have died. Callbacks are registered under an EventID, a post runs them, and
 * the outcome is read from a shared journal, static counters, ListenerCount or captured logs. The
 * earlier cases use stack objects and lambdas as listeners; the later ones use components that
 * register themselves on waking, so object lifetime decides what the bus still holds. Those cases
 * run a frame after a Destroy or a scene load before they look at the result.
 */
#include "core/dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/dispatcher_extension.h"
#include "core/event_id.h"
#include "core/observer_listener.h"
#include "platform/app/scene_manager.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

using Qarvel::Patterns::Dispatcher;
using Qarvel::Patterns::DispatcherExtension;
using Qarvel::Patterns::EventID;
using Qarvel::Patterns::ObserverListener;

namespace {

using DispatcherBus = GameFixture;

// Writes "<name>:<method>" into a shared journal for each call it receives.
struct Listener {
    std::string name;
    // Not owned. Listeners of one test point at the same vector, which is what makes the order
    // between them visible, and it has to outlive them.
    std::vector<std::string>* journal;
    // Filled by OnEvent alone, so a call to OnOther shows up in the journal but leaves no
    // parameter here.
    std::vector<Object*> params;
    void OnEvent(Object* o) {
        params.push_back(o);
        journal->push_back(name + ":OnEvent");
    }
    void OnOther(Object*) { journal->push_back(name + ":OnOther"); }
};

TEST_F(DispatcherBus, EventIdsHaveTheirFixedValues) {
    // The casts pin the numbers, not just the names: inserting or reordering an enumerator would
    // still compile everywhere else but fails here.
    EXPECT_EQ(static_cast<int>(EventID::GameOver), 0);
    EXPECT_EQ(static_cast<int>(EventID::GamePause), 1);
    EXPECT_EQ(static_cast<int>(EventID::GameStart), 2);
    EXPECT_EQ(static_cast<int>(EventID::EnemyDead), 3);
}

TEST_F(DispatcherBus, PostingOrRemovingWhatWasNeverRegisteredDoesNothing) {
    std::vector<std::string> journal;
    Listener a{"a", &journal, {}};

    Dispatcher::PostEvent(EventID::GameStart, nullptr);
    Dispatcher::RemoveListener(EventID::GameStart, &a, &Listener::OnEvent);
    Dispatcher::RegisterListener(EventID::GameOver, &a, &Listener::OnEvent);
    // Same event and same object, but another method, so nothing matches and the GameOver count
    // below stays at 1.
    Dispatcher::RemoveListener(EventID::GameOver, &a, &Listener::OnOther);
    Dispatcher::PostEvent(EventID::GamePause, nullptr);

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Dispatcher::ListenerCount(EventID::GameStart), 0);
    EXPECT_EQ(Dispatcher::ListenerCount(EventID::GameOver), 1);
}

TEST_F(DispatcherBus, PostCallsEveryListenerOfTheEventInRegistrationOrderWithTheParameter) {
    std::vector<std::string> journal;
    Listener a{"a", &journal, {}}, b{"b", &journal, {}}, c{"c", &journal, {}};
    GameObject* enemy = GameObject::Create("enemy");

    // b goes in before a, so the expected order can come only from registration, not from the
    // names or the order of declaration.
    Dispatcher::RegisterListener(EventID::EnemyDead, &b, &Listener::OnEvent);
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnEvent);
    Dispatcher::RegisterListener(EventID::GameOver, &c, &Listener::OnEvent);
    // A second method of the same object is an entry of its own. The journal therefore shows a
    // twice, while a.params holds the enemy once.
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnOther);

    Dispatcher::PostEvent(EventID::EnemyDead, enemy);

    EXPECT_EQ(journal, (std::vector<std::string>{"b:OnEvent", "a:OnEvent", "a:OnOther"}));
    EXPECT_EQ(a.params, (std::vector<Object*>{enemy}));
    EXPECT_TRUE(c.params.empty());
}

TEST_F(DispatcherBus, ATwiceRegisteredCallbackRunsTwiceAndOneRemovalLeavesOne) {
    std::vector<std::string> journal;
    Listener a{"a", &journal, {}};
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnEvent);
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnEvent);

    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_EQ(journal.size(), 2u);

    // Takes away one of the two equal entries, so the calls per post go from 2 to 1; the same
    // removal further down brings them to 0.
    Dispatcher::RemoveListener(EventID::EnemyDead, &a, &Listener::OnEvent);
    journal.clear();
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_EQ(journal.size(), 1u);

    Dispatcher::RemoveListener(EventID::EnemyDead, &a, &Listener::OnEvent);
    journal.clear();
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DispatcherBus, RemovalRemovesOnlyTheFirstEqualEntry) {
    std::vector<std::string> journal;
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnEvent);
    Dispatcher::RegisterListener(EventID::EnemyDead, &b, &Listener::OnEvent);
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnOther);
    Dispatcher::RegisterListener(EventID::EnemyDead, &a, &Listener::OnEvent);

    // The list is a:OnEvent, b:OnEvent, a:OnOther, a:OnEvent. Dropping the first match leaves the
    // order checked below; dropping the last match would leave a:OnEvent at the front, and
    // dropping both would lose the final entry.
    Dispatcher::RemoveListener(EventID::EnemyDead, &a, &Listener::OnEvent);
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);

    EXPECT_EQ(journal, (std::vector<std::string>{"b:OnEvent", "a:OnOther", "a:OnEvent"}));
}

TEST_F(DispatcherBus, ListenersMayChangeTheListWhileAPostWalksIt) {
    std::vector<std::string> journal;
    // Lambdas can't be compared with each other, so the addresses of these ints act as the keys
    // for removal. Their values are not used.
    int self = 0, other = 0, added = 0;
    // `self` removes itself and `other`, and registers `added`: this post still reaches everyone
    // registered when it began, and the changes show from the next post.
    Dispatcher::RegisterListener(EventID::EnemyDead, &self, [&](Object*) {
        journal.push_back("self");
        // The lambda goes on reading its captures after this call has removed its own entry, so
        // the bus has to keep a running callable alive until it returns.
        Dispatcher::RemoveListener(EventID::EnemyDead, &self);
        Dispatcher::RemoveListener(EventID::EnemyDead, &other);
        // The inner capture refers to the test's own journal rather than to the outer lambda, so
        // it stays valid once the entry of `self` is gone.
        Dispatcher::RegisterListener(EventID::EnemyDead, &added, [&](Object*) { journal.push_back("added"); });
    });
    Dispatcher::RegisterListener(EventID::EnemyDead, &other, [&](Object*) { journal.push_back("other"); });

    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "other"}));

    journal.clear();
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"added"}));
}

TEST_F(DispatcherBus, AFailingCallbackEndsThePostAndReachesThePoster) {
    std::vector<std::string> journal;
    int first = 0, failing = 0, last = 0;
    Dispatcher::RegisterListener(EventID::EnemyDead, &first, [&](Object*) { journal.push_back("first"); });
    // Registered between the other two, so the journal can tell a post that stops here (only
    // "first") from one that skips the failure and goes on to "last".
    Dispatcher::RegisterListener(EventID::EnemyDead, &failing, [](Object*) { throw std::runtime_error("boom"); });
    Dispatcher::RegisterListener(EventID::EnemyDead, &last, [&](Object*) { journal.push_back("last"); });

    EXPECT_THROW(Dispatcher::PostEvent(EventID::EnemyDead, nullptr), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

// A battle-scene listener in the manner of the level's managers: registered while it exists.
class KillCounter : public Behaviour {
public:
    // Static, so one total covers the counters of several scenes, dead ones included. The value
    // outlives a test, so each test that reads it sets it to zero first.
    static inline int kills = 0;
    static inline int destroyedCounters = 0;
    void OnEnemyDead(Object*) { ++kills; }

protected:
    void Awake() override { Dispatcher::RegisterListener(EventID::EnemyDead, this, &KillCounter::OnEnemyDead); }
    void OnDestroy() override {
        // Event, object and method have to be the same three as in Awake, since an entry that
        // differs in one of them is not matched.
        Dispatcher::RemoveListener(EventID::EnemyDead, this, &KillCounter::OnEnemyDead);
        ++destroyedCounters;
    }
};

TEST_F(DispatcherBus, AfterASceneReloadAPostReachesOnlyTheLiveScenesListeners) {
    KillCounter::kills = 0;
    KillCounter::destroyedCounters = 0;
    SceneManager::RegisterScene("CoreTestBattle",
                                [] { GameObject::Create("GameManager")->AddComponent<KillCounter>(); });

    SceneManager::LoadScene("CoreTestBattle");
    TickFrames(1);
    SceneManager::LoadScene("CoreTestBattle");  // replay
    TickFrames(1);
    SceneManager::LoadScene("CoreTestBattle");  // next level
    TickFrames(1);
    // Three loads build three counters and two of them must have ended by now. Otherwise the
    // single kill below would say nothing about registrations left by earlier scenes.
    ASSERT_EQ(KillCounter::destroyedCounters, 2);

    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);

    EXPECT_EQ(KillCounter::kills, 1);
    EXPECT_EQ(Dispatcher::ListenerCount(EventID::EnemyDead), 1);
}

// A listener that forgets to remove itself when it dies.
class Forgetful : public Behaviour {
public:
    static inline int calls = 0;
    void OnEnemyDead(Object*) { ++calls; }

protected:
    void Awake() override { Dispatcher::RegisterListener(EventID::EnemyDead, this, &Forgetful::OnEnemyDead); }
};

TEST_F(DispatcherBus, AListenerDestroyedWithoutRemovingItselfIsDroppedNotCalled) {
    Forgetful::calls = 0;
    std::vector<std::string> journal;
    // Registered behind the forgetful component, so its calls also show that the walk goes on past
    // an entry whose owner is dead.
    Listener after{"after", &journal, {}};
    GameObject* go = GameObject::Create("forgetful");
    go->AddComponent<Forgetful>();
    Dispatcher::RegisterListener(EventID::EnemyDead, &after, &Listener::OnEvent);
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    ASSERT_EQ(Forgetful::calls, 1);

    Destroy(go);
    TickFrames(1);
    // Started only after the object is gone, so it sees the logs of the next two posts. Two posts
    // but one warning means the first post dropped the dead entry and the second no longer met it.
    EventCapture capture;
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);

    EXPECT_EQ(Forgetful::calls, 1);
    // One call from the post made while the component lived and two from the posts after it.
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(Dispatcher::ListenerCount(EventID::EnemyDead), 1);
    auto warnings = capture.Logs("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("EnemyDead"), std::string::npos);
}

TEST_F(DispatcherBus, ExtensionRegistersTheBehavioursOwnMethod) {
    GameObject* go = GameObject::Create("GameManager");
    auto* counter = go->AddComponent<KillCounter>();  // registers itself once on creation
    // Reset after the component exists, because the static count may hold kills from an earlier
    // test.
    KillCounter::kills = 0;

    // Adds a second, equal entry to the one made in Awake, so a post counts 2. After one removal
    // the next post adds 1, which gives 3.
    DispatcherExtension::RegisterListener(counter, EventID::EnemyDead, &KillCounter::OnEnemyDead);
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_EQ(KillCounter::kills, 2);

    DispatcherExtension::RemoveListener(counter, EventID::EnemyDead, &KillCounter::OnEnemyDead);
    Dispatcher::PostEvent(EventID::EnemyDead, nullptr);
    EXPECT_EQ(KillCounter::kills, 3);

    int token = 0;
    std::vector<Object*> seen;
    DispatcherExtension::RegisterListener(counter, EventID::GameStart, &token, [&](Object* o) { seen.push_back(o); });
    Dispatcher::PostEvent(EventID::GameStart, go);
    // Removal by the same token the lambda was registered with. The second GameStart post then
    // adds nothing, so `seen` keeps a single entry.
    DispatcherExtension::RemoveListener(counter, EventID::GameStart, &token);
    Dispatcher::PostEvent(EventID::GameStart, go);
    EXPECT_EQ(seen, (std::vector<Object*>{go}));
}

TEST_F(DispatcherBus, ObserverListenerInvokesItsAuthoredCallsWhileItExists) {
    int calls = 0;
    GameObject* go = nullptr;
    {
        World::BuildScope scope;  // authored values are set before the component wakes
        go = GameObject::Create("observer");
        auto* observer = go->AddComponent<ObserverListener>();
        observer->eventID = EventID::GameOver;
        observer->funEvent.Subscribe(&calls, [&calls] { ++calls; });
    }
    GameObject* param = GameObject::Create("ignored");

    // The authored call takes no argument, so the posted object has no effect on it. The EnemyDead
    // post that follows checks that other events don't trigger it.
    Dispatcher::PostEvent(EventID::GameOver, param);
    Dispatcher::PostEvent(EventID::EnemyDead, param);
    EXPECT_EQ(calls, 1);

    Destroy(go);
    TickFrames(1);
    Dispatcher::PostEvent(EventID::GameOver, param);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Dispatcher::ListenerCount(EventID::GameOver), 0);
}

TEST_F(DispatcherBus, ObserverListenerRemovesTheRegistrationItMadeEvenIfItsEventChanged) {
    GameObject* go = nullptr;
    ObserverListener* observer = nullptr;
    {
        World::BuildScope scope;
        go = GameObject::Create("observer");
        observer = go->AddComponent<ObserverListener>();
        observer->eventID = EventID::GamePause;
    }
    // The component woke when the scope closed and registered under GamePause. If it removed
    // itself by the current eventID, the GamePause entry would be left behind.
    observer->eventID = EventID::GameStart;

    Destroy(go);
    TickFrames(1);

    EXPECT_EQ(Dispatcher::ListenerCount(EventID::GamePause), 0);
    EXPECT_EQ(Dispatcher::ListenerCount(EventID::GameStart), 0);
}

}  // namespace
