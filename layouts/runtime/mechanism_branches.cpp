/*
 * Turns part specs into branches: closures that, given a build and a request, load a part's image,
 * place it from the screen centre or from a part already built, file its record and put it in its
 * group with its shadow. Branches share state through the host: parts filed by name, groups, gun
 * status and part info. Order therefore matters: the muzzle and the flash read the record of the
 * barrel, and the cocker reads the place of the bolt, so those must be built first to be followed.
 * The barrel's groups reach the gun only through the muzzle branch.
 */
#include <algorithm>

#include "layouts/runtime/effects.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

// Null when the filed barrel carries no barrel points, so callers need a fallback: the muzzle
// counts as having no thread to screw on to, and the flash stands at the screen centre. The points
// found are already in content units, because barrelBranch adds the centre before filing them.
const host::BarrelPoints* barrelPoints(Build& b) {
    const host::PartRecord* rec = host::findRecord(b.host.parts.get("barrel"));
    return rec ? rec->as<host::BarrelPoints>() : nullptr;
}

// The fitted part's own pivot and offsets, each only where its item record gives it.
void applyItemGeometry(Build& b, const host::Request& r, engine::DisplayObject& part) {
    const host::ItemRecord* item = b.item(r.parts_id);
    if (!item) return;
    // Pivots replace what the branch set, while offsets add to it, so the part must be anchored
    // and placed before this runs. A lever at x 230 whose item gives offsetX 4 ends at 234.
    if (item->anchorX) part.anchorX = *item->anchorX;
    if (item->anchorY) part.anchorY = *item->anchorY;
    if (item->offsetX) part.x += *item->offsetX;
    if (item->offsetY) part.y += *item->offsetY;
}

}  // namespace

// The spec is held by value, so the branch can run again after its maker has returned.
Branch partBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) { buildPart(b, r, spec); };
}

Branch boltBranch(PartSpec spec) {
    return [spec](Build& b, host::Request& r) {
        // The wrapper goes on a copy made for this build; the captured spec keeps the family's own
        // `placed`, so rebuilding never wraps a wrapper.
        PartSpec s = spec;
        // The travel is settled on the closed place first; the bolt's own step comes after.
        s.placed = [own = spec.placed](Build& b, engine::DisplayObject& bolt) {
            host::PartRecord& rec = host::record(bolt);
            // Reversed, a step that moves the bolt, such as standAtStopWhenHeldOpen, would have
            // its travel measured from the open place as though it were the closed one.
            if (auto* travel = rec.as<host::BoltTravel>()) *travel = travel->placedAt(bolt.x);
            if (own) own(b, bolt);
        };
        buildPart(b, r, s);
    };
}

// Fits as a bolt's `placed` step. It takes `stop_x` as a finished x, not an offset, so it relies
// on boltBranch having settled the travel beforehand. A bolt without a BoltTravel, or a gun not
// held open, is left where it is.
void standAtStopWhenHeldOpen(Build& b, engine::DisplayObject& bolt) {
    const host::PartRecord* rec = host::findRecord(&bolt);
    const host::BoltTravel* travel = rec ? rec->as<host::BoltTravel>() : nullptr;
    if (travel && b.host.gunStatus.get("isBoltstopEnabled").isTrue()) bolt.x = travel->stop_x;
}

// Touches only the trims, the move width and the flash scales, so the fire point, insert point and
// thread may be set before or after this call.
void rifleMuzzleFire(host::BarrelPoints& p) {
    p.firepoint_trim_x = -100;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = -25;
    p.firepoint_trim_suppress_y = 0;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.2;
    p.fire_suppress_scale = 0.2;
}

