/*
 * Fixes the contract of the event type: delegates run in subscription order, an entry is
 * identified by its target and method or by a token address, and changes made during a raise wait
 * for the next one. Listeners append to a journal that is compared whole, which shows order and
 * duplicates together. Several handlers change the event from inside their own call, since that is
 * where a list being walked is easiest to break.
 */
#include "platform/object/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A listener with two handlers of the same signature, so identity must include the method.
struct Listener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Needed just by the handlers that change the subscriptions; it has to point at the event
    // being raised.
    Event<int>* source = nullptr;

    void OnA(int v) { journal->push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { journal->push_back(name + ".B" + std::to_string(v)); }
    // Leaves the event while it is being raised.
    void LeaveDuringRaise(int v) {
        journal->push_back(name + ".leave" + std::to_string(v));
        source->Unsubscribe(this, &Listener::LeaveDuringRaise);
    }
    // Unsubscribes somebody else while the event is being raised.
    Listener* other = nullptr;
    void DropOther(int v) {
        journal->push_back(name + ".drop" + std::to_string(v));
        source->Unsubscribe(other, &Listener::OnA);
    }
};
}  // namespace

TEST(Events, RaiseCallsDelegatesInSubscriptionOrder) {
    std::vector<std::string> j;
    Event<int> e;
    Listener x{&j, "x"}, y{&j, "y"};
    // y goes first on purpose, so the result cannot come from the order of declaration.
    e.Subscribe(&y, &Listener::OnA);
    e.Subscribe(&x, &Listener::OnB);
    e.Subscribe(&x, &Listener::OnA);
    e.Raise(1);
    EXPECT_EQ(j, (std::vector<std::string>{"y.A1", "x.B1", "x.A1"}));
}

TEST(Events, UnsubscribeRemovesOnlyTheFirstEntryWithTheSameTargetAndMethod) {
    std::vector<std::string> j;
    Event<int> e;
    Listener x{&j, "x"}, y{&j, "y"};
    e.Subscribe(&x, &Listener::OnA);
    e.Subscribe(&x, &Listener::OnB);
    e.Subscribe(&y, &Listener::OnA);
    e.Subscribe(&x, &Listener::OnA);  // a duplicate stays a separate entry
    // Takes out the entry at the front, not the later duplicate, so x.A2 now comes last in the
    // journal.
    e.Unsubscribe(&x, &Listener::OnA);
    e.Raise(2);
    EXPECT_EQ(j, (std::vector<std::string>{"x.B2", "y.A2", "x.A2"}));

    j.clear();
    e.Unsubscribe(&y, &Listener::OnB);  // never subscribed: nothing happens
    e.Unsubscribe(&x, &Listener::OnA);
    e.Unsubscribe(&x, &Listener::OnA);  // already gone: nothing happens
    e.Raise(3);
    EXPECT_EQ(j, (std::vector<std::string>{"x.B3", "y.A3"}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(Events, UnsubscribingDuringARaiseTakesEffectFromTheNextRaise) {
    std::vector<std::string> j;
    Event<int> e;
    Listener a{&j, "a", &e}, b{&j, "b", &e}, c{&j, "c", &e};
    // a runs before c and removes it, yet c must still be called in that raise. Without a fixed
    // view of the list, c would be skipped or the walk would go wrong.
    a.other = &c;
    e.Subscribe(&a, &Listener::DropOther);
    e.Subscribe(&b, &Listener::LeaveDuringRaise);
    e.Subscribe(&c, &Listener::OnA);
    e.Raise(1);
    // The raise in progress walks the list as it was when it began.
    EXPECT_EQ(j, (std::vector<std::string>{"a.drop1", "b.leave1", "c.A1"}));
    j.clear();
    e.Raise(2);
    EXPECT_EQ(j, (std::vector<std::string>{"a.drop2"}));
    // Just a is left. Its handler asked to remove c a second time, which had no effect.
    EXPECT_EQ(e.Count(), 1);
}

TEST(Events, SubscribingDuringARaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    int token = 0;
    // Every raise adds one more entry for the inner lambda. The first raise calls none of them,
    // and the second calls the one added by the first, so late is 1 and not 2.
    e.Subscribe(&token, [&] { e.Subscribe(&late, [&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

// Lambdas cannot be compared, so the address of a variable stands for each one. Its value does not
// matter, but the same address must be used to unsubscribe.
TEST(Events, CallablesAreIdentifiedByTheirToken) {
    Event<const std::string&> e;
    std::string got;
    int t1 = 0, t2 = 0;
    e.Subscribe(&t1, [&](const std::string& s) { got += "1" + s; });
    e.Subscribe(&t2, [&](const std::string& s) { got += "2" + s; });
    e.Unsubscribe(&t1);
    e.Raise("x");
    EXPECT_EQ(got, "2x");
    e.UnsubscribeAll(&t2);
    EXPECT_EQ(e.Count(), 0);
}

TEST(Events, AHandlerThatDestroysTheEventsListDuringARaiseIsSafe) {
    Event<> e;
    int calls = 0;
    int t1 = 0, t2 = 0;
    e.Subscribe(&t1, [&] {
        ++calls;
        // Empties the list while this very lambda is running. The raise in progress still reaches
        // the second handler, giving 2 calls, and the next raise finds nothing to call.
        e.Clear();
    });
    e.Subscribe(&t2, [&] { ++calls; });
    e.Raise();
    EXPECT_EQ(calls, 2);
    e.Raise();
    EXPECT_EQ(calls, 2);
}
