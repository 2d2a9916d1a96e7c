#include "layouts/runtime/belt_feed.hpp"

#include "layouts/runtime/build.hpp"

namespace layouts {

MagazineSpec beltMagazine(const BeltSpec& belt) {
    MagazineSpec m;
    m.dx = belt.dx;
    m.dy = belt.dy;
    m.anchor = belt.anchor;
    m.itemOffsets = belt.itemOffsetSign != 0;
    m.itemOffsetSign = belt.itemOffsetSign;
    m.startFromPart = true;
    m.readyDx = 0;
    m.readyDy = belt.readyDy;
    m.hasMediumPoint = false;
    m.endDx = 5;
    m.endDy = 200;
    m.slowPer = 0.97;
    m.slowDegree = 0;
    m.info = belt.info;
    m.ownRecordOnly = true;
    m.pastLimit = PastLimit::NoDrop;

    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.max_box_show_num = belt.maxBoxShowNum;
    c.ammo_start_x = belt.startDx;
    c.ammo_start_y = belt.startDy;
    c.ammo_ready_degree = belt.readyDegree;
    c.step_x = 0;
    c.step_y = 14;
    c.step_degree = 0;
    c.step_double_per = 0.01;
    c.curve_point1 = 999;
    c.add_x1 = -0.7;
    c.add_y1 = 0;
    c.add_degree1 = 0.5;
    c.curve_point2 = 1000;
    c.add_x2 = -1.3;
    c.add_y2 = 0;
    c.add_degree2 = 0.5;
    c.recoil_degree = 0.8;
    c.recoil_back = 15;
    c.recoil_start_speed = 10;
    c.recoil_finish_speed = 400;
    c.recoil_boost = false;
    c.change_start_degree = 0.5;
    c.change_end_degree = -2.3;
    c.change_offset_y = -33;
    c.ammo_width = belt.ammoWidth;
    c.ammo_height = belt.ammoHeight;
    return m;
}

host::LoadmagDetails beltLoadmag() {
    host::LoadmagDetails l;
    l.ammo_sprite_width = 400;
    l.ammo_sprite_height = 150;
    l.is_double_column = false;
    l.screen_offset_x = 0;
    l.screen_offset_y = 172;
    l.start_insert_y = -60;
    l.medium_insert_y = -40;
    l.slide_insert_y = 10;
    l.end_insert_y = 10;
    l.ammo_height = 72;
    l.step_x = 0;
    l.step_double_per = 1.4;
    return l;
}

std::vector<host::AmmoPlace> beltPlaces(const host::MagazineColumn& column, int capacity,
                                        const host::GunDetails& details) {
    return columnPlaces(column, capacity, &details);
}

Branch beltBranch(const BeltSpec& belt) {
    Branch common = magazineBranch(beltMagazine(belt));
    return [common, belt](Build& b, host::Request& r) {
        auto& h = b.host;
        common(b, r);
        auto& group = *h.magazineGroup;
        // The belt hangs from its top edge's middle: the group's anchor moves, its place stays.
        group.anchorX = belt.groupAnchor.x;
        group.anchorY = belt.groupAnchor.y;
        if (auto* path = host::record(group).as<host::MagazinePath>()) path->slow_x = path->start_x;
        for (const auto& round : h.parts.list("magazine_ammo"))
            host::record(*round).id = "magazine_ammo";
    };
}

void feedFromBelt(GunLayout& layout, const BeltSpec& belt) {
    layout.branches["magazine"] = beltBranch(belt);
    layout.magazineByOwnRecord = true;
}

}  // namespace layouts
