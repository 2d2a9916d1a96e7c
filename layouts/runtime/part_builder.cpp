/*
 * Turns a part description and a request into a display object with its record, shadow, sub image
 * and pattern layers, all filed in the host's parts and inserted into groups. Position, anchor and
 * rotation are settled first, because the sub image and the layers copy them from the finished
 * object and do not follow later changes by themselves. The description's own steps hook in at two
 * points: one before the part is filed, one after everything is in place. The smaller helpers
 * serve branches that need only one of these stages.
 */
#include "layouts/runtime/part_builder.hpp"

#include "engine/shapes.hpp"

namespace layouts {

engine::Group& Build::container(const std::string& name) const {
    // A name with no group falls back to gunMain instead of failing, so a mistyped container shows
    // up only as a part in the wrong group. The same holds for shadow containers.
    if (auto* g = host.group(name)) return *g;
    return *host.gunMain;
}

PartSpec selectorDustCover(PartSpec s) {
    // The existing step is moved out before the field is overwritten, then called from the new
    // one. The x is recorded ahead of it, so org_x includes the item's offset but no shift made by
    // that step.
    auto placed = std::move(s.placed);
    s.placed = [placed](Build& b, engine::DisplayObject& cover) {
        host::record(cover).org_x = cover.x;
        if (placed) placed(b, cover);
    };
    auto inserted = std::move(s.inserted);
    s.inserted = [inserted](Build& b, engine::DisplayObject& cover) {
        // The cover's own step goes first, so that the selector's position is applied last.
        if (inserted) inserted(b, cover);
        b.host.actions.dustcover.dustcoverAK2Listener(
            b.host.gunStatus.get("selectedNo").integer(0));
    };
    return s;
}

host::PartRecord& fileRecord(engine::DisplayObject& obj, const host::Request& r) {
    host::PartRecord& rec = host::record(obj);
    rec.category = r.category;
    rec.parts_id = r.parts_id;
    return rec;
}

void attachShadow(Build& b, const host::Request& r, const std::string& name,
                  engine::DisplayObject& part, engine::Group& holder) {
    auto shadow = b.host.utools.loadShadow(r.gun_id, r.category, r.parts_id);
    b.host.utools.createShadow(&part, shadow);
    b.host.parts.put(name + "_shadow", shadow);
    holder.insert(shadow);
}

void buildPatternLayers(Build& b, const host::Request& r, const std::string& name,
                        engine::DisplayObject& obj, engine::Group& holder,
                        const std::string& suffixBase) {
    buildPatternLayers(b, r, {{name, &obj, &holder, suffixBase}});
}

void buildPatternLayers(Build& b, const host::Request& r, const std::vector<LayeredImage>& images) {
    auto ids = b.host.utools.getLayoutsPatterns(r.is_changeable, r.pattern_id, r.parts_id);
    // Layers are numbered by place in the list, not by pattern: for ids "a" and "c", the images
    // "_pnta" and "_pntc" are filed as _layer1 and _layer2.
    for (size_t i = 0; i < ids.size(); ++i) {
        for (const LayeredImage& image : images) {
            const engine::DisplayObject& obj = *image.obj;
            auto layer = b.host.utools.loadParts(r.gun_id, r.category, r.parts_id,
                                                 image.suffixBase + ids[i]);
            layer->setSize(obj.width(), obj.height());
            if (image.copiesAnchor) {
                layer->anchorX = obj.anchorX;
                layer->anchorY = obj.anchorY;
            }
            layer->x = obj.x;
            layer->y = obj.y;
            layer->rotation = obj.rotation;
            layer->isVisible = false;
            b.host.parts.put(image.name + "_layer" + std::to_string(i + 1), layer);
            image.holder->insert(layer);
        }
    }
}

LayeredImage buildSubImage(Build& b, const host::Request& r, const engine::DisplayObject& part,
                           const SubImage& sub, engine::Group& holder,
                           engine::Group& shadowHolder) {
    auto& u = b.host.utools;
    auto obj = u.loadParts(r.gun_id, r.category, r.parts_id, sub.suffix);
    host::PartRecord& rec = host::record(*obj);
    rec.id = sub.id;
    rec.mech = sub.mech;
    if (sub.anchor) {
        obj->anchorX = sub.anchor->x;
        obj->anchorY = sub.anchor->y;
    }
    // The part's position already holds its item offsets and anything its placed step changed, so
    // the sub image moves along with them.
    obj->x = part.x + sub.dx;
    obj->y = part.y + sub.dy;
    if (sub.touch) obj->onTouch = b.host.actions.handler(*sub.touch, obj.get());
    auto shadow = u.loadParts(r.gun_id, r.category, r.parts_id, sub.suffix + "_shadow");
    u.createShadow(obj.get(), shadow);
    // Drawn from its own picture, the shadow hangs as the sub image does.
    shadow->anchorX = obj->anchorX;
    shadow->anchorY = obj->anchorY;
    b.host.parts.put(sub.name, obj);
    b.host.parts.put(sub.name + "_shadow", shadow);
    holder.insert(obj);
    shadowHolder.insert(shadow);
    return {sub.name, obj.get(), &holder, sub.suffix + "_pnt"};
}

engine::DisplayObject* buildPart(Build& b, host::Request& r, const PartSpec& s) {
    auto& u = b.host.utools;
    engine::ObjectPtr obj;
    // An image-less description wins over a sprite when both are set.
    if (s.noImage)
        obj = u.noImageParts(s.noImageWidth, s.noImageHeight, s.noImageColor);
    else if (s.sprite)
        obj = u.loadSpriteParts(r.gun_id, r.category,
                                s.spriteOfCategory ? std::nullopt : r.parts_id, *s.sprite);
    else
        obj = u.loadParts(r.gun_id, r.category, r.parts_id);
    host::PartRecord& rec = s.filesIdentity ? fileRecord(*obj, r) : host::record(*obj);
    if (s.id) rec.id = s.id;

    if (s.anchor) {
        obj->anchorX = s.anchor->x;
        obj->anchorY = s.anchor->y;
    }
    double baseX = b.cx(), baseY = b.cy();
    // A followed part that is not found leaves the screen centre as the base. With the followed
    // part at (300, 200) and offsets 10 and -5, the part stands at (310, 195).
    if (s.at.from) {
        engine::DisplayObject* from = b.host.parts.get(*s.at.from);
        baseX = from ? from->x : b.cx();
        baseY = from ? from->y : b.cy();
    }
    obj->x = baseX + s.at.dx;
    obj->y = baseY + s.at.dy;
    // These are the described offsets alone; the item's offsets, added further down, are not part
    // of them.
    if (s.storeOffsets) {
        rec.offset_x = s.at.dx;
        rec.offset_y = s.at.dy;
    }
    if (s.rails) {
        rec.rails = s.rails;
        rec.default_rails = *s.rails;  // a copy: the rails as built, whatever changes later
    }
    if (s.defaultRailsFrom) {
        const host::PartRecord* from = host::findRecord(b.host.parts.get(*s.defaultRailsFrom));
        if (from && from->rails) rec.default_rails = *from->rails;
    }
    double appliedX = 0, appliedY = 0;
    if (s.itemOffsetX || s.itemOffsetY) {
        const host::ItemRecord* item = b.item(r.parts_id);
        const bool joint = s.itemOffsetRule == ItemOffsetRule::Joint;
        // An item giving only offsetY 4 moves the part by 4 under Separate and not at all under
        // Joint. The amounts really applied are kept for the label correction below.
        if (item && (!joint || item->offsetX)) {
            if (s.itemOffsetX && item->offsetX) appliedX = *item->offsetX;
            if (s.itemOffsetY && item->offsetY) appliedY = *item->offsetY;
            obj->x += appliedX;
            obj->y += appliedY;
        }
    }
    rec.mech = s.mech;
    if (s.type) rec.type = s.type;
    rec.shadowOffsetAnchorX = s.shadowOffsetAnchorX;
    rec.shadowOffsetAnchorY = s.shadowOffsetAnchorY;
    if (s.touch) obj->onTouch = b.host.actions.handler(*s.touch, obj.get());
    if (s.takesRotation && r.rotation) obj->rotation = *r.rotation;
    // Running after the rotation, this step can override the requested turn, as flipSight does.
    // The part is not yet in its group or filed by this build, so steps that look it up by name
    // belong in `inserted`.
    if (s.placed) s.placed(b, *obj);
    if (s.info) {
        host::PartInfo info = *s.info;
        info.category = r.category;
        // With a custom x of 12 and an applied offset of 3, 9 is filed, and 3 + 9 gives 12 again.
        // Shifts made by the placed step are not counted. The record goes under the request's
        // category, while the part itself is filed under the description's.
        if (s.infoLessItemOffsets) {
            info.custom_offset_x -= appliedX;
            info.custom_offset_y -= appliedY;
        }
        b.host.partsInfo[r.category] = info;
    }
    // Has to come before the pattern layers, which copy the part's anchor as it stands when they
    // are made.
    if (s.anchorUpdate) u.updatePartsAnchor(r.gun_id, obj.get(), r.parts_id);

    engine::Group& holder = b.container(s.container);
    engine::Group& shadowHolder = b.container(s.shadowContainer);
    bool shadow = s.finish == Finish::ShadowOnly || s.finish == Finish::ShadowThenOption ||
                  s.finish == Finish::OptionThenShadow;
    bool option = s.finish == Finish::OptionOnly || s.finish == Finish::ShadowThenOption ||
                  s.finish == Finish::OptionThenShadow;
    // The option update runs at most once, either here ahead of the shadow or after it, as the
    // finish asks.
    if (option && s.finish == Finish::OptionThenShadow)
        u.updatePartsOption(r.gun_id, obj.get(), r.parts_id);
    engine::ObjectPtr shadowObj;
    if (shadow) {
        auto img = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(obj.get(), img);
        b.host.parts.put(s.category + "_shadow", img);
        shadowObj = img;
    }
    if (option && s.finish != Finish::OptionThenShadow)
        u.updatePartsOption(r.gun_id, obj.get(), r.parts_id);

    if (s.isBody) rec.is_body = true;
    b.host.parts.put(s.category, obj);
    holder.insert(obj);
    // Inserted after the part, so if both container names lead to the same group, the shadow comes
    // later in it than the part.
    if (shadowObj) shadowHolder.insert(shadowObj);
    std::vector<LayeredImage> layered{{s.category, obj.get(), &holder}};
    // Built before any layers, so that the sub image directly follows the part in its group and
    // both can be passed to one alternating run.
    if (s.sub) layered.push_back(buildSubImage(b, r, *obj, *s.sub, holder, shadowHolder));
    if (s.patterns) buildPatternLayers(b, r, layered);
    if (s.inserted) s.inserted(b, *obj);
    return obj.get();
}

}  // namespace layouts
