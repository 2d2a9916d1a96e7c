// A side rail stands on its part: on every gun, the line of each side rail a drawn part carries
// lies within that part's drawing or the riser drawn beneath it, so an accessory fitted there
// stands on the gun beside the part, not in the air above or below it. A top or bottom rail
// whose line the layout lays inside a body it is not on (a slide) is read where the drawn gun
// carries it, on its part or its riser and clear of that body, in every pose of the slide. A top
// rail whose line the layout lays clear above its part is drawn there, on a riser down to the
// part, and what is fitted on it stands on that rail. A handle standing clear above the part its
// catalogue stands it on meets that part on a mount, clear of what it stands over, and what is
// fitted on a top rail stands on the rail as drawn (a handle's over the slide it bridges), never
// on the slide the layout runs the line through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/rail_riser.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/accessory_mounts.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_rail_riser_test {

namespace {

// The edge where an accessory's mount meets the rail, and anti-aliasing.
constexpr double kTouch = 2;

// Where a part is drawn, its riser with it.
engine::Bounds drawnWithRiser(const engine::Image& image) {
    engine::Bounds drawn = image.contentBounds();
    if (image.riser()) drawn.add(image.contentTransform().apply(image.riser()->box));
    return drawn;
}

// Each top and bottom rail the placement reads, one line a fault: off its part's drawing and
// riser, or inside a body it is not on.
std::vector<std::string> lineFaults(host::Host& h) {
    std::vector<std::string> faults;
    for (const host::Rail& rail : h.actions.accessory.rails("")) {
        const auto* image = dynamic_cast<const engine::Image*>(h.parts.get(rail.part));
        if (rail.side == "left" || !rail.laidInside || !image || !image->parent()) continue;
        const engine::Transform toContent = image->parent()->contentTransform();
        const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
        const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
        const std::string what = rail.side + " rail of " + rail.part + " ";
        const engine::Bounds drawn = drawnWithRiser(*image);
        if (a.y < drawn.yMin - kTouch || a.y > drawn.yMax + kTouch)
            faults.push_back(what + "off its part's drawing");
        for (const std::string& name : h.actions.accessory.bodies()) {
            const auto* body = h.parts.get(name);
            if (!body || body == image || !body->isVisible) continue;
            const engine::Bounds box = body->contentBounds();
            const bool along = box.xMin < std::max(a.x, b.x) && std::min(a.x, b.x) < box.xMax;
            if (along && a.y > box.yMin + kTouch && a.y < box.yMax - kTouch)
                faults.push_back(what + "inside the " + name);
        }
    }
    return faults;
}

// Whether the part's own drawing, or the riser drawn with it, paints at a content point. The
// riser is drawn through the part's pose, as its picture is: a part drawn reaching past its box
// carries its rail where its drawing stands.
bool partOrRiserPaints(const engine::Image& image, engine::Point p) {
    if (host::PaintedPart(image, false).paints(p)) return true;
    const auto& riser = image.riser();
    if (!riser || !riser->texture) return false;
    const engine::Point l = (image.contentTransform() * image.posing()).inverse().apply(p);
    const engine::Bounds& b = riser->box;
    if (l.x < b.xMin || l.x > b.xMax || l.y < b.yMin || l.y > b.yMax) return false;
    return gun_test::textureAlpha(*riser->texture, {}, (l.x - b.xMin) / b.width(),
                                  (l.y - b.yMin) / b.height()) > 0.5;
}

// Whether a piece another part draws for `mount` (a clamp's foot drawn behind what moves over
// it) paints at a content point.
bool drawnForPaints(host::Host& h, const engine::DisplayObject& mount, engine::Point p) {
    for (const auto& name : h.parts.names()) {
        const auto* o = h.parts.get(name);
        if (!o || o == &mount || o->isGroup() || !o->isShown()) continue;
        const engine::Point local = o->contentTransform().inverse().apply(p);
        if (o->drawnForAt(local, 0.5).part == &mount) return true;
    }
    return false;
}

// How far inside a drawing a row is read: past its anti-aliased edge.
constexpr double kRow = 1.5;
// The columns read along a rail, and the steps down one.
constexpr double kColumnStep = 2, kDownStep = 0.5;

// Whether anything drawn but the part `carrier` (and its riser) paints at a content point.
// Parts whose names begin with `leaving` (where given) are left out too.
bool otherPaints(host::Host& h, const engine::DisplayObject& carrier, engine::Point p,
                 std::string_view leaving = {}) {
    for (const auto& name : h.parts.names()) {
        const auto* o = h.parts.get(name);
        if (!o || o == &carrier || o->isGroup() || !o->isShown() || o->alpha <= 0) continue;
        if (!leaving.empty() && name.starts_with(leaving)) continue;
        if (name.find("touch") != std::string::npos || name.find("shadow") != std::string::npos)
            continue;
        if (host::PaintedPart(*o).paints(p)) return true;
    }
    return false;
}

// A top rail's line on the content area, and the part carrying it; none for the mount part's
// top edge standing in for a rail.
struct TopLine {
    const engine::Image* carrier;
    double xMin, xMax, y;
};
std::optional<TopLine> topLine(host::Host& h, const host::Rail& rail) {
    const auto* image = dynamic_cast<const engine::Image*>(h.parts.get(rail.part));
    if (rail.side != "top" || !image || !image->parent() || !image->isShown()) return std::nullopt;
    const engine::Transform toContent = image->parent()->contentTransform();
    const engine::Point a = toContent.apply(engine::Point{rail.xStart, rail.y});
    const engine::Point b = toContent.apply(engine::Point{rail.xEnd, rail.y});
    const engine::Bounds box = image->contentBounds();
    return TopLine{image, std::max(std::min(a.x, b.x), box.xMin),
                   std::min(std::max(a.x, b.x), box.xMax), a.y};
}

// How far below a top rail's line the gun may first be drawn: the clamp of what is fitted there
// reaches that far down (two rails' height), as onto a part's own drawn rail a few units below.
constexpr double kClampReach = 12;

// Where, from a top rail's line down, the gun is first drawn in column `x` within a clamp's
// reach: by the rail's part or its riser (`carrier` true), by another part, or nowhere.
struct FirstDrawn {
    std::optional<double> y;
    bool carrier = false;
};
FirstDrawn firstDrawnUnder(host::Host& h, const engine::Image& carrier, double x, double line) {
    for (double y = line + kRow; y <= line + kClampReach; y += kDownStep) {
        if (partOrRiserPaints(carrier, {x, y})) return {y, true};
        if (otherPaints(h, carrier, {x, y})) return {y, false};
    }
    return {};
}

// Whether the gun but `fitted` (each part with its riser) is drawn in column `x` within `reach`
// (a clamp's) below a line at `line`.
bool drawnUnder(host::Host& h, const engine::DisplayObject& fitted, double x, double line,
                double reach = kClampReach) {
    for (double y = line + kRow; y <= line + reach; y += kDownStep)
        for (const auto& name : h.parts.names()) {
            const auto* o = dynamic_cast<const engine::Image*>(h.parts.get(name));
            if (!o || o == &fitted || !o->isShown() || o->alpha <= 0 ||
                name.find("touch") != std::string::npos || name.find("shadow") != std::string::npos)
                continue;
            if (partOrRiserPaints(*o, {x, y})) return true;
        }
    return false;
}

// Each top rail, one line a fault: along most of its line over its part nothing of the gun is
// drawn within a clamp's reach below it (what is fitted would stand in the air, on a post); or
// nowhere does the rail's drawing run down unbroken to its part's own (background between).
std::vector<std::string> topRailFaults(host::Host& h) {
    std::vector<std::string> faults;
    for (const host::Rail& rail : h.actions.accessory.rails("")) {
        const auto line = topLine(h, rail);
        if (!line || line->xMax <= line->xMin) continue;
        const engine::Image& carrier = *line->carrier;
        const host::PaintedPart own(carrier, false);
        const double foot = carrier.contentBounds().yMax;
        int open = 0, drawn = 0, reaching = 0;
        // Whether the rail's drawing runs down unbroken from `first` to its part's own.
        auto reaches = [&](double x, const FirstDrawn& first) {
            if (!first.carrier) return false;
            for (double y = *first.y; y < foot; y += kDownStep) {
                if (own.paints({x, y})) return true;
                if (!partOrRiserPaints(carrier, {x, y})) return false;
            }
            return false;
        };
        for (double x = line->xMin + kColumnStep / 2; x < line->xMax; x += kColumnStep) {
            const FirstDrawn first = firstDrawnUnder(h, carrier, x, line->y);
            if (!first.y) {
                ++open;
                continue;
            }
            ++drawn;
            if (reaches(x, first)) ++reaching;
        }
        // A rail carried on past its line's ends to a mount at its part's end reaches it there.
        const engine::Bounds box = carrier.contentBounds();
        for (double x = box.xMin + kColumnStep / 2; x < box.xMax && drawn > 0 && reaching == 0;
             x += kColumnStep) {
            if (x >= line->xMin && x < line->xMax) continue;
            const FirstDrawn first = firstDrawnUnder(h, carrier, x, line->y);
            if (first.y && !own.paints({x, *first.y}) && reaches(x, first)) ++reaching;
        }
        const std::string what = "top rail of " + rail.part + ": ";
        if (open > drawn)
            faults.push_back(what + "nothing drawn under its line along " + std::to_string(open) +
                             " of " + std::to_string(open + drawn) + " columns");
        else if (drawn > 0 && reaching == 0)
            faults.push_back(what + "drawn apart from its part");
    }
    return faults;
}

// Guns whose top rail is still not drawn under its line, and why.
const std::map<std::string, std::string> kRailNotDrawn = {};

// The order the tree under `root` is drawn in, back to front.
void drawingOrder(const engine::Group& root,
                  std::map<const engine::DisplayObject*, size_t>& order) {
    for (const auto& child : root.children()) {
        order.emplace(child.get(), order.size());
        if (const auto* g = dynamic_cast<const engine::Group*>(child.get()))
            drawingOrder(*g, order);
    }
}

// How deep under its box's top the part a handle stands on is read for its top: a rail's slots
// along it are part of its top.
constexpr double kTopDepth = 10;

// Each handle the catalogue stands on a part it stands clear above (`stands_on`), one line a
// fault: its drawing, with what is drawn beneath it, stands apart from that part, or its mount
// (drawn beneath it, or its own drawing past its box: a bridge's feet) lies over
// another part drawn beneath it there (what it stands over stays in sight; a part drawn in
// front of its mount, as a charging handle under a carrying handle, is seen over it), or meets
// that part only behind what is drawn in front of it (a foot hidden under the charging handle
// stands for no foot).
std::vector<std::string> handleFaults(host::Host& h,
                                      const std::map<std::string, host::PartSize>& sizes) {
    std::vector<std::string> faults;
    for (const auto& [category, size] : sizes) {
        if (!size.stand_in || !size.stand_in->standsOn) continue;
        const auto* handle = dynamic_cast<const engine::Image*>(h.parts.get(category));
        const auto* on = h.parts.get(*size.stand_in->standsOn);
        if (!handle || !on) {
            faults.push_back(category + " or the part it stands on is not built");
            continue;
        }
        if (!handle->isShown()) continue;
        // Its box, and its drawing where a rule draws it moved out of the box (a mount raised out
        // of the side of the part it stands on onto that part's top).
        engine::Bounds drawn = drawnWithRiser(*handle);
        if (const auto painted = host::paintedBounds(*handle, h.engine.assets)) drawn.add(*painted);
        engine::Bounds base = on->contentBounds();
        if (const auto* image = dynamic_cast<const engine::Image*>(on))
            base = drawnWithRiser(*image);
        // Each with its riser: the handle's mount, the rail on the part it stands on.
        const host::PaintedPart withMount(*handle, handle->contentTransform(), true, true),
            onWithRail(*on, on->contentTransform(), true, true);
        // Or by the feet other parts draw for it behind what moves over them.
        const auto feetMeet = [&] {
            for (double x = drawn.xMin; x <= drawn.xMax; x += 1)
                for (double y = base.yMin - kTouch; y <= base.yMin + kTouch; y += 1)
                    if (drawnForPaints(h, *handle, {x, y}) && onWithRail.paints({x, y + kTouch}))
                        return true;
            return false;
        };
        if (!host::drawingsMeet(withMount, drawn, onWithRail, base, kTouch) && !feetMeet())
            faults.push_back(category + " stands apart from " + *size.stand_in->standsOn);
        const host::PaintedPart own(*handle, false), onOwn(*on, false);
        const engine::Bounds box = handle->contentBounds();
        const auto ownInBox = [&](engine::Point p) {
            return own.paints(p) && p.x >= box.xMin && p.x <= box.xMax && p.y >= box.yMin &&
                   p.y <= box.yMax;
        };
        const engine::Group* root = handle->parent();
        while (root->parent()) root = root->parent();
        std::map<const engine::DisplayObject*, size_t> order;
        drawingOrder(*root, order);
        const auto inFront = [&](const engine::DisplayObject* o) {
            const auto at = order.find(o);
            return at != order.end() && at->second > order.at(handle);
        };
        const auto beneathOn = [&](const engine::DisplayObject* o) {
            const auto at = order.find(o), onAt = order.find(on);
            return at != order.end() && onAt != order.end() && at->second < onAt->second;
        };
        int over = 0;
        for (double x = drawn.xMin + kRow; x < drawn.xMax; x += kColumnStep)
            for (double y = drawn.yMin + kRow; y < drawn.yMax; y += kColumnStep) {
                if (!partOrRiserPaints(*handle, {x, y}) || ownInBox({x, y})) continue;
                for (const auto& name : h.parts.names()) {
                    const auto* o = h.parts.get(name);
                    if (!o || o == handle || o == on || o->isGroup() || !o->isShown() ||
                        o->alpha <= 0 || name.find("touch") != std::string::npos ||
                        name.find("shadow") != std::string::npos || inFront(o))
                        continue;
                    // Beneath the part it stands on, where that part paints or where the
                    // mount's foot is let into its top, nothing shows for the mount to hide (an
                    // inner receiver under the receiver's top and its cuts).
                    if (beneathOn(o) && (onOwn.paints({x, y}) || std::abs(y - base.yMin) <= kTouch))
                        continue;
                    if (host::PaintedPart(*o, false).paints({x, y})) {
                        ++over;
                        break;
                    }
                }
            }
        if (over > 0)
            faults.push_back(category + "'s mount lies over another part at " +
                             std::to_string(over) + " points");
        // Along the row just above the part's top, where the mount's feet come down onto it.
        const double footRow = base.yMin - kTouch - kRow;
        const std::vector<std::string> names = h.parts.names();
        int feet = 0, footInSight = 0;
        for (double x = drawn.xMin + kRow; x < drawn.xMax; x += kColumnStep) {
            if (!partOrRiserPaints(*handle, {x, footRow}) || ownInBox({x, footRow})) continue;
            ++feet;
            const bool hidden =
                std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                    const auto* o = h.parts.get(name);
                    return o && o != handle && !o->isGroup() && o->isShown() && o->alpha > 0 &&
                           name.find("touch") == std::string::npos &&
                           name.find("shadow") == std::string::npos && inFront(o) &&
                           host::PaintedPart(*o, false).paints({x, footRow});
                });
            footInSight += !hidden;
        }
        if (feet > 0 && footInSight == 0)
            faults.push_back(category + "'s mount meets " + *size.stand_in->standsOn +
                             " only behind what is drawn in front of it");
        // A carrying handle drawn as a bridge stands on feet of a handle's proportions, a
        // twelfth of its length or more, wherever the part's top is clear for one: a narrower
        // foot stands at that top's end, or against another part standing on it.
        if (size.stand_in->shape == "carrying_handle_bridge") {
            const auto clearAt = [&](double x) {
                // The part's top goes on there, the rail drawn along it and all.
                bool top = false;
                for (double y = base.yMin; y <= base.yMin + kTopDepth && !top; y += kDownStep)
                    top = onWithRail.paints({x, y});
                if (!top) return false;
                return std::none_of(names.begin(), names.end(), [&](const std::string& name) {
                    const auto* o = h.parts.get(name);
                    return o && o != handle && o != on && !o->isGroup() && o->isShown() &&
                           o->alpha > 0 && name.find("touch") == std::string::npos &&
                           name.find("shadow") == std::string::npos &&
                           host::PaintedPart(*o, false).paints({x, footRow});
                });
            };
            std::vector<std::pair<double, double>> runs;
            for (double x = drawn.xMin + kRow; x < drawn.xMax; x += kColumnStep / 4) {
                if (!partOrRiserPaints(*handle, {x, footRow}) || ownInBox({x, footRow})) continue;
                if (runs.empty() || x - runs.back().second > kColumnStep) runs.emplace_back(x, x);
                runs.back().second = x;
            }
            for (size_t i = 0; i < runs.size(); ++i) {
                const auto [from, to] = runs[i];
                const double outer = i == 0 ? from - kColumnStep : to + kColumnStep;
                if (to - from < drawn.width() / 12 && clearAt(outer))
                    faults.push_back(category + "'s foot at " + std::to_string(from) + ".." +
                                     std::to_string(to) + " is narrow where " +
                                     *size.stand_in->standsOn + "'s top is clear beside it");
            }
            // Each leg, where it leaves the bar, is as broad as a handle's, however narrow the
            // room its foot stands in: the row just under the bar's underside, read up the
            // handle's middle from its box's foot.
            const double middle = (drawn.xMin + drawn.xMax) / 2;
            double underBar = box.yMax;
            while (underBar > box.yMin && !partOrRiserPaints(*handle, {middle, underBar}))
                underBar -= kDownStep;
            const double legRow = underBar + kRow;
            std::vector<std::pair<double, double>> legs;
            for (double x = drawn.xMin + kRow; x < drawn.xMax; x += kColumnStep / 4) {
                if (!partOrRiserPaints(*handle, {x, legRow})) continue;
                if (legs.empty() || x - legs.back().second > kColumnStep) legs.emplace_back(x, x);
                legs.back().second = x;
            }
            for (const auto& [from, to] : legs)
                if (to - from < drawn.width() / 12)
                    faults.push_back(category + "'s leg at " + std::to_string(from) + ".." +
                                     std::to_string(to) + " leaves the bar narrow");
        }
        // A mount clamped on a carrying handle stands on the handle's bar, its clamps closed on
        // it at its foot, not hung from the bar's underside inside the handle: the bar is drawn
        // across the foot of its box between the clamps.
        if (size.stand_in->onHandle.value_or(false)) {
            const engine::Bounds box = handle->contentBounds();
            int across = 0, bar = 0;
            for (double x = box.xMin + box.width() * 0.4; x < box.xMin + box.width() * 0.6;
                 x += kColumnStep, ++across)
                bar += partOrRiserPaints(*handle, {x, box.yMax - kTouch});
            if (bar * 2 < across)
                faults.push_back(category + " hangs inside its carrying handle, no bar under it");
        }
    }
    return faults;
}

