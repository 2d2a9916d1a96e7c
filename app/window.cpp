#include "app/window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/input.hpp"
#include "config/display.hpp"
#include "engine/fonts.hpp"
#include "engine/renderer.hpp"
#include "engine/stage.hpp"
#include "engine/text.hpp"

namespace app {

namespace {

struct SdlVideo {
    bool ok;
    SdlVideo() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

std::string windowTitle(const config::Application& application) {
    if (!application.metadata) return "gunsim";
    return application.metadata->appName + " " + application.metadata->appVersion;
}

// What the window shows until guns can be chosen.
void buildWelcome(engine::Stage& stage, engine::Fonts& fonts, const std::string& title) {
    auto heading = std::make_shared<engine::Text>(&fonts, title, 48);
    heading->x = stage.centerX();
    heading->y = stage.centerY() - 60;
    stage.root().insert(heading);
    auto note = std::make_shared<engine::Text>(
        &fonts, "銃はまだ登録されていません / no gun is registered yet", 28,
        engine::Color{0.8f, 0.8f, 0.8f, 1});
    note->x = stage.centerX();
    note->y = stage.centerY() + 20;
    stage.root().insert(note);
}

}  // namespace

WindowOptions windowOptionsFromEnvironment() {
    WindowOptions o;
    if (const char* v = std::getenv("GUNSIM_QUIT_AFTER_MS"); v && *v) o.quitAfterMs = std::atof(v);
    return o;
}

int runWindow(const config::Application& application, const WindowOptions& options,
              std::ostream& err) {
    SdlVideo video;
    if (!video.ok) {
        err << "gunsim: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    engine::DisplaySettings display = config::displaySettings(application);
    SDL_Window* window = SDL_CreateWindow(windowTitle(application).c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, int(display.contentWidth),
                                          int(display.contentHeight),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        err << "gunsim: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    int exitCode = 0;
    {
        auto renderer = engine::Renderer::forWindow(window);
        if (!renderer) {
            err << "gunsim: cannot draw into the window: " << SDL_GetError() << "\n";
            SDL_DestroyWindow(window);
            return 1;
        }
        engine::Stage stage(display.contentWidth, display.contentHeight, display.fps);
        engine::Fonts fonts;
        buildWelcome(stage, fonts, windowTitle(application));
        TouchInput input(stage.touches(), renderer->scaler());
        auto syncSize = [&] {
            int w, h, pw, ph;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
            renderer->resize(pw, ph);
            input.setWindowSize(w, h, pw, ph);
        };
        syncSize();

        bool running = true;
        Uint64 last = SDL_GetPerformanceCounter();
        double freq = double(SDL_GetPerformanceFrequency());
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    syncSize();
                input.handle(e);
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // A stall (a dragged window, a debugger) must not replay seconds of frames at once.
            stage.advance(std::min(250.0, (now - last) * 1000.0 / freq));
            last = now;
            renderer->render(stage.root());
            renderer->present();
            if (options.quitAfterMs && stage.clock().now() >= *options.quitAfterMs) running = false;
            SDL_Delay(1);
        }
    }
    SDL_DestroyWindow(window);
    return exitCode;
}

}  // namespace app
