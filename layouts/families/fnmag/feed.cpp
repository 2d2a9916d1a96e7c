// fnmag's feed: the feed cover, its catch and the top rail in the cover's own group, which turns
// about the hinge ahead of the cover; and the feeder under it.
#include "layouts/families/fnmag/fnmag.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/part_builder.hpp"

namespace layouts {

namespace {

constexpr const char* kGroup = "feedcoverGroup";
constexpr const char* kShadowGroup = "feedcoverShadowGroup";

// The record of a part in the cover's group. Its label and hint offsets are given from the
// group's own origin as if that were the content's; the host counts them from the part as drawn,
// so the place the closed group takes its origin to is taken off.
host::PartInfo infoFor(host::PartInfo info, const host::Request& r, const Build& b,
                       const FeedCoverSpec& spec) {
    info.category = r.category;
    const double dx = b.cx() + spec.hinge.x - spec.marker.x;
    const double dy = b.cy() + spec.hinge.y - spec.marker.y;
    // A pair of zeros gives no label: it stays so.
    auto fromDrawn = [&](double& x, double& y) {
        if (x == 0 && y == 0) return;
        x -= dx;
        y -= dy;
    };
    fromDrawn(info.custom_offset_x, info.custom_offset_y);
    fromDrawn(info.hint_offset_x, info.hint_offset_y);
    return info;
}

// The cover at the group's origin with its hinge marker, shadow and layers. A cover fitted
// again goes where the old one was: the group keeps its anchor, place and open angle.
Branch feedcoverBranch(FeedCoverSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& h = b.host;
        auto& u = h.utools;
        auto group = h.namedGroup(kGroup);
        auto twin = h.namedGroup(kShadowGroup);
        auto cover = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*cover, r);
        cover->x = 0;
        cover->y = 0;
        cover->onTouch = h.actions.handler("feedcover", cover.get());
        h.partsInfo[r.category] = infoFor(spec.coverInfo, r, b, spec);
        u.updatePartsOption(r.gun_id, cover.get(), r.parts_id);
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(cover.get(), shadow);
        rec.is_body = true;
        auto marker = u.noImageParts(2, 2, {1, 1, 0, 0.01f});
        marker->x = cover->x + spec.marker.x;
        marker->y = cover->y + spec.marker.y;
        h.parts.put("feedcover", cover);
        h.parts.put("feedcover_shadow", shadow);
        h.parts.put("feedcover_center", marker);
        group->insert(cover);
        group->insert(marker);
        twin->insert(shadow);
        h.gunMain->insert(group);
        h.gunShadow->insert(twin);
        buildPatternLayers(b, r, "feedcover", *cover, *group);
    };
}

// The catch behind the cover; once it is in, the group is settled on its hinge from the cover,
// its layers, the marker and the catch alone, unturned, so that neither the rail and what it
// carries nor an open cover moves the hinge.
Branch catchBranch(FeedCoverSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& h = b.host;
        auto group = h.namedGroup(kGroup);
        auto twin = h.namedGroup(kShadowGroup);
        auto area = h.utools.noImageParts(spec.catchSize.x, spec.catchSize.y, {0, 1, 0, 0.01f});
        host::PartRecord& rec = fileRecord(*area, r);
        rec.type = "feedcover_push";
        const engine::DisplayObject* cover = h.parts.get("feedcover");
        area->x = (cover ? cover->x : 0) + spec.catchAt.x;
        area->y = (cover ? cover->y : 0) + spec.catchAt.y;
        area->onTouch = h.actions.handler("magazinecatch", area.get());
        h.partsInfo[r.category] = infoFor(spec.catchInfo, r, b, spec);
        rec.is_body = true;
        h.parts.put("magazinecatch", area);
        group->insert(area);
        h.gunMain->insert(group);

        const engine::DisplayObject* marker = h.parts.get("feedcover_center");
        if (!marker) return;
        std::vector<const engine::DisplayObject*> members{cover, marker, area.get()};
        for (auto* layer : h.parts.layersOf("feedcover")) members.push_back(layer);
        settleOnHinge(*group, *marker, members, {b.cx() + spec.hinge.x, b.cy() + spec.hinge.y});
        host::record(*group).mech = host::FeedCover{spec.openDegree};
        copyPlacement(*twin, *group, true);
    };
}

// The top rail, in the cover's group: its rail reads in the group's coordinates.
Branch mounterBranch(FeedCoverSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& h = b.host;
        auto rail = h.utools.noImageParts(spec.railSize.x, spec.railSize.y, {0, 1, 0, 0.01f});
        host::PartRecord& rec = fileRecord(*rail, r);
        rail->x = spec.railAt.x;
        rail->y = spec.railAt.y;
        rec.rails = spec.rails;
        rec.default_rails = spec.rails;
        rec.is_ingroup = kGroup;
        h.partsInfo[r.category] = infoFor(spec.railInfo, r, b, spec);
        h.utools.updatePartsOption(r.gun_id, rail.get(), r.parts_id);
        rec.is_body = true;
        h.parts.put("mounter", rail);
        h.namedGroup(kGroup)->insert(rail);
    };
}

}  // namespace

void addFeedBranches(GunLayout& l, const FnmagGun& g) {
    l.branches["feedcover"] = feedcoverBranch(g.feedCover);
    l.branches["magazinecatch"] = catchBranch(g.feedCover);
    l.branches["mounter"] = mounterBranch(g.feedCover);
    l.branches["feeder"] = partBranch(g.feedCover.feeder);
    feedFromBelt(l, g.belt);
}

}  // namespace layouts
