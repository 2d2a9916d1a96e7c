#include "host/stand_ins/shadows.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/sprite.hpp"
#include "host/parts.hpp"

namespace host {

namespace {

constexpr std::string_view kShadowSuffix = "_shadow";
constexpr double kPaints = 0.1;  // the least paint that shows

// Whether the image draws the whole of its texture: a plain image, or a sheet drawn as one
// frame. A real sheet shows one corner of its texture at a time and has no single silhouette.
bool drawsWholeTexture(const engine::Image& image) {
    const engine::TextureRegion& r = image.region();
    const engine::Texture& t = *image.texture();
    return r.x == 0 && r.y == 0 && std::abs(r.w - t.pixelWidth()) < 1 &&
           std::abs(r.h - t.pixelHeight()) < 1;
}

// The part's drawing at the pixel size of the shadow's own, so the shadow's frame still reads
// its texture as before.
engine::TexturePtr drawingAtSizeOf(const engine::Texture& drawing, const engine::Texture& like) {
    // Copied whole: its pieces left to draw are laid first, or they would stay clear here.
    drawing.drawAllPending();
    SDL_Surface* from = drawing.surface();
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, like.pixelWidth(), like.pixelHeight(), 32,
                                                     from->format->format);
    if (!to) return nullptr;
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(from, nullptr, to, nullptr);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    return std::make_shared<engine::Texture>(to);
}

}  // namespace

void StandInShadows::add(const std::shared_ptr<engine::Image>& shadow) {
    if (!shadow || !shadow->texture()) return;
    Drawn d;
    d.shadow = shadow;
    d.original = shadow->texture();
    d.region = shadow->region();
    d.width = shadow->width();
    d.height = shadow->height();
    d.alpha = shadow->tint.a;
    drawn_.push_back(std::move(d));
}

void StandInShadows::settle(const Parts& parts, engine::Assets& assets, const DrawnPast& drawnPast,
                            const DrawnPast& piece, const Uncut& uncut, const Beneath& beneath) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.shadow.expired(); });
    if (drawn_.empty()) return;
    std::map<const engine::DisplayObject*, Drawn*> byObject;
    for (Drawn& d : drawn_) byObject[d.shadow.lock().get()] = &d;
    for (const std::string& name : parts.names()) {
        if (!name.ends_with(kShadowSuffix)) continue;
        auto found = byObject.find(parts.get(name));
        if (found == byObject.end()) continue;
        Drawn& d = *found->second;
        auto shadow = d.shadow.lock();
        const engine::DisplayObject* owner =
            parts.get(name.substr(0, name.size() - kShadowSuffix.size()));
        const auto* part = dynamic_cast<const engine::Image*>(owner);
        // Every pass starts from the shadow as it was made: the part may have been rebuilt.
        if (shadow->texture() != d.original) shadow->setPicture(d.original, d.region);
        shadow->setSize(d.width, d.height);
        shadow->tint.a = d.alpha;
        shadow->setUnderlay(std::nullopt);
        shadow->setBacking(std::nullopt);
        shadow->setHanging(std::nullopt);
        if (d.ownPose) shadow->setPose(*std::exchange(d.ownPose, std::nullopt));
        if (d.ownShift) shadow->setHeldShift(*std::exchange(d.ownShift, std::nullopt));
        // A part the layout makes a bare area (a cocking piece that is only a place to hold)
        // paints nothing, so it casts nothing.
        if (owner && !part && owner->paintAlpha() < kPaints) {
            shadow->tint.a = 0;
            continue;
        }
        if (!part || !part->texture() || !drawsWholeTexture(*shadow)) continue;
        const bool whole = drawsWholeTexture(*part);
        if (!whole && !(piece && piece(*part))) continue;
        const bool past = !whole || (drawnPast && drawnPast(*part));
        shadow->setSize(part->width(), part->height());
        // The post or tang drawn to join the part, and a guard or a grip drawn on it, cast their
        // shadow with it.
        shadow->setUnderlay(part->underlay());
        // A shadow is no part a finger finds.
        auto cast = [](std::optional<engine::Image::Underlay> piece) {
            if (piece) piece->drawnFor.reset();
            return piece;
        };
        shadow->setBacking(cast(part->backing()));
        const std::optional<engine::Image::Underlay> below =
            beneath ? beneath(*part) : std::nullopt;
        shadow->setHanging(cast(part->hanging() ? part->hanging() : below));
        if (past) {
            d.ownPose = shadow->pose();
            shadow->setPose(part->pose());
            d.ownShift = shadow->heldShift();
            shadow->setHeldShift(part->heldShift());
        }
        engine::TexturePtr drawing = uncut ? uncut(*part) : nullptr;
        if (!drawing) drawing = part->texture();
        if (drawing == d.original) {
            if (!whole) shadow->setPicture(d.original, part->region());
            continue;
        }
        // A plain shadow draws the part's own texture; a sheet's frames are cut in its own
        // pixels, so it takes the part's drawing at its size. The same drawing at the same size
        // (the stacking settled again, the gun built again) is not copied again.
        if (!dynamic_cast<const engine::Sprite*>(shadow.get())) {
            shadow->setPicture(drawing, part->region());
            continue;
        }
        const std::string key = "shadow of " + std::to_string(drawing->serial()) + " at " +
                                std::to_string(d.original->pixelWidth()) + "x" +
                                std::to_string(d.original->pixelHeight());
        engine::TexturePtr copy =
            assets.kept(key, [&] { return drawingAtSizeOf(*drawing, *d.original); });
        if (!copy) continue;
        if (whole) {
            shadow->setTexture(copy);
            continue;
        }
        // The piece shown, in the copy's pixels.
        const engine::TextureRegion& r = part->region();
        const double sx = double(copy->pixelWidth()) / drawing->pixelWidth();
        const double sy = double(copy->pixelHeight()) / drawing->pixelHeight();
        shadow->setPicture(copy, {r.x * sx, r.y * sy, r.w * sx, r.h * sy});
    }
}

}  // namespace host
