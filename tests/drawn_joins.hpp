// The joins a gun is drawn with, read from its drawing: a post, stem or tang bridges what lies
// between a part and the gun, so somewhere along it the join paints where nothing else the gun
// draws does. One drawn wholly over what the gun already draws there (a part run up beneath the
// part it meets) bridges nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/drawn_gun_pixels.hpp"

namespace gun_test {

// The parts whose joins are seen, and seen only over what the gun draws behind them there anyway
// (the part's own drawing, or another part's with what is drawn beneath it): where the join
// paints and no drawing in front of it does, a drawing behind it does too. A join hidden behind
// what is drawn in front of it is not seen and bridges nothing seen. The magazine is left out,
// since it leaves the gun and what it covers shows then, and so is a part `holds` says does not
// hold the joined one (a slide it would ride along with). Sampled a content unit apart, as the
// gun stands.
using Holds = std::function<bool(const std::string& joined, const std::string& beneath)>;
inline std::set<std::string> joinsSeenOverWhatIsDrawn(const host::Host& h, const Holds& holds) {
    std::vector<const engine::DisplayObject*> drawn;
    drawnInOrder(*h.gunGlobal, drawn);
    struct Shown {
        std::string name;
        const engine::DisplayObject* part;
        size_t order;  // back to front
    };
    std::vector<Shown> shown;
    for (const std::string& n : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(n);
        const auto at = std::find(drawn.begin(), drawn.end(), o);
        if (!o || at == drawn.end() || n.find("shadow") != std::string::npos ||
            n.find("touch") != std::string::npos || n.starts_with("magazine") ||
            o->paintAlpha() * o->alpha < 0.1)
            continue;
        if (std::none_of(shown.begin(), shown.end(), [o](const Shown& s) { return s.part == o; }))
            shown.push_back({n, o, size_t(at - drawn.begin())});
    }
    std::vector<host::PaintedPart> drawings;
    for (const Shown& s : shown) drawings.emplace_back(*s.part);
    std::set<std::string> over;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto* image = dynamic_cast<const engine::Image*>(shown[i].part);
        if (!image || !image->underlay() || !image->underlay()->texture) continue;
        const engine::Image::Underlay& join = *image->underlay();
        const engine::Transform toContent = image->contentTransform() * image->posing();
        const engine::Transform toPart = toContent.inverse();
        const host::PaintedPart own(*image, false);
        const engine::Bounds area = toContent.apply(join.box);
        bool seen = false, bridges = false;
        for (double y = area.yMin + 0.5; y < area.yMax && !bridges; y += 1)
            for (double x = area.xMin + 0.5; x < area.xMax && !bridges; x += 1) {
                const engine::Point p{x, y}, l = toPart.apply(p);
                if (l.x < join.box.xMin || l.x >= join.box.xMax || l.y < join.box.yMin ||
                    l.y >= join.box.yMax || own.paints(p) ||
                    textureAlpha(*join.texture, {}, (l.x - join.box.xMin) / join.box.width(),
                                 (l.y - join.box.yMin) / join.box.height()) < 0.5)
                    continue;
                bool hidden = false, behind = false;
                for (size_t k = 0; k < shown.size(); ++k) {
                    if (k == i || !drawings[k].paints(p)) continue;
                    if (shown[k].order > shown[i].order)
                        hidden = true;
                    else if (holds(shown[i].name, shown[k].name))
                        behind = true;
                }
                if (hidden) continue;
                seen = true;
                bridges = !behind;
            }
        if (seen && !bridges) over.insert(shown[i].name);
    }
    return over;
}

}  // namespace gun_test
