#include "layouts/families/bolt_action/bolt_action.hpp"

#include <algorithm>

#include "host/actions/bolt_action/mechanism.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/near_image.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

namespace {

void storeInfo(Build& b, const std::string& key, host::PartInfo info, const std::string& category) {
    info.category = category;
    b.host.partsInfo[key] = info;
}

// The four sequences the turning bolt and handle play: forward and back, once or repeating.
host::SpriteOptions turnOptions(const TurnSheet& s) {
    host::SpriteOptions o;
    o.width = s.width;
    o.height = s.height;
    o.sprite_num = s.frames;
    o.loop_count = 1;
    o.cols = s.cols;
    o.rows = s.rows;
    std::vector<int> reversed;
    for (int i = s.frames; i >= 1; --i) reversed.push_back(i);
    auto seq = [&](const char* name, bool back, double time, int loops) {
        engine::SpriteSequence q;
        q.name = name;
        q.start = 1;
        q.count = s.frames;
        if (back) q.frames = reversed;
        q.time = time;
        q.loopCount = loops;
        return q;
    };
    o.sequence = {seq("rotate", false, s.passTime, 1), seq("rotate_auto", false, s.autoPassTime, 0),
                  seq("rotate_reverse", true, s.passTime, 1),
                  seq("rotate_reverse_auto", true, s.autoPassTime, 0)};
    return o;
}

engine::Point placeOf(Build& b, const char* name) {
    engine::DisplayObject* o = b.host.parts.get(name);
    return o ? engine::Point{o->x, o->y} : engine::Point{b.cx(), b.cy()};
}

Branch boltSpriteBranch(BoltSpriteSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto bolt = b.host.utools.loadSpriteParts(r.gun_id, r.category, r.parts_id,
                                                  turnOptions(spec.sheet));
        host::PartRecord& rec = fileRecord(*bolt, r);
        rec.id = "bolt";
        bolt->x = b.cx() + spec.dx;
        bolt->y = b.cy() + spec.dy;
        // The travel is fixed from the closed place, wherever the bolt is drawn afterwards.
        rec.mech = spec.travel.placedAt(bolt->x);
        storeInfo(b, "bolt", spec.info, r.category);
        if (r.x) bolt->x = *r.x;
        // A restored frame beyond the sheet is held to it, and kept so: the request is what the
        // customisation remembers.
        if (r.sprite_no) r.sprite_no = std::clamp(*r.sprite_no, 1, std::max(1, spec.sheet.frames));
        bolt->setFrame(r.sprite_no.value_or(1));
        rec.is_body = true;
        b.host.parts.put("bolt", bolt);
        b.host.gunMain->insert(bolt);
    };
}

// The invisible region at the bolt's rear takes the hand for the bolt handle, whose role name
// it carries.
Branch boltCockerBranch(const BoltCockerSpec& spec) {
    CockerSpec c;
    c.dx = spec.dx;
    c.dy = spec.dy;
    c.groupOffsetX = spec.groupOffsetX;
    c.groupOffsetY = spec.groupOffsetY;
    c.groupAnchor = spec.groupAnchor;
    c.region = engine::Point{spec.width, spec.height};
    c.id = "cockhandle";
    return cockerBranch(c);
}

// The cocker group places its members by the corner of their common bounds that its anchor
// names. That corner is settled as the gun is built, member by member, and kept as a distance
// from the cocker: a member refitted afterwards (a bolt end, an indicator or a safety of
// another size) then moves neither the cocker's touch region nor the other members, nor does
// the sliding safety shift the group as it slides; a cocker rebuilt elsewhere takes it along.
struct CockerPivot {
    std::optional<engine::Point> fromCocker;
};