Branch barrelBranch(BarrelSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto barrel = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*barrel, r);
        barrel->anchorX = spec.anchor.x;
        barrel->anchorY = spec.anchor.y;
        barrel->x = b.cx() + spec.at.dx;
        barrel->y = b.cy() + spec.at.dy;
        if (spec.rails) {
            rec.rails = spec.rails;
            rec.default_rails = *spec.rails;
        }
        // Works on a copy so that the spec keeps its offsets from the centre; each build then adds
        // the centre exactly once.
        host::BarrelPoints p = spec.points;
        p.insert_x += b.cx();
        p.insert_y += b.cy();
        p.firepoint_x += b.cx();
        p.firepoint_y += b.cy();
        // The default barrel's thread is the gun's; a fitted one's is its record's.
        if (!r.parts_id)
            p.is_screw = spec.defaultIsScrew;
        else if (const host::ItemRecord* item = b.item(r.parts_id))
            p.is_screw = item->is_screw;
        else
            p.is_screw.reset();
        // A fitted barrel with no item record is filed with its thread unset, which muzzleBranch
        // treats the same as unthreaded.
        rec.mech = p;
        u.updateBarrelLength(r.gun_id, r.parts_id);
        host::PartInfo info = spec.info;
        info.category = r.category;
        b.host.partsInfo[r.category] = info;
        if (spec.optionUpdate) u.updatePartsOption(r.gun_id, barrel.get(), r.parts_id);

        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(barrel.get(), shadow);
        auto marker = u.noImageParts(spec.markerSize, spec.markerSize, {0, 1, 0, 0.01f});
        marker->x = b.cx() + spec.markerDx;
        // `markerDy` counts from the screen centre, the other offset from the barrel. With the
        // centre at 160 and the barrel at 150, a markerDy of 5 gives 165; left unset, a
        // markerDyFromBarrel of 3 gives 153. The muzzle branch later takes this marker as the
        // pivot of the whole barrel group.
        marker->y = spec.markerDy ? b.cy() + *spec.markerDy : barrel->y + spec.markerDyFromBarrel;
        b.host.parts.put("barrel", barrel);
        b.host.parts.put("barrel_shadow", shadow);
        b.host.parts.put("barrel_center", marker);
        b.host.barrelGroup->insert(barrel);
        b.host.barrelGroup->insert(marker);
        b.host.barrelShadowGroup->insert(shadow);
        if (spec.patterns) buildPatternLayers(b, r, "barrel", *barrel, *b.host.barrelGroup);
    };
}

Branch triggerBranch(TriggerSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto& group = *b.host.triggerGroup;
        auto& twin = *b.host.triggerShadowGroup;
        auto trigger = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*trigger, r);
        rec.id = "trigger";
        trigger->x = b.cx() + spec.at.dx;
        trigger->y = b.cy() + spec.at.dy;
        trigger->onTouch = b.host.actions.handler("trigger", trigger.get());
        host::PartInfo info = spec.info;
        info.category = r.category;
        b.host.partsInfo[r.category] = info;
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(trigger.get(), shadow);
        b.host.parts.put("trigger", trigger);
        b.host.parts.put("trigger_shadow", shadow);
        // A rebuilt group starts from rest, so the new trigger is measured where it is drawn.
        group.rotation = 0;
        group.insert(trigger);

        auto marker = u.noImageParts(spec.markerSize, spec.markerSize, spec.markerColor);
        if (spec.markerAlpha) marker->alpha = *spec.markerAlpha;
        marker->x = b.cx() + spec.marker.x;
        marker->y = b.cy() + spec.marker.y;
        b.host.parts.put("trigger_center", marker);
        // Settled while the group holds only the trigger: the marker joins it afterwards.
        settleOnMarker(group, {marker->x, marker->y});
        // Overrides the place that settling gave the group. It has to come before the slide stops
        // below, which are measured from the group's final x.
        if (spec.groupAtTrigger) {
            group.x = trigger->x;
            group.y = trigger->y;
        }
        host::PartRecord& grec = host::record(group);
        grec.offset_x = 0;
        grec.offset_y = 0;
        grec.type = spec.type;
        host::TriggerGroup stops = spec.group;
        if (spec.type == "slide") {
            // A sliding trigger's stops are given as offsets from the group's rest and become
            // content x here. With the group at 240, a ready_x of 6 becomes 246 and an unset start
            // becomes 240; the other stops stay unset if they were.
            stops.start_x = stops.start_x.value_or(0);
            for (auto* x : {&stops.start_x, &stops.lock_x, &stops.ready_x, &stops.fire_x,
                            &stops.fire2_x, &stops.end_x})
                if (*x) **x += group.x;
        }
        grec.mech = stops;
        group.rotation = spec.group.start_degree;
        group.insert(marker);
        twin.insert(shadow);
        // A rotation in the request wins over the spec's starting turn, and the shadow group
        // copies the placement only after that choice.
        if (r.rotation) group.rotation = *r.rotation;
        copyPlacement(twin, group, true);
        grec.is_body = true;
        b.host.gunMain->insert(b.host.triggerGroup);
        b.host.gunShadow->insert(b.host.triggerShadowGroup);
        if (spec.touchArea) {
            TouchAreaSpec area = *spec.touchArea;
            // The touch area is given relative to the trigger, so the trigger's own offset is
            // added: 20 for the trigger and -5 for the area make 15.
            area.at = {spec.at.dx + area.at.dx, spec.at.dy + area.at.dy, std::nullopt};
            buildTouchArea(b, area);
        }
    };
}