// How high above the top edge under it a rail drawn on posts stands at most, and how far below
// its top its drawing's top may lie and still be the rail (its ends' chamfers).
constexpr double kPostReach = 130, kRailLevel = 3;

// A part drawn with a rail of its own standing over a top line at `line` (a revolver's sight
// rail on its posts over the barrel): the stretch along which its drawing's top stands level,
// and that top; none where it stands no higher than the line or further above than posts reach.
struct RailOver {
    double from, to, top;
};
std::optional<RailOver> railOver(const engine::DisplayObject& rail, double line) {
    const engine::Bounds box = rail.contentBounds();
    if (!rail.isShown() || box.yMin >= line - kTouch) return std::nullopt;
    const host::PaintedPart drawn(rail, false);
    std::vector<engine::Point> tops;
    for (double x = box.xMin + kColumnStep / 2; x <= box.xMax; x += kColumnStep)
        for (double y = box.yMin; y < line; y += kDownStep)
            if (drawn.paints({x, y})) {
                tops.push_back({x, y});
                break;
            }
    if (tops.empty()) return std::nullopt;
    std::vector<double> ys;
    for (const auto& p : tops) ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    RailOver out{box.xMax, box.xMin, ys[ys.size() / 2]};
    if (line - out.top <= kTouch || line - out.top > kPostReach) return std::nullopt;
    for (const auto& p : tops)
        if (p.y <= out.top + kRailLevel) {
            out.from = std::min(out.from, p.x - kColumnStep / 2);
            out.to = std::max(out.to, p.x + kColumnStep / 2);
        }
    return out;
}

