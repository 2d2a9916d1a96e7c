#include "engine/shapes.hpp"

#include <algorithm>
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
    if (picture_ && picture_->texture) {
        Quad p = quadFor(picture_->box, toPixels);
        p.texture = picture_->texture.get();
        p.region = {0, 0, double(p.texture->pixelWidth()), double(p.texture->pixelHeight())};
        p.color = {1, 1, 1, static_cast<float>(alpha * parentAlpha)};
        p.blend = blendMode;
        canvas.drawQuad(p);
    }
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

double Rect::paintAlphaAt(Point local) const {
    if (fill.a < Rect::kUnseenOpacity || !localBounds().contains(local)) return 0;
    return fill.a;
}

namespace {

// The alpha of the texel of `region` drawn at `local`, the region laid over `box`; 0 off it.
double texelAlpha(const Texture& texture, const TextureRegion& region, const Bounds& box,
                  Point local) {
    if (!box.contains(local) || box.width() <= 0 || box.height() <= 0) return 0;
    const double u = (local.x - box.xMin) / box.width(), v = (local.y - box.yMin) / box.height();
    const int x =
        std::clamp(int(region.x + u * region.w), int(region.x), int(region.x + region.w) - 1);
    const int y =
        std::clamp(int(region.y + v * region.h), int(region.y), int(region.y + region.h) - 1);
    return (texture.pixel(x, y) & 0xff) / 255.0;
}

}  // namespace

Rect::DrawnFor Rect::drawnForAt(Point local, double least) const {
    if (!picture_ || !picture_->texture) return {};
    const Texture& t = *picture_->texture;
    if (texelAlpha(t, {0, 0, double(t.pixelWidth()), double(t.pixelHeight())}, picture_->box,
                   local) < least)
        return {};
    return {const_cast<Rect*>(this), picture_->box};
}

Image::Image(TexturePtr texture, double w, double h) : Image(texture, {}, w, h) {
    region_ = {0, 0, double(texture_->pixelWidth()), double(texture_->pixelHeight())};
}

Image::Image(TexturePtr texture, TextureRegion region, double w, double h)
    : DisplayObject(w, h), texture_(std::move(texture)), region_(region) {}

TextureRegion Image::regionOf(const Underlay& piece) {
    if (piece.region) return *piece.region;
    return {0, 0, double(piece.texture->pixelWidth()), double(piece.texture->pixelHeight())};
}

Transform Image::heldShifting() const {
    if (!heldShift_) return {};
    Transform up = localTransform();
    if (parent()) up = parent()->localTransform() * up;
    // A shift is moved by the turn and scale alone, never by the place.
    const Transform turn{up.a, up.b, up.c, up.d, 0, 0};
    const Point own = turn.inverse().apply(*heldShift_);
    return Transform::translate(own.x, own.y);
}

Transform Image::posing() const {
    const Bounds b = localBounds();
    if (!pose_ || b.width() <= 0 || b.height() <= 0) return heldShifting();
    const Transform posed =
        Transform::translate(b.xMin, b.yMin) * Transform::scale(b.width(), b.height()) * *pose_ *
        Transform::scale(1 / b.width(), 1 / b.height()) * Transform::translate(-b.xMin, -b.yMin);
    return heldShift_ ? heldShifting() * posed : posed;
}

double Image::paintAlphaAt(Point local) const {
    const Point drawn = posing().inverse().apply(local);
    // The backing (a guard drawn round a trigger) leaves the finger to what it stands round: a
    // finger on the guard beside the trigger means the trigger.
    double a = 0;
    for (const std::optional<Underlay>* beneath : {&riser_, &underlay_}) {
        if (!*beneath || !(*beneath)->texture) continue;
        const Texture& t = *(*beneath)->texture;
        a = std::max(a, texelAlpha(t, {0, 0, double(t.pixelWidth()), double(t.pixelHeight())},
                                   (*beneath)->box, drawn));
    }
    if (texture_) a = std::max(a, texelAlpha(*texture_, region_, localBounds(), drawn));
    if (overlay_ && overlay_->texture)
        a = std::max(a, texelAlpha(*overlay_->texture, regionOf(*overlay_), overlay_->box, drawn));
    return a * tint.a;
}

void Image::draw(Canvas& canvas, const Transform& at, double parentAlpha) const {
    const Transform toPixels = at * posing();
    for (const std::optional<Underlay>* beneath : {&hanging_, &riser_, &backing_, &underlay_}) {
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
    if (overlay_ && overlay_->texture) {
        Quad o = quadFor(overlay_->box, toPixels);
        o.texture = overlay_->texture.get();
        o.region = regionOf(*overlay_);
        o.color = q.color;
        o.blend = blendMode;
        canvas.drawQuad(o);
    }
}

Image::DrawnFor Image::drawnForAt(Point local, double least) const {
    const Transform posed = posing();
    const Point drawn = posed.inverse().apply(local);
    auto paints = [&](const std::optional<Underlay>& piece) {
        if (!piece || !piece->texture) return false;
        const Texture& t = *piece->texture;
        return texelAlpha(t, {0, 0, double(t.pixelWidth()), double(t.pixelHeight())}, piece->box,
                          drawn) *
                   tint.a >=
               least;
    };
    auto drawnFor = [&](const Underlay& piece) -> DrawnFor {
        const auto part = piece.drawnFor.lock();
        if (!part) return {};
        return {part.get(), posed.apply(piece.box)};
    };
    auto* self = const_cast<Image*>(this);
    // As drawn, front to back.
    if (overlay_ && overlay_->texture &&
        texelAlpha(*overlay_->texture, regionOf(*overlay_), overlay_->box, drawn) * tint.a >= least)
        return drawnFor(*overlay_);
    if (texture_ && texelAlpha(*texture_, region_, localBounds(), drawn) * tint.a >= least) {
        if (const auto area = touchedAt.lock()) return {area.get(), posed.apply(localBounds())};
        return {self, posed.apply(localBounds())};
    }
    if (paints(underlay_)) return {};
    if (paints(backing_)) return drawnFor(*backing_);
    if (paints(riser_)) return {self, posed.apply(riser_->box)};
    if (paints(hanging_)) return drawnFor(*hanging_);
    return {};
}

}  // namespace engine
