#pragma once
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

// An engine with one canvas to put labels on, and the texts a frame draws from them: for tests of
// how a label is sized and laid out in its box.
class LabelCanvas : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = Canvas::Create("Canvas");
    }
    // A label of `fontSize` in a box of `size`, in the middle of a 1920x1080 canvas.
    Text* Label(const std::string& s, Vector2 size, float fontSize) {
        auto* rt = RectTransform::Create("label", canvas->rectTransform());
        rt->SetAnchors({0, 0}).SetAnchoredPosition({960, 540}).SetSizeDelta(size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    // The text commands of a frame collected now. They point into the list, kept until the next call.
    static std::vector<DrawCommand> Texts() {
        static DrawList list;
        Renderer::CollectFrame(list);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
        return out;
    }
    Canvas* canvas = nullptr;
};
