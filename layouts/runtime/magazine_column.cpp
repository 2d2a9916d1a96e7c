#include "layouts/runtime/magazine_column.hpp"

#include <algorithm>
#include <cstdint>

#include "host/store.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/round_column.hpp"
#include "layouts/runtime/round_image.hpp"

namespace layouts {

std::vector<host::AmmoPlace> columnPlaces(const host::MagazineColumn& c, int capacity,
                                          const host::GunDetails* limit, PastLimit past) {
    std::vector<host::AmmoPlace> places;
    double factor = c.step_double_per;
    for (int i = 1; i <= capacity; ++i) {
        host::AmmoPlace p;
        const bool laidOut = !limit || past == PastLimit::Steps || limit->laysOut(i);
        if (i == 1 || (!laidOut && past == PastLimit::OnFirst)) {
            p = {c.ammo_start_x, c.ammo_start_y, c.ammo_start_degree};
        } else {
            p = places.back();
            p.x += factor * c.step_x;
            p.y += factor * (laidOut ? c.step_y : 0);
            p.rotation += factor * c.step_degree;
            // The bend of the range i falls in is added on top of the step, unscaled.
            if (c.curve_point1) {
                auto add = [&](std::optional<double> ax, std::optional<double> ay,
                               std::optional<double> ad) {
                    p.x += ax.value_or(0);
                    p.y += ay.value_or(0);
                    p.rotation += ad.value_or(0);
                };
                if (c.curve_point3) {
                    if (c.curve_point2 && i >= *c.curve_point2 && i < *c.curve_point3)
                        add(c.add_x2, c.add_y2, c.add_degree2);
                    else if (i >= *c.curve_point3)
                        add(c.add_x3, c.add_y3, c.add_degree3);
                    else if (i >= *c.curve_point1)
                        add(c.add_x1, c.add_y1, c.add_degree1);
                } else if (c.curve_point2 && i >= *c.curve_point2) {
                    add(c.add_x2, c.add_y2, c.add_degree2);
                } else if (i >= *c.curve_point1) {
                    add(c.add_x1, c.add_y1, c.add_degree1);
                }
            }
            if (c.is_double_column) factor = std::max(1.0, factor * 0.8);
        }
        places.push_back(p);
    }
    return places;
}

Branch magazineBranch(MagazineSpec spec) {
    return [spec](Build& b, host::Request& r) {
        auto& h = b.host;
        auto& u = h.utools;
        double ox = 0, oy = 0;
        // The store says which magazine is in the gun; a gun that never said holds the first
        // one the store would pick, as it did before the store kept it.
        if (!h.db.magazineInGun(r.gun_id).known) {
            auto first = h.db.getMagNext(r.gun_id);
            h.db.setMagazineInGun(r.gun_id,
                                  first ? std::optional<int64_t>(first->mag_id) : std::nullopt);
        }
        // A tube's extra rounds are shells, not magazines to pass over: it reads the magazine
        // in the gun.
        auto mag = h.db.getMagNext(r.gun_id,
                                   spec.addsExtraRounds ? 0 : h.gunStatus.get("addmag").number(0));
        // Another magazine comes first only when none is in the gun: the gun is drawn without
        // one, ready for that one to go in.
        const bool fitted = mag && h.db.magazineInGun(r.gun_id).mag_id == mag->mag_id;
        std::optional<std::string> chosen = r.parts_id;
        std::optional<std::string> magType;
        // The magazine the item record `item` reads stands by its offsets and carries its type,
        // in the gun or waiting out of it to go in.
        const auto readItem = [&](const host::ItemRecord* item) {
            if (!item) return;
            if (spec.carriesType || spec.bumperType || spec.ownRecordOnly) magType = item->type;
            if (spec.itemOffsets) {
                ox = spec.itemOffsetSign * item->offsetX.value_or(0);
                oy = spec.itemOffsetSign * item->offsetY.value_or(0);
            }
        };
        if (mag && !fitted) {
            h.mag_id = 0;
            h.setGunStatus("nowMagazineMagID", host::Value());
            h.setGunStatus("nowMagazineInsertNum", 0);
            h.setGunStatus("maxMagazineNum", 0);
            chosen = h.custom.magazinePart(*mag);
            // Drawn as it will stand once it is in, so that the gun built with it out stands
            // where it stands with it taken out.
            readItem(b.item(chosen));
        } else if (mag) {
            h.setGunStatus("nowMagazineInsertNum", mag->num);
            const host::ItemRecord* item = nullptr;
            if (spec.ownRecordOnly) {
                item = b.item(mag->parts_id);
                if (item && item->category != "magazine") item = nullptr;
                if (item) chosen = mag->parts_id;
            } else {
                chosen = h.custom.magazinePart(*mag);
                item = b.item(chosen);
            }
            int64_t capacity = item && item->max_magazine_num ? *item->max_magazine_num : 0;
            if (spec.addsExtraRounds && mag->parts_id && item)
                capacity += h.gunStatus.get("addmag").integer(0);
            h.setGunStatus("maxMagazineNum",
                           double(std::clamp<int64_t>(capacity, 0, host::Store::kMaxCount)));
            readItem(item);
            h.setGunStatus("nowMagazineMagID", double(mag->mag_id));
            // The host's magazine id names the stored magazine drawn in the gun.
            h.mag_id = double(mag->mag_id);
        } else {
            h.mag_id = 0;
            h.setGunStatus("nowMagazineMagID", host::Value());
            h.setGunStatus("nowMagazineInsertNum", 0);
            h.setGunStatus("maxMagazineNum", 0);
            chosen = u.getDefaultParts(b.defaults);
        }
        r.parts_id = chosen;
        int capacity = std::max(0, h.gunStatus.get("maxMagazineNum").integer());
        // A magazine never shows more rounds than it holds.
        if (h.gunStatus.get("nowMagazineInsertNum").integer() > capacity)
            h.setGunStatus("nowMagazineInsertNum", capacity);

        auto part = u.loadParts(r.gun_id, "magazine", chosen);
        host::PartRecord& rec = fileRecord(*part, r);
        part->anchorX = spec.anchor.x;
        part->anchorY = spec.anchor.y;
        part->x = b.cx() + spec.dx + ox;
        part->y = b.cy() + spec.dy + oy;
        host::MagazineColumn c = spec.column;
        double baseX = spec.startFromPart ? part->x : b.cx();
        double baseY = spec.startFromPart ? part->y : b.cy();
        c.ammo_start_x += baseX - (spec.startKeepsPlace ? ox : 0);
        c.ammo_start_y += baseY - (spec.startKeepsPlace ? oy : 0);
        c.ammo_ready_x = c.ammo_start_x + spec.readyDx;
        c.ammo_ready_y = c.ammo_start_y + spec.readyDy;
        c.mag_type = magType;
        rec.mech = c;
        h.parts.put("magazine", part);
        auto& group = *h.magazineGroup;
        group.insert(part);
        auto shadow = u.loadShadow(r.gun_id, "magazine", chosen);
        u.createShadow(part.get(), shadow);
        h.parts.put("magazine_shadow", shadow);
        if (spec.bumperType && magType == spec.bumperType) {
            // The base pad shows below the grip, over the frame: it stands in gunMain, and the
            // mechanism moves it along with the magazine.
            auto bumper = u.loadParts(r.gun_id, "magazine", chosen, "_bumper");
            host::PartRecord& brec = host::record(*bumper);
            brec.category = "magazine";
            brec.parts_id = chosen;
            bumper->anchorX = part->anchorX;
            bumper->anchorY = part->anchorY;
            bumper->x = part->x;
            bumper->y = part->y;
            // Shown with the magazine: not while it waits out of the gun.
            bumper->isVisible = fitted || !mag;
            h.parts.put("magazine_bumper", bumper);
            h.gunMain->insert(bumper);
        }

        std::vector<engine::ObjectPtr> rounds;
        auto places = columnPlaces(
            c, capacity,
            spec.pastLimit != PastLimit::Steps ? &h.data.gun(r.gun_id).gunDetails : nullptr,
            spec.pastLimit);
        // Exactly the capacity's places: a smaller magazine leaves no stale places behind.
        h.magazineAmmoPlace = places;
        // The column the magazine drawn holds seated full, laid out with it out of the gun too
        // (where it is the one that will go in, or the default one).
        h.seatedColumn = {places, c.ammo_width, c.ammo_height,
                          b.gun.cartridges.magazineRoundScale.value_or(1)};
        // The places of the column the magazine `id` holds full.
        const auto fullColumn = [&](const std::optional<std::string>& id) {
            const host::ItemRecord* item = b.item(id);
            const int64_t full = item && item->category == "magazine" && item->max_magazine_num
                                     ? *item->max_magazine_num
                                     : 0;
            return columnPlaces(
                c, int(std::clamp<int64_t>(full, 0, host::Store::kMaxCount)),
                spec.pastLimit != PastLimit::Steps ? &h.data.gun(r.gun_id).gunDetails : nullptr,
                spec.pastLimit);
        };
        if (!fitted) h.seatedColumn.places = fullColumn(chosen);
        h.ownColumn = h.seatedColumn;
        h.ownColumn.places = fullColumn(u.getDefaultParts(b.defaults));
        for (int i = 1; i <= capacity; ++i) {
            auto round = rounds.empty()
                             ? roundImage(b, r.gun_id, i, c.ammo_width, c.ammo_height)
                             : roundLike(static_cast<const engine::Sprite&>(*rounds.front()));
            if (auto scale = b.gun.cartridges.magazineRoundScale)
                round->xScale = round->yScale = *scale;
            rounds.push_back(round);
            group.insert(round);
        }
        h.parts.putList("magazine_ammo", rounds);
        for (size_t i = 0; i < rounds.size(); i += 2) u.parentParts(rounds[i].get());

        host::PartRecord& grec = host::record(group);
        group.anchorX = spec.anchor.x;
        group.anchorY = spec.anchor.y;
        group.x = part->x;
        group.y = part->y;
        host::MagazinePath path;
        // The stored magazine drawn in the gun, by its own record: none when the gun is drawn
        // without one.
        if (fitted && spec.pathNamesMagazine) path.mag_id = double(mag->mag_id);
        path.start_x = group.x;
        path.start_y = group.y;
        path.start_degree = 0;
        if (spec.hasMediumPoint) {
            path.medium_x = path.start_x + spec.mediumDx;
            path.medium_y = path.start_y + spec.mediumDy;
            path.medium_degree = spec.mediumDegree;
        }
        path.end_x = path.start_x + spec.endDx;
        path.end_y = path.start_y + spec.endDy;
        path.end_degree = spec.endDegree;
        path.slow_per = spec.slowPer;
        path.slow_x = spec.slowDx ? path.start_x + *spec.slowDx
                                  : path.start_x + (path.end_x - path.start_x) * (1 - spec.slowPer);
        path.slow_y = path.start_y + (path.end_y - path.start_y) * (1 - spec.slowPer);
        path.slow_degree = spec.slowDegree;
        grec.mech = path;
        host::PartInfo info = spec.info;
        info.category = "magazine";
        h.partsInfo["magazine"] = info;
        h.loadmagDetails = b.gun.loadmag;
        h.loadmagDetails->start_insert_x += b.cx();
        h.loadmagDetails->start_insert_y += b.cy();
        h.loadmagDetails->medium_insert_x += b.cx();
        h.loadmagDetails->medium_insert_y += b.cy();
        h.loadmagDetails->slide_insert_x += b.cx();
        h.loadmagDetails->slide_insert_y += b.cy();
        h.loadmagDetails->end_insert_x += b.cx();
        h.loadmagDetails->end_insert_y += b.cy();
        u.parentParts(part.get());
        h.actions.magazine.resetMagazine();
        h.actions.magazine.setMagazineAmmoNum();
        grec.is_body = true;
        // A store with no magazine at all still draws the default one.
        group.isVisible = fitted || !mag;
        h.gunMain->insert(h.magazineGroup);
        h.gunShadow->insert(shadow);
    };
}

void rifleMagazineSway(host::MagazineColumn& c) {
    swayColumn(
        c,
        {.degree = 0.5, .back = 14, .changeStart = -0.5, .changeEnd = -0.5, .changeOffsetY = -5});
}

void rotatingRifleMagazineSway(host::MagazineColumn& c) {
    swayColumn(
        c, {.degree = 1.5, .back = 25, .changeStart = 2, .changeEnd = 0.5, .changeOffsetY = -1});
}

void largeCalibreColumn(host::MagazineColumn& c, double stepY) {
    c.is_double_column = false;
    c.step_x = -0.1;
    c.step_y = stepY;
    c.step_degree = 0;
    c.step_double_per = 1.7;
    straightBends(c, 6, 13);
    swayColumn(
        c, {.degree = 1.4, .back = 55, .changeStart = 2, .changeEnd = 0.5, .changeOffsetY = -1});
}

void straightDownRifleMagazine(MagazineSpec& m) {
    m.readyDx = -2;
    m.readyDy = -11;
    m.hasMediumPoint = false;
    m.endDy = 600;
    m.slowPer = 0.95;
    m.slowDegree = 0;
}

host::LoadmagDetails rifleBoxLoadmag() {
    host::LoadmagDetails l;
    l.is_double_column = true;
    l.screen_offset_x = -42;
    l.screen_offset_y = 0;
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.slide_insert_y = -33;
    l.end_insert_y = -33;
    l.ammo_height = 20;
    l.step_x = 0;
    l.follower_offset_x = l.follower_offset_first_x = 7;
    l.follower_offset_y = l.follower_offset_first_y = 14;
    l.step_double_per = 1.2;
    return l;
}

}  // namespace layouts
