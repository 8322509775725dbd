#pragma once
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/presenter.h"

// A back end's presenter for tests: draws nothing, but reports a chosen screen size, counts the
// frames it is asked to draw and writes fixed PNG bytes (or fails with a chosen reason) when asked
// to save, remembering every file it was asked for.
class FakePresenter : public Presenter {
public:
    ScreenSize Size() const override { return size; }
    void DrawFrame() override {
        ++frames;
        if (onDraw) onDraw();
    }
    bool CanCapture() const override { return capturing; }
    std::string SavePng(const std::string& file) override {
        saved.push_back(file);
        if (!failure.empty()) return failure;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return out ? "" : "cannot write " + file;
    }

    ScreenSize size{1920, 1080};
    bool capturing = true;
    std::string failure;  // "" = saving succeeds
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    std::function<void()> onDraw;    // runs inside each DrawFrame
    int frames = 0;                  // DrawFrame calls
    std::vector<std::string> saved;  // files SavePng was asked for, in order
};
