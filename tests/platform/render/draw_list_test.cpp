/*
 * Records drawing commands into a DrawList and checks their order, their storage and their copies.
 * Begin sets the space, layer and order for the commands that follow it, Sort arranges them by
 * that key, and commands() reads them back. Clear empties the list so that the next frame can be
 * written into the same room, which is why a command that must outlive its frame is appended to
 * another list.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A polygon whose points say which polygon and which point they are.
std::vector<Vector2> NumberedOutline(int polygon, int count) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) points.push_back({static_cast<float>(polygon), static_cast<float>(i)});
    return points;
}

// All polygons share one key and the callers never sort, so index k in the list is also the order
// of pushing.
void PushNumbered(DrawList& list, int polygons, int count) {
    list.Begin(DrawSpace::World, 0, 0);
    for (int p = 0; p < polygons; ++p) list.Polygon(NumberedOutline(p, count), Color::white());
}
}  // namespace

TEST(DrawList, SortsByKeyKeepingTheDrawingOrderAmongEqualKeysAndCommandsAddedAfterTheSortFollow) {
    DrawList list;
    list.Begin(DrawSpace::Canvas, 0, 0);
    list.Text("label", {5, 6}, 20, Color::white());
    list.Begin(DrawSpace::World, 2, 0);
    list.Polygon({{1, 1}, {2, 1}, {2, 2}}, Color::red());
    // The key compares space first, then layer, then order: layer 1 with order 3 comes before
    // layer 2 with order 0, and the canvas label comes last although its layer is 0. The repeated
    // keys check that circle stays before sprite and polygon before line.
    list.Begin(DrawSpace::World, 1, 3);
    list.Circle({7, 8}, 2, Color::white());
    list.Begin(DrawSpace::World, 2, 0);
    list.Line({0, 0}, {3, 4}, 2, Color::black());
    list.Begin(DrawSpace::World, 1, 3);
    list.Sprite("coin", Affine2::TRS({1, 2}, 0, {3, 3}), Color::white());
    list.Sort();

    const CommandsInOrder cmds = list.commands();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Circle);
    EXPECT_EQ(cmds[0].points[0], Vector2(7, 8));
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(cmds[1].text, "coin");
    EXPECT_EQ(cmds[2].kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(cmds[2].points.size(), 3u);
    EXPECT_EQ(cmds[3].kind, DrawCommand::Kind::Line);
    EXPECT_EQ(cmds[3].points[1], Vector2(3, 4));
    EXPECT_EQ(cmds[4].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[4].text, "label");
    EXPECT_EQ(cmds[4].space, DrawSpace::Canvas);

    // Drawn after the sort: after the sorted ones, until the list is sorted again.
    list.Begin(DrawSpace::World, 0, 0);
    list.Circle({9, 9}, 1, Color::white());
    ASSERT_EQ(list.commands().size(), 6u);
    EXPECT_EQ(list.commands()[5].points[0], Vector2(9, 9));
    list.Sort();
    // World layer 0 now sorts ahead of layer 1, so the late circle moves from index 5 to 0 and the
    // earlier circle becomes index 1.
    EXPECT_EQ(list.commands()[0].points[0], Vector2(9, 9));
    EXPECT_EQ(list.commands()[1].kind, DrawCommand::Kind::Circle);
    int seen = 0;
    for (const DrawCommand& c : list.commands()) seen += c.kind == DrawCommand::Kind::Text;
    EXPECT_EQ(seen, 1);
}

TEST(DrawList, PointsStayWhereTheyWereWrittenUntilClearedAndARefilledListReusesTheirRoom) {
    DrawList list;
    // Many more points than one block of the store holds, and one outline larger than a block.
    PushNumbered(list, 3000, 20);
    list.Polygon(NumberedOutline(-1, 40000), Color::white());
    PushNumbered(list, 10, 20);
    // Expects 3000 + 1 + 10 = 3011 commands. The last ten reuse polygon numbers 0 to 9, hence n -
    // 3001, and -1 marks the large outline.
    auto check = [&] {
        const CommandsInOrder cmds = list.commands();
        ASSERT_EQ(cmds.size(), 3011u);
        for (size_t k = 0; k < cmds.size(); ++k) {
            const int n = static_cast<int>(k);
            const std::vector<Vector2> want = n < 3000    ? NumberedOutline(n, 20)
                                              : n == 3000 ? NumberedOutline(-1, 40000)
                                                          : NumberedOutline(n - 3001, 20);
            ASSERT_EQ(std::vector<Vector2>(cmds[k].points.begin(), cmds[k].points.end()), want) << k;
        }
    };
    check();
    // Addresses from the first fill. The refill below repeats the same calls in the same order, so
    // each outline should land exactly where it was before.
    std::vector<const Vector2*> where;
    for (const DrawCommand& c : list.commands()) where.push_back(c.points.data());

    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    PushNumbered(list, 3000, 20);
    list.Polygon(NumberedOutline(-1, 40000), Color::white());
    PushNumbered(list, 10, 20);
    check();
    size_t same = 0;
    for (size_t k = 0; k < where.size(); ++k) same += list.commands()[k].points.data() == where[k];
    EXPECT_EQ(same, where.size()) << "the same frame again fits in the room the last one had";
}

TEST(DrawList, AnAppendedCommandKeepsItsOwnCopyOfItsPointsAndText) {
    DrawList frame, kept;
    frame.Begin(DrawSpace::World, 4, 2, 0.5f);
    frame.Polygon({{1, 2}, {3, 4}, {5, 6}}, Color::red());
    frame.Text("a label longer than any short string keeps in itself", {7, 8}, 30, Color::white(), -1);
    frame.Sprite("coin", Affine2::TRS({1, 1}, 90, {2, 2}), Color::white(), {0.5f, 1});
    for (const DrawCommand& c : frame.commands()) kept.Append(c);

    // Refilling the cleared list with other points and text writes over its reused room; a kept
    // command that still pointed into it would show the new values.
    frame.Clear();
    frame.Begin(DrawSpace::Canvas, 0, 0);
    frame.Polygon({{0, 0}, {0, 0}, {0, 0}}, Color::black());
    frame.Text("something else entirely, also long enough to need room", {0, 0}, 10, Color::black());

    const CommandsInOrder cmds = kept.commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].points[2], Vector2(5, 6));
    // The kept list had no Begin of its own, so layer, order and alpha must have come along with
    // each command.
    EXPECT_EQ(cmds[0].layer, 4);
    EXPECT_EQ(cmds[0].order, 2);
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.5f);
    EXPECT_EQ(cmds[1].text, "a label longer than any short string keeps in itself");
    EXPECT_EQ(cmds[1].points[0], Vector2(7, 8));
    EXPECT_EQ(cmds[1].align, -1);
    EXPECT_EQ(cmds[2].text, "coin");
    EXPECT_FLOAT_EQ(cmds[2].fill().x, 0.5f);
    EXPECT_FLOAT_EQ(cmds[2].xf().tx, 1);
}
