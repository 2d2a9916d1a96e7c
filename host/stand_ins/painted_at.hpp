// Where a drawn part paints, read from its drawing rather than its box: the joins must know
// whether two drawings truly meet (a curved trigger inside a guard's box, a thin tube at the
// corner of a receiver's box) before they bridge what lies between.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/display_object.hpp"
#include "engine/geometry.hpp"
#include "engine/shapes.hpp"

namespace engine {
class Assets;
class Image;
class Texture;
}  // namespace engine

namespace host {

class PaintedPart {
  public:
    // `withJoin`: what is drawn beneath the part (its join) counts as the part.
    explicit PaintedPart(const engine::DisplayObject& o, bool withJoin = true);
    // The same, the object's place on the content area (`toContent`) given.
    // `withRiser`: so does a riser drawn on it (a rail's, a handle's mount), for what it holds.
    PaintedPart(const engine::DisplayObject& o, const engine::Transform& toContent,
                bool withJoin = true, bool withRiser = false);
    // Whether the part paints at least half opaque at a content point.
    bool paints(engine::Point p) const;
    // Sets `out[i]` where the part paints at (xs[i], y), as `paints` answers there, and leaves
    // the rest as they are: a grid's row read in one pass, each drawing's place and texels
    // looked up once for the row rather than at every point. A point already set is not read.
    void markAlong(std::span<const double> xs, double y, std::span<uint8_t> out) const;
    // A box on the content area outside which the part paints nowhere: a search over many
    // points asks only the parts whose box holds the point.
    engine::Bounds paintsWithin() const;
    // Names the drawing and where it stands, for keeping what is worked out from it.
    const std::string& key() const;

  private:
    friend class PaintedRows;
    engine::Transform toLocal_;
    engine::Bounds box_;
    const engine::Image* image_ = nullptr;
    bool withJoin_ = true;
    bool withRiser_ = false;
    // The pieces drawn beneath the picture that count as the part.
    // (none past the last one counted).
    std::array<const std::optional<engine::Image::Underlay>*, 4> beneath() const;
    mutable std::string key_;  // made when first asked for
};

// Whether two drawn parts meet: somewhere they both paint within `reach` of one point, looked
// for a unit apart over where their painted boxes `aBox` and `bBox` come together.
bool drawingsMeet(const PaintedPart& a, const engine::Bounds& aBox, const PaintedPart& b,
                  const engine::Bounds& bBox, double reach);

// A drawn part read along the rows of a grid whose columns stand at `xs` (ascending, kept by the
// caller), only over the points `within` (its painted box, sides included) holds: the answers
// markAlong gives, each column's texel found once for every row where the part is not turned.
class PaintedRows {
  public:
    PaintedRows(const PaintedPart& part, const engine::Bounds& within, std::span<const double> xs);
    // Sets `out[i]` (a row as long as `xs`) where the part paints at (xs[i], y), for the columns
    // from `from` up to `to`, and leaves the rest as they are.
    void mark(double y, std::span<uint8_t> out, size_t from = 0,
              size_t to = std::numeric_limits<size_t>::max()) const;

  private:
    // A piece of the drawing (the picture, or one drawn beneath it): its box in the part's own
    // units, and for each column the texel column it lies on, -1 where it lies outside the box.
    struct Piece {
        engine::Bounds box;
        const engine::Texture* texture;
        engine::TextureRegion region;
        std::vector<int> columns;
    };
    const PaintedPart& part_;
    engine::Bounds within_;
    std::span<const double> xs_;
    size_t from_ = 0, to_ = 0;  // the columns `within` holds
    bool upright_ = false;
    std::vector<Piece> pieces_;
};

// Where the object paints on the content area: its box, narrowed to its drawing's opaque
// extent where it is an image; nothing where its drawing is empty (a placeholder's).
std::optional<engine::Bounds> paintedBounds(const engine::DisplayObject& o, engine::Assets& assets);
// The same, the object's place on the content area (`toContent`) given.
std::optional<engine::Bounds> paintedBounds(const engine::DisplayObject& o, engine::Assets& assets,
                                            const engine::Transform& toContent);

}  // namespace host