Branch cockerBranch(CockerSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        engine::DisplayObject* bolt = b.host.parts.get("bolt");
        // Without a bolt the cocker is placed from the screen centre instead.
        double bx = bolt ? bolt->x : b.cx(), by = bolt ? bolt->y : b.cy();
        engine::ObjectPtr cocker;
        // A region stands in for an image where there is nothing to draw but a place to grab.
        if (spec.region)
            cocker = u.noImageParts(spec.region->x, spec.region->y, {0, 1, 0, 0.01f});
        else
            cocker = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*cocker, r);
        rec.id = spec.id;
        if (spec.anchorX) cocker->anchorX = *spec.anchorX;
        cocker->x = bx + spec.dx;
        cocker->y = by + spec.dy;
        rec.offset_x = cocker->x - bx;
        rec.offset_y = cocker->y - by;
        rec.mech = spec.link;
        // The region and the image have separate flags for taking the hand. Either way the touch
        // goes to the bolt's handler, so pulling the cocker works the bolt.
        if (spec.region ? spec.regionTakesHand : spec.imageTakesHand)
            cocker->onTouch = b.host.actions.handler("bolt", cocker.get());
        std::shared_ptr<engine::Image> shadow;
        if (spec.castsShadow) {
            shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
            u.createShadow(cocker.get(), shadow);
        }
        b.host.parts.put("cocker", cocker);
        if (shadow) b.host.parts.put("cocker_shadow", shadow);
        auto& group = *b.host.cockerGroup;
        group.insert(cocker);
        if (shadow) b.host.cockShadowGroup->insert(shadow);
        group.anchorX = spec.groupAnchor.x;
        group.anchorY = spec.groupAnchor.y;
        host::PartRecord& grec = host::record(group);
        grec.offset_x = spec.groupOffsetX;
        grec.offset_y = spec.groupOffsetY;
        // The group's x takes in the cocker's own offset but its y does not, and `groupDrawnDy`
        // moves the drawing without entering the record. With the bolt at (200, 100), dx 12, group
        // offsets (3, 2) and a drawn shift of 1, the group stands at (215, 103) while its record
        // keeps (3, 2).
        group.x = bx + *rec.offset_x + spec.groupOffsetX;
        group.y = by + spec.groupOffsetY + spec.groupDrawnDy;
        if (spec.shadowTwinPlaced) alignSlideShadow(b.host);
        grec.is_body = true;
        b.host.gunMain->insert(b.host.cockerGroup);
        if (spec.castsShadow) b.host.gunShadow->insert(b.host.cockShadowGroup);
    };
}

