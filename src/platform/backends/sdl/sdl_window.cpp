#include "platform/backends/sdl/sdl_window.h"

#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_layout.h"
#include "platform/backends/sdl/sdl_screenshot.h"

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (info.name) rendererName_ = info.name;
    }
    Layout();
}

void SdlWindow::Layout() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_Rect area = SdlLayout::DrawnArea(pw, ph);
    input_.SetLayout(ww, wh, pw, ph, area);
    if (draw_) draw_->SetArea(area.x, area.y, area.w, area.h);
    size_ = {area.w, area.h};
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Layout();
}

void SdlWindow::SetDraw(SdlDraw* draw) {
    draw_ = draw;
    Layout();
}

void SdlWindow::DrawFrame() {
    if (minimised_ || !draw_) return;
    draw_->DrawFrame();
    SDL_RenderPresent(renderer_);
    shown_ = true;
}

std::string SdlWindow::SavePng(const std::string& file) {
    if (!draw_) return "screenshot " + file + ": no window";
    draw_->DrawFrame();
    return SdlScreenshot::Save(renderer_, file);
}
