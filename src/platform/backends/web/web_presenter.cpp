/*
 * Draws each frame in software and hands the pixels to the page. DrawFrame asks the page for the
 * canvas size, lays out the buffer anew when that size has changed, then draws and presents.
 */
#include "platform/backends/web/web_presenter.h"

#include "platform/backends/web/web_page.h"
#include "platform/backends/web/web_text_ink.h"
#include "platform/render/soft/soft_draw.h"

WebPresenter::WebPresenter() = default;
WebPresenter::~WebPresenter() = default;

ScreenSize WebPresenter::Size() const {
    ScreenSize s;
    sidestrike_page_size(&s.width, &s.height);
    return s;
}

void WebPresenter::DrawFrame() {
    const ScreenSize s = Size();
    if (s.width <= 0 || s.height <= 0) return;
    if (!draw_ || s.width != drawn_.width || s.height != drawn_.height) {
        pixels_.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), 0xff000000u);
        PixelImage image;
        image.pixels = pixels_.data();
        image.width = s.width;
        image.height = s.height;
        image.pitch = s.width * 4;
        // The canvas's bytes are R, G, B, A in memory: little-endian words with red lowest.
        image.rShift = 0;
        image.gShift = 8;
        image.bShift = 16;
        image.opaque = 0xff000000u;
        // Resizing the vector may move its storage, so the rasteriser must get the new pointer,
        // size and pitch before it draws again.
        if (draw_)
            draw_->Retarget(image);
        else
            draw_ = std::make_unique<SoftDraw>(image, std::make_unique<WebTextInk>());
        drawn_ = s;
    }
    draw_->DrawFrame();
    // A 0 leaves shown_ as it was; the next call reads the new size and draws again.
    if (sidestrike_page_present(pixels_.data(), s.width, s.height)) shown_ = true;
}

std::string WebPresenter::SavePng(const std::string&) { return "the page does not save screenshots"; }