Branch selectorBranch(SelectorSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        engine::ObjectPtr lever;
        // A size for an imageless lever takes precedence over a sprite, and a sprite over a plain
        // image.
        if (spec.noImageSize)
            lever = u.noImageParts(spec.noImageSize->x, spec.noImageSize->y, spec.noImageColor);
        else if (spec.sprite)
            lever = u.loadSpriteParts(r.gun_id, r.category, r.parts_id, *spec.sprite);
        else
            lever = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*lever, r);
        rec.id = "selector";
        lever->anchorX = spec.anchor.x;
        lever->anchorY = spec.anchor.y;
        lever->x = b.cx() + spec.at.dx;
        lever->y = b.cy() + spec.at.dy;
        // Must precede the slide positions, which are measured from the lever's x with the item's
        // offset already in it.
        if (spec.itemGeometry) applyItemGeometry(b, r, *lever);
        host::Selector sel = spec.selector;
        if (spec.sprite) sel.is_sprite = true;
        const bool sliding = spec.type == std::optional<std::string>("slide");
        // Turns slide offsets into content x, an unset one meaning the lever's built place. This
        // is done before the lever moves to its starting position, or that move would be counted
        // into every stop.
        if (sliding)
            for (auto& p : sel.positions) p.x = lever->x + p.x.value_or(0);
        rec.type = spec.type;
        rec.mech = sel;
        b.host.setGunStatus("selectedNo", spec.startNo);
        b.host.setGunStatus("selectedOrgNo", b.host.gunStatus.get("selectedNo"));
        int no = b.host.gunStatus.get("selectedNo").integer(1);
        // Positions count from 1, so status 2 reads entry 1 of the list. A number outside the list
        // leaves the lever as it was placed.
        if (no >= 1 && size_t(no) <= sel.positions.size()) {
            const host::SelectorPosition& at = sel.positions[size_t(no - 1)];
            if (!sel.is_sprite) lever->rotation = at.degree;
            if (sliding && at.x) lever->x = *at.x;
            if (auto* sprite = dynamic_cast<engine::Sprite*>(lever.get()); sprite && at.sprite_no)
                sprite->setFrame(*at.sprite_no);
        }
        // A sprite selector shows its position by frame and is never turned; asked for a
        // frame, it shows that one, held to its sheet (its status then follows it).
        if (r.rotation && !sel.is_sprite) lever->rotation = *r.rotation;
        // A requested frame replaces the position's own. On a sheet of 3 frames, 7 shows 3 and 0
        // shows 1; the inner max keeps the clamp's upper bound from falling below its lower one
        // when the sheet reports no frames.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(lever.get()); sprite && r.frame)
            sprite->setFrame(std::clamp(*r.frame, 1, std::max(1, sprite->length())));
        if (spec.touch) lever->onTouch = b.host.actions.handler("selector", lever.get());
        host::PartInfo info = spec.info;
        info.category = r.category;
        b.host.partsInfo[r.category] = info;
        b.host.parts.put("selector", lever);
        b.host.actions.selector.set_status();
        // The position the lever settled in is the one the gun starts from.
        b.host.setGunStatus("selectedOrgNo", b.host.gunStatus.get("selectedNo"));
        if (spec.isBody) rec.is_body = true;
        b.container(spec.container).insert(lever);
    };
}