// Whether `o` is drawn by a fitted slot.
bool inSlot(const engine::DisplayObject& o) {
    for (const engine::Group* g = o.parent(); g; g = g->parent())
        if (const auto* rec = host::findRecord(g); rec && rec->as<host::SlotRecord>()) return true;
    return false;
}

// Fits the gun's accessories one to each slot, in the catalogue's order.
void fitEverySlot(gun_test::BuiltGun& g) {
    auto& h = g.host();
    const auto items = g.alternatives("accessory");
    for (int n = 1; n <= h.init.enableAccessoryNum && size_t(n) <= items.size(); ++n)
        h.custom.fitAccessory(n, items[size_t(n) - 1]->parts_id);
}

// What is fitted in a mount, drawn upright, and the ends of the mount's line on the content area.
struct MountSpan {
    const engine::DisplayObject* image;
    engine::Point a, b;
};

std::optional<MountSpan> mountSpan(gun_test::BuiltGun& g, const gun_test::Mount& mount) {
    const auto* image = g.part("accessory" + std::to_string(mount.slot));
    if (!image || !image->isShown() || image->rotation != 0) return std::nullopt;
    const engine::Group& group = *g.host().mountGroup[size_t(mount.slot)];
    const double half = mount.width * group.xScale / 2;
    return MountSpan{image, group.parent()->localToContent({group.x - half, group.y}),
                     group.parent()->localToContent({group.x + half, group.y})};
}

}  // namespace

class SideRailOnItsPart : public testing::TestWithParam<std::string> {};

TEST_P(SideRailOnItsPart, LineLiesOnThePartOrItsRiser) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const auto& name : h.parts.names()) {
        const auto* image = dynamic_cast<const engine::Image*>(h.parts.get(name));
        const host::PartRecord* rec = image ? host::findRecord(image) : nullptr;
        if (!rec || !rec->rails || !image->isShown() || !image->parent()) continue;
        engine::Bounds drawn = image->contentBounds();
        if (image->riser()) drawn.add(image->contentTransform().apply(image->riser()->box));
        for (const auto& text : *rec->rails) {
            const auto rail = host::parseRail(text, image->x, image->y);
            if (!rail || rail->side != "left") continue;
            const double line =
                image->parent()->contentTransform().apply(engine::Point{rail->xStart, rail->y}).y;
            EXPECT_GE(line, drawn.yMin - kTouch) << name << " " << text;
            EXPECT_LE(line, drawn.yMax + kTouch) << name << " " << text;
        }
    }
}

// Every slot fitted: what is mounted on a side rail stands along the drawing of the part
// carrying it, wherever the layout runs the rail's line on past that drawing's ends (over the
// bare barrel ahead of a hand guard).
TEST_P(SideRailOnItsPart, WhatIsFittedStandsAlongThePart) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    fitEverySlot(g);
    for (const auto& mount : gun_test::fittedMounts(g)) {
        const auto rail = gun_test::railOf(g, mount);
        const std::optional<MountSpan> span = mountSpan(g, mount);
        const auto* part =
            rail ? dynamic_cast<const engine::Image*>(h.parts.get(rail->part)) : nullptr;
        if (mount.side != "left" || !span || !part || !part->isShown()) continue;
        const engine::Bounds drawn = drawnWithRiser(*part);
        const double from = std::min(span->a.x, span->b.x), to = std::max(span->a.x, span->b.x);
        if (to - from > drawn.width()) continue;
        EXPECT_GE(from, drawn.xMin - kTouch) << "slot " << mount.slot << " ahead of " << rail->part;
        EXPECT_LE(to, drawn.xMax + kTouch) << "slot " << mount.slot << " behind " << rail->part;
    }
}

