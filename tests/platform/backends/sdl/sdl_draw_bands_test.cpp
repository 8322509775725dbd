// The offscreen renderer's bands and covered rows against its plain reference path: a crowd of
// overlapping figures running through rain and fog, drawn on one thread and on several, must come
// out pixel for pixel the same as the reference in every frame (a tolerance of zero in every
// channel), with many rows of buried shapes actually left out; for a crowd of plain drawings and
// for one of skeletons drawn as the fight draws them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_offscreen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/sprite_renderer.h"
#include "support/differing_pixels.h"
#include "support/engine_fixture.h"
#include "support/placed_sprite.h"

namespace {
// A night street under a camera, with the reference renderer and banded ones on 1, 2 and 4 threads
// drawing the same world.
class SdlDrawBands : public EngineFixture {
protected:
    static constexpr float H = 20, W = H * 16 / 9.0f;

    void PlaceStreet() {
        Screen::SetSize(640, 360);
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->AddComponent<Camera>()->orthographicSize = 10;
        PlaceSprite("street_night", {0, 0}, {W, H}, -20);
    }

    void PlaceWeatherAndRenderers() {
        auto* fog = PlaceSprite("weather_fog", {0, -3}, {55, 15}, 5);
        fog->color = Color(1, 1, 1, 0.55f);
        PlaceSprite("weather_rain", {0, 0}, {W, H}, 5);
        TickFrames(1);
        plain_ = std::make_unique<SdlOffscreen>(640, 360);
        plain_->draw().SetReferencePath(true);
        for (int t : threadCounts_) {
            banded_.push_back(std::make_unique<SdlOffscreen>(640, 360));
            banded_.back()->draw().SetThreads(t);
        }
        ASSERT_TRUE(plain_->ok());
    }

    // Draws the frame with every renderer; each banded one must hide at least `rowsHidden` rows and
    // draw at least `shapes` shapes, and match the reference pixel for pixel.
    void DrawAndCompare(int frame, int rowsHidden, int shapes) {
        plain_->DrawFrame();
        for (size_t k = 0; k < banded_.size(); ++k) {
            banded_[k]->DrawFrame();
            const auto& stats = banded_[k]->draw().stats();
            EXPECT_GT(stats.shapes, shapes) << threadCounts_[k] << " threads, frame " << frame;
            EXPECT_GT(stats.rowsHidden, rowsHidden) << threadCounts_[k] << " threads, frame " << frame;
            ASSERT_EQ(DifferingPixels(*banded_[k], *plain_), 0) << threadCounts_[k] << " threads, frame " << frame;
        }
    }

private:
    std::unique_ptr<SdlOffscreen> plain_;
    const std::vector<int> threadCounts_ = {1, 2, 4};
    std::vector<std::unique_ptr<SdlOffscreen>> banded_;
};
}  // namespace

TEST_F(SdlDrawBands, ACrowdDrawnOnAnyNumberOfThreadsEqualsTheReferencePath) {
    PlaceStreet();
    std::vector<SpriteRenderer*> runners;
    const char* kinds[] = {"enemy_0", "enemy_1", "enemy_2"};
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f, x = side * (2.5f + 0.3f * static_cast<float>(i / 2));
        runners.push_back(PlaceSprite("shadow", {x, -3.8f}, {2.5f, 0.6f}, -1));
        runners.push_back(PlaceSprite(kinds[i % 3], {x, -2}, {4, 4}, 0, side > 0));
    }
    PlaceSprite("fighter", {0, -2}, {4, 4}, 0);
    PlaceWeatherAndRenderers();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < 12; ++frame) {
        for (SpriteRenderer* r : runners) {
            Vector3 p = r->transform().position();
            p.x += p.x < 0 ? 0.0173f * static_cast<float>(frame % 5 + 1) : -0.0291f;
            r->transform().SetPosition(p);
        }
        TickFrames(1);
        DrawAndCompare(frame, 1000, 0);
        if (HasFatalFailure()) return;
    }
}

// The figures the fight really draws: skeletons of every enemy kind running, each limb a rim, an
// outline, a fill and a see-through highlight (polygons and circles, not drawings), packed close
// in rain and fog, so most of each is buried under the ones in front.
TEST_F(SdlDrawBands, ARunningCrowdOfSkeletonsInRainAndFogOnAnyNumberOfThreadsEqualsTheReferencePath) {
    PlaceStreet();
    std::vector<SkeletonAnimation*> crowd;
    const char* kinds[] = {"Runner", "Brute", "Thrower"};
    for (int i = 0; i < 36; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f, x = side * (2.0f + 0.35f * static_cast<float>(i / 2));
        GameObject* g = GameObject::Create("enemy");
        g->transform().SetPosition({x, -6, 0});
        g->transform().SetLocalScale({-side * 1.4f, 1.4f, 1});
        auto* ske = g->AddComponent<SkeletonAnimation>();
        ske->skeletonDataName = kinds[i % 3];
        ske->startingAnimation = "run";
        ske->silhouetteColor = Color(0.05f, 0.05f, 0.1f, 1);
        ske->silhouetteWidth = 0.06f;
        crowd.push_back(ske);
    }
    PlaceWeatherAndRenderers();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < 8; ++frame) {
        for (SkeletonAnimation* ske : crowd) {
            Vector3 p = ske->transform().position();
            p.x += p.x < 0 ? 0.0137f * static_cast<float>(frame % 3 + 1) : -0.0219f;
            ske->transform().SetPosition(p);
        }
        TickFrames(1);
        DrawAndCompare(frame, 10000, 36 * 40);
        if (HasFatalFailure()) return;
    }
}
