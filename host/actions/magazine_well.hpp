// The empty magazine well as a touch area: while no magazine is in, a finger where the seated
// magazine stood brings the next stored one in, on every gun whose magazine leaves along a path,
// also where the gun draws no well of its own.
#pragma once

#include <memory>

#include "engine/shapes.hpp"

namespace host {

class Host;
struct MagazinePath;

class MagazineWell {
  public:
    explicit MagazineWell(Host& host) : host_(host) {}
    // Shows the area over the seated magazine while `empty` (no magazine in, none moving), and
    // takes it away otherwise.
    void update(bool empty, const MagazinePath* path);
    // The area while it takes touches; null otherwise.
    const engine::DisplayObject* area() const;

  private:
    // The place the magazine group fills when seated, in its holder's coordinates.
    void cover(const MagazinePath& path);
    // Where a part the user works is drawn over the middle of `place` (a folding grip round the
    // well), the strip of it beyond those parts on the side the magazine comes in from: a finger
    // at the well's mouth; else `place` itself.
    engine::Bounds mouth(const engine::Group& holder, engine::Bounds place,
                         const MagazinePath& path) const;

    // Whether a part the user works is drawn at the content point `p` away from its own box.
    bool drawnOverAt(engine::Point p) const;
    // The part the user works whose drawing stands at `p` (content) away from its own box.
    const engine::DisplayObject* drawnOver(engine::Point p) const;

    Host& host_;
    std::shared_ptr<engine::Rect> area_;
};

}  // namespace host
