#include "host/actions/magazine_well.hpp"

#include <algorithm>

#include "host/actions/actions.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// A gun that draws its own well with a touch leaves the touch to it.
bool drawsItsOwnWell(Host& host) {
    const engine::DisplayObject* well = host.parts.get("magwell");
    return well && well->onTouch;
}

}  // namespace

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
    // Measured with the group seated, where the magazine goes in.
    const double x = g.x, y = g.y, rotation = g.rotation;
    g.x = path.start_x;
    g.y = path.start_y;
    g.rotation = path.start_degree;
    const engine::Bounds seated = g.contentBounds();
    g.x = x;
    g.y = y;
    g.rotation = rotation;
    if (seated.empty()) return;
    engine::Bounds local;
    for (engine::Point corner :
         {engine::Point{seated.xMin, seated.yMin}, engine::Point{seated.xMax, seated.yMin},
          engine::Point{seated.xMin, seated.yMax}, engine::Point{seated.xMax, seated.yMax}})
        local.add(holder->contentToLocal(corner));
    if (area_ && area_->parent()) area_->parent()->remove(area_.get());
    area_ = std::make_shared<engine::Rect>(local.width(), local.height(),
                                           engine::Color{1, 1, 1, 0.01f});
    area_->x = (local.xMin + local.xMax) / 2;
    area_->y = (local.yMin + local.yMax) / 2;
    area_->onTouch = host_.actions.handler("magazinewell", area_.get());
    // At the back: every other touch area there (a bolt stop's, a catch's) keeps its touch.
    holder->insert(0, area_);
}

}  // namespace host
