/*
 * Builds small hierarchies, sets local values and checks the world values read back, and the way
 * from world to local again. Expected points follow one order: scale the child's local point, turn
 * it, then add the parent's position. The later tests change the hierarchy itself by reparenting
 * and reordering.
 */
#include "platform/object/transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/object/game_object.h"
#include "support/engine_fixture.h"

using Transforms = EngineFixture;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(Transforms, ChildWorldPositionFollowsParentPositionRotationAndScale) {
    Transform& parent = GameObject::Create("Parent")->transform();
    Transform& child = GameObject::Create("Child", &parent)->transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalEulerAngles({0, 0, 90});
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {10, 2, 0});  // (1,0) scaled to (2,0), turned 90 degrees to (0,2)
    EXPECT_NEAR(child.eulerZ(), 90, 1e-4f);
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());

    // Solved backwards: the offset from the parent is (0, 4), turned back by 90 degrees it is (4,
    // 0), and divided by the scale of 2 it gives local (2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {2, 0, 0});
}

TEST_F(Transforms, UnturnedAndTurnedParentsPlaceChildrenTheSameWayBothWays) {
    // Turns of plus and minus zero take a short way; tiny and whole turns the general one.
    for (float turn : {0.0f, -0.0f, 1e-6f, -1e-6f, 30.0f, -90.0f, 360.0f}) {
        Transform& parent = GameObject::Create("Parent")->transform();
        Transform& child = GameObject::Create("Child", &parent)->transform();
        parent.SetLocalPosition({3, -2, 1});
        parent.SetLocalScale({-2, 0.5f, 1});
        parent.SetLocalEulerAngles({0, 0, turn});
        child.SetLocalPosition({1.5f, 4, 0.25f});
        // Worked out apart from Transform: (1.5, 4) scaled by (-2, 0.5) is (-3, 2), so with no
        // turn the world point is (3 - 3, -2 + 2) = (0, 0).
        const float r = turn * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        const float x = 1.5f * -2, y = 4 * 0.5f;
        const Vector3 world = child.position();
        EXPECT_FLOAT_EQ(world.x, 3 + x * c - y * s) << turn;
        EXPECT_FLOAT_EQ(world.y, -2 + x * s + y * c) << turn;
        EXPECT_FLOAT_EQ(world.z, 1.25f) << turn;
        ExpectNear(parent.InverseTransformPoint(world), child.localPosition());
        child.SetPosition({-7, 5, 1});
        ExpectNear(child.position(), {-7, 5, 1});
    }
}

TEST_F(Transforms, NegativeScaleMirrorsChildren) {
    Transform& fighter = GameObject::Create("Fighter")->transform();
    Transform& hand = GameObject::Create("Hand", &fighter)->transform();
    hand.SetLocalPosition({1, 0.5f, 0});
    // Set after the hand is placed, so its world position must follow a later change in the
    // parent.
    fighter.SetLocalScale({-1, 1, 1});
    ExpectNear(hand.position(), {-1, 0.5f, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B")->transform();
    Transform& item = GameObject::Create("Item")->transform();
    a.SetLocalPosition({5, 5, 0});
    b.SetLocalPosition({-3, 1, 0});
    b.SetLocalScale({2, 2, 2});
    item.SetLocalPosition({1, 1, 0});

    item.SetParent(&a);
    ExpectNear(item.position(), {1, 1, 0});
    item.SetParent(&b);
    ExpectNear(item.position(), {1, 1, 0});
    // Under b the kept placement needs local position ((1 + 3) / 2, (1 - 1) / 2) = (2, 0) and a
    // local scale of 0.5.
    ExpectNear(item.lossyScale(), {1, 1, 1});
    // With false the local values stay as they were under b, so the world position moves instead,
    // to (7, 5, 0).
    item.SetParent(&a, false);
    ExpectNear(item.localPosition(), {2, 0, 0});
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(b.childCount(), 0);
    EXPECT_EQ(item.parent(), &a);
}

TEST_F(Transforms, ParentingUnderADescendantIsRefused) {
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B", &a)->transform();
    // Accepting this would close a loop, a under b under a; both links must stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    Transform& p = GameObject::Create("P")->transform();
    Transform& x = GameObject::Create("X", &p)->transform();
    Transform& y = GameObject::Create("Y", &p)->transform();
    EXPECT_EQ(y.GetSiblingIndex(), 1);
    y.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &y);
    y.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &x);
    EXPECT_EQ(x.root(), &p);
}
