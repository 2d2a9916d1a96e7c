#include "engine/shapes.hpp"

#include <initializer_list>
#include <utility>

namespace engine {

Quad quadFor(const Bounds& b, const Transform& m) {
    Quad q;
    q.corners = {m.apply(Point{b.xMin, b.yMin}), m.apply(Point{b.xMax, b.yMin}),
                 m.apply(Point{b.xMax, b.yMax}), m.apply(Point{b.xMin, b.yMax})};
    return q;
}

void Rect::draw(Canvas& canvas, const Transform& toPixels, double parentAlpha) const {
    // A touch area is a rectangle at opacity 0.01: it takes touches but is not there to be
    // seen, so it paints nothing (at that opacity it would show as a faint box on the
    // background).
    if (fill.a * alpha * parentAlpha < Rect::kUnseenOpacity) return;
    Quad q = quadFor(localBounds(), toPixels);
    q.color = fill;
    q.color.a = static_cast<float>(fill.a * alpha * parentAlpha);
    q.blend = blendMode;
    canvas.drawQuad(q);
}

Image::Image(TexturePtr texture, double w, double h) : Image(texture, {}, w, h) {
    region_ = {0, 0, double(texture_->pixelWidth()), double(texture_->pixelHeight())};
}

Image::Image(TexturePtr texture, TextureRegion region, double w, double h)
    : DisplayObject(w, h), texture_(std::move(texture)), region_(region) {}

void Image::draw(Canvas& canvas, const Transform& at, double parentAlpha) const {
    Transform toPixels = at;
    if (pose_) {
        const Bounds b = localBounds();
        if (b.width() > 0 && b.height() > 0)
            toPixels = at * Transform::translate(b.xMin, b.yMin) *
                       Transform::scale(b.width(), b.height()) * *pose_ *
                       Transform::scale(1 / b.width(), 1 / b.height()) *
                       Transform::translate(-b.xMin, -b.yMin);
    }
    for (const std::optional<Underlay>* beneath : {&backing_, &underlay_}) {
        if (!*beneath || !(*beneath)->texture) continue;
        Quad u = quadFor((*beneath)->box, toPixels);
        u.texture = (*beneath)->texture.get();
        u.region = {0, 0, double(u.texture->pixelWidth()), double(u.texture->pixelHeight())};
        u.color = tint;
        u.color.a = static_cast<float>(tint.a * alpha * parentAlpha);
        u.blend = blendMode;
        canvas.drawQuad(u);
    }
    Quad q = quadFor(localBounds(), toPixels);
    q.texture = texture_.get();
    q.region = region_;
    q.color = tint;
    q.color.a = static_cast<float>(tint.a * alpha * parentAlpha);
    q.blend = blendMode;
    canvas.drawQuad(q);
}

}  // namespace engine
