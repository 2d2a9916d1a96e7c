/*
 * Builds a folding shell around a slide pistol. foldingCarrierLayout starts from the pistol's
 * layout and files the shell's branches over it; each branch, when run, loads its images, files
 * them by name in the host's parts, places them and inserts them into the gun. Those names are how
 * branches find each other: the trigger guard looks up a marker filed by the grip and the stock
 * one filed by the hinge, so grip and hinge must be built first. Branches hold copies of their
 * specs, so they do not need the FoldingCarrier to stay alive.
 */
#include "layouts/families/folding_carrier/folding_carrier.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

// Files a category's label, or does nothing when the gun has none for it. It edits a copy, so the
// gun's own entry stays as given. Subtracting dx and dy cancels a shift already given to the part:
// with a label offset of 50 and a part moved by 12, 38 is stored, and 12 + 38 is 50 again.
void storeInfo(Build& b, const host::Request& r, const FoldingCarrier& g, double dx = 0,
               double dy = 0) {
    auto it = g.info.find(r.category);
    if (it == g.info.end()) return;
    host::PartInfo info = it->second;
    info.category = r.category;
    info.custom_offset_x -= dx;
    info.custom_offset_y -= dy;
    b.host.partsInfo[r.category] = info;
}

engine::Point at(Build& b, const At& a) {
    return {b.cx() + a.dx, b.cy() + a.dy};
}

// A part image of the request's category (with a suffix), filed under `name`.
engine::ObjectPtr image(Build& b, const host::Request& r, const std::string& name,
                        const std::string& suffix = "") {
    auto obj = b.host.utools.loadParts(r.gun_id, r.category, r.parts_id, suffix);
    b.host.parts.put(name, obj);
    return obj;
}

// The category's own part: its record names the request, and the misc touch when it has an id.
engine::ObjectPtr mainPart(Build& b, const host::Request& r, const std::string& touchId = "") {
    auto obj = image(b, r, r.category);
    host::PartRecord& rec = fileRecord(*obj, r);
    if (!touchId.empty()) {
        rec.id = touchId;
        obj->onTouch = b.host.actions.handler("misc", obj.get());
    }
    return obj;
}

// Makes and files the shadow but inserts it nowhere; the caller puts it into gunShadow and, for a
// piece held in a group, first lines it up with overGroup.
engine::ObjectPtr shadowOf(Build& b, const host::Request& r, engine::DisplayObject& part) {
    auto shadow = b.host.utools.loadShadow(r.gun_id, r.category, r.parts_id);
    b.host.utools.createShadow(&part, shadow);
    b.host.parts.put(r.category + "_shadow", shadow);
    return shadow;
}

// The point is in the coordinates of whichever group the caller inserts the marker into, so the
// marker moves and turns with that group.
engine::ObjectPtr marker(Build& b, const std::string& name, engine::Point p) {
    auto m = b.host.utools.noImageParts(5, 5, {0, 1, 0, 0.01f});
    m->x = p.x;
    m->y = p.y;
    b.host.parts.put(name, m);
    return m;
}

// One of the shell's groups, made by the host on first use; its anchor picks a point of its
// contents.
engine::Group& carrierGroup(Build& b, const std::string& name) {
    auto g = b.host.namedGroup(name);
    g->anchorChildren = true;
    return *g;
}

// Call this once the group's contents are in. The anchor is a fraction of their extent, so a child
// that widens the group later would shift the pivot: 0.5 of a 200-wide group is 100, but grown to
// 240 it is 120. The angles are recorded for later; nothing is turned here.
void placeGroup(engine::Group& group, engine::Point p, const FoldPiece& piece) {
    group.x = p.x;
    group.y = p.y;
    group.anchorX = piece.anchor.x;
    group.anchorY = piece.anchor.y;
    host::record(group).mech = piece.angles;
}

void placePiece(engine::DisplayObject& obj, engine::Point p, const FoldPiece& piece) {
    obj.x = p.x;
    obj.y = p.y;
    obj.anchorX = piece.anchor.x;
    obj.anchorY = piece.anchor.y;
    host::record(obj).mech = piece.angles;
}

