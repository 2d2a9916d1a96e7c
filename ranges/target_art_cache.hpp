// The pictures of range targets, drawn once and kept within a budget of bytes: a range change or
// a new visit to the range finds the pictures it needs already drawn, so it costs no more than a
// frame, while pictures drawn at many resolutions (a window resized again and again) give up the
// least recently used first.
#pragma once

#include <cstddef>
#include <string>

#include "engine/lru_cache.hpp"
#include "engine/texture.hpp"
#include "ranges/target_table.hpp"

namespace ranges {

struct TargetPicture {
    engine::TexturePtr texture;  // null where the picture could not be made
    // Where the origin of the target's frame falls, in pixels from the texture's top-left.
    double originX = 0, originY = 0;
    double pixelsPerUnit = 1;
};

class TargetArtCache {
  public:
    // Every target of every range, at the resolutions of a phone's or a desktop's window, with
    // room over.
    static constexpr size_t kDefaultBudgetBytes = size_t(24) << 20;

    explicit TargetArtCache(size_t budgetBytes = kDefaultBudgetBytes) : pictures_(budgetBytes) {}

    // The record's picture at no fewer than `pixelsPerUnit` pixels to a unit, drawn on the
    // first asking. The picture is decided by the record's zones, its category and the
    // resolution only, so targets of the same figure share one, whatever their names, offsets
    // or ranges; resolutions go up in steps of a quarter octave, so a target laid out a little
    // larger or smaller in another range finds the same picture. The reference holds while the
    // picture is kept.
    const TargetPicture& picture(const TargetRecord& record, double pixelsPerUnit);

    // Whether that picture is drawn already.
    bool has(const TargetRecord& record, double pixelsPerUnit) const;

    // Forgets every picture, as a program that has drawn none yet (the benchmarks of a first
    // showing start from here).
    void clear() {
        pictures_.clear();
        drawn_ = 0;
    }

    // How many pictures have been drawn: one for each kept, never one twice while it is kept.
    long drawnCount() const { return drawn_; }
    std::size_t size() const { return pictures_.size(); }
    // The bytes of the pictures kept, and the most they may take.
    std::size_t bytes() const { return pictures_.bytes(); }
    std::size_t budget() const { return pictures_.budget(); }

    // The resolution a picture asked at `pixelsPerUnit` is drawn at.
    static double pictureResolution(double pixelsPerUnit);

  private:
    engine::LruCache<std::string, TargetPicture> pictures_;
    long drawn_ = 0;
};

// The pictures the range scene shows, shared by every visit to the range.
TargetArtCache& sharedTargetArt();

}  // namespace ranges
