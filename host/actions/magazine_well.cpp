#include "host/actions/magazine_well.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/touch.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// A gun that draws its own well with a touch leaves the touch to it.
bool drawsItsOwnWell(Host& host) {
    const engine::DisplayObject* well = host.parts.get("magwell");
    return well && well->onTouch;
}

// A box in content coordinates, in `holder`'s.
engine::Bounds inHolder(const engine::Group& holder, const engine::Bounds& content) {
    engine::Bounds local;
    for (engine::Point corner :
         {engine::Point{content.xMin, content.yMin}, engine::Point{content.xMax, content.yMin},
          engine::Point{content.xMin, content.yMax}, engine::Point{content.xMax, content.yMax}})
        local.add(holder.contentToLocal(corner));
    return local;
}

// Where `o` is drawn, in content coordinates: a picture as posed and shifted off its box (a
// magazine drawn back into its grip with its rounds), a group by what it holds, measured as its
// bounds are.
engine::Bounds drawnBounds(const engine::DisplayObject& o) {
    if (o.isGroup()) {
        engine::Bounds b;
        for (const engine::ObjectPtr& child : static_cast<const engine::Group&>(o).children())
            if (!child->outsideBounds) b.add(drawnBounds(*child));
        return b;
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(&o))
        return (image->contentTransform() * image->posing()).apply(image->localBounds());
    return o.contentBounds();
}

bool isInside(const engine::DisplayObject& o, const engine::DisplayObject& ancestor) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (g == &ancestor) return true;
    return false;
}

}  // namespace

engine::Bounds MagazineWell::mouth(const engine::Group& holder, engine::Bounds place,
                                   const MagazinePath& path) const {
    const engine::Point middle{(place.xMin + place.xMax) / 2, (place.yMin + place.yMax) / 2};
    // The boxes of the parts the user works that take a finger at the place's middle; the
    // catch brings the magazine in as the well does.
    engine::Bounds over;
    for (const std::string& name : host_.parts.names()) {
        const engine::DisplayObject* o = host_.parts.get(name);
        if (!o || !o->onTouch || !o->isShown() || isInside(*o, *host_.magazineGroup) ||
            host_.actions.actionOf(o) == "magazinecatch")
            continue;
        const engine::Bounds box = inHolder(holder, o->contentBounds());
        if (box.contains(middle)) over.add(box);
    }
    // And the drawing of one drawn over the middle away from its own box (a butt drawn whole
    // over where the magazine stood): the finger goes to that part there, so the mouth lies
    // past its drawing.
    if (const engine::DisplayObject* drawn = drawnOver(holder.localToContent(middle)))
        over.add(inHolder(holder, drawnBounds(*drawn)));
    if (over.empty()) return place;
    // The magazine comes in from its path's end: the mouth is the side of the place facing it,
    // the strip from the parts' edge there out to the place's edge. A thin strip still answers a
    // finger-sized area about it where nothing is drawn in front.
    const double dx = path.end_x - path.start_x, dy = path.end_y - path.start_y;
    engine::Bounds strip = place;
    if (std::abs(dy) >= std::abs(dx)) {
        if (dy >= 0)
            strip.yMin = std::max(strip.yMin, over.yMax);
        else
            strip.yMax = std::min(strip.yMax, over.yMin);
    } else if (dx >= 0) {
        strip.xMin = std::max(strip.xMin, over.xMax);
    } else {
        strip.xMax = std::min(strip.xMax, over.xMin);
    }
    // Parts that cover the place to its edge leave it as it is: they take the finger there.
    if (strip.xMin >= strip.xMax || strip.yMin >= strip.yMax) return place;
    return strip;
}

bool MagazineWell::drawnOverAt(engine::Point p) const {
    return drawnOver(p) != nullptr;
}

const engine::DisplayObject* MagazineWell::drawnOver(engine::Point p) const {
    for (const std::string& name : host_.parts.names()) {
        const engine::DisplayObject* o = host_.parts.get(name);
        if (!o || o == area_.get() || !o->isShown() || o->alpha <= 0 ||
            isInside(*o, *host_.magazineGroup))
            continue;
        const engine::Point local = o->contentToLocal(p);
        const engine::DisplayObject* part = o->drawnForAt(local, engine::kCoveringAlpha).part;
        if (!part || !part->onTouch || !part->isShown() || isInside(*part, *host_.magazineGroup))
            continue;
        // Its drawing within its own box: the box answers the finger ahead of the well.
        if (part == o && o->localBounds().contains(local)) continue;
        return part;
    }
    return nullptr;
}

void MagazineWell::update(bool empty, const MagazinePath* path) {
    const bool wanted = empty && path && !drawsItsOwnWell(host_);
    if (!wanted) {
        if (area_) area_->isVisible = false;
        return;
    }
    if (!area_ || !area_->parent() || area_->parent() != host_.magazineGroup->parent())
        cover(*path);
    if (area_) area_->isVisible = true;
}

const engine::DisplayObject* MagazineWell::area() const {
    return area_ && area_->isVisible && area_->parent() ? area_.get() : nullptr;
}

void MagazineWell::cover(const MagazinePath& path) {
    engine::Group* holder = host_.magazineGroup->parent();
    if (!holder) return;
    engine::Group& g = *host_.magazineGroup;
    // Measured with the group seated, where the magazine goes in, about what it draws there:
    // where the magazine is drawn off its box (back inside its grip), the finger goes where the
    // user sees it seated, and the part drawn over its box keeps its touch.
    const double x = g.x, y = g.y, rotation = g.rotation;
    g.x = path.start_x;
    g.y = path.start_y;
    g.rotation = path.start_degree;
    const engine::Bounds seated = drawnBounds(g);
    g.x = x;
    g.y = y;
    g.rotation = rotation;
    if (seated.empty()) return;
    const engine::Bounds local = mouth(*holder, inHolder(*holder, seated), path);
    if (area_ && area_->parent()) area_->parent()->remove(area_.get());
    area_ = std::make_shared<engine::Rect>(local.width(), local.height(),
                                           engine::Color{1, 1, 1, 0.01f});
    area_->x = (local.xMin + local.xMax) / 2;
    area_->y = (local.yMin + local.yMax) / 2;
    area_->onTouch = host_.actions.handler("magazinewell", area_.get());
    // A part the user works drawn over the place away from its own box (a trigger hung up into
    // its lower, a butt drawn out over the well) keeps the finger on its drawing there, as it
    // does elsewhere; the catch, which brings the magazine in as the well does, as well.
    area_->answersAt = [this](engine::Point p) { return !drawnOverAt(p); };
    // A touch area, not a part: where the magazine is drawn past its box (its plate below the
    // butt), the gun's measure stays that of its parts.
    area_->outsideBounds = true;
    // At the back: every other touch area there (a bolt stop's, a catch's) keeps its touch.
    holder->insert(0, area_);
}

}  // namespace host