class RailDrawnOut : public testing::TestWithParam<std::string> {};

// With the slide home and held open: the slide drawn back still hides the layout's line, and the
// slots fitted on the rail must find it where they were placed.
TEST_P(RailDrawnOut, LineLiesOnItsPartClearOfTheBodiesHomeAndHeldOpen) {
    gun_test::BuiltGun home(GetParam());
    ASSERT_TRUE(home.loaded());
    for (const auto& f : lineFaults(home.host())) ADD_FAILURE() << "home: " << f;
    app::GunSession held;
    ASSERT_TRUE(held.load(GetParam(), {{"isBoltstopEnabled", host::Value(true)}}));
    for (const auto& f : lineFaults(*held.host())) ADD_FAILURE() << "held open: " << f;
    const auto atHome = home.host().actions.accessory.rails("");
    const auto atHeld = held.host()->actions.accessory.rails("");
    ASSERT_EQ(atHome.size(), atHeld.size());
    for (size_t i = 0; i < atHome.size(); ++i) {
        if (!atHome[i].laidInside && !atHeld[i].laidInside) continue;
        EXPECT_EQ(atHome[i].y, atHeld[i].y) << atHome[i].side << " rail of " << atHome[i].part;
    }
}

class TopRailOnItsPart : public testing::TestWithParam<std::string> {};

// At rest and with every slot fitted as the gun's pose sheet fits them: each top rail is drawn
// under its line and meets its part, and an accessory fitted on a top rail meets the rail under
// its mount.
TEST_P(TopRailOnItsPart, RailMeetsItsPartAndWhatIsFittedMeetsTheRail) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::vector<std::string> faults = topRailFaults(h);
    fitEverySlot(g);
    for (const auto& f : topRailFaults(h)) faults.push_back("fitted: " + f);
    for (const auto& mount : gun_test::fittedMounts(g)) {
        const auto rail = gun_test::railOf(g, mount);
        const auto line = rail ? topLine(h, *rail) : std::nullopt;
        if (!line) continue;
        const engine::Group& group = *h.mountGroup[size_t(mount.slot)];
        const double half = mount.width * group.xScale / 2;
        const engine::Point a = group.parent()->localToContent({group.x - half, group.y});
        const engine::Point b = group.parent()->localToContent({group.x + half, group.y});
        const auto* image = g.part("accessory" + std::to_string(mount.slot));
        // A flip-up sight its layout folds by a quarter turn stands on its side edge, its base
        // across the line: it meets the rail only once drawn lying on its base.
        if (image->rotation != 0) continue;
        const host::PaintedPart fitted(*image, false);
        // Drawn moved onto a rail standing over the line (a handle's over the slide it
        // bridges), it meets that rail, which is read with the mounts drawn on it.
        const double moved = h.utools.movedWithRail(*image).value_or(0);
        bool meets = false;
        for (double x = std::min(a.x, b.x); x <= std::max(a.x, b.x) && !meets; x += kDownStep)
            meets = fitted.paints({x, line->y + moved - kRow}) &&
                    (moved != 0 ? drawnUnder(h, *image, x, line->y + moved)
                                : firstDrawnUnder(h, *line->carrier, x, line->y).y.has_value());
        if (!meets)
            faults.push_back("slot " + std::to_string(mount.slot) + " on the top rail of " +
                             rail->part + " stands off the rail");
    }
    if (const auto known = kRailNotDrawn.find(GetParam()); known != kRailNotDrawn.end()) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: take it off the list";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// How far above its part's top a top rail's line must stand for the rail to be drawn there on a
// riser of its own, not on the part's own drawn rail.
constexpr double kRiserLine = 12;

// At rest: a top rail drawn on a riser clear above its part stands on that part at both ends, a
// foot of the riser down to the part's top in its front half and in its rear half (a scope
// base on the receiver's rings), however a bolt running along the part's top takes it.
TEST_P(TopRailOnItsPart, RailOnARiserStandsOnItsPartAtBothEnds) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const host::Rail& rail : h.actions.accessory.rails("")) {
        const auto* part = dynamic_cast<const engine::Image*>(h.parts.get(rail.part));
        if (rail.side != "top" || rail.laidInside || !part || !part->parent() || !part->isShown() ||
            !part->riser() || !part->riser()->texture)
            continue;
        const engine::Bounds box = part->contentBounds();
        const double line =
            part->parent()->contentTransform().apply(engine::Point{rail.xStart, rail.y}).y;
        if (box.yMin - line < kRiserLine) continue;
        const engine::Bounds riser =
            (part->contentTransform() * part->posing()).apply(part->riser()->box);
        // Just above the part's top, where the riser's feet come down onto it.
        const double row = box.yMin - kTouch - kRow;
        if (riser.yMax < row) continue;
        const host::PaintedPart own(*part, false);
        const double middle = (riser.xMin + riser.xMax) / 2;
        bool ahead = false, behind = false;
        for (double x = riser.xMin + kRow; x < riser.xMax; x += kColumnStep)
            if (partOrRiserPaints(*part, {x, row}) && !own.paints({x, row}))
                (x < middle ? ahead : behind) = true;
        EXPECT_TRUE(ahead && behind) << "the top rail of " << rail.part << " stands on no foot "
                                     << (ahead ? "in its rear half" : "in its front half");
    }
}

// At rest, every slot fitted: what is fitted on a top rail stands on the rail as drawn, never
// on the slide or bolt beneath it (unless that carries the rail), where the layout runs the line
// through it: along most of its mount, the gun first drawn below its foot is not the slide alone.
TEST_P(TopRailOnItsPart, WhatIsFittedStandsOnTheRailNotTheSlide) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    fitEverySlot(g);
    // The parts the action runs back: the slide or bolt and the carrier drawn with it.
    std::vector<const engine::Image*> action;
    for (const char* name : {"bolt", "cocker"})
        if (const auto* o = dynamic_cast<const engine::Image*>(h.parts.get(name));
            o && o->isShown())
            action.push_back(o);
    const auto inAction = [&](const engine::DisplayObject* o) {
        return std::find(action.begin(), action.end(), o) != action.end();
    };
    for (const auto& mount : gun_test::fittedMounts(g)) {
        const auto rail = gun_test::railOf(g, mount);
        const auto line = rail ? topLine(h, *rail) : std::nullopt;
        if (!line || inAction(line->carrier)) continue;
        const std::optional<MountSpan> span = mountSpan(g, mount);
        if (!span) continue;
        const auto* image = span->image;
        const engine::Point a = span->a, b = span->b;
        const double foot = line->y + h.utools.movedWithRail(*image).value_or(0);
        int onSlide = 0, columns = 0;
        for (double x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x += kColumnStep, ++columns)
            for (double y = foot + kRow; y <= foot + kClampReach; y += kDownStep) {
                const bool bySlide = std::any_of(action.begin(), action.end(), [&](const auto* o) {
                    return partOrRiserPaints(*o, {x, y});
                });
                const bool byOther = [&] {
                    for (const auto& name : h.parts.names()) {
                        const auto* o = dynamic_cast<const engine::Image*>(h.parts.get(name));
                        if (!o || inAction(o) || o == image || !o->isShown() || o->alpha <= 0 ||
                            name.find("touch") != std::string::npos ||
                            name.find("shadow") != std::string::npos)
                            continue;
                        if (partOrRiserPaints(*o, {x, y})) return true;
                    }
                    return false;
                }();
                if (!bySlide && !byOther) continue;
                onSlide += bySlide && !byOther;
                break;
            }
        if (onSlide * 2 > columns)
            ADD_FAILURE() << "slot " << mount.slot << " on the top rail of " << rail->part
                          << " stands on the slide along " << onSlide << " of " << columns
                          << " columns";
        // Drawn moved off its box, a finger on the middle of its drawing still finds it.
        if (foot != line->y && image->onTouch) {
            const auto drawn = host::paintedBounds(*image, h.engine.assets);
            ASSERT_TRUE(drawn);
            const engine::Point mid{(drawn->xMin + drawn->xMax) / 2,
                                    (drawn->yMin + drawn->yMax) / 2};
            const engine::Group* root = image->parent();
            while (root->parent()) root = root->parent();
            const auto hits = engine::TouchDispatcher::hitTest(*root, mid.x, mid.y);
            EXPECT_TRUE(!hits.empty() && hits.front() == image)
                << "slot " << mount.slot << ": a finger on its drawing finds "
                << (hits.empty() ? std::string("nothing") : hits.front()->name);
        }
    }
}

