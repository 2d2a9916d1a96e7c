/*
 * Turns a Revolver's data into the GunLayout that the host builds the gun from: one closure per
 * part category, plus the mechanism, the loading step and the restack steps. The specs give most
 * places as distances from the screen centre, and each closure adds b.cx() and b.cy() to a copy
 * when it runs. The closures share state through the host: objects filed by name in host.parts,
 * records holding each part's mechanism data, and the magazine and barrel groups. Cylinder, crane
 * and ejector rod go into the magazine group. The speedloader reads the filed cylinder to place
 * itself, so the cylinder is to be built before it.
 */
#include <algorithm>

#include "engine/physics.hpp"
#include "host/actions/revolver/cylinder_calls.hpp"
#include "host/actions/revolver/mechanism.hpp"
#include "layouts/families/revolver/loadout.hpp"
#include "layouts/families/revolver/revolver.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/round_image.hpp"

namespace layouts {

namespace {

// A run of neighbouring frames counted from frame 1. A loopCount of 0 repeats without end, 1 plays
// once.
engine::SpriteSequence sequence(const char* name, int count, double time, int loopCount) {
    engine::SpriteSequence s;
    s.name = name;
    s.start = 1;
    s.count = count;
    s.time = time;
    s.loopCount = loopCount;
    return s;
}

engine::SpriteSequence backwards(const char* name, std::vector<int> frames, double time,
                                 int loopCount) {
    engine::SpriteSequence s;
    s.name = name;
    s.frames = std::move(frames);
    s.count = static_cast<int>(s.frames.size());
    s.time = time;
    s.loopCount = loopCount;
    return s;
}

// Cylinder, crane and ejector rod share this frame count, both for their sheets and for their
// sequences. A sheet with another number of frames for one of them needs its own count here.
constexpr int kAssemblyFrames = 20;

// The turn of the cylinder and of the ejector rod riding in it, once and without end, both
// ways.
std::vector<engine::SpriteSequence> rotateSequences(Build& b) {
    // Passed by value to both reverse sequences, so the first call leaves the list whole for the
    // second.
    auto reversed = b.host.utils.reverseArray(kAssemblyFrames);
    return {sequence("rotate", kAssemblyFrames, 150, 1),
            sequence("rotate_auto", kAssemblyFrames, 100, 0),
            backwards("rotate_reverse", reversed, 150, 1),
            backwards("rotate_reverse_auto", reversed, 100, 0)};
}

// The frame count comes apart from the grid, since a sheet's last row may be partly empty: 20
// frames on 3 columns and 7 rows leave one cell over.
host::SpriteOptions sheetOptions(const SpriteGrid& g, int frames,
                                 std::vector<engine::SpriteSequence> sequences) {
    host::SpriteOptions o;
    o.width = g.width;
    o.height = g.height;
    o.sprite_num = frames;
    o.loop_count = 1;
    o.cols = g.cols;
    o.rows = g.rows;
    o.sequence = std::move(sequences);
    return o;
}

// Takes the information by value, so stamping the category leaves the spec's own copy alone. A
// rebuild replaces the entry filed before it.
void fileInfo(Build& b, const std::string& category, host::PartInfo info) {
    info.category = category;
    b.host.partsInfo[category] = info;
}

// Hidden pattern layers of a sprite, at its place (and, where asked, its scale).
void spriteLayers(Build& b, const host::Request& r, const std::string& name,
                  const engine::DisplayObject& part, host::SpriteOptions o, bool takeScale) {
    // The options arrive by value, so the combination set for each pattern stays in this function.
    // Layers are numbered by their place in the list and not by pattern id: for ids 3 and 7 on the
    // cylinder, "_pnt3" is filed as cylinder_layer1 and "_pnt7" as cylinder_layer2.
    auto ids = b.host.utools.getLayoutsPatterns(r.is_changeable, r.pattern_id, r.parts_id);
    for (size_t i = 0; i < ids.size(); ++i) {
        o.combination = "_pnt" + ids[i];
        auto layer = b.host.utools.loadSpriteParts(r.gun_id, r.category, r.parts_id, o);
        layer->x = part.x;
        layer->y = part.y;
        if (takeScale) {
            layer->xScale = part.xScale;
            layer->yScale = part.yScale;
        }
        layer->isVisible = false;
        b.host.parts.put(name + "_layer" + std::to_string(i + 1), layer);
        b.host.magazineGroup->insert(layer);
    }
}

// A moving piece of the cylinder assembly, its information filed and its pattern layers made,
// into the magazine group that swings out with it.
void intoAssembly(Build& b, const host::Request& r, const std::string& name,
                  const engine::ObjectPtr& part, host::PartRecord& rec, const host::PartInfo& info,
                  const host::SpriteOptions& o, bool layersTakeScale) {
    // The part's options are applied before its layers are made, because the layers copy the
    // part's place, and its scale where asked, as they stand at that moment. A caller therefore
    // has to position and scale the part before calling this.
    fileInfo(b, r.category, info);
    b.host.utools.updatePartsOption(r.gun_id, part.get(), r.parts_id);
    rec.is_body = true;
    b.host.parts.put(name, part);
    b.host.magazineGroup->insert(part);
    spriteLayers(b, r, name, *part, o, layersTakeScale);
}

// The closure holds its own copy of the spec, so it can run again at each refit, whatever becomes
// of the Revolver it came from.
Branch cylinderBranch(CylinderSpec s) {
    return [s](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto o = sheetOptions(s.sheet, kAssemblyFrames, rotateSequences(b));
        auto cylinder = u.loadSpriteParts(r.gun_id, r.category, r.parts_id, o);
        host::PartRecord& rec = fileRecord(*cylinder, r);
        rec.id = "cylinder";
        // The shift to screen places is made on a fresh copy at each build. With a close_y of -40
        // and a centre at 160 the record gets 120, and a second build gets 120 again rather than
        // 280.
        host::Cylinder c = s.cylinder;
        c.close_y += b.cy();
        c.open_y += b.cy();
        rec.mech = c;
        // Built closed, whatever state the gun was in.
        cylinder->x = b.cx() + s.dx;
        // The record's close_y already includes the screen centre, so b.cy() must not be added
        // here.
        cylinder->y = c.close_y;
        cylinder->onTouch = b.host.actions.handler("cylinder", cylinder.get());
        intoAssembly(b, r, "cylinder", cylinder, rec, s.info, o, true);
    };
}

// Opening and closing run through the same frames in opposite directions. Opening takes a fixed
// 200, while the closing time is the gun's own.
Branch craneBranch(CraneSpec s) {
    return [s](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto o = sheetOptions(
            s.sheet, kAssemblyFrames,
            {sequence("open", kAssemblyFrames, 200, 1),
             backwards("close", b.host.utils.reverseArray(kAssemblyFrames), s.closeTime, 1)});
        auto crane = u.loadSpriteParts(r.gun_id, r.category, r.parts_id, o);
        host::PartRecord& rec = fileRecord(*crane, r);
        rec.id = "crane";
        crane->x = b.cx() + s.at.dx;
        crane->y = b.cy() + s.at.dy;
        // Only the horizontal scale can be set by the spec; unset, the sprite keeps the one it was
        // loaded with.
        if (s.xScale) crane->xScale = *s.xScale;
        crane->onTouch = b.host.actions.handler("crane", crane.get());
        // The crane's layers keep the scale they are made with.
        intoAssembly(b, r, "crane", crane, rec, s.info, o, false);
    };
}

// Does the filing itself instead of calling intoAssembly, because the rod gets no pattern layers
// and brings a second object, its touch strip. The rod has the cylinder's sequences so that it can
// turn with it.
Branch ejectrodBranch(EjectorRodSpec s) {
    return [s](Build& b, host::Request& r) {
        auto& u = b.host.utools;
        auto o = sheetOptions(s.sheet, kAssemblyFrames, rotateSequences(b));
        auto rod = u.loadSpriteParts(r.gun_id, r.category, r.parts_id, o);
        host::PartRecord& rec = fileRecord(*rod, r);
        // Unlike the cylinder's record, this one is shifted along both axes: the rod has a start
        // and an end along the gun as well as a closed and an open height.
        host::EjectorRod e = s.rod;
        e.close_y += b.cy();
        e.open_y += b.cy();
        e.start_x += b.cx();
        e.end_x += b.cx();
        rec.mech = e;
        // Built at rest and closed.
        rod->x = e.start_x;
        rod->y = e.close_y;
        fileInfo(b, r.category, s.info);
        u.updatePartsOption(r.gun_id, rod.get(), r.parts_id);
        // Only the strip takes the rod's touches: the rod itself is too thin to find.
        auto strip = u.noImageParts(s.touchWidth, s.touchHeight, {1, 0, 0, 0.01f});
        // Almost clear, so that the strip is not seen. Its touches go to the cylinder's handler
        // although its record carries the id ejectrod, and only the rod itself counts as body.
        strip->alpha = 0.01f;
        host::record(*strip).id = "ejectrod";
        strip->x = rod->x + e.touch_offset_x;
        strip->y = rod->y;
        strip->onTouch = b.host.actions.handler("cylinder", strip.get());
        rec.is_body = true;
        host::record(*strip).is_body = false;
        b.host.parts.put("ejectrod", rod);
        b.host.parts.put("ejectrod_touch", strip);
        b.host.magazineGroup->insert(rod);
        b.host.magazineGroup->insert(strip);
    };
}

// Works on a copy, which leaves the spec measured from the screen centre for the next build. Both
// the insertion path and the places of the rounds are moved.
host::LoadmagDetails onScreen(Build& b, host::LoadmagDetails l) {
    for (double* x : {&l.start_insert_x, &l.medium_insert_x, &l.slide_insert_x, &l.end_insert_x})
        *x += b.cx();
    for (double* y : {&l.start_insert_y, &l.medium_insert_y, &l.slide_insert_y, &l.end_insert_y})
        *y += b.cy();
    for (auto& p : l.ammo_places) {
        p.x += b.cx();
        p.y += b.cy();
    }
    return l;
}

// The speedloader shows the next stored one (asking does not take it out of the store), with
// one round image per round its part holds, all hidden until the mechanism brings it.
Branch speedloaderBranch(SpeedloaderSpec s) {
    return [s](Build& b, host::Request& r) {
        auto& h = b.host;
        auto& u = h.utools;
        // The chosen part is written back into the request, so that the sprite, the shadow, the
        // item lookup and the filed record all speak of the same loader. With nothing stored, the
        // default part is used.
        auto next = h.db.getMagNext(r.gun_id, h.gunStatus.get("addmag").number(0));
        r.parts_id = next ? h.custom.magazinePart(*next) : u.getDefaultParts(b.defaults);

        // The open height is taken from the cylinder's record and not from its sprite, which may
        // stand closed at this time. Without a cylinder, or without its record, the screen centre
        // stands in.
        engine::DisplayObject* cylinder = h.parts.get("cylinder");
        const host::PartRecord* crec = host::findRecord(cylinder);
        const host::Cylinder* cyl = crec ? crec->as<host::Cylinder>() : nullptr;
        double cylX = cylinder ? cylinder->x : b.cx();
        double openY = cyl ? cyl->open_y : b.cy();

        auto o = sheetOptions(s.sheet, 10, {sequence("rotate", 10, 250, 1)});
        auto loader = u.loadSpriteParts(r.gun_id, "magazine", r.parts_id, o);
        host::PartRecord& rec = fileRecord(*loader, r);
        loader->x = cylX + s.dx;
        loader->y = openY;
        // The spec's own round places hold for now; they are replaced below once both a cylinder
        // and at least one round are there to measure.
        rec.mech = s.loader;
        loader->isVisible = false;
        h.parts.put("magazine", loader);
        auto& group = *h.magazineGroup;
        group.insert(loader);
        auto shadow = u.loadShadow(r.gun_id, "magazine", r.parts_id);
        u.createShadow(loader.get(), shadow);
        h.parts.put("magazine_shadow", shadow);

        const host::ItemRecord* item = b.item(r.parts_id);
        // A part with no item record or no stated capacity gets no rounds, and a negative capacity
        // counts as zero. The list of rounds is still filed, then empty.
        int capacity = item && item->max_magazine_num ? std::max(0, *item->max_magazine_num) : 0;
        std::vector<engine::ObjectPtr> rounds;
        for (int i = 1; i <= capacity; ++i) {
            auto round = roundImage(b, r.gun_id, i, s.ammoWidth, s.ammoHeight);
            h.engine.physics.addBody(round, cartridgeBody(20, 0.4));
            host::PartRecord& rr = host::record(*round);
            rr.id = "revolver_ammo";
            host::Cartridge cartridge;
            // Round ids start at 1, while the list they are filed in starts at 0.
            cartridge.ammo_id = i;
            rr.mech = cartridge;
            round->isVisible = false;
            rounds.push_back(round);
            group.insert(round);
        }
        h.parts.putList("magazine_ammo", rounds);
        // The rounds stand in the open cylinder's chambers, each rim at its rear face: their
        // places along the gun come from the drawn cylinder and round, the loader's seat apart.
        if (cylinder && !rounds.empty()) {
            // For example, a cylinder at 200 reaching 30 to its right has its rear at 230. A round
            // at half scale with an xMax of 12 reaches 6. With the loader at 260 and a
            // loaderOffsetX of 4, the offset is 230 - 6 - 264 = -40, which puts the round at 224
            // and its rim at 230. The first round is measured for the whole set, and only offset_x
            // is replaced.
            const double rear = cylinder->x + cylinder->localBounds().xMax * cylinder->xScale;
            const double back = rounds.front()->localBounds().xMax * rounds.front()->xScale;
            host::Speedloader seated = s.loader;
            for (auto& p : seated.ammo_places)
                p.offset_x = rear - back - (loader->x + s.loaderOffsetX);
            rec.mech = seated;
        }

        // The group stands where the host made it, whatever the mechanism did with it.
        group.x = group.y = 0;
        // A turn left over from an earlier movement would carry the new loader and its rounds out
        // of line with the cylinder.
        group.rotation = 0;
        host::PartRecord& grec = host::record(group);
        // The path is level: its three points share the open cylinder's height and differ only
        // along the gun. They are measured from the cylinder's place, so a cylinder that is moved
        // takes the loader's path with it. The path is filed on the group, while the seating of
        // the rounds is filed on the loader.
        host::SpeedloaderPath path;
        path.start_x = cylX + s.pathStartDx;
        path.slow_x = cylX + s.pathSlowDx;
        path.end_x = cylX + s.pathEndDx;
        path.start_y = path.slow_y = path.end_y = openY;
        path.loader_offset_x = s.loaderOffsetX;
        path.loader_offset_y = s.loaderOffsetY;
        grec.mech = path;

        host::PartInfo info = s.info;
        // Fixed label places are optional, each axis for itself, and an unset one stays unset.
        if (info.fixed_x) *info.fixed_x += b.cx();
        if (info.fixed_y) *info.fixed_y += b.cy();
        fileInfo(b, "magazine", info);
        h.loadmagDetails = onScreen(b, s.loadmag);
        u.parentParts(loader.get());
        // Called after the loader, its round list and its records have been filed, so that it
        // finds the new ones and not those of the loader before.
        h.actions.magazine.setMagazineAmmoNum();
        grec.is_body = false;
        h.gunMain->insert(h.magazineGroup);
        h.gunShadow->insert(shadow);
    };
}

// The frame, then its near images at its place, each with its pattern layers.
Branch frameBranch(FrameSpec s) {
    // The suffix serves three times: it picks the image, ends the name the image is filed under,
    // and starts the suffix of its pattern images. "_near" on receiverlower files
    // receiverlower_near and looks for "_near_pnt" patterns.
    return [s](Build& b, host::Request& r) {
        engine::DisplayObject* frame = buildPart(b, r, s.part);
        for (const auto& suffix : s.nearSuffixes) {
            auto near = b.host.utools.loadParts(r.gun_id, r.category, r.parts_id, suffix);
            near->x = frame->x;
            near->y = frame->y;
            std::string name = s.part.category + suffix;
            b.host.parts.put(name, near);
            b.host.gunMain->insert(near);
            buildPatternLayers(b, r, name, *near, *b.host.gunMain, suffix + "_pnt");
        }
    };
}

Branch revolverBarrelBranch(RevolverBarrelSpec s) {
    return [s](Build& b, host::Request& r) {
        auto& h = b.host;
        auto& u = h.utools;
        const host::ItemRecord* item = b.item(r.parts_id);
        auto barrel = u.loadParts(r.gun_id, r.category, r.parts_id);
        host::PartRecord& rec = fileRecord(*barrel, r);
        // Held by the middle of its rear end, so barrels of different lengths meet the frame at
        // the same point and grow towards the muzzle.
        barrel->anchorX = 1;
        barrel->anchorY = 0.5;
        barrel->x = b.cx() + s.at.dx;
        barrel->y = b.cy() + s.at.dy;
        host::BarrelPoints p = s.points;
        p.insert_x += b.cx();
        p.insert_y += b.cy();
        p.firepoint_x += b.cx();
        p.firepoint_y += b.cy();
        // Three cases: the default barrel takes the gun's own setting, a barrel with an item
        // record takes the item's, and an id without a record leaves the value unset.
        if (!r.parts_id)
            p.is_screw = s.defaultIsScrew;
        else if (item)
            p.is_screw = item->is_screw;
        else
            p.is_screw.reset();
        rec.mech = p;
        // The chamber and fire points stay fixed screen points whatever the barrel's offsets.
        if (s.itemOffsets != RevolverBarrelSpec::ItemOffsets::None && item) {
            // An offset the item does not give counts as zero. The near image and the shadow are
            // made after this point, so the near image copies the moved place.
            barrel->x += item->offsetX.value_or(0);
            barrel->y += item->offsetY.value_or(0);
        }
        // The rails are filed twice, once as the current ones and once as the defaults. A spec
        // without rails touches neither.
        if (s.rails) {
            rec.rails = s.rails;
            rec.default_rails = *s.rails;
        }
        u.updateBarrelLength(r.gun_id, r.parts_id);
        fileInfo(b, r.category, s.info);

        auto& group = *h.barrelGroup;
        // Both stay null when the spec does not ask for them, and the later steps test for that.
        engine::ObjectPtr near, pin;
        if (s.nearImage) {
            near = u.loadParts(r.gun_id, r.category, r.parts_id, "_near");
            near->anchorX = barrel->anchorX;
            near->anchorY = barrel->anchorY;
            near->x = barrel->x;
            near->y = barrel->y;
            h.parts.put("barrel_near", near);
        }
        if (s.lockpin) {
            const LockPinSpec& l = *s.lockpin;
            // The pin is loaded without a part id, so it is the same for any barrel fitted. Its
            // sheet is cut by columns times rows, but its sequence plays two frames only.
            auto sprite = u.loadSpriteParts(r.gun_id, "lockpin", std::nullopt,
                                            sheetOptions(l.sheet, l.sheet.cols * l.sheet.rows,
                                                         {sequence("rotate", 2, 150, 1)}));
            sprite->x = b.cx() + l.at.dx;
            sprite->y = b.cy() + l.at.dy;
            // The travel is subtracted, so the pin moves towards the muzzle: from 300 with a
            // travel of 8 it ends at 292. The sprite's place is already on screen, so this record
            // must not go through placeRecord, which would add the centre a second time.
            host::record(*sprite).mech = host::PinTravel{sprite->x, sprite->x - l.travel};
            sprite->alpha = 1;
            h.parts.put("lockpin", sprite);
            pin = sprite;
        }
        auto shadow = u.loadShadow(r.gun_id, r.category, r.parts_id);
        u.createShadow(barrel.get(), shadow);
        auto marker = u.noImageParts(20, 20, {0, 1, 0, 0.01f});
        // A marker measured from the barrel follows the item offsets applied above, while one
        // measured from the screen centre stays put. This has to come after those offsets.
        bool fromBarrel = s.marker.from && *s.marker.from == "barrel";
        marker->x = (fromBarrel ? barrel->x : b.cx()) + s.marker.dx;
        marker->y = (fromBarrel ? barrel->y : b.cy()) + s.marker.dy;
        h.parts.put("barrel", barrel);
        h.parts.put("barrel_shadow", shadow);
        h.parts.put("barrel_center", marker);
        // The order of insertion sets the lock pin between the barrel and its near image.
        group.insert(barrel);
        if (pin) group.insert(pin);
        if (near) group.insert(near);
        group.insert(marker);
        h.barrelShadowGroup->insert(shadow);
        if (s.optionUpdate) u.updatePartsOption(r.gun_id, barrel.get(), r.parts_id);
        buildPatternLayers(b, r, "barrel", *barrel, group);
        if (near) buildPatternLayers(b, r, "barrel_near", *near, group, "_near_pnt");
    };
}

// Records given from the screen centre, placed with their part.
void placeRecord(Build& b, engine::DisplayObject& part) {
    // Shifts the record in place, so it may run only once for each record built. A record of a
    // kind not listed here is left as it is.
    host::PartRecord& rec = host::record(part);
    double cx = b.cx(), cy = b.cy();
    if (auto* t = rec.as<host::TransferBar>()) {
        t->start_x += cx;
        t->end_x += cx;
        t->start_y += cy;
        t->end_y += cy;
        // A transfer bar also has to be turned to its starting angle, which the record alone does
        // not do.
        part.rotation = t->start_degree;
    } else if (auto* p = rec.as<host::PinTravel>()) {
        p->start_x += cx;
        p->end_x += cx;
    } else if (auto* l = rec.as<host::CylinderLatch>()) {
        // Each of the latch's places is optional; the outer pointer picks the field and the inner
        // test skips an unset one.
        for (auto* x : {&l->start_x, &l->release_x, &l->end_x})
            if (*x) **x += cx;
    } else if (auto* i = rec.as<host::HammerIndicator>()) {
        i->start_y += cy;
        i->end_y += cy;
    }
}

PartSpec placedFromCentre(PartSpec s) {
    // A part with a placing step of its own keeps it, and placeRecord is then not run: that step
    // has to bring the record onto the screen itself.
    if (!s.placed) s.placed = placeRecord;
    return s;
}

// The cylinder's loading and the chamber records, then the cylinder actions take over.
void loadCylinder(Build& b, const std::vector<bool>& args) {
    auto& h = b.host;
    // The store is read first, because the count of inserted rounds tested below depends on it. If
    // the gun's action family is not a cylinder's, the loading still happens and the rest is
    // skipped.
    loadCylinderFromStore(h, h.activeGunID);
    auto* calls = dynamic_cast<host::CylinderCalls*>(h.actions.family.get());
    if (!calls) return;
    // An empty cylinder has no rounds to place. No arguments call it with true and nothing,
    // {false} with false and nothing, {false, true} with both values; further ones are ignored.
    if (h.gunStatus.get("nowCylinderInsertNum").integer() > 0)
        calls->changeAmmoPlace(args.empty() ? true : bool(args[0]),
                               args.size() > 1 ? std::optional<bool>(args[1]) : std::nullopt);
    // These two also run for an empty cylinder.
    calls->resetCylinder();
    calls->moveCylinderAmmo();
}

}  // namespace

Effects revolverEffects() {
    Effects e = gunEffects("PropertiesFireNormal", "Properties1");
    // The gap between cylinder and barrel spits smoke and fire of its own at every shot.
    e.steps.push_back({ParticleTypeDef{"CylinderSmoke", "PropertiesCylinderSmoke"}, std::nullopt});
    // Both particle types come before the emitter that names them, smoke as its main type and fire
    // as the additional one. The names must match exactly.
    e.steps.push_back({ParticleTypeDef{"CylinderFire", "PropertiesCylinderFire"}, std::nullopt});
    EmitterDef cylinder{"CylinderSmokeEmitter", 230, 150, 0, "CylinderSmoke", 10, 0, 0, 0.15, {}};
    cylinder.moreTypes = {"CylinderFire"};
    e.steps.push_back({std::nullopt, cylinder});
    // Put at the head of the list, ahead of the emitters that gunEffects supplied.
    e.muzzleEmitters.insert(e.muzzleEmitters.begin(), "CylinderSmokeEmitter");
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunFar";
    e.anchorX = 0.6;
    e.anchorY = 0.52;
    return e;
}

std::vector<std::string> revolverSounds() {
    return {"fire",           "fire_indoor",   "gun_click1",    "gun_click2",    "gun_lock",
            "hammer_attack",  "hammer_cock1",  "hammer_cock2",  "cylinder_open", "cylinder_close",
            "trigger_return", "ejectrod_push", "ejectrod_pull", "loader_change", "range_gunup",
            "range_gundown",  "cylinder_lock", "knock1",        "knock2"};
}

GunLayout revolverLayout(const Revolver& g) {
    GunLayout l = layoutFrame(g, "revolver");
    l.branches["cylinder"] = cylinderBranch(g.cylinder);
    l.branches["crane"] = craneBranch(g.crane);
    l.branches["ejectrod"] = ejectrodBranch(g.ejectrod);
    l.branches["magazine"] = speedloaderBranch(g.magazine);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["selector"] = selectorBranch(g.selector);
    // The magazine catch and the body parts may carry moving records measured from the screen
    // centre, so they are wrapped to have them shifted. Hammer and trigger are built without that
    // step.
    l.branches["magazinecatch"] = partBranch(placedFromCentre(g.magazinecatch));
    l.branches["receiverlower"] = frameBranch(g.receiverlower);
    l.branches["barrel"] = revolverBarrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    // Runs after the named branches, so a body entry with the same category as one of them
    // replaces it.
    for (const auto& [category, spec] : g.body)
        l.branches[category] = partBranch(placedFromCentre(spec));
    // Every revolver's order starts from the same base, then the gun's own.
    const RestackOrder base = revolverBaseOrder();
    l.restack.insert(l.restack.begin(), base.begin(), base.end());
    // This copy stays measured from the screen centre; the magazine branch files the shifted one
    // with the host.
    l.loadmag = g.magazine.loadmag;
    l.mechanism = host::makeRevolverMechanism;
    // The arguments, fixups and lock pin are copied out for the closures, which outlive this call
    // and must not hold a reference to g.
    std::vector<bool> args = g.changeAmmoPlaceArgs;
    l.loadOut = [args](Build& b) { loadCylinder(b, args); };
    RevolverFixups fix = g.fixups;
    std::optional<LockPinSpec> pin = g.barrel.lockpin;
    l.restackFixups = [fix, pin](Build& b) { runRevolverFixups(b, fix, pin); };
    l.tutorialMagStep = 20;
    return l;
}

}  // namespace layouts
