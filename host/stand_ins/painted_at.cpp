#include "host/stand_ins/painted_at.hpp"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"

namespace host {

namespace {

// One drawing's texels within a region (the whole texture where it is empty), read at
// fractions of it: straight from the pixels while no piece is left to draw on the texture, else
// through the texture's own reads, which lay the pieces they reach.
class TexelsOf {
  public:
    TexelsOf(const engine::Texture& t, const engine::TextureRegion& r)
        : t_(t),
          x_(r.x),
          y_(r.y),
          w_(r.w > 0 ? r.w : t.pixelWidth()),
          h_(r.h > 0 ? r.h : t.pixelHeight()),
          pixels_(t.piecesPending() == 0 ? static_cast<const uint8_t*>(t.surface()->pixels)
                                         : nullptr),
          pitch_(size_t(t.surface()->pitch)) {}
    // The texel column at `u` across the region, and the row at `v` down it.
    int column(double u) const { return std::clamp(int(x_ + u * w_), 0, t_.pixelWidth() - 1); }
    int row(double v) const { return std::clamp(int(y_ + v * h_), 0, t_.pixelHeight() - 1); }
    // Whether a texel is at least half opaque.
    bool opaque(int x, int y) const {
        return (pixels_ ? pixels_[size_t(y) * pitch_ + size_t(x) * 4 + 3] : t_.alpha(x, y)) >= 128;
    }
    bool opaqueAt(double u, double v) const { return opaque(column(u), row(v)); }