void settleCockerPivot(Build& b, CockerPivot& kept, bool measure) {
    engine::Group& group = *b.host.cockerGroup;
    engine::DisplayObject* cocker = b.host.parts.get("cocker");
    if (!cocker || cocker->parent() != &group) return;
    if (measure || !kept.fromCocker) {
        const engine::Bounds box = group.childrenBounds();
        if (box.empty()) return;
        kept.fromCocker = engine::Point{box.xMin + group.anchorX * box.width() - cocker->x,
                                        box.yMin + group.anchorY * box.height() - cocker->y};
    }
    group.pivot = engine::Point{cocker->x + kept.fromCocker->x, cocker->y + kept.fromCocker->y};
}

// A branch whose part joins the cocker group (or the cocker itself): a first build measures the
// group's corner again, a refit keeps it.
Branch inCockerGroup(Branch build, std::shared_ptr<CockerPivot> kept) {
    return [build, kept](Build& b, host::Request& r) {
        build(b, r);
        settleCockerPivot(b, *kept, !r.is_replace.isTrue());
    };
}

Branch boltHandleBranch(BoltHandleSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        engine::Point bolt = placeOf(b, "bolt");
        auto handle = u.loadSpriteParts(r.gun_id, r.category, r.parts_id, turnOptions(spec.sheet));
        host::PartRecord& rec = fileRecord(*handle, r);
        rec.id = "cockhandle";
        rec.type = "fixed";
        handle->x = bolt.x + spec.dx;
        handle->y = bolt.y + spec.dy;
        rec.offset_x = handle->x - bolt.x;
        rec.offset_y = handle->y - bolt.y;
        rec.mech = host::BoltHandle{1};
        // The handle is what the hand grabs: drawn over the bolt's rear (and the safety), it
        // works the bolt as the invisible region does.
        handle->onTouch = b.host.actions.handler("bolt", handle.get());
        storeInfo(b, "cockhandle", spec.info, r.category);
        rec.is_body = true;
        b.host.parts.put("cockhandle", handle);
        b.host.gunMain->insert(handle);
        if (spec.castsShadow) attachShadow(b, r, "cockhandle", *handle, *b.host.gunShadow);
    };
}

Branch indicatorBranch(IndicatorSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto indicator = b.host.utools.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*indicator, r);
        engine::Point base = spec.fromCocker ? placeOf(b, "cocker") : engine::Point{b.cx(), b.cy()};
        indicator->anchorX = spec.anchor.x;
        indicator->anchorY = spec.anchor.y;
        host::CockingIndicator ci;
        ci.start_x = base.x + spec.dx;
        ci.end_x = ci.start_x + spec.travel;
        rec.mech = ci;
        indicator->x = ci.start_x;
        indicator->y = base.y + spec.dy;
        b.host.parts.put("indicator", indicator);
        b.container(spec.container).insert(indicator);
    };
}

// A rotary safety may have a second, unturned touch target by its pivot, and may keep its
// distance to the bolt as the bolt stands when it is built.
Branch safetyBranch(BoltSafetySpec spec) {
    if (spec.sliding) spec.lever.type = "slide";
    Branch lever = selectorBranch(spec.lever);
    return [spec, lever](Build& b, host::Request& r) {
        lever(b, r);
        engine::DisplayObject* sel = b.host.parts.get("selector");
        if (!sel) return;
        if (spec.recordsBoltOffset)
            if (auto* s = host::record(*sel).as<host::Selector>())
                if (engine::DisplayObject* bolt = b.host.parts.get("bolt"))
                    s->bolt_offsetX = bolt->x - sel->x;
        if (!spec.touchTargetSize) return;
        auto touch = b.host.utools.noImageParts(spec.touchTargetSize->x, spec.touchTargetSize->y,
                                                {0, 1, 0, 0.01f});
        host::PartRecord& trec = fileRecord(*touch, r);
        trec.id = "selector";
        touch->anchorX = sel->anchorX;
        touch->anchorY = sel->anchorY;
        touch->x = b.cx() + spec.lever.at.dx + spec.touchTargetDx;
        touch->y = b.cy() + spec.lever.at.dy;
        touch->onTouch = b.host.actions.handler("selector", touch.get());
        b.host.parts.put("selector_touch", touch);
        b.host.gunMain->insert(touch);
    };
}

