// Pictures in SDL's surface layout whose memory and pixel copies the engine does itself.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace engine::own_surface {

// Where the program opens SDL only when first needed (app/sdl_on_first_use.cpp), a headless
// picture must be drawn without it: every RGBA32 surface the program makes is one of these,
// laid out as SDL's own (its fields read the same) but never handed to SDL itself, which gets
// a surface over the same pixels instead. Only what the drawing does in its own format is here
// (a fill, a plain copy, a whole nearest-pixel stretch), each the same pixels as SDL's.

// A w x h picture of zero bytes, in SDL's default blend mode for a format with alpha (blend);
// null for a negative size or one past the memory.
SDL_Surface* create(int w, int h);
// A picture over `pixels` (`pitch` bytes a row), which it neither owns nor frees, unless the
// caller clears SDL_PREALLOC from its flags: then freed as SDL_free frees.
SDL_Surface* over(void* pixels, int w, int h, int pitch);
// A copy of `s`'s pixels in a picture of its own.
SDL_Surface* duplicate(const SDL_Surface* s);
bool isOwn(const SDL_Surface* s);
// One reference less; the pixels and the picture go with the last.
void release(SDL_Surface* s);

SDL_BlendMode blendMode(const SDL_Surface* s);
void setBlendMode(SDL_Surface* s, SDL_BlendMode mode);

// `colour` over `rect` (the whole picture for null) within the clip rectangle, as SDL_FillRect.
int fill(SDL_Surface* dst, const SDL_Rect* rect, Uint32 colour);
// Whether copy() draws what SDL_BlitSurface would: both pictures of this kind, the source's
// blend mode none.
bool copies(const SDL_Surface* src, const SDL_Surface* dst);
// SDL_BlitSurface's clipping of the two rectangles, then the source's pixels over the
// destination's, alpha with them; `dstrect` (the whole picture for null) left as drawn.
int copy(const SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
// Whether stretch() draws what SDL_BlitScaled(src, null, dst, null) would: as copies(), with
// neither picture empty and the destination unclipped.
bool stretches(const SDL_Surface* src, const SDL_Surface* dst);
// The whole source over the whole destination, each pixel the source's nearest its centre.
int stretch(const SDL_Surface* src, SDL_Surface* dst);

// Memory aligned for the widest vector instructions, as SDL_SIMDAlloc gives; freed by
// freeAligned only.
void* allocateAligned(size_t bytes);
void freeAligned(void* p);

}  // namespace engine::own_surface
