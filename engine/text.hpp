// A line of text shown as an image; re-rendered when its text, colour or size changes.
#pragma once

#include <string>

#include "engine/shapes.hpp"

namespace engine {

class Fonts;

// Its size is the rendered text's size in content units. Without a usable font it is empty
// (size 0, draws nothing) but otherwise behaves the same. `fonts` must outlive every
// change of text, colour or size; it may be null.
class Text : public Image {
  public:
    // renderScale: texture pixels per content unit, so text stays crisp on a scaled window.
    Text(Fonts* fonts, std::string text, int fontSize, Color color = {1, 1, 1, 1},
         double renderScale = 1);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    Color color() const { return color_; }
    void setColor(Color color);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);

    void draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const override;

  private:
    void render();

    Fonts* fonts_;
    std::string text_;
    int fontSize_;
    Color color_;
    double renderScale_;
};

}  // namespace engine
