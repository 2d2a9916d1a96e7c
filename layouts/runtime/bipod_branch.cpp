#include "layouts/runtime/bipod_branch.hpp"

#include <algorithm>
#include <cmath>

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The bipod a request stands for: the fitted one, or else the gun's default, which names the
// built-in bipod's item on a gun that has one.
std::optional<std::string> bipodOf(const Build& b, const host::Request& r) {
    if (r.parts_id) return r.parts_id;
    for (const auto& d : b.defaults)
        if (d.category == r.category) return d.parts_id;
    return std::nullopt;
}

// The yoke the legs hang in, from the pivot at (px, py) to the body's side nearest it and half
// the legs' thickness into the body, turned that way: its end round the pivot reaches as far
// behind it. Drawn at the part's size, it is scaled to its length and the legs' thickness.
void hangInYoke(engine::DisplayObject& yoke, const engine::DisplayObject& body, double px,
                double py, double thick) {
    const engine::Bounds box = body.boundsIn(body.parent());
    const double dx = std::clamp(px, box.xMin, box.xMax) - px;
    const double dy = std::clamp(py, box.yMin, box.yMax) - py;
    const double gap = std::hypot(dx, dy), round = thick / 2;
    const double length = round + gap + round;
    yoke.anchorX = round / length;
    yoke.anchorY = 0.5;
    yoke.x = px;
    yoke.y = py;
    yoke.rotation = gap > 0 ? std::atan2(dy, dx) * 180 / kPi : 0;
    yoke.xScale = length / yoke.width();
    yoke.yScale = thick / yoke.height();
}

}  // namespace

// The legs turn about the near upper section's place; without an item record (and unless the
// bipod is always drawn) only an invisible placeholder stands there. A record of the type
// "mount_only" is the mount with its legs taken off: the body is drawn, no legs hang from it.
BuiltInBipodSpec underGuardBipod() {
    BuiltInBipodSpec b;
    b.dx = -210;
    b.dy = -33;
    b.footDx = 7;
    b.footDy = -42;
    b.footAnchor = b.farFootAnchor = {0.94, 0.62};
    b.foot2AnchorY = 0.6;
    b.farFoot2AnchorX = 0.94;
    b.farFoot2AnchorY = 0.62;
    b.footType = "rotation_right";
    b.fold = host::LegFold{2, -92};
    b.extension = host::LegExtension{0.94, 1.5};
    b.spring = host::BipodSpring{1, -63, 1.05, 1.04, 0.69};
    b.springAnchor = {0.96, 0.5};
    b.springFromBody = engine::Point{49, -64};
    return b;
}

Branch builtInBipodBranch(BuiltInBipodSpec spec) {
    return [spec](Build& b, host::Request& request) {
        auto& u = b.host.utools;
        host::Request r = request;
        r.parts_id = bipodOf(b, request);
        const host::ItemRecord* item = b.item(r.parts_id);
        const bool drawn = item || spec.alwaysDrawn;
        engine::ObjectPtr body;
        if (drawn)
            body = u.loadParts(r.gun_id, "bipod", r.parts_id);
        else
            body = u.noImageParts(5, 5, {1, 1, 0, 0.01f});
        // The records name the part as it was asked for: none for the gun's default bipod.
        host::PartRecord& rec = fileRecord(*body, request);
        if (!spec.keepsAnchor) body->anchorX = body->anchorY = 0.5;
        body->x = b.cx() + spec.dx;
        body->y = b.cy() + spec.dy;
        rec.is_body = true;
        host::PartInfo info = spec.info;
        if (spec.itemOffsets && item) {
            const double ox = item->offsetX.value_or(0), oy = item->offsetY.value_or(0);
            body->x += ox;
            body->y += oy;
            info.custom_offset_x -= ox;
            info.custom_offset_y -= oy;
        }
        info.category = "bipod";
        b.host.partsInfo["bipod"] = info;
        b.host.parts.put("bipod", body);
        b.host.gunMain->insert(body);
        if (!drawn) return;

        auto shadow = u.loadShadow(r.gun_id, "bipod", r.parts_id);
        u.createShadow(body.get(), shadow);
        b.host.parts.put("bipod_shadow", shadow);
        b.host.gunShadow->insert(shadow);
        if (item && item->type == "mount_only") return;
        double px = body->x + spec.footDx, py = body->y + spec.footDy;
        auto piece = [&](const char* suffix, engine::Point anchor) {
            auto o = u.loadParts(r.gun_id, "bipod", r.parts_id, suffix);
            host::PartRecord& pr = host::record(*o);
            pr.parts_id = request.parts_id;
            pr.is_body = true;
            o->anchorX = anchor.x;
            o->anchorY = anchor.y;
            o->x = px;
            o->y = py;
            b.host.parts.put(std::string("bipod") + suffix, o);
            return o;
        };
        auto foot = piece("_foot", spec.footAnchor);
        host::PartRecord& frec = host::record(*foot);
        frec.type = spec.footType;
        frec.mech = spec.fold;
        foot->onTouch = b.host.actions.handler("bipod", foot.get());
        auto foot2 = piece("_foot2", {spec.extension.start_anchorX, spec.foot2AnchorY});
        host::record(*foot2).mech = spec.extension;
        foot2->onTouch = b.host.actions.handler("bipod_foot", foot2.get());
        auto far = piece("_foot_far", spec.farFootAnchor);
        far->x += spec.farFootDx;
        auto far2 = piece("_foot_far2", {spec.farFoot2AnchorX, spec.farFoot2AnchorY});
        auto spring = piece("_spring", spec.springAnchor);
        host::record(*spring).mech = spec.spring;
        if (spec.springAtBody) {
            spring->x = body->x;
            spring->y = body->y;
        }
        if (spec.springFromBody) {
            spring->x = body->x + spec.springFromBody->x;
            spring->y = body->y + spec.springFromBody->y;
        }
        if (spec.yoke) {
            auto yoke = piece("_yoke", {0, 0.5});
            hangInYoke(*yoke, *body, px, py, foot->height());
            b.host.gunMain->insert(yoke);
        }
        for (const auto& o : {far2, far, foot2, foot, spring}) b.host.gunMain->insert(o);
        for (const auto& o : {foot, foot2, far, far2}) o->rotation = spec.fold.start_degree;
        // Folded, the spring also takes its folded length, as the bipod action draws it.
        spring->rotation = spec.spring.start_degree;
        if (spec.springFoldedLength) spring->xScale = spec.spring.start_xScale;
    };
}

}  // namespace layouts