// The stock builder leaves the stock without rails: they are given to the built stock, and the
// host's option update then reads them.
Branch withStockRails(Branch build, host::Strings rails) {
    return [build, rails](Build& b, host::Request& r) {
        build(b, r);
        engine::DisplayObject* stock = b.host.parts.get("stock");
        if (!stock) return;
        host::PartRecord& rec = host::record(*stock);
        rec.rails = rails;
        rec.default_rails = rails;
        b.host.utools.updatePartsOption(r.gun_id, stock, r.parts_id);
    };
}

}  // namespace

host::SelectorPosition slidePosition(double dx, bool safe, int fireNum,
                                     std::optional<std::string> mode) {
    host::SelectorPosition p;
    p.x = dx;
    p.is_safety = safe;
    p.fire_num = fireNum;
    p.mode = mode;
    return p;
}

host::SelectorPosition rotaryPosition(double degree, bool safe, int fireNum,
                                      std::optional<std::string> mode, bool yReverse) {
    return selectorStop(degree, safe, fireNum, std::move(mode), {true, yReverse});
}

PartSpec stillPart(const char* category, double dx, double dy, Finish finish,
                   std::optional<host::PartInfo> info, bool patterns) {
    PartSpec s = partAt(category, dx, dy);
    s.finish = finish;
    s.info = info;
    s.patterns = patterns;
    return s;
}

PartSpec pushButtonCatch(double dx, double dy) {
    PartSpec c = partAt("magazinecatch", dx, dy);
    c.id = "magazinecatch";
    c.type = "push";
    c.touch = "magazinecatch";
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false);
    return c;
}

void builtFolded(PartSpec& part, host::LegFold fold) {
    part.mech = fold;
    part.placed = [fold](Build&, engine::DisplayObject& leg) { leg.rotation = fold.start_degree; };
}

void offsetsFollowX(PartSpec& part) {
    part = movedJointlyByItem(std::move(part));
}

GunLayout boltActionLayout(const BoltActionRifle& g) {
    GunLayout l = layoutFrame(g, "bolt_action");
    l.branches["bolt"] = boltSpriteBranch(g.bolt);
    l.branches["cocker"] = boltCockerBranch(g.cocker);
    l.branches["cockhandle"] = boltHandleBranch(g.cockhandle);
    l.branches["indicator"] = indicatorBranch(g.indicator);
    if (g.bolttail) l.branches["bolttail"] = partBranch(*g.bolttail);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["selector"] = safetyBranch(g.selector);
    l.branches["boltstop"] = partBranch(g.boltstop);
    l.branches["magazinecatch"] = partBranch(g.magazinecatch);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo, g.stockFromItem);
    if (g.stockRails) l.branches["stock"] = withStockRails(l.branches["stock"], *g.stockRails);
    if (g.handle) l.branches["handle"] = carryingHandleBranch(*g.handle);
    l.branches["bipod"] = builtInBipodBranch(g.bipod);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    for (const auto& [category, spec] : g.body) l.branches[category] = partBranch(spec);
    if (g.receiverNear && g.body.count("receiverupper"))
        l.branches["receiverupper"] = upperWithNearBranch(g.body.at("receiverupper"));
    // The cocker and what rides with it keep the group's corner their first build settled.
    auto pivot = std::make_shared<CockerPivot>();
    for (const char* member : {"cocker", "indicator", "bolttail", "selector"})
        if (auto it = l.branches.find(member); it != l.branches.end())
            it->second = inCockerGroup(it->second, pivot);
    // A category the gun does not list has no branch: a request for it builds nothing (dsr1's
    // "indicator").
    std::erase_if(l.branches, [&](const auto& branch) {
        return std::find(g.createPartsList.begin(), g.createPartsList.end(), branch.first) ==
               g.createPartsList.end();
    });
    l.magazineByOwnRecord = g.magazine.ownRecordOnly;
    l.mechanism = host::makeBoltActionMechanism;
    return l;
}

}  // namespace layouts
