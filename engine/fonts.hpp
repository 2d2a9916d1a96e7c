// A Japanese-capable TrueType font, opened at each size on demand.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/canvas.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {
struct TtfFunctions;
}

namespace engine {

class Fonts {
  public:
    // Uses the first font found by findJapaneseFont().
    Fonts();
    // Uses this file only; an unreadable one leaves the object unavailable.
    explicit Fonts(const std::string& file);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // False where no font was found or it did not open: text then renders as nothing.
    bool available() const { return !opened().empty(); }
    const std::string& file() const { return opened(); }

    // The font at `size` pixels, opened on first use and kept; null when unavailable.
    TTF_Font* font(int size);
    // Renders one line (or several, split at '\n') anti-aliased in `color`. The caller owns
    // the surface; null for empty text or when unavailable.
    SDL_Surface* render(const std::string& utf8, int size, Color color);

    // $GUNSIM_FONT, then the IPA Gothic and Japanese Gothic system files, then any IPA
    // Gothic or Noto CJK file under /usr/share/fonts; "" when there is none.
    static std::string findJapaneseFont();

  private:
    // The font file once found and proved a font, "" where there is none. The font is looked
    // for and opened when first asked after, not when made: opening it starts SDL_ttf, which a
    // program that sets no text (a headless picture of a gun) then never loads.
    const std::string& opened() const;
    TTF_Font* openSize(int size) const;

    std::optional<std::string> asked_;  // the file given; none: the one findJapaneseFont() finds
    mutable bool tried_ = false;
    mutable std::string file_;
    mutable const TtfFunctions* ttf_ = nullptr;  // set once SDL_ttf has started
    mutable std::map<int, TTF_Font*> sizes_;
};

}  // namespace engine
