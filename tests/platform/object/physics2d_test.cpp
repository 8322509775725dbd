/*
 * Checks when trigger colliders report contacts and how overlap is measured. MakeBody gives an
 * object a collider and a log. The contact tests then move, disable or destroy bodies, tick frames
 * and read the logs, while the size test calls Overlaps directly without a frame. A pair reports
 * an enter when it starts to overlap and an exit when it ends.
 */
#include "platform/object/physics2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "support/engine_fixture.h"

using Triggers = EngineFixture;

namespace {
// Notes every contact its object reports, by the other object's name.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> contacts;

protected:
    // Storing the name as text keeps the entry readable after the other object is destroyed.
    void OnTriggerEnter2D(Collider2D* other) override { contacts.push_back("enter " + other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { contacts.push_back("exit " + other->name()); }
};

struct Body {
    GameObject* object;
    Collider2D* collider;
    ContactLog* log;
};
// A radius of 0 leaves the collider a box, one unit wide at scale 1. A positive radius makes it a
// circle.
Body MakeBody(const std::string& name, Vector3 at, bool trigger = true, float radius = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    auto* c = g->AddComponent<Collider2D>();
    c->isTrigger = trigger;
    c->Radius = radius;
    return {g, c, g->AddComponent<ContactLog>()};
}
}  // namespace

TEST_F(Triggers, OverlapReportsEnterOnceToBothSidesAndExitWhenApart) {
    Body blade = MakeBody("Blade", {0, 0, 0});
    // The enemy is solid: one trigger in the pair is enough for both sides to be told.
    Body enemy = MakeBody("Enemy", {5, 0, 0}, false);
    TickFrames(1);
    EXPECT_TRUE(blade.log->contacts.empty());

    // The half widths add up to 0.5 + 0.5 = 1, so boxes 0.8 apart overlap. Three frames show that
    // a lasting overlap gives a single enter.
    enemy.object->transform().SetPosition({0.8f, 0, 0});
    TickFrames(3);
    EXPECT_EQ(blade.log->contacts, (std::vector<std::string>{"enter Enemy"}));
    EXPECT_EQ(enemy.log->contacts, (std::vector<std::string>{"enter Blade"}));

    enemy.object->transform().SetPosition({3, 0, 0});
    TickFrames(1);
    EXPECT_EQ(blade.log->contacts, (std::vector<std::string>{"enter Enemy", "exit Enemy"}));
}

TEST_F(Triggers, TwoSolidCollidersNeverReportContacts) {
    Body a = MakeBody("A", {0, 0, 0}, false);
    // At 0.2 apart the boxes clearly overlap, so the silence comes from neither being a trigger.
    Body b = MakeBody("B", {0.2f, 0, 0}, false);
    TickFrames(2);
    EXPECT_TRUE(a.log->contacts.empty());
    EXPECT_TRUE(b.log->contacts.empty());
}

TEST_F(Triggers, SizesFollowTheObjectsScaleAndCirclesUseTheirRadius) {
    Body a = MakeBody("A", {0, 0, 0});
    Body b = MakeBody("B", {2.5f, 0, 0});
    EXPECT_FALSE(a.collider->Overlaps(*b.collider));
    a.object->transform().SetLocalScale({4, 1, 1});  // half width 2 + 0.5 reaches 2.5
    EXPECT_TRUE(a.collider->Overlaps(*b.collider));

    // The radii add up to 2 and the centres are 1.9 apart, so the circles touch.
    Body c = MakeBody("C", {10, 0, 0}, true, 1);
    Body d = MakeBody("D", {11.9f, 0, 0}, true, 1);
    EXPECT_TRUE(c.collider->Overlaps(*d.collider));
    d.object->transform().SetPosition({11.5f, 1.5f, 0});  // 2.12 apart: boxes of that size would touch
    EXPECT_FALSE(c.collider->Overlaps(*d.collider));
}

TEST_F(Triggers, DisabledOrDestroyedCollidersStopTakingPart) {
    Body a = MakeBody("A", {0, 0, 0});
    Body b = MakeBody("B", {0.5f, 0, 0});
    TickFrames(1);
    // Disabling counts as leaving: the next frame reports an exit although neither body moved.
    b.collider->SetEnabled(false);
    TickFrames(1);
    EXPECT_EQ(a.log->contacts, (std::vector<std::string>{"enter B", "exit B"}));
    // Enabling it in place starts a new contact, which gives the second enter.
    b.collider->SetEnabled(true);
    TickFrames(1);
    Destroy(b.object);
    TickFrames(3);  // no exit can name a destroyed object, and nothing crashes
    EXPECT_EQ(a.log->contacts, (std::vector<std::string>{"enter B", "exit B", "enter B"}));
}