// A group's shadow lies over the group's contents with its anchor and position.
void overGroup(engine::DisplayObject& obj, const engine::Group& group) {
    // These values are copied once, so the group must already have been through placeGroup.
    // Rotation is not among them.
    obj.x = group.x;
    obj.y = group.y;
    obj.anchorX = group.anchorX;
    obj.anchorY = group.anchorY;
}

// Layers of a body piece: at its position, anchors as loaded.
void plainLayers(Build& b, const host::Request& r, engine::DisplayObject& obj) {
    // Makes one hidden image per pattern id, and none for an empty list. Names count from 1, so
    // ids[0] of receiverupper is filed as receiverupper_layer1.
    auto ids = b.host.utools.getLayoutsPatterns(r.is_changeable, r.pattern_id, r.parts_id);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto l = b.host.utools.loadParts(r.gun_id, r.category, r.parts_id, "_pnt" + ids[i]);
        l->x = obj.x;
        l->y = obj.y;
        l->isVisible = false;
        b.host.parts.put(r.category + "_layer" + std::to_string(i + 1), l);
        b.host.gunMain->insert(l);
    }
}

}  // namespace

// The marker's own x and y are local to its group, so reading them directly would miss where the
// group stands. The group must therefore be placed and inserted into the gun before this is
// called, as gripBranch and hingeBranch do before they return.
engine::Point markerInGun(host::Host& host, const engine::DisplayObject& marker) {
    return pointIn(marker, *host.gunGlobal);
}

namespace {

Branch cockerBranch(const FoldingCarrier& g) {
    SlideSpec spec = g.cocker;
    return [spec](Build& b, host::Request& r) {
        // With no bolt on file the cocker is placed from the screen centre, so the bolt has to be
        // built first for the cocker to sit on it.
        engine::DisplayObject* bolt = b.host.parts.get("bolt");
        double bx = bolt ? bolt->x : b.cx(), by = bolt ? bolt->y : b.cy();
        auto cocker = image(b, r, "cocker");
        host::PartRecord& rec = fileRecord(*cocker, r);
        rec.id = "cocker";
        cocker->x = bx + spec.dx;
        cocker->y = by + spec.dy;
        rec.offset_x = cocker->x - bx;
        rec.offset_y = cocker->y - by;
        rec.mech = host::CockerLink{false, false};
        auto& group = *b.host.cockerGroup;
        group.insert(cocker);
        group.anchorX = spec.groupAnchor.x;
        group.anchorY = spec.groupAnchor.y;
        host::PartRecord& grec = host::record(group);
        grec.offset_x = spec.groupOffsetX;
        grec.offset_y = spec.groupOffsetY;
        // The group's x includes the cocker's offset as well as the group's own: with the bolt at
        // 100, dx 20 and groupOffsetX 5, the cocker is given 120 and the group 125.
        group.x = bx + *rec.offset_x + spec.groupOffsetX;
        group.y = by + spec.groupOffsetY;
        grec.is_body = true;
        b.host.gunMain->insert(b.host.cockerGroup);
    };
}

Branch receiverLower(const FoldingCarrier& g) {
    return [g, p = g.receiverlower](Build& b, host::Request& r) {
        auto recv = mainPart(b, r);
        engine::Point pos = at(b, p);
        recv->x = pos.x;
        recv->y = pos.y;
        storeInfo(b, r, g);
        // A second image of the same receiver at the same place, kept separate so that the restack
        // can put the grip between the two.
        auto near = image(b, r, "receiverlower_near", "_near");
        near->x = pos.x;
        near->y = pos.y;
        auto shadow = shadowOf(b, r, *recv);
        host::record(*recv).is_body = true;
        b.host.gunMain->insert(recv);
        b.host.gunMain->insert(near);
        b.host.gunShadow->insert(shadow);
        engine::Group* main = b.host.gunMain.get();
        buildPatternLayers(b, r,
                           {{r.category, recv.get(), main, "_pnt", false},
                            {"receiverlower_near", near.get(), main, "_near_pnt", false}});
    };
}

// The upper receiver, side rail and carrying handle: a piece of the shell at its place.
Branch shellPiece(const FoldingCarrier& g, At p, bool shadow, bool patterns, bool itemOffsets,
                  std::optional<host::Strings> rails) {
    return [g, p, shadow, patterns, itemOffsets, rails](Build& b, host::Request& r) {
        double dx = 0, dy = 0;
        if (itemOffsets) {
            // An item's own offsets move the piece; a missing record or offset counts as 0. The
            // same dx and dy go to storeInfo below, so the label does not move with the part.
            if (const host::ItemRecord* item = b.item(r.parts_id)) {
                dx = item->offsetX.value_or(0);
                dy = item->offsetY.value_or(0);
            }
        }
        auto obj = mainPart(b, r);
        engine::Point pos = at(b, p);
        obj->x = pos.x + dx;
        obj->y = pos.y + dy;
        host::PartRecord& rec = host::record(*obj);
        if (rails) {
            rec.rails = rails;
            rec.default_rails = *rails;
        }
        storeInfo(b, r, g, dx, dy);
        engine::ObjectPtr s;
        if (shadow) s = shadowOf(b, r, *obj);
        b.host.utools.updatePartsOption(r.gun_id, obj.get(), r.parts_id);
        rec.is_body = true;
        b.host.gunMain->insert(obj);
        if (s) b.host.gunShadow->insert(s);
        // The layers copy the object's x and y, so they are made after the item offsets have been
        // applied.
        if (patterns) plainLayers(b, r, *obj);
    };
}

// The image, marker and pattern layers go into gripGroup before it is placed, so that the anchor
// is taken over the full contents. The shadow lies outside the group, in gunShadow, and copies the
// group's place afterwards.
Branch gripBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto grip = mainPart(b, r, "fmg9_grip");
        auto centre =
            marker(b, "grip_center", {grip->x + g.gripMarker.x, grip->y + g.gripMarker.y});
        storeInfo(b, r, g);
        auto shadow = shadowOf(b, r, *grip);
        engine::Group& group = carrierGroup(b, "gripGroup");
        group.insert(grip);
        group.insert(centre);
        host::record(group).is_body = true;
        buildPatternLayers(b, r, "grip", *grip, group);
        placeGroup(group, at(b, g.grip.at), g.grip);
        b.host.gunMain->insert(b.host.namedGroup("gripGroup"));
        overGroup(*shadow, group);
        b.host.gunShadow->insert(shadow);
        b.host.syncShadows();
    };
}

