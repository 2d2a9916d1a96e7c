#include "app/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>

#include "app/app_shell.hpp"
#include "app/input.hpp"
#include "config/display.hpp"
#include "engine/redraw_gate.hpp"
#include "engine/renderer.hpp"
#include "host/store.hpp"

namespace app {

namespace {

// The CPU time this thread has used, in milliseconds; -1 where the system keeps no such clock.
double frameCpuMs() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
#endif
    return -1;
}

struct SdlVideo {
    bool ok;
    SdlVideo() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// Frames the picture stays the same before the window counts as idle (half a second).
constexpr long kSettleFrames = 30;
// How long an idle window sleeps between looks, in ms, when no input wakes it.
constexpr double kIdleWakeMs = 250;

std::string windowTitle(const config::Application& application) {
    if (!application.metadata) return "gunsim";
    return application.metadata->appName + " " + application.metadata->appVersion;
}

// Japanese where the user's first preferred language is Japanese, else English.
Language preferredLanguage() {
    Language language = Language::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && std::string(locales[0].language) == "ja")
            language = Language::Japanese;
        SDL_free(locales);
    }
    return language;
}

}  // namespace

WindowOptions windowOptionsFromEnvironment() {
    WindowOptions o;
    if (const char* v = std::getenv("GUNSIM_QUIT_AFTER_MS"); v && *v) o.quitAfterMs = std::atof(v);
    if (const char* v = std::getenv("GUNSIM_TRACE"); v && *v && std::string(v) != "0")
        o.trace = true;
    return o;
}

