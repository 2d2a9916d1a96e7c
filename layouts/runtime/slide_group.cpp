#include "layouts/runtime/slide_group.hpp"

#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

void storeInfo(Build& b, const host::Request& r, host::PartInfo info) {
    info.category = r.category;
    b.host.partsInfo[r.category] = info;
}

// Settles the trigger group from rest on its marker, measured over the trigger alone as on
// its first build, and puts it back at its rest angle.
void settleTriggerGroup(Build& b, engine::Point marker, double restDegree) {
    auto& group = *b.host.triggerGroup;
    group.rotation = 0;
    engine::DisplayObject* trigger = b.host.parts.get("trigger");
    if (trigger && trigger->parent() == &group)
        settleOnMarker(group, marker, trigger->localTransform().apply(trigger->localBounds()));
    else
        settleOnMarker(group, marker);
    group.rotation = restDegree;
}

// Puts the trigger's touch area, when the gun has one, into gunMain right under the trigger
// group (or on top while the group is not there yet).
void insertTouchAreaUnderTrigger(Build& b) {
    engine::ObjectPtr area = b.host.parts.ptr("trigger_touch");
    if (!area) return;
    auto& main = *b.host.gunMain;
    main.remove(area.get());
    const int at = main.indexOf(b.host.triggerGroup.get());
    if (at >= 0)
        main.insert(size_t(at), area);
    else
        main.insert(area);
}

}  // namespace

Branch slideBranch(SlideSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        engine::DisplayObject* bolt = b.host.parts.get("bolt");
        const host::PartRecord* brec = host::findRecord(bolt);
        const host::BoltTravel* travel = brec ? brec->as<host::BoltTravel>() : nullptr;
        double startX = travel ? travel->start_x : (bolt ? bolt->x : b.cx());
        double by = bolt ? bolt->y : b.cy();

        auto slide = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*slide, r);
        rec.id = "cocker";
        slide->x = startX + spec.dx;
        slide->y = by + spec.dy;
        rec.offset_x = spec.dx;
        rec.offset_y = spec.dy;
        rec.mech = host::CockerLink{true, false};
        std::shared_ptr<engine::Image> sub;
        engine::ObjectPtr subShadow;
        if (spec.subOffset) {
            sub = u.loadParts(r.gun_id, r.category, r.parts_id, "_sub");
            host::PartRecord& srec = fileRecord(*sub, r);
            srec.offset_x = spec.subOffset->x;
            srec.offset_y = spec.subOffset->y;
            // From the closed place of the part it is placed from: a touch zone riding with
            // the carrier stands back by as much as the carrier does.
            engine::DisplayObject* from = spec.subFrom ? b.host.parts.get(*spec.subFrom) : nullptr;
            const double back = from && bolt ? bolt->x - startX : 0;
            sub->x = (from ? from->x - back : slide->x) + spec.subOffset->x;
            sub->y = (from ? from->y : slide->y) + spec.subOffset->y;
            if (spec.subShadow) {
                // The sub image's own shadow picture, drawn at the sub image's size.
                auto img = u.loadParts(r.gun_id, r.category, r.parts_id, "_sub_shadow");
                img->setSize(sub->width(), sub->height());
                u.createShadow(sub.get(), img);
                subShadow = img;
            }
        }
        storeInfo(b, r, spec.info);
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(slide.get(), shadow);
        b.host.parts.put("cocker", slide);
        b.host.parts.put("cocker_shadow", shadow);
        if (sub) {
            b.host.parts.put("cocker_sub", sub);
            b.host.gunMain->insert(sub);
        }
        if (subShadow) {
            b.host.parts.put("cocker_sub_shadow", subShadow);
            b.host.gunShadow->insert(subShadow);
        }
        auto& group = *b.host.cockerGroup;
        group.insert(slide);
        b.host.cockShadowGroup->insert(shadow);
        std::vector<LayeredImage> layered = {{"cocker", slide.get(), &group}};
        if (sub) layered.push_back({"cocker_sub", sub.get(), b.host.gunMain.get(), "_sub_pnt"});
        buildPatternLayers(b, r, layered);

        group.anchorX = spec.groupAnchor.x;
        group.anchorY = spec.groupAnchor.y;
        host::PartRecord& grec = host::record(group);
        grec.offset_x = spec.groupOffsetX;
        grec.offset_y = spec.groupOffsetY;
        group.x = startX + spec.dx + spec.groupOffsetX;
        group.y = by + spec.groupOffsetY;
        // The group is placed by the corner of the slide image's own bounds that its anchor
        // names, so that a part riding in it that reaches past the slide (a lever at the
        // slide's rear) shifts neither the slide nor what rides with it.
        const engine::Bounds sb = slide->localTransform().apply(slide->localBounds());
        group.pivot = engine::Point{sb.xMin + group.anchorX * sb.width(),
                                    sb.yMin + group.anchorY * sb.height()};
        grec.is_body = true;
        b.host.gunMain->insert(b.host.cockerGroup);
        b.host.gunShadow->insert(b.host.cockShadowGroup);
        // Held open: only the group stands back; the carrier and its touch zone stay closed.
        if (travel && b.host.gunStatus.get("isBoltstopEnabled").isTrue())
            group.x += travel->stop_x - travel->start_x;
        // A slide refitted after the gun was placed (held open or closed, as the gun stands
        // now) takes its shadow twin along, as insertGroup aligned it at the build.
        if (b.gun.effects.slideShadowAligned) alignSlideShadow(b.host);
    };
}

