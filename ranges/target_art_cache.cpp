/*
 * Turns a target record and a wanted scale into a picture, drawing only when no equal one is kept.
 * The scale is rounded up to a step, and that step with the record's category and shapes makes the
 * text key. Lookup and drawing share this key and resolution, so a kept picture always matches
 * what would be drawn.
 */
#include "ranges/target_art_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ranges/target_art.hpp"

namespace ranges {

namespace {

// Everything that decides the picture, every number written exactly.
std::string pictureKey(const TargetRecord& record, double resolution) {
    std::string key = record.category;
    char number[40];
    auto put = [&](double v) {
        // Hexadecimal floating point loses no bits, so two zones differing only in the last bit
        // get different keys.
        std::snprintf(number, sizeof number, " %a", v);
        key += number;
    };
    put(resolution);
    for (const HitShape& shape : record.shape) {
        key += shape.circle() ? " c" : " t";
        put(shape.score);
        if (const HitCircle* c = shape.circle()) {
            put(c->r);
            put(c->x);
            put(c->y);
        } else if (const HitTriangle* t = shape.triangle()) {
            for (double v : t->val) put(v);
        }
    }
    return key;
}

}  // namespace

double TargetArtCache::pictureResolution(double pixelsPerUnit) {
    constexpr double kStepsPerOctave = 4;
    // Written as a negation so that NaN is caught along with zero and negatives, before the
    // logarithm.
    if (!(pixelsPerUnit > 0)) return 1;
    // The small allowance keeps a resolution that is already on a step from rising to the next.
    const double steps = std::ceil(std::log2(pixelsPerUnit) * kStepsPerOctave - 1e-9);
    // For 1.1, log2 is about 0.1375 and four times that is 0.55, which rises to step 1: 2^(1/4),
    // about 1.19.
    return std::exp2(steps / kStepsPerOctave);
}

bool TargetArtCache::has(const TargetRecord& record, double pixelsPerUnit) const {
    return pictures_.contains(pictureKey(record, pictureResolution(pixelsPerUnit)));
}

const TargetPicture& TargetArtCache::picture(const TargetRecord& record, double pixelsPerUnit) {
    const double resolution = pictureResolution(pixelsPerUnit);
    const std::string key = pictureKey(record, resolution);
    if (const TargetPicture* found = pictures_.find(key)) return *found;
    const TargetArt art = drawTargetArt(record, resolution);
    ++drawn_;
    TargetPicture picture;
    // A failed drawing leaves the texture null and is still put in the cache, counted as 0 bytes.
    if (art.surface) picture.texture = std::make_shared<engine::Texture>(art.surface);
    picture.originX = art.originX;
    picture.originY = art.originY;
    picture.pixelsPerUnit = resolution;
    const size_t bytes = picture.texture ? picture.texture->bytes() : 0;
    return pictures_.put(key, std::move(picture), bytes);
}

TargetArtCache& sharedTargetArt() {
    static TargetArtCache cache;
    return cache;
}

}  // namespace ranges