  private:
    const engine::Texture& t_;
    double x_, y_, w_, h_;
    const uint8_t* pixels_;
    size_t pitch_;
};

bool paintedWithin(const engine::Bounds& b, engine::Point p) {
    return p.x >= b.xMin && p.x < b.xMax && p.y >= b.yMin && p.y < b.yMax;
}

}  // namespace

PaintedPart::PaintedPart(const engine::DisplayObject& o, bool withJoin)
    : PaintedPart(o, o.contentTransform(), withJoin) {}

PaintedPart::PaintedPart(const engine::DisplayObject& o, const engine::Transform& placed,
                         bool withJoin, bool withRiser)
    : box_(o.localBounds()), image_(o.asImage()), withJoin_(withJoin), withRiser_(withRiser) {
    engine::Transform toContent = placed;
    // A drawing shifted against its holder's turn lies shifted wherever the holder stands.
    if (image_ && image_->heldShift()) toContent = toContent * image_->heldShifting();
    // A drawing shown in a pose (a sheet's frame folded) lies in its box through that pose.
    if (image_ && image_->pose() && box_.width() > 0 && box_.height() > 0)
        toContent = toContent * engine::Transform::translate(box_.xMin, box_.yMin) *
                    engine::Transform::scale(box_.width(), box_.height()) * *image_->pose() *
                    engine::Transform::scale(1 / box_.width(), 1 / box_.height()) *
                    engine::Transform::translate(-box_.xMin, -box_.yMin);
    toLocal_ = toContent.inverse();
}

std::array<const std::optional<engine::Image::Underlay>*, 4> PaintedPart::beneath() const {
    if (!withJoin_) return {};
    return {&image_->hanging(), &image_->backing(), &image_->underlay(),
            withRiser_ && !image_->pose() ? &image_->riser() : nullptr};
}

const std::string& PaintedPart::key() const {
    if (!key_.empty()) return key_;
    // The exact bits of where the drawing stands and which drawing it is: the key is only ever
    // compared, and formatting numbers would cost more than the answers it keeps. Each run of
    // numbers is laid out first and added at once.
    auto add = [this](const auto& values) {
        key_.append(reinterpret_cast<const char*>(values.data()),
                    values.size() * sizeof(values[0]));
    };
    auto addOne = [this](auto value) {
        key_.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // Room for the place, the drawing and two drawings beneath it, made once.
    key_.reserve(14 * sizeof(double) + 1 + sizeof(uint64_t) +
                 2 * (1 + sizeof(uint64_t) + 4 * sizeof(double)));
    add(std::array<double, 10>{toLocal_.a, toLocal_.b, toLocal_.c, toLocal_.d, toLocal_.tx,
                               toLocal_.ty, box_.xMin, box_.yMin, box_.xMax, box_.yMax});
    if (image_ && image_->texture()) {
        const engine::TextureRegion& r = image_->region();
        addOne('t');
        addOne(image_->texture()->serial());
        add(std::array<double, 4>{r.x, r.y, r.w, r.h});
        for (const auto* under : beneath())
            if (under && *under && (*under)->texture) {
                addOne('u');
                addOne((*under)->texture->serial());
                add(std::array<double, 4>{(*under)->box.xMin, (*under)->box.yMin,
                                          (*under)->box.xMax, (*under)->box.yMax});
            }
    }
    return key_;
}

bool PaintedPart::paints(engine::Point p) const {
    const engine::Point l = toLocal_.apply(p);
    if (!image_ || !image_->texture()) return paintedWithin(box_, l);
    for (const auto* piece : beneath()) {
        if (!piece) continue;
        const auto& under = *piece;
        if (under && under->texture && paintedWithin(under->box, l) &&
            TexelsOf(*under->texture, {})
                .opaqueAt((l.x - under->box.xMin) / under->box.width(),
                          (l.y - under->box.yMin) / under->box.height()))
            return true;
    }
    if (!paintedWithin(box_, l)) return false;
    return TexelsOf(*image_->texture(), image_->region())
        .opaqueAt((l.x - box_.xMin) / box_.width(), (l.y - box_.yMin) / box_.height());
}

void PaintedPart::markAlong(std::span<const double> xs, double y, std::span<uint8_t> out) const {
    if (xs.empty()) return;
    const auto local = [&](size_t i) { return toLocal_.apply(engine::Point{xs[i], y}); };
    if (!image_ || !image_->texture()) {
        for (size_t i = 0; i < xs.size(); ++i)
            if (!out[i] && paintedWithin(box_, local(i))) out[i] = 1;
        return;
    }
    // Each piece in turn over the whole row: what one paints, the next need not read.
    const auto mark = [&](const engine::Bounds& box, const TexelsOf& texels) {
        const double w = box.width(), h = box.height();
        if (toLocal_.b != 0) {
            for (size_t i = 0; i < xs.size(); ++i) {
                if (out[i]) continue;
                const engine::Point l = local(i);
                if (paintedWithin(box, l) &&
                    texels.opaqueAt((l.x - box.xMin) / w, (l.y - box.yMin) / h))
                    out[i] = 1;
            }
            return;
        }
        // Not turned, the part keeps its own height along the row (but for a zero's sign, which
        // no answer tells apart): the row's texels are found once.
        const double ly = local(0).y;
        if (!(ly >= box.yMin && ly < box.yMax)) return;
        const int texelRow = texels.row((ly - box.yMin) / h);
        for (size_t i = 0; i < xs.size(); ++i) {
            if (out[i]) continue;
            const double lx = local(i).x;
            if (lx >= box.xMin && lx < box.xMax &&
                texels.opaque(texels.column((lx - box.xMin) / w), texelRow))
                out[i] = 1;
        }
    };
    for (const auto* piece : beneath())
        if (piece && *piece && (*piece)->texture) mark((*piece)->box, {*(*piece)->texture, {}});
    mark(box_, {*image_->texture(), image_->region()});
}

PaintedRows::PaintedRows(const PaintedPart& part, const engine::Bounds& within,
                         std::span<const double> xs)
    : part_(part), within_(within), xs_(xs) {
    from_ = size_t(std::lower_bound(xs.begin(), xs.end(), within.xMin) - xs.begin());
    to_ = size_t(std::upper_bound(xs.begin(), xs.end(), within.xMax) - xs.begin());
    const engine::Transform& toLocal = part.toLocal_;
    // Not turned, the part's own x at a column is the same on every row (but for a zero's sign,
    // which no answer tells apart).
    upright_ = toLocal.b == 0 && toLocal.c == 0 && part.image_ && part.image_->texture();
    if (!upright_) return;
    const auto add = [&](const engine::Bounds& box, const engine::Texture& texture,
                         const engine::TextureRegion& region) {
        Piece piece{box, &texture, region, std::vector<int>(xs.size(), -1)};
        const TexelsOf texels(texture, region);
        const double w = box.width();
        for (size_t i = from_; i < to_; ++i) {
            const double lx = toLocal.apply(engine::Point{xs[i], 0}).x;
            if (lx >= box.xMin && lx < box.xMax)
                piece.columns[i] = texels.column((lx - box.xMin) / w);
        }
        pieces_.push_back(std::move(piece));
    };
    for (const auto* piece : part.beneath())
        if (piece && *piece && (*piece)->texture) add((*piece)->box, *(*piece)->texture, {});
    add(part.box_, *part.image_->texture(), part.image_->region());
}

void PaintedRows::mark(double y, std::span<uint8_t> out, size_t from, size_t to) const {
    if (y < within_.yMin || y > within_.yMax) return;
    from = std::max(from, from_);
    to = std::min(to, to_);
    if (from >= to) return;
    if (!upright_) {
        part_.markAlong(xs_.subspan(from, to - from), y, out.subspan(from, to - from));
        return;
    }
    const double ly = part_.toLocal_.apply(engine::Point{xs_[from], y}).y;
    // Each piece in turn over the row, as markAlong reads them.
    for (const Piece& piece : pieces_) {
        if (!(ly >= piece.box.yMin && ly < piece.box.yMax)) continue;
        const TexelsOf texels(*piece.texture, piece.region);
        const int row = texels.row((ly - piece.box.yMin) / piece.box.height());
        for (size_t i = from; i < to; ++i)
            if (!out[i] && piece.columns[i] >= 0 && texels.opaque(piece.columns[i], row))
                out[i] = 1;
    }
}

engine::Bounds PaintedPart::paintsWithin() const {
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    // Squashed flat, the part's every content point stands at one of its own.
    if (toLocal_.a * toLocal_.d - toLocal_.b * toLocal_.c == 0)
        return {-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
    engine::Bounds local = box_;
    if (image_ && image_->texture())
        for (const auto* piece : beneath())
            if (piece && *piece && (*piece)->texture) local.add((*piece)->box);
    engine::Bounds within = toLocal_.inverse().apply(local);
    // Wider by far more than the rounding of the inverse place.
    constexpr double kRounding = 1e-3;
    return {within.xMin - kRounding, within.yMin - kRounding, within.xMax + kRounding,
            within.yMax + kRounding};
}

bool drawingsMeet(const PaintedPart& a, const engine::Bounds& aBox, const PaintedPart& b,
                  const engine::Bounds& bBox, double reach) {
    const double x0 = std::max(aBox.xMin, bBox.xMin - reach);
    const double x1 = std::min(aBox.xMax, bBox.xMax + reach);
    const double y0 = std::max(aBox.yMin, bBox.yMin - reach);
    const double y1 = std::min(aBox.yMax, bBox.yMax + reach);
    for (double y = y0; y <= y1; y += 1)
        for (double x = x0; x <= x1; x += 1) {
            if (!a.paints({x, y})) continue;
            for (const engine::Point d :
                 {engine::Point{0, 0}, {reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}})
                if (b.paints({x + d.x, y + d.y})) return true;
        }
    return false;
}

std::optional<engine::Bounds> paintedBounds(const engine::DisplayObject& o,
                                            engine::Assets& assets) {
    return paintedBounds(o, assets, o.contentTransform());
}

std::optional<engine::Bounds> paintedBounds(const engine::DisplayObject& o, engine::Assets& assets,
                                            const engine::Transform& toContent) {
    const engine::Image* image = o.asImage();
    if (!image || !image->texture()) return toContent.apply(o.localBounds());
    const auto share = assets.paintedShare(*image->texture(), image->region());
    if (!share) return std::nullopt;
    const engine::PaintedShare& s = *share;
    const engine::Bounds b = o.localBounds();
    const double w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    // A drawing its pose moves along its box (a revolver's grip laid forward on its frame, a
    // rifle's grip moved back behind the trigger's pull, stretched up to the part above or not)
    // paints where it is moved, and so does one its pose spreads along its length past either
    // end of its box, the rest of the box kept or drawn out round it (a stock drawn forward to
    // its receiver, a part run on along its line to the part it runs to, a tube magazine's
    // extension run back to the tube's cap and drawn up round the barrel over it too). So does
    // one its pose draws on down past its box's foot, its top and its length kept (a carrying
    // handle drawn on down to what stands beneath its feet), and one folded over a hinge across
    // its box (a side-folding stock folded), however it is laid. One its pose only stretches
    // where its box stands, or turns (a back strap drawn on to the tang, a sheet's frame), or
    // draws up over its box's top alone, is measured in its box, where the joins have always
    // met it.
    engine::Bounds drawn{s.u0, s.v0, s.u1, s.v1};
    const auto& pose = image->pose();
    const bool upright = pose && pose->b == 0 && pose->c == 0;
    // Each edge kept within the rounding of the pose's shares.
    constexpr double kRounding = 1e-9;
    const bool spreadAlong = upright && pose->a > 1 && pose->tx <= kRounding &&
                             pose->tx + pose->a >= 1 - kRounding && pose->d >= 1 - kRounding &&
                             pose->ty <= kRounding && pose->ty + pose->d >= 1 - kRounding;
    const bool drawnDown = upright && pose->a == 1 && pose->tx == 0 && pose->ty == 0 && pose->d > 1;
    if (upright && (spreadAlong || drawnDown || (pose->a == 1 && pose->d == 1) ||
                    (pose->a < 0 && pose->d > 0) || pose->tx != 0))
        drawn = pose->apply(drawn);
    const engine::Bounds painted{b.xMin + drawn.xMin * w, b.yMin + drawn.yMin * h,
                                 b.xMin + drawn.xMax * w, b.yMin + drawn.yMax * h};
    // A held shift moves the drawing whatever its pose does.
    if (image->heldShift()) return toContent.apply(image->heldShifting().apply(painted));
    return toContent.apply(painted);
}

}  // namespace host
