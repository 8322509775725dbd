/*
 * Forwards the module's two entry points to the windowed and headless runs and returns their exit
 * codes; the options pointer is dereferenced unchecked, so it must not be null.
 */
#include "platform/backends/sdl/sdl_module.h"

#include "platform/backends/headless/headless_driver.h"
#include "platform/backends/headless/headless_presenter.h"
#include "platform/backends/sdl/sdl_app.h"
#include "platform/backends/sdl/sdl_offscreen_presenter.h"

int SidestrikeSdlRunWindowed(const AppOptions* options) { return RunWindowed(*options); }

int SidestrikeSdlRunOffscreen(const AppOptions* options) {
    SdlOffscreenPresenter offscreen(HeadlessPresenter::ScreenFor(*options));
    return RunHeadless(*options, offscreen);
}