// Guns whose accessories fitted on a top edge with no rail along it still stand over nothing
// of the gun there, and why.
const std::map<std::string, std::string> kTopEdgeOverNothing = {};

// Every slot fitted, each mount `named` gives a name to (its slot, the rail it stands on) that
// stands over nothing along most of its span: nothing of the gun drawn within `reach` below its
// foot (carried with a rail's drawing where that moved) in most columns. One line a mount,
// `over` saying what it stands over.
std::vector<std::string> overNothingAlongMost(
    gun_test::BuiltGun& g, double reach, const std::string& over,
    const std::function<std::optional<std::string>(const gun_test::Mount&, const MountSpan&)>&
        named) {
    auto& h = g.host();
    fitEverySlot(g);
    std::vector<std::string> faults;
    for (const auto& mount : gun_test::fittedMounts(g)) {
        const std::optional<MountSpan> span = mountSpan(g, mount);
        const std::optional<std::string> name = span ? named(mount, *span) : std::nullopt;
        if (!name) continue;
        const double foot = span->a.y + h.utools.movedWithRail(*span->image).value_or(0);
        int missed = 0, columns = 0;
        for (double x = std::min(span->a.x, span->b.x); x <= std::max(span->a.x, span->b.x);
             x += kColumnStep, ++columns)
            missed += !drawnUnder(h, *span->image, x, foot, reach);
        if (missed * 2 > columns)
            faults.push_back(*name + " stands over " + over + " along " + std::to_string(missed) +
                             " of " + std::to_string(columns) + " columns");
    }
    return faults;
}

// Every slot fitted: what is fitted on a top edge with no rail along it stands on the gun, not
// in the air past the drawing of the part whose box gives the edge (held by a stem): along most
// of its mount something of the gun is drawn within a clamp's reach below its foot.
TEST_P(TopRailOnItsPart, WhatIsFittedOnARaillessTopStandsOnTheGun) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const std::vector<std::string> faults = overNothingAlongMost(
        g, kClampReach, "nothing",
        [&](const gun_test::Mount& mount, const MountSpan&) -> std::optional<std::string> {
            if (mount.side != "top" || gun_test::railOf(g, mount)) return std::nullopt;
            return "slot " + std::to_string(mount.slot);
        });
    if (const auto known = kTopEdgeOverNothing.find(GetParam());
        known != kTopEdgeOverNothing.end()) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: take it off the list";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// Guns whose accessories fitted on a top edge with no rail along it still stand on no rail
// drawn there, and why.
const std::map<std::string, std::string> kTopEdgeWithoutRail = {};

// Every slot fitted: what is fitted on the top edge of a gas tube's cover or a hand guard that
// carries no rail there clamps onto a rail drawn along that top, the rail on the part: along
// most of its mount, what is drawn first below its foot is a riser drawn on a part.
TEST_P(TopRailOnItsPart, WhatIsFittedOnARaillessTopStandsOnARailDrawnThere) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    fitEverySlot(g);
    std::vector<std::string> faults;
    for (const auto& mount : gun_test::fittedMounts(g)) {
        if (mount.side != "top" || gun_test::railOf(g, mount)) continue;
        const std::optional<MountSpan> span = mountSpan(g, mount);
        if (!span) continue;
        const auto* image = span->image;
        const engine::Point a = span->a, b = span->b;
        const double foot = a.y + h.utools.movedWithRail(*image).value_or(0);
        // A part its catalogue draws as a rail is one.
        const auto& sizes = g.catalogue().gun(g.id()).defaultSizes;
        const auto drawnAsRail = [&](const std::string& name) {
            const auto it = sizes.find(name);
            return it != sizes.end() && it->second.stand_in && it->second.stand_in->shape &&
                   (*it->second.stand_in->shape == "rail" ||
                    *it->second.stand_in->shape == "handguard_rail");
        };
        int onRiser = 0, onFore = 0, columns = 0;
        for (double x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x += kColumnStep, ++columns)
            for (double y = foot + kRow; y <= foot + kClampReach; y += kDownStep) {
                bool drawn = false, byRiser = false, byFore = false;
                for (const auto& name : h.parts.names()) {
                    const auto* o = dynamic_cast<const engine::Image*>(h.parts.get(name));
                    if (!o || o == image || !o->isShown() || o->alpha <= 0 ||
                        name.find("touch") != std::string::npos ||
                        name.find("shadow") != std::string::npos || !partOrRiserPaints(*o, {x, y}))
                        continue;
                    drawn = true;
                    byRiser = byRiser || !host::PaintedPart(*o, false).paints({x, y}) ||
                              drawnAsRail(name);
                    byFore = byFore || name == "cover" || name == "handguard";
                }
                if (!drawn) continue;
                onRiser += byRiser;
                onFore += byFore;
                break;
            }
        // Only what stands on a gas tube's cover or a hand guard: a receiver's, barrel's or
        // frame's top keeps its own shape (a claw mount, a rib, a rail its picture draws).
        if (onFore * 2 > columns && onRiser * 2 <= columns)
            faults.push_back("slot " + std::to_string(mount.slot) + " stands on no rail along " +
                             std::to_string(columns - onRiser) + " of " + std::to_string(columns) +
                             " columns");
    }
    if (const auto known = kTopEdgeWithoutRail.find(GetParam());
        known != kTopEdgeWithoutRail.end()) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: take it off the list";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// Each two accessories that face up fitted together, in either order: where both stand on one
// bare top edge (no rail along it) whose part is longer than their two drawings side by side,
// each is drawn at its own size, clear of the other, not shrunk to share the room at their
// mounts (a light and a laser on `an94`'s dust cover).
TEST_P(TopRailOnItsPart, TwoOnABareTopEdgeWithRoomAreDrawnWholeAndApart) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    if (h.init.enableAccessoryNum < 2) GTEST_SKIP() << "fewer than two slots";
    std::vector<std::string> up;
    for (const auto* item : g.alternatives("accessory"))
        if (item->accessories && std::count(item->accessories->arrows.begin(),
                                            item->accessories->arrows.end(), "up") > 0)
            up.push_back(item->parts_id);
    for (const std::string& first : up)
        for (const std::string& second : up) {
            if (first == second) continue;
            SCOPED_TRACE(first + " then " + second);
            for (int n = 1; n <= h.init.enableAccessoryNum; ++n)
                h.custom.fitAccessory(n, std::nullopt);
            h.custom.fitAccessory(1, first);
            h.custom.fitAccessory(2, second);
            const auto mounts = gun_test::fittedMounts(g);
            if (mounts.size() != 2 || mounts[0].side != "top" || mounts[1].side != "top" ||
                std::abs(mounts[0].y - mounts[1].y) >= 0.5 || gun_test::railOf(g, mounts[0]) ||
                gun_test::railOf(g, mounts[1]))
                continue;
            const host::CustomEntry* entry = h.customInfo.lastWhere(
                [&](const host::CustomEntry& e) { return e.accessory_no == 1; });
            const auto* edge =
                entry && entry->mount_category ? h.parts.get(*entry->mount_category) : nullptr;
            // Drawn up on a rail drawn over the edge, they share that rail's length instead.
            const auto onRailOver = [&](const gun_test::Mount& m) {
                const auto* image = g.part("accessory" + std::to_string(m.slot));
                return image && h.utools.movedWithRail(*image).value_or(0) != 0;
            };
            if (!edge || onRailOver(mounts[0]) || onRailOver(mounts[1])) continue;
            // Each drawing as it stands, and its width at the item's own size.
            std::vector<engine::Bounds> drawn;
            std::vector<double> share;
            double widths = 0;
            for (const auto& m : mounts) {
                const auto* image = g.part("accessory" + std::to_string(m.slot));
                const auto painted =
                    image ? host::paintedBounds(*image, h.engine.assets) : std::nullopt;
                ASSERT_TRUE(painted);
                const auto* rec = host::findRecord(h.mountGroup[size_t(m.slot)].get());
                const auto* item = g.item(rec->as<host::SlotRecord>()->parts_id);
                const double own = item->accessories->scale.value_or(1.0);
                share.push_back(h.mountGroup[size_t(m.slot)]->xScale / own);
                drawn.push_back(*painted);
                widths += painted->width() / share.back();
            }
            // The room: the longest stretch of the edge clear of the parts standing up over
            // its line (a muzzle device, a rear sight and its base, a hammer), which nothing is
            // drawn across.
            const engine::Bounds box = edge->contentBounds();
            const double line =
                h.mountGroup[1]->parent()->localToContent({mounts[0].x, mounts[0].y}).y;
            std::vector<std::pair<double, double>> standing;
            for (const char* name : {"muzzle", "rearsight", "rearsight_base", "hammer"}) {
                const auto* o = g.part(name);
                const auto painted =
                    o && o->isShown() ? host::paintedBounds(*o, h.engine.assets) : std::nullopt;
                if (painted && painted->yMin < line - kTouch)
                    standing.emplace_back(painted->xMin, painted->xMax);
            }
            std::sort(standing.begin(), standing.end());
            double room = 0, free = box.xMin;
            for (const auto& [from, to] : standing) {
                room = std::max(room, std::min(from, box.xMax) - free);
                free = std::max(free, to);
            }
            room = std::max(room, box.xMax - free);
            if (widths > room) continue;
            EXPECT_NEAR(share[0], 1, 1e-6) << "slot 1 drawn smaller";
            EXPECT_NEAR(share[1], 1, 1e-6) << "slot 2 drawn smaller";
            const double overlap =
                std::min(drawn[0].xMax, drawn[1].xMax) - std::max(drawn[0].xMin, drawn[1].xMin);
            EXPECT_LE(overlap, kTouch) << "the two drawn over each other";
        }
}