// A loose image at the grip's place and anchor. It is outside gripGroup and is given no angles, so
// turning the group leaves it where it is.
Branch gripSubBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto sub = mainPart(b, r);
        engine::Point pos = at(b, g.grip.at);
        sub->x = pos.x;
        sub->y = pos.y;
        sub->anchorX = g.grip.anchor.x;
        sub->anchorY = g.grip.anchor.y;
        host::record(*sub).is_body = true;
        b.host.gunMain->insert(sub);
    };
}

Branch guardBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto guard = mainPart(b, r);
        host::PartRecord& rec = host::record(*guard);
        rec.id = "triggerguard";
        engine::DisplayObject* centre = b.host.parts.get("grip_center");
        // The guard hangs from the grip's marker, so g.guard.at is not read; without a marker it
        // goes to the screen centre. stockBranch does the same with hinge_center and g.stock.at.
        engine::Point pos = centre ? markerInGun(b.host, *centre) : at(b, {});
        placePiece(*guard, pos, g.guard);
        rec.org_x = pos.x;
        rec.org_y = pos.y;
        storeInfo(b, r, g);
        auto shadow = shadowOf(b, r, *guard);
        b.host.gunMain->insert(guard);
        b.host.gunShadow->insert(shadow);
        rec.is_body = true;
        engine::Group* main = b.host.gunMain.get();
        // The guard's far side, turning with it about its own pivot.
        SubImage far;
        far.name = "triggerguard_sub";
        far.anchor = g.guardSub.anchor;
        far.dx = g.guardSub.at.dx;
        far.dy = g.guardSub.at.dy;
        far.mech = g.guardSub.angles;
        // The pattern layers come last because they need the far side that buildSubImage returns;
        // both sides then get their layers in one call.
        LayeredImage sub = buildSubImage(b, r, *guard, far, *main, *b.host.gunShadow);
        buildPatternLayers(b, r, {{r.category, guard.get(), main}, sub});
    };
}

