// SDL's functions for the program, the library opened by the first call that needs it.
//
// Linked, SDL and the forty-odd window, sound and input libraries it needs are loaded and
// relocated at every start of the program: about 8 ms of CPU, more than the rest of the start
// and a fourth of a headless picture's. The program is linked without it and defines the
// functions it calls here instead: each opens the library on its first call and calls it.
// A headless command draws in RGBA32 surfaces of the engine's own (engine/own_surface.hpp), with
// the C library's memory, and so never opens it; the window, sound, picture files and text do.
// A picture of the engine's own that SDL must read or draw into (a texture made of it, a blit
// the engine does not do itself) is handed over as a surface of SDL's over the same pixels.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/own_surface.hpp"

// The library's file name and SDL_GetPlatform's answer below are Linux's.
#if !defined(__linux__)
#error "SDL is opened when first needed on Linux only (GUNSIM_SDL_AT_RUN_TIME)"
#endif

namespace {

namespace own = engine::own_surface;

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// A program that cannot open the library stops, as one linked to it would not have started.
[[noreturn]] void missing(const char* what) {
    std::fprintf(stderr, "gunsim: cannot use %s: %s\n", kLibrary, what);
    std::_Exit(127);
}

void* library() {
    static void* const opened = [] {
        void* l = dlopen(kLibrary, RTLD_NOW | RTLD_GLOBAL);
        if (!l) missing(dlerror());
        return l;
    }();
    return opened;
}

void* lookUp(const char* name) {
    void* f = dlsym(library(), name);
    if (!f) missing(name);
    return f;
}

// The library's own function `name`, looked up once.
#define SDL_REAL(name)                                                              \
    ([]() -> decltype(&name) {                                                      \
        static const auto found = reinterpret_cast<decltype(&name)>(lookUp(#name)); \
        return found;                                                               \
    }())

// SDL's surface for `s`: itself when SDL made it, else one of SDL's over its pixels with its
// blend mode and clip rectangle, freed when this goes.
class ForSdl {
  public:
    explicit ForSdl(SDL_Surface* s) : given_(s) {
        if (!own::isOwn(s)) return;
        made_ = SDL_REAL(SDL_CreateRGBSurfaceWithFormatFrom)(s->pixels, s->w, s->h, 32, s->pitch,
                                                             SDL_PIXELFORMAT_RGBA32);
        if (!made_) return;
        SDL_REAL(SDL_SetSurfaceBlendMode)(made_, own::blendMode(s));
        SDL_REAL(SDL_SetClipRect)(made_, &s->clip_rect);
    }
    ~ForSdl() {
        if (made_) SDL_REAL(SDL_FreeSurface)(made_);
    }
    ForSdl(const ForSdl&) = delete;
    ForSdl& operator=(const ForSdl&) = delete;
    // Null where SDL could not make its surface: SDL then refuses the call.
    SDL_Surface* get() const { return own::isOwn(given_) ? made_ : given_; }

  private:
    SDL_Surface* given_;
    SDL_Surface* made_ = nullptr;
};

}  // namespace

// The functions SDL does itself: called straight on.
#define SDL_FORWARD(result, name, parameters, arguments) \
    extern "C" result SDLCALL name parameters {          \
        return SDL_REAL(name) arguments;                 \
    }

SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * w, int index, Uint32 flags),
            (w, index, flags))
SDL_FORWARD(SDL_Window*, SDL_CreateWindow,
            (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags))
SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * r), (r))
SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * t), (t))
SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * w), (w))
SDL_FORWARD(const char*, SDL_GetError, (void), ())
SDL_FORWARD(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y))
SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
SDL_FORWARD(SDL_Locale*, SDL_GetPreferredLocales, (void), ())
SDL_FORWARD(SDL_Renderer*, SDL_GetRenderer, (SDL_Window * w), (w))
SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * r, int* w, int* h), (r, w, h))
SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD(SDL_bool, SDL_IsTextInputActive, (void), ())
SDL_FORWARD(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
SDL_FORWARD(void*, SDL_LoadObject, (const char* file), (file))
SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * e), (e))
SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
SDL_FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
SDL_FORWARD(int, SDL_RWclose, (SDL_RWops * context), (context))
SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * r), (r))
SDL_FORWARD(int, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect))
SDL_FORWARD(int, SDL_RenderGeometry,
            (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* vertices, int count,
             const int* indices, int indexCount),
            (r, t, vertices, count, indices, indexCount))
SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * r), (r))
SDL_FORWARD(int, SDL_RenderSetClipRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect))
SDL_FORWARD(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode mode), (r, mode))
SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 red, Uint8 g, Uint8 b, Uint8 a),
            (r, red, g, b, a))
SDL_FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode mode), (t, mode))
SDL_FORWARD(int, SDL_SetTextureScaleMode, (SDL_Texture * t, SDL_ScaleMode mode), (t, mode))
SDL_FORWARD(void, SDL_StartTextInput, (void), ())
SDL_FORWARD(void, SDL_StopTextInput, (void), ())
SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * e, int timeout), (e, timeout))

extern "C" void SDLCALL SDL_LogWarn(int category, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SDL_REAL(SDL_LogMessageV)(category, SDL_LOG_PRIORITY_WARN, format, arguments);
    va_end(arguments);
}