// Every slot fitted: what is fitted on the listed top rail of a gas tube, its cover or a hand
// guard stands on the gun at its foot, not on a post or clear above a part drawn lower than the
// line (a thin gas tube, a cover whose top falls away to its front, a hand guard whose own rail
// lies below the line): along most of its mount, something of the gun is drawn just below its
// foot.
TEST_P(TopRailOnItsPart, WhatIsFittedOnAForePartsRailStandsAtItsFoot) {
    // How far below the foot the gun must be drawn: a clamp's jaws on a rail's top.
    constexpr double kFootGap = 3;
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const std::vector<std::string> faults = overNothingAlongMost(
        g, kRow + kFootGap, "a gap",
        [&](const gun_test::Mount& mount, const MountSpan& span) -> std::optional<std::string> {
            const auto rail = gun_test::railOf(g, mount);
            if (!rail || rail->side != "top" ||
                (rail->part != "gastube" && rail->part != "cover" && rail->part != "handguard") ||
                h.utools.movedWithRail(*span.image).value_or(0) != 0)
                return std::nullopt;
            return "slot " + std::to_string(mount.slot) + " on the top rail of " + rail->part;
        });
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// How far from the top of the part it stands on a rail's foot may lie: anti-aliasing, a post's
// foot let into the part.
constexpr double kStandsOnEdge = 4;

// Guns whose accessories fitted on a top edge under a rail the gun draws over it still stand off
// that rail, and why.
const std::map<std::string, std::string> kOffTheRailOverTheEdge = {};

// Every slot fitted: a top edge the layout lays under a part drawn with a rail of its own (a
// revolver's sight rail on its posts over the barrel and the frame, a claw mount's rail over a
// receiver): what is fitted along the edge stands on that rail, its clamp on the rail's top
// within its length and the rail drawn first under it, wherever the rail has room left for its
// mount beside what stands on it already.
TEST_P(TopRailOnItsPart, WhatIsFittedUnderARailDrawnOverItsEdgeStandsOnIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    fitEverySlot(g);
    std::vector<std::string> faults;
    struct OnEdge {
        gun_test::Mount mount;
        MountSpan span;
        double foot;
        const engine::DisplayObject* edge;
        bool listed;
    };
    std::vector<OnEdge> onEdges;
    // A rail the layout lists along a part drawn with no rail of its own is that part's bare
    // edge: what stands there stands on a rail drawn standing on that edge just as well.
    const auto railed = h.utools.partsDrawnWithRail();
    const auto bare = [&](const host::Rail& rail) {
        const auto* part = h.parts.get(rail.part);
        return part && std::find(railed.begin(), railed.end(), part) == railed.end();
    };
    for (const auto& mount : gun_test::fittedMounts(g)) {
        const auto listed = gun_test::railOf(g, mount);
        if (mount.side != "top" || (listed && !bare(*listed))) continue;
        const std::optional<MountSpan> span = mountSpan(g, mount);
        const host::CustomEntry* entry = h.customInfo.lastWhere(
            [&](const host::CustomEntry& e) { return e.accessory_no == mount.slot; });
        const auto* edge =
            span && entry && entry->mount_category ? h.parts.get(*entry->mount_category) : nullptr;
        if (edge)
            onEdges.push_back({mount, *span,
                               span->a.y + h.utools.movedWithRail(*span->image).value_or(0), edge,
                               listed.has_value()});
    }
    for (const engine::DisplayObject* rail : h.utools.partsDrawnWithRail()) {
        if (inSlot(*rail)) continue;
        for (const OnEdge& e : onEdges) {
            const auto over = rail == e.edge ? std::nullopt : railOver(*rail, e.span.a.y);
            const engine::Bounds edge = e.edge->contentBounds();
            if (!over || std::min(over->to, edge.xMax) <= std::max(over->from, edge.xMin)) continue;
            // Over a listed rail's part, only a rail standing on that part's top (a sight rail's
            // posts on the barrel), not one running on past its end (a railed hand guard's).
            if (e.listed && std::abs(rail->contentBounds().yMax - edge.yMin) > kStandsOnEdge)
                continue;
            const auto standsOn = [&](const OnEdge& o) {
                return std::abs(o.foot - over->top) <= kTouch &&
                       std::min(o.span.a.x, o.span.b.x) >= over->from - kTouch &&
                       std::max(o.span.a.x, o.span.b.x) <= over->to + kTouch;
            };
            const std::string what = "slot " + std::to_string(e.mount.slot) + " on the top of " +
                                     (e.edge->name) + " under the rail of " + rail->name;
            if (!standsOn(e)) {
                double room = over->to - over->from;
                for (const OnEdge& o : onEdges)
                    if (standsOn(o)) room -= o.mount.width;
                if (e.mount.width <= room + kTouch)
                    faults.push_back(what + " stands off that rail, which has room for it");
                continue;
            }
            int onRail = 0, columns = 0;
            for (double x = std::min(e.span.a.x, e.span.b.x); x <= std::max(e.span.a.x, e.span.b.x);
                 x += kColumnStep, ++columns) {
                const auto* image = dynamic_cast<const engine::Image*>(rail);
                for (double y = e.foot + kRow; y <= e.foot + kClampReach; y += kDownStep) {
                    if (image && partOrRiserPaints(*image, {x, y})) {
                        ++onRail;
                        break;
                    }
                    if (otherPaints(h, *rail, {x, y}) &&
                        !host::PaintedPart(*e.span.image, false).paints({x, y}))
                        break;
                }
            }
            if (onRail * 2 <= columns)
                faults.push_back(what + " stands on the rail along only " + std::to_string(onRail) +
                                 " of " + std::to_string(columns) + " columns");
        }
    }
    if (const auto known = kOffTheRailOverTheEdge.find(GetParam());
        known != kOffTheRailOverTheEdge.end()) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: take it off the list";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

class HandleStandsOnItsPart : public testing::TestWithParam<std::string> {};

// Home and held open: a handle or mount standing clear above the part it stands on is carried
// on to a mount on that part, clear of what it stands over; the gun's own, and each part of the
// catalogue fitted in its place that stands on a part (its own record's word, or its category's).
TEST_P(HandleStandsOnItsPart, MeetsItsPartLyingOverNothingElse) {
    gun_test::BuiltGun home(GetParam());
    ASSERT_TRUE(home.loaded());
    const auto& sizes = home.catalogue().gun(home.id()).defaultSizes;
    for (const auto& f : handleFaults(home.host(), sizes)) ADD_FAILURE() << "home: " << f;
    app::GunSession held;
    ASSERT_TRUE(held.load(GetParam(), {{"isBoltstopEnabled", host::Value(true)}}));
    for (const auto& f : handleFaults(*held.host(), sizes)) ADD_FAILURE() << "held open: " << f;
    for (const auto& [category, size] : sizes)
        for (const host::ItemRecord* item : home.alternatives(category)) {
            std::optional<host::StandInRecord> record = item->stand_in;
            if (!record || !record->standsOn) record = size.stand_in;
            if (!record || !record->standsOn) continue;
            const std::map<std::string, host::PartSize> fitted = {
                {category, host::PartSize{size.width, size.height, record}}};
            home.host().custom.fit(category, item->parts_id);
            for (const auto& f : handleFaults(home.host(), fitted))
                ADD_FAILURE() << "with " << item->parts_id << ": " << f;
            home.host().custom.fit(category, std::nullopt);
        }
}

// How far below a mount's clamps the gun drawn there is taken for what carries the mount: a
// post's reach.
constexpr double kClampOverReach = 30;
// How far below its box a clamp's foot is followed down: past the tallest riser a high mount
// stands on.
constexpr double kFootFollowed = 100;
// How far up into a clamp's foot what it closes on may stand.
constexpr double kClampHold = 4;

// Each mount drawn with clamps of its own (a scope mount, a top rail on its feet), one line a
// fault: a clamp whose foot, its drawing, the riser drawn beneath it and the feet other parts
// draw for it (a join's post is not a foot), stands clear above the gun drawn within a post's
// reach below it along its whole width.
std::vector<std::string> clampFaults(host::Host& h, const std::string& gun) {
    std::vector<std::string> faults;
    for (const std::string& name : h.parts.names()) {
        const auto* mount = dynamic_cast<const engine::Image*>(h.parts.get(name));
        const host::PartRecord* rec = mount ? host::findRecord(mount) : nullptr;
        // A mount laid rail down under a slide hangs from the frame by its rail.
        if (!rec || !mount->isShown() || mount->pose()) continue;
        const engine::Bounds box = mount->contentBounds();
        const host::StandInLook look =
            h.utools.standInLookFor(gun, name, rec->parts_id, "", mount->width(), mount->height());
        // One clamped on a carrying handle closes its clamps on the handle's bar.
        const auto clamps = host::mountClamps(look.shape, box.width());
        if (!clamps || look.onHandle) continue;
        for (size_t i = 0; i < clamps->size(); ++i) {
            std::optional<double> clear;  // the least it stands clear of what is below it
            const double from = box.xMin + (*clamps)[i].first, to = box.xMin + (*clamps)[i].second;
            for (double x = from + kRow; x < to - kRow; x += kColumnStep) {
                double foot = box.yMax - kRow;
                if (!partOrRiserPaints(*mount, {x, foot})) continue;
                while (foot < box.yMax + kFootFollowed &&
                       (partOrRiserPaints(*mount, {x, foot + kDownStep}) ||
                        drawnForPaints(h, *mount, {x, foot + kDownStep})))
                    foot += kDownStep;
                // What is fitted on another rail below is not what carries the mount; what the
                // clamp laps at its foot is (a part drawn over it there).
                for (double y = foot - kClampHold; y <= foot + kClampOverReach; y += kDownStep)
                    if (otherPaints(h, *mount, {x, y}, "accessory")) {
                        clear = std::min(clear.value_or(y - foot), std::max(0.0, y - foot));
                        break;
                    }
            }
            if (clear && *clear > kTouch)
                faults.push_back(name + "'s clamp " + std::to_string(i + 1) + " stands " +
                                 std::to_string(*clear) + " clear above the gun");
        }
    }
    return faults;
}

// Guns whose mount still stands a clamp clear above the gun, and why: where a part the user
// works or the action moves stands under a clamp, the mount stands on the feet left clear of it.
const std::map<std::string, std::string> kClampClear = {};

class MountOnItsClamps : public testing::TestWithParam<std::string> {};

// At rest, held open, with every slot fitted and with each mount of the catalogue fitted: a
// mount standing over the gun stands on it by its clamps, as a real one is clamped down on what
// carries it, never held up by a post with its clamps in the air.
TEST_P(MountOnItsClamps, EachClampComesDownOntoTheGun) {
    gun_test::BuiltGun home(GetParam());
    ASSERT_TRUE(home.loaded());
    std::vector<std::string> faults;
    const auto add = [&](const std::string& when, host::Host& h) {
        for (const auto& f : clampFaults(h, home.id())) faults.push_back(when + ": " + f);
    };
    add("home", home.host());
    app::GunSession held;
    ASSERT_TRUE(held.load(GetParam(), {{"isBoltstopEnabled", host::Value(true)}}));
    add("held open", *held.host());
    for (const host::ItemRecord* item : home.alternatives("mounter")) {
        home.host().custom.fit("mounter", item->parts_id);
        add("with " + item->parts_id, home.host());
    }
    home.host().custom.fit("mounter", std::nullopt);
    const auto accessories = home.alternatives("accessory");
    for (int n = 1; n <= home.host().init.enableAccessoryNum && size_t(n) <= accessories.size();
         ++n)
        home.host().custom.fitAccessory(n, accessories[size_t(n) - 1]->parts_id);
    home.host().utools.resettleStandIns();
    add("every slot fitted", home.host());
    if (kClampClear.count(GetParam())) {
        EXPECT_FALSE(faults.empty()) << GetParam() << " is mended now: take it off the list";
        return;
    }
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// Where an image draws `local` (its own units) on the content area, as its picture is posed.
engine::Bounds drawnAt(const engine::Image& o, const engine::Bounds& local) {
    return (o.contentTransform() * o.posing()).apply(local);
}

// An optic fitted over the side mount on an94's receiver is raised clear above the receiver's
// top on the mount's bracket: a plate from the optic's raised foot down the receiver's side onto
// the mount's rail, within the mount's length, the mount (stacked beneath the receiver) drawn by
// the receiver over its side, the slot's box where the layout places it, and a finger on the
// raised drawing above that box working the optic. The light fitted beside it is no side-mount
// item: it stands where it was placed, on a rail drawn under its foot down onto the gun beneath.
TEST(SideMount, AnOpticOverTheReceiversSideMountIsRaisedOnItsBracket) {
    gun_test::BuiltGun g("an94");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory01"));
    h.custom.fitAccessory(2, std::string("accessory03"));
    const auto* optic = dynamic_cast<const engine::Image*>(g.part("accessory1"));
    const auto* light = dynamic_cast<const engine::Image*>(g.part("accessory2"));
    const auto* receiver = dynamic_cast<const engine::Image*>(g.part("receiverlower"));
    const engine::DisplayObject* mount = g.part("mounter");
    ASSERT_NE(optic, nullptr);
    ASSERT_NE(light, nullptr);
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(mount, nullptr);
    const engine::Bounds m = mount->contentBounds();
    const engine::Bounds foot = optic->contentBounds();
    ASSERT_LT(foot.yMax, m.yMin);
    const engine::Bounds drawn = drawnAt(*optic, optic->localBounds());
    EXPECT_LE(drawn.yMax, foot.yMax - 5) << "the optic stands on the receiver's top";
    ASSERT_TRUE(optic->riser().has_value());
    ASSERT_TRUE(receiver->overlay().has_value()) << "the mount is hidden beneath the receiver";
    EXPECT_EQ(receiver->overlay()->drawnFor.lock().get(), mount);
    // The bracket closes on the rail where the receiver draws the mount, along the mount's
    // length.
    const engine::Bounds rail = drawnAt(*receiver, receiver->overlay()->box);
    const engine::Bounds bracket = drawnAt(*optic, optic->riser()->box);
    EXPECT_LE(bracket.yMin, drawn.yMax);
    EXPECT_GT(bracket.yMax, rail.yMin);
    EXPECT_LE(bracket.yMax, rail.yMax);
    EXPECT_GE(bracket.xMin, std::max(m.xMin, foot.xMin) - 1e-6);
    EXPECT_LE(bracket.xMax, std::min(m.xMax, foot.xMax) + 1e-6);
    // Above the box, where the raised optic paints, the finger finds the optic.
    std::optional<engine::Point> above;
    for (double y = drawn.yMin; y < foot.yMin && !above; y += 1)
        for (double x = foot.xMin; x <= foot.xMax && !above; x += 1)
            if (optic->paintAlphaAt(
                    optic->contentTransform().inverse().apply(engine::Point{x, y})) >= 0.5)
                above = engine::Point{x, y};
    ASSERT_TRUE(above.has_value());
    const auto hits = engine::TouchDispatcher::hitTest(*h.gunGlobal, above->x, above->y);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), optic);

    EXPECT_FALSE(light->pose().has_value());
    ASSERT_TRUE(light->riser().has_value()) << "the light stands on the bare top edge";
    const engine::Bounds lightRail = drawnAt(*light, light->riser()->box);
    const engine::Bounds lightBox = light->contentBounds();
    EXPECT_LE(lightRail.yMin, lightBox.yMax);
    EXPECT_GT(lightRail.yMax, lightBox.yMax);
    const engine::Point railFoot{(lightRail.xMin + lightRail.xMax) / 2, lightRail.yMax - 1};
    const auto names = h.parts.names();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        const engine::DisplayObject* o = h.parts.get(name);
        return o && o != light && o->isShown() && !name.starts_with("accessory") &&
               name.find("shadow") == std::string::npos && host::PaintedPart(*o).paints(railFoot);
    })) << "the light's rail stands on nothing";
}