Branch foregripBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto fore = mainPart(b, r, "fmg9_foregrip");
        engine::Point pos = at(b, g.foregrip.at);
        placePiece(*fore, pos, g.foregrip);
        storeInfo(b, r, g);
        auto base = image(b, r, "foregrip_base", "_base");
        // The base is placed from the fore grip: with that at (300, 200) and an offset of (10,
        // -4), the base stands at (310, 196). The two share no group, so the base is given a pivot
        // and angles of its own.
        placePiece(*base, {pos.x + g.foreBase.at.dx, pos.y + g.foreBase.at.dy}, g.foreBase);
        auto shadow = shadowOf(b, r, *fore);
        b.host.gunMain->insert(fore);
        b.host.gunMain->insert(base);
        b.host.gunShadow->insert(shadow);
        host::record(*fore).is_body = true;
        buildPatternLayers(b, r, "foregrip", *fore, *b.host.gunMain);
    };
}

// Makes no shadow and files no label. Its marker goes into the group so that the stock's place
// follows from where the hinge stands.
Branch hingeBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto hinge = mainPart(b, r);
        host::record(*hinge).is_body = true;
        auto centre =
            marker(b, "hinge_center", {hinge->x + g.hingeMarker.x, hinge->y + g.hingeMarker.y});
        engine::Group& group = carrierGroup(b, "hingeGroup");
        group.insert(hinge);
        group.insert(centre);
        placeGroup(group, at(b, g.hinge.at), g.hinge);
        b.host.gunMain->insert(b.host.namedGroup("hingeGroup"));
    };
}

Branch stockBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto stock = mainPart(b, r, "fmg9_stock");
        auto hl = image(b, r, "tstock_hl", "_hl");
        auto ds = image(b, r, "tstock_ds", "_ds");
        auto shadow = shadowOf(b, r, *stock);
        host::record(*stock).is_body = true;
        engine::Group& group = carrierGroup(b, "tstockGroup");
        group.insert(stock);
        group.insert(hl);
        group.insert(ds);
        host::PartRecord& grec = host::record(group);
        grec.is_body = true;
        buildPatternLayers(b, r, "tstock", *stock, group);
        engine::DisplayObject* centre = b.host.parts.get("hinge_center");
        engine::Point pos = centre ? markerInGun(b.host, *centre) : at(b, {});
        placeGroup(group, pos, g.stock);
        grec.org_x = pos.x;
        grec.org_y = pos.y;
        // Both images are in the group from the start and differ by alpha: hl is shown and ds
        // fully transparent, so showing the other needs no new image. The cheek pad is set up the
        // same way.
        hl->alpha = 1;
        ds->alpha = 0;
        storeInfo(b, r, g);
        b.host.gunMain->insert(b.host.namedGroup("tstockGroup"));
        overGroup(*shadow, group);
        b.host.gunShadow->insert(shadow);
        b.host.syncShadows();
    };
}

Branch cheekBranch(const FoldingCarrier& g) {
    return [g](Build& b, host::Request& r) {
        auto cheek = mainPart(b, r, "fmg9_cheekpad");
        auto hl = image(b, r, "cheekpad_hl", "_hl");
        auto ds = image(b, r, "cheekpad_ds", "_ds");
        auto sub = image(b, r, "cheekpad_sub", "_sub");
        auto sub2 = image(b, r, "cheekpad_sub2", "_sub2");
        storeInfo(b, r, g);
        auto shadow = shadowOf(b, r, *cheek);
        engine::Group& group = carrierGroup(b, "cheekGroup");
        for (auto& o : {sub, cheek, hl, ds}) group.insert(o);
        host::record(group).is_body = true;
        hl->alpha = 1;
        ds->alpha = 0;
        placeGroup(group, at(b, g.cheek.at), g.cheek);
        // sub2 stays out of the group so that the restack can draw it behind the stock while the
        // pad is in front. It therefore has to copy the group's place and anchor here, and its
        // rotation on the next line.
        overGroup(*sub2, group);
        sub2->rotation = group.rotation;
        b.host.gunMain->insert(sub2);
        b.host.gunMain->insert(b.host.namedGroup("cheekGroup"));
        overGroup(*shadow, group);
        b.host.gunShadow->insert(shadow);
        b.host.syncShadows();
    };
}

}  // namespace