Branch muzzleBranch(MuzzleSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        const host::ItemRecord* asked = b.item(r.parts_id);
        const host::BarrelPoints* barrelInfo = barrelPoints(b);
        // Only a value of exactly 1 counts as threaded; an unset thread does not.
        bool threaded = barrelInfo && barrelInfo->is_screw && *barrelInfo->is_screw == 1;
        // A screw-on device needs a threaded barrel; otherwise the default muzzle is built.
        bool refused = asked && asked->is_screw && *asked->is_screw == 1 && !threaded;
        // Clearing the id in the request itself makes the image, record, shadow, options and
        // pattern layers below all follow the default muzzle.
        if (refused) r.parts_id.reset();
        // The muzzle built takes its own record's offsets: none for the default muzzle.
        const host::ItemRecord* item = refused ? nullptr : asked;

        auto muzzle = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*muzzle, r);
        if (spec.id) rec.id = spec.id;
        // Anchored at the middle of its right edge, so its x is the end that meets the barrel.
        muzzle->anchorX = 1;
        muzzle->anchorY = 0.5;
        engine::DisplayObject* barrel = b.host.parts.get("barrel");
        // The muzzle end is on the left, and this reckons the barrel as anchored at its right
        // edge: x 300, width 120 and scale 0.5 put the front at 240.
        double barrelFront = barrel ? barrel->x - barrel->width() * barrel->xScale : b.cx();
        // How deep the device sits in the barrel's front end, kept on its record.
        double seat = spec.dx;
        if (!spec.shiftBarrels.empty()) {
            const host::PartRecord* brec = host::findRecord(barrel);
            const host::ItemRecord* fitted = brec ? b.item(brec->parts_id) : nullptr;
            if (fitted && fitsAny(*fitted, spec.shiftBarrels)) seat += spec.shiftDx;
        }
        // Only the seat is recorded, not the item's offset added below. A dx of 4 with a matching
        // barrel's shift of 3 gives 7, setting the device 7 to the right of the front, into the
        // barrel.
        if (seat != 0) rec.offset_x = seat;
        muzzle->x = barrelFront + seat;
        muzzle->y = b.cy() + spec.dy;
        if (item && item->offsetX) muzzle->x += *item->offsetX;
        if (spec.readOffsetY && item && item->offsetY) muzzle->y += *item->offsetY;
        if (item && item->muzzles) rec.details = *item->muzzles;
        if (spec.touch) muzzle->onTouch = b.host.actions.handler(*spec.touch, muzzle.get());
        host::PartInfo info = spec.info;
        info.category = r.category;
        // Takes the item's own offset back out of the custom offset: 10 with an item offset of 4
        // leaves 6.
        if (spec.infoLessItemOffsetX && item && item->offsetX)
            info.custom_offset_x -= *item->offsetX;
        if (spec.infoLessItemOffsetY && item && item->offsetY)
            info.custom_offset_y -= *item->offsetY;
        b.host.partsInfo[r.category] = info;
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(muzzle.get(), shadow);
        b.host.parts.put("muzzle", muzzle);
        b.host.parts.put("muzzle_shadow", shadow);

        auto& group = *b.host.barrelGroup;
        // Settle the group from rest: an earlier turn must not bend the new bounds.
        double rotation = group.rotation;
        group.rotation = 0;
        group.insert(muzzle);
        b.host.barrelShadowGroup->insert(shadow);
        engine::DisplayObject* marker = b.host.parts.get("barrel_center");
        engine::Point pivot =
            marker ? engine::Point{marker->x, marker->y} : engine::Point{muzzle->x, muzzle->y};
        // Without a barrel marker the group pivots on the muzzle's own anchor point.
        settleOnMarker(group, pivot);
        host::PartRecord& grec = host::record(group);
        grec.offset_x = 0;
        grec.offset_y = 0;
        host::GroupMotion motion;
        motion.is_move = spec.groupIsMove;
        // The motion's start is read after settling, since settling may change the group's place.
        motion.start_x = group.x;
        motion.start_y = group.y;
        if (spec.blowbackStroke) {
            motion.is_blowback = spec.blowbackRecoils;
            motion.start_blowback_x = group.x;
            // The stroke is added to the resting x, so a positive one runs rearwards: from 180, a
            // stroke of 12 ends at 192.
            motion.end_blowback_x = group.x + *spec.blowbackStroke;
        }
        grec.mech = motion;
        copyPlacement(*b.host.barrelShadowGroup, group, false);
        // The turn saved before settling is put back unless the request names one, so swapping the
        // muzzle alone does not straighten the group.
        group.rotation = r.rotation ? *r.rotation : rotation;
        grec.is_body = true;
        b.host.gunMain->insert(b.host.barrelGroup);
        b.host.gunShadow->insert(b.host.barrelShadowGroup);
        if (spec.optionUpdate) u.updatePartsOption(r.gun_id, muzzle.get(), r.parts_id);
        if (spec.patterns) buildPatternLayers(b, r, "muzzle", *muzzle, group);
    };
}

// The marker is filed even when hidden, so it can still be looked up by name; the developer flag
// governs only whether it shows. With no fire point it stands at the screen centre.
Branch firepointBranch() {
    return [](Build& b, host::Request&) {
        const std::optional<engine::Point> at = b.host.utools.firePoint();
        auto marker = b.host.utools.loadMarker("images/point_arrow.png", 24, 24, "point_arrow");
        marker->x = at ? at->x : b.cx();
        marker->y = at ? at->y : b.cy();
        marker->isVisible = b.host.dev.isShowFirePoint;
        b.host.parts.put("firepoint", marker);
        b.host.gunMain->insert(marker);
    };
}

Branch fireflashBranch(double scale) {
    return [scale](Build& b, host::Request&) {
        const host::BarrelPoints* p = barrelPoints(b);
        auto li = b.host.engine.assets.loadGlow("images/gunflash.png", 40, 24, {1, 0.8f, 0.35f, 1});
        auto flash = std::make_shared<engine::Image>(li.texture, li.width(), li.height());
        flash->anchorX = 0.5;
        flash->anchorY = 0.5;
        flash->xScale = flash->yScale = scale;
        // Built fully transparent, so nothing shows until its alpha is raised.
        flash->alpha = 0;
        flash->blendMode = engine::BlendMode::Add;
        double drawnWidth = flash->width() * flash->xScale;
        // The flash is centred on its anchor, then moved a tenth of its drawn width forward of the
        // fire point. A flash 40 wide at scale 1.5 is drawn 60 wide and moves 6 left, which is why
        // the scale has to be set first.
        flash->x = (p ? p->firepoint_x : b.cx()) - 0.1 * drawnWidth;
        flash->y = p ? p->firepoint_y : b.cy();
        b.host.parts.put("fireflash", flash);
        b.host.gunFar->insert(flash);
    };
}

}  // namespace layouts