// Where the side mount drawn over a receiver's side, or an optic's bracket down to it, covers a
// point of a receiver's ejection port left in sight by every other part drawn over that
// receiver: one line a fault. What hides the port is read with the mount's drawing taken away.
std::vector<std::string> portFaults(gun_test::BuiltGun& g) {
    std::vector<std::string> faults;
    auto& h = g.host();
    const engine::DisplayObject* mount = h.parts.get("mounter");
    if (!mount) return faults;
    static constexpr const char* kReceivers[] = {"receiverlower", "receiverupper", "receiver"};
    engine::Image* drawer = nullptr;
    for (const char* name : kReceivers) {
        auto* image = dynamic_cast<engine::Image*>(h.parts.get(name));
        if (image && image->overlay() && image->overlay()->drawnFor.lock().get() == mount)
            drawer = image;
    }
    if (!drawer) return faults;
    const auto overlay = drawer->overlay();
    // What covers the port: the mount where the receiver draws it, and each bracket or rail
    // drawn under what is fitted.
    std::vector<std::pair<std::string, engine::Bounds>> covers = {
        {"the mount", drawnAt(*drawer, overlay->box)}};
    for (const std::string& name : h.parts.names())
        if (const auto* fitted = dynamic_cast<const engine::Image*>(h.parts.get(name));
            name.starts_with("accessory") && fitted && fitted->isShown() && fitted->riser())
            covers.push_back({"what stands under " + name, drawnAt(*fitted, fitted->riser()->box)});
    drawer->setOverlay(std::nullopt);
    for (const char* name : kReceivers) {
        const auto* body = dynamic_cast<const engine::Image*>(h.parts.get(name));
        if (!body || !body->isShown()) continue;
        const engine::Bounds local = body->localBounds();
        const host::StandInLook look =
            h.utools.standInLookFor(g.id(), name, std::nullopt, "", local.width(), local.height());
        const auto port = host::sidePort(look.shape, local.width(), local.height());
        if (!port) continue;
        const engine::Bounds at =
            drawnAt(*body, {local.xMin + port->xMin, local.yMin + port->yMin,
                            local.xMin + port->xMax, local.yMin + port->yMax});
        std::vector<host::PaintedPart> over;
        for (const std::string& other : h.parts.names()) {
            const engine::DisplayObject* o = h.parts.get(other);
            if (o && o != body && !o->isGroup() && o->isShown() &&
                !other.starts_with("accessory") && other.find("shadow") == std::string::npos &&
                host::drawn_parts::under(*o, *h.gunGlobal) &&
                host::drawn_parts::drawnBefore(*h.gunGlobal, *body, *o))
                over.emplace_back(*o, false);
        }
        for (const auto& [what, box] : covers) {
            std::optional<engine::Point> covered;
            for (double y = std::floor(at.yMin) + 1; y < at.yMax && !covered; y += 1)
                for (double x = std::floor(at.xMin) + 1; x < at.xMax && !covered; x += 1)
                    if (box.xMin < x && x < box.xMax && box.yMin < y && y < box.yMax &&
                        std::none_of(over.begin(), over.end(), [&](const host::PaintedPart& o) {
                            return o.paints({x, y});
                        }))
                        covered = engine::Point{x, y};
            if (covered)
                faults.push_back(what + " covers " + name + "'s port in sight at " +
                                 std::to_string(covered->x) + ", " + std::to_string(covered->y));
        }
    }
    drawer->setOverlay(overlay);
    return faults;
}

