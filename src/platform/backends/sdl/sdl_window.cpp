/*
 * Keeps one drawn area in step with the window and puts each frame there along one of two paths,
 * chosen by whether a renderer exists. Layout measures the window, passes the sizes to the input
 * and stores the area that the later drawing relies on. Without a renderer, Frame prepares a
 * surface of that size, either a view into the window's pixels or a separate buffer, and DrawFrame
 * copies only the latter across before updating the window. Until a drawing is set, both DrawFrame
 * and SavePng return early.
 */
#include "platform/backends/sdl/sdl_window.h"

#include <cstdint>

#include "platform/backends/sdl/sdl_badge.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_layout.h"
#include "platform/backends/sdl/sdl_screenshot.h"
#include "platform/base/log.h"

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (info.name) rendererName_ = info.name;
    }
    Layout();
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {
    rendererName_ = "own software (window surface)";
    Layout();
}

// The drawing goes before the surface it was built on.
SdlWindow::~SdlWindow() {
    ownDraw_.reset();
    if (frame_) SDL_FreeSurface(frame_);
}

void SdlWindow::Layout() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    else
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    SDL_Rect area = SdlLayout::DrawnArea(pw, ph);
    input_.SetLayout(ww, wh, pw, ph, area);
    if (draw_ && renderer_) draw_->SetArea(area.x, area.y, area.w, area.h);
    if (size_.width != area.w || size_.height != area.h) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        Log::Info("drawn area " + std::to_string(area.w) + "x" + std::to_string(area.h) + " in " + std::to_string(pw) +
                  "x" + std::to_string(ph) + (full ? " full screen" : " window"));
    }
    size_ = {area.w, area.h};
    area_ = area;
    // Has to follow the assignment of area_, since Frame sizes and places its surface by it.
    if (!renderer_ && ownFrames_) Frame(SDL_GetWindowSurface(window_));
}

void SdlWindow::Frame(SDL_Surface* screen) {
    const bool fits = frame_ && frame_->w == area_.w && frame_->h == area_.h;
    // A view is kept only while both the surface and its pixel pointer are unchanged; a separate
    // buffer is kept only while the window's surface still can't be drawn into directly.
    if (fits && (view_ ? screen == viewOf_ && screen && screen->pixels == viewPixels_ : !Viewable(screen))) return;
    ownDraw_.reset();
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    viewOf_ = nullptr;
    viewPixels_ = nullptr;
    view_ = Viewable(screen);
    if (view_) {
        // The area's pixels inside the window's own: the frame is drawn where it is shown. The rest
        // of the window stays black.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        // Byte offset of the area's top left pixel: with a pitch of 5120 and the area at (100,
        // 50), 50 * 5120 + 100 * 4 = 256400. The view keeps the window's pitch, so each row steps
        // over the margins.
        auto* at = static_cast<std::uint8_t*>(screen->pixels) + static_cast<size_t>(area_.y) * screen->pitch +
                   static_cast<size_t>(area_.x) * 4;
        frame_ = SDL_CreateRGBSurfaceWithFormatFrom(at, area_.w, area_.h, 32, screen->pitch, SDL_PIXELFORMAT_XRGB8888);
        viewOf_ = screen;
        viewPixels_ = screen->pixels;
        // If the view could not be made, this falls back to a separate buffer, which DrawFrame
        // then copies.
        view_ = frame_ != nullptr;
    }
    if (!frame_) frame_ = SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (frame_) ownDraw_ = std::make_unique<SdlDraw>(frame_);
    // Null when no surface could be made, which is why DrawFrame tests draw_ again after calling
    // Frame.
    draw_ = ownDraw_.get();
}

bool SdlWindow::Viewable(const SDL_Surface* screen) const {
    // The bounds are checked against the surface itself, because a view reaching past its edge
    // would write outside its pixels.
    return screen && screen->pixels && !SDL_MUSTLOCK(screen) && screen->format->format == SDL_PIXELFORMAT_XRGB8888 &&
           area_.x >= 0 && area_.y >= 0 && area_.w > 0 && area_.h > 0 && area_.x + area_.w <= screen->w &&
           area_.y + area_.h <= screen->h;
}

void SdlWindow::ToggleFullscreen() {
    WindowMode::Placement here;
    SDL_GetWindowPosition(window_, &here.x, &here.y);
    SDL_GetWindowSize(window_, &here.width, &here.height);
    const bool full = mode_.Press((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0, here);
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // Puts back the placement held before Press, so a failed switch leaves no false one
        // behind.
        mode_.Refused();
        Log::Warning(std::string("full screen refused: ") + SDL_GetError());
        return;
    }
    if (!full)
        if (auto back = mode_.TakeWindowed()) {
            SDL_SetWindowSize(window_, back->width, back->height);
            SDL_SetWindowPosition(window_, back->x, back->y);
        }
    Layout();
}

void SdlWindow::SetDraw(SdlDraw* draw) {
    draw_ = draw;
    Layout();
}

void SdlWindow::DrawOwnFrames(bool on) {
    if (renderer_) return;
    ownFrames_ = on;
    if (!on) {
        draw_ = nullptr;
        ownDraw_.reset();
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = nullptr;
        view_ = false;
        viewOf_ = nullptr;
        viewPixels_ = nullptr;
    }
    Layout();
}

void SdlWindow::DrawFrame() {
    if (minimised_ || !draw_) return;
    if (renderer_) {
        draw_->DrawFrame();
        if (!badge_.empty()) SdlBadge::Draw(renderer_, nullptr, badge_, area_.x + 12, area_.y + area_.h - 45, 3);
        SDL_RenderPresent(renderer_);
        shown_ = true;
        return;
    }
    // The window's surface is the window's own (SDL renews it on a resize): asked for each frame.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return;
    Frame(screen);
    if (!draw_) return;
    draw_->DrawFrame();
    if (!view_) {
        if (screen->w != area_.w || screen->h != area_.h)
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        // A copy, because SDL_BlitSurface writes the clipped rectangle back into its argument.
        SDL_Rect at = area_;
        SDL_BlitSurface(frame_, nullptr, screen, &at);
    }
    // Drawn after the copy, which would otherwise cover it.
    if (!badge_.empty()) SdlBadge::Draw(nullptr, screen, badge_, area_.x + 12, area_.y + area_.h - 45, 3);
    SDL_UpdateWindowSurface(window_);
    shown_ = true;
}

std::string SdlWindow::SavePng(const std::string& file) {
    if (!draw_) return "screenshot " + file + ": no window";
    draw_->DrawFrame();
    return renderer_ ? SdlScreenshot::Save(renderer_, file) : SdlScreenshot::SaveSurface(frame_, file);
}