Branch bladeTriggerBranch(BladeTriggerSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto trigger = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*trigger, r);
        rec.id = "trigger";
        trigger->x = b.cx() + spec.at.dx;
        trigger->y = b.cy() + spec.at.dy;
        trigger->onTouch = b.host.actions.handler("trigger", trigger.get());
        storeInfo(b, r, spec.info);
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(trigger.get(), shadow);
        b.host.parts.put("trigger", trigger);
        b.host.parts.put("trigger_shadow", shadow);
        b.host.triggerGroup->insert(trigger);
        b.host.triggerShadowGroup->insert(shadow);
        if (spec.touchArea) makeTouchArea(b, *spec.touchArea);
        // A trigger fitted into the finished group: the group is settled again on its marker
        // by the blade's rule, so the new trigger lands where it is drawn, and its touch area
        // goes in under the group.
        engine::DisplayObject* marker = b.host.parts.get("trigger_center");
        const host::PartRecord* grec = host::findRecord(b.host.triggerGroup.get());
        const host::TriggerGroup* tg = grec ? grec->as<host::TriggerGroup>() : nullptr;
        if (marker && tg) {
            settleTriggerGroup(b, {marker->x, marker->y}, tg->start_degree);
            copyPlacement(*b.host.triggerShadowGroup, *b.host.triggerGroup, true);
            insertTouchAreaUnderTrigger(b);
        }
    };
}

Branch bladeBranch(BladeSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto& group = *b.host.triggerGroup;
        auto& twin = *b.host.triggerShadowGroup;
        engine::DisplayObject* trigger = b.host.parts.get("trigger");
        engine::ObjectPtr blade;
        if (spec.noImage)
            blade = u.noImageParts(1, 1, {0, 1, 0, 0});
        else
            blade = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*blade, r);
        blade->x = (trigger ? trigger->x : b.cx()) + spec.dx;
        blade->y = (trigger ? trigger->y : b.cy()) + spec.dy;
        blade->anchorX = spec.anchor.x;
        blade->anchorY = spec.anchor.y;
        rec.mech = spec.safety;
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        shadow->anchorX = spec.anchor.x;
        shadow->anchorY = spec.anchor.y;
        u.createShadow(blade.get(), shadow);
        b.host.parts.put("triggersafety", blade);
        b.host.parts.put("triggersafety_shadow", shadow);

        auto marker = u.noImageParts(spec.markerSize, spec.markerSize, {0, 1, 0, 0.01f});
        const bool fromTrigger = spec.markerFromTrigger && trigger;
        marker->x = (fromTrigger ? trigger->x : b.cx()) + spec.marker.x;
        marker->y = (fromTrigger ? trigger->y : b.cy()) + spec.marker.y;
        b.host.parts.put("trigger_center", marker);
        // Settled while the group holds only the trigger: the blade and marker join it after.
        settleTriggerGroup(b, {marker->x, marker->y}, spec.group.start_degree);
        host::PartRecord& grec = host::record(group);
        grec.offset_x = 0;
        grec.offset_y = 0;
        grec.type = spec.type;
        grec.mech = spec.group;
        group.insert(blade);
        group.insert(marker);
        twin.insert(shadow);
        if (r.rotation) group.rotation = *r.rotation;
        copyPlacement(twin, group, true);
        grec.is_body = true;
        b.host.gunMain->remove(b.host.triggerGroup.get());
        insertTouchAreaUnderTrigger(b);
        b.host.gunMain->insert(b.host.triggerGroup);
        b.host.gunShadow->insert(b.host.triggerShadowGroup);
    };
}

}  // namespace layouts
