// The player's text size: every label asks for its size times the global factor, and one that then
// passes its box shrinks back, never below the size it was made at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "support/label_canvas.h"

namespace {
class TextScale : public LabelCanvas {
protected:
    // The size the first label is drawn at this frame (0: none drawn).
    static float DrawnSize() {
        const std::vector<DrawCommand> texts = Texts();
        return texts.empty() ? 0 : texts.front().size;
    }
};
}  // namespace

TEST_F(TextScale, ALabelWithRoomIsDrawnAtItsSizeTimesTheFactor) {
    const float natural = TextMetrics::LineWidth("PLAY", 40);
    Label("PLAY", {natural * 2, 120}, 40);
    EXPECT_NEAR(DrawnSize(), 40, 1e-4f);
    Text::SetGlobalScale(1.5f);
    EXPECT_NEAR(DrawnSize(), 60, 1e-3f);
    Text::SetGlobalScale(1.25f);
    EXPECT_NEAR(DrawnSize(), 50, 1e-3f);
}

TEST_F(TextScale, ALabelThatWouldPassItsBoxShrinksBackButNotBelowItsOwnSize) {
    const float natural = TextMetrics::LineWidth("ADVENTURE", 60);
    // Room for 1.2 times the size: the 1.5 asked for shrinks to what fits.
    Text* roomy = Label("ADVENTURE", {natural * 1.2f, 200}, 60);
    Text::SetGlobalScale(1.5f);
    const float drawn = DrawnSize();
    EXPECT_NEAR(drawn, 72, 0.2f);
    EXPECT_LE(TextMetrics::LineWidth("ADVENTURE", drawn), natural * 1.2f + 0.5f);

    // A label that may not shrink grows as far as its box allows and keeps at least its own size.
    roomy->shrinkToFit = false;
    EXPECT_NEAR(DrawnSize(), 72, 0.2f);
    roomy->rectTransform()->SetSizeDelta({natural * 0.5f, 200});
    EXPECT_NEAR(DrawnSize(), 60, 1e-3f);
}
