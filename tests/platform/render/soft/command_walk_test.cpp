#include "platform/render/soft/command_walk.h"

#include <gtest/gtest.h>

#include "platform/render/draw_list.h"
#include "platform/render/soft/text_cache.h"
#include "platform/render/test_drawings.h"

namespace {
// What a drawer was handed for one shape of a sprite.
struct Given {
    size_t points = 0;
    std::uint8_t alpha = 0;
    const ArtShape* whole = nullptr;
};

std::vector<Given> Walk(const DrawCommand& c, std::set<std::string>& unknown) {
    const OutputSpaces o = OutputSpaces::For(nullptr, 1920, 1080);
    std::vector<Given> got;
    CommandWalk::Sprite(c, o, unknown,
                        [&](const Affine2&, const std::vector<Vector2>& p, SoftColour col, const ArtShape* whole) {
                            got.push_back({p.size(), col.a, whole});
                        });
    return got;
}

DrawCommand SpriteOf(std::string_view name, Vector2 fill, float alpha) {
    static DrawList kept;  // never cleared: the commands' names and places live in it
    kept.Begin(DrawSpace::Canvas, 0, 0);
    kept.Sprite(name, Affine2{}, {1, 1, 1, alpha}, fill);
    return kept.commands()[kept.commands().size() - 1];
}
}  // namespace

// A whole sprite hands over each visible shape with its own triangles; a partly filled one hands
// clipped outlines (no triangles); an empty fill or a clear tint hands nothing.
TEST(CommandWalk, ASpriteHandsOverItsShapesWholeOrClippedByItsFill) {
    const ArtDrawing* coin = ArtLibrary::Find(TestDrawings::Coin);
    ASSERT_NE(coin, nullptr);
    std::set<std::string> unknown;
    const std::vector<Given> whole = Walk(SpriteOf(TestDrawings::Coin, {1, 1}, 1), unknown);
    ASSERT_EQ(whole.size(), coin->shapes.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(whole[i].whole, &coin->shapes[i]);
        EXPECT_EQ(whole[i].points, coin->shapes[i].points.size());
    }
    const std::vector<Given> half = Walk(SpriteOf(TestDrawings::Coin, {0.5f, 1}, 1), unknown);
    EXPECT_FALSE(half.empty());
    for (const Given& g : half) EXPECT_EQ(g.whole, nullptr);
    EXPECT_TRUE(Walk(SpriteOf(TestDrawings::Coin, {0, 1}, 1), unknown).empty());
    EXPECT_TRUE(Walk(SpriteOf(TestDrawings::Coin, {1, 1}, 0), unknown).empty());
    EXPECT_TRUE(unknown.empty());
}

// An unknown drawing comes as its unit box in the tint, every time, and is remembered once.
TEST(CommandWalk, AnUnknownDrawingIsABoxAndRememberedOnce) {
    std::set<std::string> unknown;
    for (int i = 0; i < 2; ++i) {
        const std::vector<Given> got = Walk(SpriteOf("no_such_drawing", {1, 1}, 0.5f), unknown);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].points, 4u);
        EXPECT_EQ(got[0].alpha, 128);
        EXPECT_EQ(got[0].whole, nullptr);
    }
    EXPECT_EQ(unknown, std::set<std::string>{"no_such_drawing"});
}

// Lines stack as a block centred on the anchor, each placed by the alignment; empty lines keep
// their row, and a size beyond what is rendered is reached by scaling the image.
TEST(CommandWalk, TextLinesStackCentredOnTheAnchorAndAlign) {
    struct Row {
        int align;
        int px, most;
        float x0, w;  // the first line's left edge and width
    };
    const Row rows[] = {{-1, 20, 100, 500, 40}, {0, 20, 100, 480, 40}, {1, 20, 100, 460, 40}, {0, 40, 20, 460, 80}};
    for (const Row& r : rows) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.text = "ab\n\ncd";
        c.align = r.align;
        const CommandWalk::TextAnchor a{r.px, {500, 300}};
        struct Image {
            int w, h;
        };
        const Image img{40, 10};
        std::vector<float> xs, ys, ws, hs;
        std::vector<int> asked;
        CommandWalk::Text(
            c, a, 30, r.most,
            [&](const std::string&, int px, int& w, int& h) {
                asked.push_back(px);
                w = img.w, h = img.h;
                return &img;
            },
            [&](const Image&, float x, float y, float w, float h) {
                xs.push_back(x), ys.push_back(y), ws.push_back(w), hs.push_back(h);
            });
        ASSERT_EQ(xs.size(), 2u) << r.align;
        EXPECT_EQ(asked, (std::vector<int>{std::min(r.px, r.most), std::min(r.px, r.most)}));
        EXPECT_FLOAT_EQ(xs[0], r.x0);
        EXPECT_FLOAT_EQ(ws[0], r.w);
        const float k = r.w / 40;
        // Three rows of 30 centred on y=300: the first from 255, the last from 315.
        EXPECT_FLOAT_EQ(ys[0], 255 + (30 - 10 * k) * 0.5f);
        EXPECT_FLOAT_EQ(ys[1], 315 + (30 - 10 * k) * 0.5f);
        EXPECT_FLOAT_EQ(hs[1], 10 * k);
    }
}

// A kept text is found and marked used; those not used this frame are let go of, each once.
TEST(TextCache, FindsKeptLinesAndDropsOnlyTheUnused) {
    struct Entry {
        long lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> cache;
    cache[TextCache::Key("go", 20)] = {1};
    cache[TextCache::Key("go", 30)] = {1};
    EXPECT_NE(TextCache::Key("go", 20), TextCache::Key("go", 30));
    EXPECT_EQ(TextCache::Find(cache, TextCache::Key("stop", 20), 2), nullptr);
    ASSERT_NE(TextCache::Find(cache, TextCache::Key("go", 30), 2), nullptr);
    int dropped = 0;
    TextCache::DropUnused(cache, 2, [&](Entry& e) {
        EXPECT_EQ(e.lastUsed, 1);
        ++dropped;
    });
    EXPECT_EQ(dropped, 1);
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->first, TextCache::Key("go", 30));
}
