#include "layouts/runtime/accessory_slot.hpp"

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/restack.hpp"

namespace layouts {

Margins marginsOf(double w, double h, double ax, double ay) {
    return {h * ay, h - h * ay, w * ax, w - w * ax};
}

bool foldFlipUpSight(engine::Group& slot, engine::DisplayObject& image,
                     const host::ItemRecord& item, double marginBottom) {
    const auto acc = item.raw.find("accessories");
    if (acc == item.raw.end() || !acc->is_object()) return false;
    const auto mode = acc->find("default_mode");
    if (mode == acc->end() || *mode != "close") return false;
    if (item.family != "frontsight" && item.family != "rearsight") return false;
    const std::string type = item.type.value_or("");
    if (type == "popup" || type == "popup2") image.rotation = 90;
    if (type == "popup3") image.rotation = -90;
    const double height = slot.childrenBounds().height();
    if (height > 0) slot.anchorY = (height - marginBottom) / height;
    return true;
}

std::shared_ptr<engine::Sprite> spriteHandleImage(host::Host& host, const host::Request& r) {
    host::SpriteOptions o;
    o.width = 155;
    o.height = 230;
    o.sprite_num = 20;
    o.cols = 10;
    o.rows = 2;
    engine::SpriteSequence handle;
    handle.name = "handle";
    handle.start = 1;
    handle.count = 20;
    handle.time = 300;
    handle.loopCount = 0;
    o.sequence = {handle};
    return host.utools.loadSpriteParts(r.gun_id, "accessory", r.parts_id, o);
}

bool placeFrontImage(host::Host& host, int n, const std::shared_ptr<engine::Image>& front,
                     const engine::DisplayObject* mount) {
    if (!front || !mount || n < 1 || size_t(n) >= host.mountFrontGroup.size()) return false;
    engine::Group& group = *host.mountFrontGroup[size_t(n)];
    host.parts.put("accessory" + std::to_string(n) + "_front", front);
    group.insert(front);
    group.anchorX = mount->anchorX;
    group.anchorY = mount->anchorY;
    host.gunMain->insert(host.mountFrontGroup[size_t(n)]);
    engine::Point at = pointIn(*mount, *host.gunMain);
    group.x = at.x;
    group.y = at.y;
    return true;
}

void knobOnMount(engine::DisplayObject& knob, const engine::DisplayObject& mount, int n) {
    host::AccessoryKnob k;
    k.accessory_no = n;
    k.start_x = mount.x + 48;
    k.end_x = mount.x + 32;
    k.start_y = mount.y - 2;
    k.end_y = mount.y - 4;
    knob.x = k.start_x;
    knob.y = k.start_y;
    host::record(knob).mech = k;
}

void knobOnImage(engine::DisplayObject& knob, const engine::DisplayObject& image, int n) {
    const engine::Bounds b = image.localBounds();
    const engine::Point middle =
        image.localTransform().apply(engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    host::AccessoryKnob k;
    k.accessory_no = n;
    k.start_x = middle.x + 8;
    k.end_x = middle.x - 8;
    k.start_y = middle.y - 1;
    k.end_y = middle.y - 3;
    knob.x = k.start_x;
    knob.y = k.start_y;
    host::record(knob).mech = k;
}

namespace {

// Builds one slot; returns without building where the slot cannot be drawn.
void buildSlot(const AccessorySpec& spec, Build& b, host::Request& r) {
    auto& h = b.host;
    auto& u = h.utools;
    if (!r.accessory_no || *r.accessory_no < 1 || *r.accessory_no > h.init.enableAccessoryNum)
        return;
    int n = *r.accessory_no;
    const host::ItemRecord* item = b.item(r.parts_id);
    // Without a record nothing can be drawn: the slot stays empty and lets the accessory
    // go, as one that cannot be mounted, so the stored fitting never keeps what is not
    // drawn. (A stored fitting whose part the catalogue lost never comes here: it is kept,
    // CustomState::slotToBuild.)
    if (!item) {
        if (r.parts_id) h.custom.detachParts("accessory", r.parts_id, n, false);
        return;
    }
    host::Placement place = h.actions.accessory.createParts(*item, r, spec.mountCategory);
    r.arrow = place.arrow;
    r.mount_category = place.mountCategory;
    if (!place.arrow) {
        h.custom.detachParts("accessory", r.parts_id, n, false);
        return;
    }
    const std::string base = "accessory" + std::to_string(n);
    const std::string& arrow = *place.arrow;
    host::AccessoryPlacement acc = item->accessories.value_or(host::AccessoryPlacement{});

    const bool isSpriteHandle = spec.buildsSpriteHandles && item->family == "spritehandle";
    std::shared_ptr<engine::Image> image;
    if (isSpriteHandle)
        image = spriteHandleImage(h, r);
    else
        image = u.loadParts(r.gun_id, "accessory", r.parts_id);
    auto mount = u.loadMountParts(r.gun_id, "accessory", r.parts_id, r.color, place.arrow);
    // A rear sight's knob is placed from the mount image, or from the sight's image without one.
    std::shared_ptr<engine::Image> knob;
    if (spec.buildsRearSightKnobs && item->family == "rearsight")
        knob = u.loadParts(r.gun_id, "accessory", r.parts_id, "_knob");
    std::shared_ptr<engine::Image> far;
    if (fitsAny(*item, spec.farImageIds))
        far = u.loadParts(r.gun_id, "accessory", r.parts_id, "_far");
    host::FamilyPieces bipod, monopod, foregrip, gl;
    bool isBipod = item->family && *item->family == "bipod";
    bool isMonopod = spec.buildsMonopods && item->family && *item->family == "monopod";
    bool isForegrip = item->family && *item->family == "foregrip";
    bool isGl = item->gl_name.has_value();
    if (isBipod) bipod = h.actions.bipod.createParts(n, r.gun_id, r.parts_id, item->type);
    if (isMonopod) monopod = h.actions.monopod.createParts(n, r.gun_id, r.parts_id, item->type);
    if (isForegrip)
        foregrip = h.actions.foregrip.createParts(n, r.gun_id, r.parts_id, item->share_ext);
    if (isGl) gl = h.actions.gl.createParts(n, r.gun_id, r.parts_id, item->gl_name);

    host::AccessoryImage fields{n, acc.default_arrow, acc.arrows, false};
    image->anchorX = acc.anchorX.value_or(0.5);
    image->anchorY = acc.anchorY.value_or(0.5);
    host::record(*image).mech = fields;
    image->onTouch = h.actions.handler("accessory", image.get());
    if (mount) {
        mount->anchorX = acc.get("sight_anchorX_" + arrow).value_or(0.5);
        mount->anchorY = acc.get("sight_anchorY_" + arrow).value_or(0.5);
        host::record(*mount).mech = fields;
        mount->onTouch = h.actions.handler("accessory", mount.get());
    }
    if (knob && mount) knobOnMount(*knob, *mount, n);
    if (knob && !mount) knobOnImage(*knob, *image, n);
    if (far) {
        // The far side lies where the mount image does; without one, where the accessory
        // image is.
        const engine::DisplayObject& at = mount ? *mount : *image;
        far->anchorX = at.anchorX;
        far->anchorY = at.anchorY;
        far->x = at.x;
        far->y = at.y;
        host::record(*far).mech = host::AccessoryImage{n, std::nullopt, {}, false};
    }
    host::PartInfo info = spec.info;
    info.category = "accessory";
    h.partsInfo[base] = info;
    auto shadow = u.loadShadow(r.gun_id, "accessory", r.parts_id);
    u.createShadow(image.get(), shadow);

    auto& group = *h.mountGroup[size_t(n)];
    auto& twin = *h.mountShadowGroup[size_t(n)];
    if (far) {
        h.parts.put(base + "_far", far);
        group.insert(far);
    }
    h.parts.put(base, image);
    group.insert(image);
    if (mount) {
        h.parts.put(base + "_mount", mount);
        group.insert(mount);
    }
    if (knob) {
        h.parts.put(base + "_knob", knob);
        group.insert(knob);
    }
    if (spec.raisesPopup2) raisePopup2(*image, *item);
    if (isBipod) h.actions.bipod.layerClean(n, bipod);
    if (isMonopod) h.actions.monopod.layerClean(n, monopod);
    if (isForegrip) h.actions.foregrip.layerClean(n, foregrip);
    if (isGl) h.actions.gl.layerClean(n, gl);
    h.parts.put(base + "_shadow", shadow);
    twin.insert(shadow);

    host::SlotRecord slot;
    slot.family = item->family;
    slot.accessory_no = n;
    slot.parts_id = r.parts_id;
    slot.default_arrow = acc.default_arrow;
    slot.arrow = place.arrow;
    slot.arrows = acc.arrows;
    slot.mount_width = acc.width;
    if (auto ax = acc.get("mount_anchorX_" + arrow)) group.anchorX = *ax;
    if (auto ay = acc.get("mount_anchorY_" + arrow)) group.anchorY = *ay;
    slot.exclude_category = acc.exclude_category;
    slot.is_front = item->is_front;
    slot.type = item->type;
    if (const auto& moving = spec.movingMount) {
        slot.parts_center = moving->center;
        slot.parts_group = moving->group;
        slot.parts_shadow_group = moving->shadowGroup;
    }
    group.x = place.x;
    group.y = place.y;
    engine::Bounds bounds = group.childrenBounds();
    Margins m = marginsOf(bounds.width(), bounds.height(), group.anchorX, group.anchorY);
    slot.margin_top = m.top;
    slot.margin_bottom = m.bottom;
    slot.margin_left = m.left;
    slot.margin_right = m.right;
    host::PartRecord& grec = host::record(group);
    grec.mech = slot;
    // The shadow group hangs its shadow the same way, at the same sight point.
    twin.anchorX = group.anchorX;
    twin.anchorY = group.anchorY;
    twin.pivot = group.pivotPoint();
    twin.x = place.x;
    twin.y = place.y;
    u.renderShareParts(*item, r);
    // An item drawn smaller (or larger) on this gun scales the whole slot, its shadow with it;
    // the margins above stay those of the slot's own size.
    if (acc.scale) {
        group.xScale = group.yScale = *acc.scale;
        twin.xScale = twin.yScale = *acc.scale;
    }
    // Built again without a mount category: the one this slot and part were last built on.
    if (!r.mount_category) {
        const host::CustomEntry* known = h.customInfo.lastWhere([&](const host::CustomEntry& e) {
            return e.accessory_no == n && e.parts_id == r.parts_id;
        });
        if (known) r.mount_category = known->mount_category;
    }
    grec.is_body = true;
    // A slot on the moving part rides in its group, in the group's own coordinates (those
    // its rail is read in); every other slot lies in the main layers.
    const bool rides = spec.movingMount && r.mount_category == spec.movingMount->category;
    engine::Group& holder = rides ? b.container(spec.movingMount->group) : *h.gunMain;
    engine::Group& shadowHolder = rides ? b.container(spec.movingMount->shadowGroup) : *h.gunShadow;
    holder.insert(h.mountGroup[size_t(n)]);
    shadowHolder.insert(h.mountShadowGroup[size_t(n)]);
    if (isSpriteHandle)
        placeFrontImage(h, n, u.loadFrontParts(r.gun_id, "accessory", r.parts_id, r.color, r.arrow),
                        mount.get());
    u.loadLaserflash(*item, r);
    if (spec.foldsFlipUpSights && foldFlipUpSight(group, *image, *item, m.bottom)) {
        // Folded, the sight spans a new box about the anchor it kept: the margins follow it.
        engine::Bounds folded = group.childrenBounds();
        Margins f = marginsOf(folded.width(), folded.height(), group.anchorX, group.anchorY);
        if (auto* s = grec.as<host::SlotRecord>()) {
            s->margin_top = f.top;
            s->margin_bottom = f.bottom;
            s->margin_left = f.left;
            s->margin_right = f.right;
        }
    }
    u.showAccessoryBoundingBox(&group);
    u.loadMygunAccPosition(image.get(), r.gun_id, item->family, n, r.parts_id);
}

}  // namespace

bool raisePopup2(engine::DisplayObject& image, const host::ItemRecord& item) {
    if (item.type != std::optional<std::string>("popup2")) return false;
    image.toFront();
    image.rotation = 90;
    return true;
}

Branch accessoryBranch(AccessorySpec spec) {
    return [spec](Build& b, host::Request& r) {
        buildSlot(spec, b, r);
        // A slot built beside others on a short rail takes its share of it, as they do theirs.
        auto& accessory = b.host.actions.accessory;
        accessory.shareRailRoom();
        // Where the line has no room left to draw them all at two fifths of their size (what the
        // rails have no room for crowded onto a bare edge beside them), the one fitted last
        // finds no room, as where its rail is full, rather than being drawn a stub.
        if (r.accessory_no && r.arrow && accessory.drawsAStub()) {
            b.host.utools.removeLayoutParts("accessory", r.accessory_no);
            b.host.custom.detachParts("accessory", r.parts_id, *r.accessory_no, false);
            r.arrow.reset();
            r.mount_category.reset();
            accessory.shareRailRoom();
        }
        // Whether or not a slot was built, the moving part and its shadows are brought in step
        // with what it now carries.
        if (const auto& moving = spec.movingMount)
            b.host.utools.updateMovablePartsAccessory(b.host.parts.get(moving->center),
                                                      b.host.group(moving->group),
                                                      b.host.group(moving->shadowGroup));
    };
}

}  // namespace layouts