// SDL's memory is the C library's (the library is built to use it): what either allocates, the
// other frees.
extern "C" void* SDLCALL SDL_calloc(size_t count, size_t size) {
    return std::calloc(count, size);
}
extern "C" void SDLCALL SDL_free(void* p) {
    std::free(p);
}
extern "C" void* SDLCALL SDL_memset(void* to, int byte, size_t bytes) {
    return std::memset(to, byte, bytes);
}
extern "C" void* SDLCALL SDL_SIMDAlloc(size_t bytes) {
    return own::allocateAligned(bytes);
}
extern "C" void SDLCALL SDL_SIMDFree(void* p) {
    own::freeAligned(p);
}

extern "C" const char* SDLCALL SDL_GetPlatform(void) {
    return "Linux";
}

// The folder of the program's file, with its last '/', as SDL finds it.
extern "C" char* SDLCALL SDL_GetBasePath(void) {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || size_t(length) >= path.size()) return SDL_REAL(SDL_GetBasePath)();
    path.resize(size_t(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return SDL_REAL(SDL_GetBasePath)();
    path.resize(slash + 1);
    char* copy = static_cast<char*>(std::malloc(path.size() + 1));
    if (copy) std::memcpy(copy, path.c_str(), path.size() + 1);
    return copy;
}

extern "C" SDL_Surface* SDLCALL SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int w, int h,
                                                               int depth, Uint32 format) {
    if (format == SDL_PIXELFORMAT_RGBA32) return own::create(w, h);
    return SDL_REAL(SDL_CreateRGBSurfaceWithFormat)(flags, w, h, depth, format);
}

extern "C" SDL_Surface* SDLCALL SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int w, int h,
                                                                   int depth, int pitch,
                                                                   Uint32 format) {
    if (format == SDL_PIXELFORMAT_RGBA32) return own::over(pixels, w, h, pitch);
    return SDL_REAL(SDL_CreateRGBSurfaceWithFormatFrom)(pixels, w, h, depth, pitch, format);
}

extern "C" void SDLCALL SDL_FreeSurface(SDL_Surface* s) {
    if (!s) return;
    if (own::isOwn(s)) return own::release(s);
    SDL_REAL(SDL_FreeSurface)(s);
}

extern "C" SDL_Surface* SDLCALL SDL_DuplicateSurface(SDL_Surface* s) {
    if (own::isOwn(s)) return own::duplicate(s);
    return SDL_REAL(SDL_DuplicateSurface)(s);
}

extern "C" SDL_Surface* SDLCALL SDL_ConvertSurfaceFormat(SDL_Surface* s, Uint32 format,
                                                         Uint32 flags) {
    if (own::isOwn(s) && format == SDL_PIXELFORMAT_RGBA32) return own::duplicate(s);
    ForSdl from(s);
    return SDL_REAL(SDL_ConvertSurfaceFormat)(from.get(), format, flags);
}

extern "C" int SDLCALL SDL_LockSurface(SDL_Surface* s) {
    if (!own::isOwn(s)) return SDL_REAL(SDL_LockSurface)(s);
    ++s->locked;
    return 0;
}

extern "C" void SDLCALL SDL_UnlockSurface(SDL_Surface* s) {
    if (!own::isOwn(s)) return SDL_REAL(SDL_UnlockSurface)(s);
    if (s->locked > 0) --s->locked;
}

extern "C" int SDLCALL SDL_SetSurfaceBlendMode(SDL_Surface* s, SDL_BlendMode mode) {
    if (!own::isOwn(s)) return SDL_REAL(SDL_SetSurfaceBlendMode)(s, mode);
    own::setBlendMode(s, mode);
    return 0;
}

// A format without a palette packs the channels by its shifts and losses, as SDL does.
extern "C" Uint32 SDLCALL SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b,
                                      Uint8 a) {
    if (f->palette) return SDL_REAL(SDL_MapRGBA)(f, r, g, b, a);
    return Uint32(r >> f->Rloss) << f->Rshift | Uint32(g >> f->Gloss) << f->Gshift |
           Uint32(b >> f->Bloss) << f->Bshift | (Uint32(a >> f->Aloss) << f->Ashift & f->Amask);
}

extern "C" int SDLCALL SDL_FillRect(SDL_Surface* s, const SDL_Rect* rect, Uint32 colour) {
    if (own::isOwn(s)) return own::fill(s, rect, colour);
    return SDL_REAL(SDL_FillRect)(s, rect, colour);
}

extern "C" int SDLCALL SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst,
                                     SDL_Rect* dstrect) {
    if (src && dst && own::copies(src, dst)) return own::copy(src, srcrect, dst, dstrect);
    ForSdl from(src), to(dst);
    return SDL_REAL(SDL_UpperBlit)(from.get(), srcrect, to.get(), dstrect);
}

extern "C" int SDLCALL SDL_UpperBlitScaled(SDL_Surface* src, const SDL_Rect* srcrect,
                                           SDL_Surface* dst, SDL_Rect* dstrect) {
    if (!srcrect && !dstrect && src && dst && own::stretches(src, dst))
        return own::stretch(src, dst);
    ForSdl from(src), to(dst);
    return SDL_REAL(SDL_UpperBlitScaled)(from.get(), srcrect, to.get(), dstrect);
}

extern "C" SDL_Texture* SDLCALL SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    ForSdl from(s);
    return SDL_REAL(SDL_CreateTextureFromSurface)(r, from.get());
}