class SideMountClearOfThePort : public testing::TestWithParam<std::string> {};

// At rest and with every slot fitted (each slot the catalogue's accessory of its number), the
// side mount a receiver draws over its side, and the bracket of an optic raised on it, leave
// the ejection port in sight: the real rail sits low on the receiver's other side from the port.
TEST_P(SideMountClearOfThePort, LeavesTheReceiversPortInSight) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& f : portFaults(g)) ADD_FAILURE() << "at rest: " << f;
    const auto accessories = g.alternatives("accessory");
    for (int n = 1; n <= g.host().init.enableAccessoryNum && size_t(n) <= accessories.size(); ++n)
        g.host().custom.fitAccessory(n, accessories[size_t(n) - 1]->parts_id);
    for (const auto& f : portFaults(g)) ADD_FAILURE() << "every slot fitted: " << f;
}

// The body a rail is carried over on a plate down behind a part's drawing: a short piece out of
// either end, well below the body's end, is left out and stays in sight; a top falling away, a
// long low stretch, a shallow slot and a piece rising back up are all body.
TEST(RailedBodyColumns, LeavesOutOnlyAShortPieceBelowEitherEnd) {
    using Tops = std::vector<std::optional<double>>;
    const auto run = [](Tops tops, size_t from, size_t to, double top) {
        for (size_t i = from; i < to; ++i) tops[i] = top;
        return tops;
    };
    const Tops level(20, 0.0);
    Tops falling;
    for (int i = 0; i < 20; ++i) falling.emplace_back(30 - 1.5 * i);
    Tops latchThenNothing = run(level, 17, 19, 35);
    latchThenNothing[19] = std::nullopt;
    const struct {
        const char* what;
        Tops tops;
        std::pair<size_t, size_t> body;
    } cases[] = {
        {"a latch out of the rear", run(level, 17, 20, 35), {0, 17}},
        {"a lug out of the front", run(level, 0, 2, 30), {2, 20}},
        {"a latch with nothing drawn behind it", latchThenNothing, {0, 17}},
        {"a top falling away to the front", falling, {0, 20}},
        {"a thin tube behind a tall block", run(level, 4, 20, 20), {0, 20}},
        {"a rail's slot at the end", run(level, 19, 20, 4), {0, 20}},
        {"a piece rising back up at the end", run(run(level, 16, 19, 35), 19, 20, 0), {0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host::railedBodyColumns(c.tops), c.body);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, SideMountClearOfThePort,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Registered, MountOnItsClamps,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Registered, HandleStandsOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Registered, TopRailOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Registered, RailDrawnOut, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

INSTANTIATE_TEST_SUITE_P(Registered, SideRailOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_rail_riser_test