int runWindow(const config::Application& application, const WindowOptions& options,
              std::ostream& err) {
    // The store is opened before anything is shown: a store that cannot be used is one line
    // and an exit, never a window that loses what the user does.
    ShellOptions shellOptions;
    shellOptions.notices = &err;
    shellOptions.events = options.events;
    shellOptions.trace = options.trace ? options.events : nullptr;
    shellOptions.openAudio = true;
    shellOptions.howToOnFirstOpen = true;
    shellOptions.defaultLanguage = preferredLanguage();
    shellOptions.title = windowTitle(application);
    std::unique_ptr<AppShell> shell;
    try {
        shellOptions.storePath =
            options.storePath ? *options.storePath : host::Store::defaultPath();
        shell = std::make_unique<AppShell>(shellOptions);
    } catch (const host::StoreError& e) {
        err << "gunsim: " << e.what() << "\n";
        return 2;
    }
    SdlVideo video;
    if (!video.ok) {
        err << "gunsim: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    engine::DisplaySettings display = config::displaySettings(application);
    SDL_Window* window =
        SDL_CreateWindow(shellOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         int(display.contentWidth), int(display.contentHeight),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        err << "gunsim: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    {
        auto renderer = engine::Renderer::forWindow(window);
        if (!renderer) {
            err << "gunsim: cannot draw into the window: " << SDL_GetError() << "\n";
            SDL_DestroyWindow(window);
            return 1;
        }
        shell->start();
        TouchInput input(shell->stage().touches(), renderer->scaler());
        auto syncSize = [&] {
            int w, h, pw, ph;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
            renderer->resize(pw, ph);
            input.setWindowSize(w, h, pw, ph);
            if (shellOptions.trace)
                *shellOptions.trace << "window " << w << ' ' << h << " content "
                                    << shell->stage().contentWidth() << ' '
                                    << shell->stage().contentHeight() << std::endl;
            // The controls lie elsewhere on the screen now.
            shell->controlsChanged();
        };
        syncSize();

        bool running = true;
        engine::RedrawGate gate;
        int fingersDown = 0;
        auto handle = [&](const SDL_Event& e) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_KEYDOWN) {
                if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) running = false;
                // Escape (a phone's back button) goes back a screen, or asks before the app
                // quits from the chooser; Enter and the arrows work the chooser and dialogs.
                else if (auto key = appKey(e.key))
                    shell->post([&shell, k = *key] { shell->key(k); });
            }
            if (e.type == SDL_TEXTINPUT)
                shell->post([&shell, text = std::string(e.text.text)] { shell->typed(text); });
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncSize();
                // The window's pixels may be gone (uncovered, resized, shown again).
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    gate.invalidate();
            }
            if (e.type == SDL_FINGERDOWN) ++fingersDown;
            if (e.type == SDL_FINGERUP) fingersDown = std::max(0, fingersDown - 1);
            input.handle(e);
        };
        // Something may move on its own: a press held on a part, scheduled work, or a picture
        // that changed lately (a spring returning, a case falling, smoke fading).
        auto busy = [&] {
            const engine::FrameClock& clock = shell->stage().clock();
            return fingersDown > 0 || SDL_GetMouseState(nullptr, nullptr) != 0 ||
                   clock.activeTransitions() > 0 || clock.activeTimers() > 0 ||
                   gate.unchangedFrames() < kSettleFrames;
        };

        // Typed text comes only while a field takes it (a phone shows its keyboard then); a
        // touch on the field brings back a keyboard the user put away.
        auto syncTextInput = [&] {
            if (shell->takesText() != bool(SDL_IsTextInputActive()))
                shell->takesText() ? SDL_StartTextInput() : SDL_StopTextInput();
            if (shell->takeKeyboardRequest() && shell->takesText()) SDL_StartTextInput();
        };

        const double freq = double(SDL_GetPerformanceFrequency());
        const double frameMs = shell->stage().clock().frameMs();
        auto msSince = [&](Uint64 then) {
            return (SDL_GetPerformanceCounter() - then) * 1000.0 / freq;
        };
        Uint64 last = SDL_GetPerformanceCounter();
        while (running) {
            // One pass (its input, its frame) is one user action to the store: every count it
            // changes is saved in one transaction, so a kill at any instant leaves the store as
            // the pass before or this one left it.
            shell->session().store().transaction([&] {
                // Busy, the loop runs a frame every frame time; idle, it sleeps until input comes,
                // waking now and then for what moves unannounced.
                const bool wasBusy = busy();
                const double waitMs = wasBusy ? frameMs : kIdleWakeMs;
                bool woken = false;
                SDL_Event e;
                for (double left; running && (left = waitMs - msSince(last)) > 0;) {
                    if (!SDL_WaitEventTimeout(&e, std::max(1, int(left)))) continue;
                    handle(e);
                    // Input answers at once; the quiet before it is not replayed as app time.
                    if (!wasBusy) {
                        woken = true;
                        break;
                    }
                }
                const Uint64 workStart = SDL_GetPerformanceCounter();
                const double cpuStart = frameCpuMs();
                while (SDL_PollEvent(&e)) handle(e);
                if (!running) return;
                syncTextInput();
                const Uint64 now = SDL_GetPerformanceCounter();
                // A stall (a dragged window, a debugger) must not replay seconds of frames at once.
                shell->frame(woken ? frameMs : std::min(250.0, msSince(last)));
                // A field the frame opened takes the keys typed from now on, before they are read.
                syncTextInput();
                last = now;
                if (shell->quitRequested()) running = false;
                // Drawn only when the picture changed (or a report waits for a frame): an idle
                // window presents nothing.
                if (gate.changed(shell->stage().root()) || shell->drawnAwaited()) {
                    renderer->render(shell->stage().root());
                    renderer->present();
                    shell->presented();
                }
                // From the input to the picture on the screen: what the user waits for, counted as
                // the work this thread did for it, so a machine busy with other programs does not
                // make the app's own frames look slow. Without a thread clock, the wall clock.
                const double cpuEnd = frameCpuMs();
                shell->frameTook(cpuEnd >= 0 && cpuStart >= 0 ? cpuEnd - cpuStart
                                                              : msSince(workStart));
                if (options.quitAfterMs && shell->stage().clock().now() >= *options.quitAfterMs)
                    running = false;
            });
        }
    }
    SDL_DestroyWindow(window);
    return 0;
}

}  // namespace app