RestackOrder foldingCarrierRestack() {
    RestackOrder o;
    raiseAll(o, {"cockShadowGroup", "barrelShadowGroup", "triggerShadowGroup", "mounter_shadow",
                 "foregrip_shadow", "triggerguard_shadow", "triggerguard_sub_shadow",
                 "cheekpad_shadow", "tstock_shadow", "grip_shadow", "receiverupper_shadow",
                 "receiverlower_shadow", "magazine_shadow", "fireflash", "triggersafety", "trigger",
                 "trigger_center", "triggerGroup"});
    o.push_back(insertRounds());
    o.push_back(removeRounds());
    raiseAll(o, {"magazineGroup", "bolt", "barrel", "barrel_center"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "hammer", "cocker", "cockerGroup", "foregrip_base"});
    o.push_back(withLayers("foregrip"));
    raiseAll(o, {"grip_sub"});
    o.push_back(withLayers("triggerguard_sub"));
    o.push_back(withLayers("triggerguard"));
    o.push_back(withLayers("receiverlower_near"));
    raiseAll(o, {"grip", "grip_center"});
    // The grip image has its own raise just above, so this entry is narrowed to the pattern
    // layers, which follow it. The stock's layers further down are handled alike.
    RestackEntry gripLayers = withLayers("grip");
    gripLayers.kind = RestackEntry::Kind::Layers;
    o.push_back(gripLayers);
    raiseAll(o, {"gripGroup"});
    o.push_back(withLayers("receiverlower"));
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"siderail", "cheekpad_sub2", "tstock", "tstock_hl", "tstock_ds", "tstockGroup"});
    RestackEntry stockLayers = withLayers("tstock");
    stockLayers.kind = RestackEntry::Kind::Layers;
    o.push_back(stockLayers);
    raiseAll(o, {"hinge", "hinge_center", "hingeGroup", "cheekpad_sub", "cheekpad", "cheekpad_hl",
                 "cheekpad_ds", "cheekGroup", "magazinecatch", "boltstop", "selector"});
    o.push_back(withLayers("mounter"));
    raiseAll(o, {"firepoint"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle"});
    o.push_back(slotLights());
    return o;
}

// The guard and its far side share 0.3, so the pair is treated alike. receiverlower_near is filed
// as a part of its own and so needs its own row.
std::vector<TransRow> foldingCarrierTrans() {
    std::vector<TransRow> t = {{"cocker", 0.5},        {"barrel", 0.5},
                               {"receiverlower", 0.3}, {"receiverlower_near", 0.6},
                               {"receiverupper", 0.4}, {"mounter", 0.4},
                               {"siderail", 0.4},      {"selector", 0.3},
                               {"grip", 0.3},          {"tstock", 0.3},
                               {"triggerguard", 0.3},  {"triggerguard_sub", 0.3},
                               {"cheekpad", 0.3},      {"magazine", 0.5}};
    addLayerRows(t, {"receiverupper", "receiverlower", "tstock", "grip", "foregrip", "mounter",
                     "triggerguard", "triggerguard_sub"});
    return t;
}

GunLayout foldingCarrierLayout(const FoldingCarrier& g) {
    // The pistol's layout comes first because assigning by key replaces a branch of the same name
    // and leaves the others in place. Filled in the other order, the shell's branches would be
    // overwritten along with the rest of l.
    GunLayout l = slidePistolLayout(g.pistol);
    l.family = "folding_carrier";
    l.branches["cocker"] = cockerBranch(g);
    l.branches["fireflash"] = fireflashBranch(g.flashScale);
    l.branches["receiverlower"] = receiverLower(g);
    // The three flags are shadow, pattern layers and item offsets. The upper receiver takes the
    // first two and the gun's rails, the side rail is a bare image, and the mounter takes all
    // three, so a fitted handle's own offsets shift it.
    l.branches["receiverupper"] = shellPiece(g, g.receiverupper, true, true, false, g.upperRails);
    l.branches["siderail"] = shellPiece(g, g.siderail, false, false, false, std::nullopt);
    l.branches["mounter"] = shellPiece(g, g.mounter, true, true, true, std::nullopt);
    l.branches["grip"] = gripBranch(g);
    l.branches["grip_sub"] = gripSubBranch(g);
    l.branches["triggerguard"] = guardBranch(g);
    l.branches["foregrip"] = foregripBranch(g);
    l.branches["hinge"] = hingeBranch(g);
    l.branches["tstock"] = stockBranch(g);
    l.branches["cheekpad"] = cheekBranch(g);
    return l;
}

}  // namespace layouts
