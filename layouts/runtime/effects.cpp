/*
 * Makes a gun's particle effects and cartridge objects and hangs them in the gun's layers. An
 * `Effects` value is plain data: `gunEffects` fills it, the two add functions extend it,
 * `loadParticle` turns its steps into live types and emitters, and `insertGroup` finds those
 * emitters by name. `buildCartridges` reads the magazine and barrel records and makes the rounds,
 * cases, links and grenade, all waiting hidden. It has to run before `insertGroup` for new belt
 * links to be hung, since they reach a layer only through the `beltlink` list.
 */
#include "layouts/runtime/effects.hpp"

#include <algorithm>

#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/round_image.hpp"

namespace layouts {

Effects gunEffects(const std::string& firePreset, const std::string& smokePreset) {
    auto emitter = [](const char* name, double x, double y, double angle, const char* type,
                      double rate, double duration, double alpha) {
        return EffectStep{std::nullopt,
                          EmitterDef{name, x, y, angle, type, rate, duration, 0, alpha, {}}};
    };
    auto type = [](const char* name, const std::string& preset) {
        return EffectStep{ParticleTypeDef{name, preset}, std::nullopt};
    };
    Effects e;
    // Order matters: `loadParticle` walks the list front to back, so each type stands ahead of the
    // emitters that name it. `SmokeBarrett`, for one, comes after `Smoke`.
    e.steps = {type("Fire", firePreset),
               emitter("FireBarrett", 0, 0, 0, "Fire", 10, 0, 0.5),
               type("Smoke", smokePreset),
               emitter("SmokeBarrett", 0, 0, 270, "Smoke", 5, 0, 0.5),
               emitter("FireSuppress", 0, 0, 0, "Fire", 10, 0, 0.05),
               emitter("FireMuzzleExtra1", 0, 0, 0, "Fire", 10, 0, 0.5),
               emitter("FireMuzzleExtra2", 0, 0, 0, "Fire", 10, 0, 0.5),
               type("CaseSmoke", "PropertiesCaseSmoke"),
               emitter("SmokeEmitter1", 0, 0, 0, "CaseSmoke", 8, 1000, 0.5),
               emitter("SmokeEmitter2", 0, 0, 0, "CaseSmoke", 8, 1000, 0.5),
               emitter("SmokeEmitter3", 0, 0, 0, "CaseSmoke", 8, 1000, 0.5),
               type("MuzzleSmoke", "PropertiesMuzzleSmoke"),
               emitter("MuzzleSmokeEmitter", 230, 150, 0, "MuzzleSmoke", 10, 0, 0.5)};
    e.caseSmokeEmitters = {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"};
    // This is the hanging order, not the making order: `MuzzleSmokeEmitter` is made last but hung
    // first, so the other muzzle effects lie in front of it.
    e.muzzleEmitters = {"MuzzleSmokeEmitter", "FireBarrett",      "FireSuppress",
                        "FireMuzzleExtra1",   "FireMuzzleExtra2", "SmokeBarrett"};
    return e;
}

namespace {

// A particle type and an emitter of it made right after the muzzle fire, the emitter hung last
// in front of the gun.
void addAfterMuzzleFire(Effects& e, ParticleTypeDef type, EmitterDef emitter) {
    // In the list from `gunEffects` the match is index 6, so the type goes in at 7 and its emitter
    // at 8. Without a match `at` stays at the end and both are appended. A second call puts its
    // pair ahead of the first call's pair, while its name still comes last in `muzzleEmitters`.
    auto at = std::find_if(e.steps.begin(), e.steps.end(), [](const EffectStep& s) {
        return s.emitter && s.emitter->name == "FireMuzzleExtra2";
    });
    if (at != e.steps.end()) ++at;
    e.muzzleEmitters.push_back(emitter.name);
    // Inserting may reallocate the vector and invalidate `at`, so the iterator is taken again from
    // the result before `at + 1` is formed.
    at = e.steps.insert(at, EffectStep{std::move(type), std::nullopt});
    e.steps.insert(at + 1, EffectStep{std::nullopt, std::move(emitter)});
}

}  // namespace

void addSmokeExtra(Effects& e, double angle, double alpha) {
    addAfterMuzzleFire(e, {"Smoke2", "PropertiesMuzzleSmokeRight"},
                       EmitterDef{"SmokeExtra", 0, 0, angle, "Smoke2", 10, 0, 0, alpha, {}});
}

void addFirePort(Effects& e, double alpha) {
    addAfterMuzzleFire(e, {"Fireport", "PropertiesFirePort"},
                       EmitterDef{"FirePort", 0, 0, 0, "Fireport", 10, 0, 0, alpha, {}});
}

void loadParticle(Build& b, const Effects& effects) {
    auto& ps = b.host.engine.particles;
    for (const auto& step : effects.steps) {
        if (step.type)
            ps.createParticleType(step.type->name, b.host.particle.get(step.type->preset));
        if (step.emitter) {
            const EmitterDef& e = *step.emitter;
            // Made with the debug marker and the looping both off.
            ps.createEmitter(e.name, e.x, e.y, e.angle, false, false);
            ps.attachParticleType(e.name, e.type, e.rate, e.duration, e.delay);
            for (const auto& more : e.moreTypes)
                ps.attachParticleType(e.name, more, e.rate, e.duration, e.delay);
            if (auto* em = ps.emitter(e.name)) {
                em->alpha = e.alpha;
                em->xScale = e.scaleX;
                em->yScale = e.scaleY;
            }
        }
    }
}

void insertGroup(Build& b, const Effects& effects) {
    auto& h = b.host;
    auto& gun = *h.gunGlobal;
    gun.anchorX = effects.anchorX;
    gun.anchorY = effects.anchorY;
    // The offset cancels the anchor, leaving the gun's box centred on the screen. With anchorX
    // 0.62 and a width of 1000, x is 120 right of centre and the left edge is at 120 - 620 = -500.
    // Width and height are read now, so the parts that make up the gun need to be in it already.
    gun.x = h.Screen.CENTER_X + gun.width() * (effects.anchorX - 0.5);
    gun.y = h.Screen.CENTER_Y + gun.height() * (effects.anchorY - 0.5);
    // The gun stays where it is placed now: its anchor point is fixed for the gun as built, so
    // a part group that the mechanism moves or turns later (a magazine dropping out, the barrel
    // group turning) changes the gun's extent but does not move the rest of the gun.
    gun.pivot.reset();
    gun.pivot = gun.pivotPoint();
    host::PartRecord& rec = host::record(gun);
    rec.org_x = gun.x;
    rec.org_y = gun.y;
    engine::Group& smokeLayer = b.container(effects.caseSmokeLayer);
    for (const auto& name : effects.caseSmokeEmitters)
        if (auto e = h.engine.particles.emitterPtr(name)) smokeLayer.insert(e);
    engine::Group& caseLayer = b.container(effects.caseLayer);
    // The groups are numbered from 1 and index 0 is not used here, so the container needs
    // extractAmmoImageNum + 1 entries.
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i)
        caseLayer.insert(h.extractAmmoGroup[size_t(i)]);
    engine::Group& linkLayer = b.container(effects.beltLinkLayer);
    for (const auto& link : h.parts.list("beltlink")) linkLayer.insert(link);
    for (const auto& name : effects.muzzleEmitters)
        if (auto e = h.engine.particles.emitterPtr(name)) h.gunNear->insert(e);
    h.barrelShadowGroup->anchorX = h.barrelGroup->anchorX;
    h.barrelShadowGroup->anchorY = h.barrelGroup->anchorY;
    // The twin gets the barrel group's pivot as a fixed point; its own shadows may have a
    // different extent, and anchors alone could put the turning point elsewhere.
    h.barrelShadowGroup->pivot = h.barrelGroup->pivotPoint();
    h.barrelShadowGroup->x = h.barrelGroup->x;
    h.barrelShadowGroup->y = h.barrelGroup->y;
    if (effects.slideShadowAligned) alignSlideShadow(h);
}

void alignSlideShadow(host::Host& h) {
    h.cockShadowGroup->anchorX = h.cockerGroup->anchorX;
    h.cockShadowGroup->anchorY = h.cockerGroup->anchorY;
    h.cockShadowGroup->pivot = h.cockerGroup->pivotPoint();
    h.cockShadowGroup->x = h.cockerGroup->x;
    h.cockShadowGroup->y = h.cockerGroup->y;
    // The twin moved under its shadows: each is put back under its part at once, not a frame
    // later.
    h.syncShadows();
}

namespace {

std::shared_ptr<const engine::ImageSheet> spinSheet(Build& b, const std::string& file,
                                                    const SheetDef& d) {
    // The frames form one column, so the sheet is one frame wide: 87 by 15 with 20 frames makes 87
    // by 300.
    host::SheetOptions o{d.w, d.h, d.frames, d.w, d.h * d.frames};
    return b.host.utools.loadMaterialSheet("materials/" + b.host.activeGunID + "/images/" + file,
                                           o);
}

// A sprite turning through `sheet`; the sprites of one sheet share it, which no sprite changes.
std::shared_ptr<engine::Sprite> spinning(const std::shared_ptr<const engine::ImageSheet>& sheet,
                                         const SheetDef& d, const std::string& sequence) {
    engine::SpriteSequence s;
    s.name = sequence;
    s.start = 1;
    s.count = d.frames;
    s.time = d.time;
    s.loopCount = 0;
    return std::make_shared<engine::Sprite>(sheet, std::vector<engine::SpriteSequence>{s});
}

std::shared_ptr<engine::Sprite> spinning(Build& b, const std::string& file, const SheetDef& d,
                                         const std::string& sequence) {
    return spinning(spinSheet(b, file, d), d, sequence);
}

// A new list of links, one per ejected-case group, each carrying that group's number; the
// links of the last build go with their bodies. A gun without belt links has no list.
void buildBeltLinks(Build& b, const Cartridges& c, engine::Point start) {
    auto& h = b.host;
    // Leaves only when there is nothing to make and nothing to clear. A gun without links that
    // follows one with links still goes on, drops the old links and files an empty list.
    if (!c.beltlinks && h.parts.list("beltlink").empty()) return;
    for (const auto& old : h.parts.list("beltlink")) {
        // The body is found through the link's pointer, so it is looked up and removed while the
        // old list still holds the link.
        if (auto* body = h.engine.physics.bodyOf(old.get())) h.engine.physics.removeBody(body);
        old->removeSelf();
    }
    std::vector<engine::ObjectPtr> links;
    const auto sheet = c.beltlinks && h.init.extractAmmoImageNum >= 1
                           ? spinSheet(b, "beltlink.png", c.beltlinks->sheet)
                           : nullptr;
    // Testing `c.beltlinks` in the condition keeps the dereference below valid and skips the loop
    // whenever `sheet` was left null.
    for (int i = 1; c.beltlinks && i <= h.init.extractAmmoImageNum; ++i) {
        const BeltLinks& d = *c.beltlinks;
        auto link = spinning(sheet, d.sheet, "ammo_rotate");
        h.engine.physics.addBody(link, cartridgeBody(d.density));
        host::PartRecord& rec = host::record(*link);
        rec.id = "beltlink";
        // The number pairs link i with ejected-case group i. The link is given no parent here;
        // `insertGroup` hangs it.
        rec.mech = host::Cartridge{i, std::nullopt, {}, {}, {}, {}};
        link->alpha = 1;
        link->xScale = link->yScale = d.scale;
        link->x = start.x;
        link->y = start.y;
        link->isVisible = false;
        links.push_back(link);
    }
    h.parts.putList("beltlink", links);
}

}  // namespace

engine::BodyParams cartridgeBody(double density, double friction) {
    engine::BodyParams p;
    p.density = density;
    p.friction = friction;
    p.bounce = 0.2;
    // Cartridges, cases and grenades collide with the floor, never with each other.
    p.categoryBits = 1;
    // Two bodies touch only if each one's category is in the other's mask. Between two cartridges
    // 1 & 2 is 0, so they pass through each other, and the floor has to carry category bit 2.
    p.maskBits = 2;
    p.awake = false;
    p.active = false;
    return p;
}

// Takes its positions from records left by other parts: the magazine's column gives the round
// start point and size, the barrel gives the insertion point. Those parts therefore have to be
// built first; without them the screen centre and a 60 by 12 round stand in. The host's numbered
// groups are reused, so each is cleared before it is refilled.
void buildCartridges(Build& b, const Cartridges& c) {
    auto& h = b.host;
    const host::PartRecord* magRec = host::findRecord(h.parts.get("magazine"));
    const host::MagazineColumn* column = magRec ? magRec->as<host::MagazineColumn>() : nullptr;
    const host::PartRecord* barrelRec = host::findRecord(h.parts.get("barrel"));
    const host::BarrelPoints* barrel = barrelRec ? barrelRec->as<host::BarrelPoints>() : nullptr;
    double startX = column ? column->ammo_start_x : b.cx();
    double startY = column ? column->ammo_start_y : b.cy();
    const double roundWidth = column ? column->ammo_width : 60;
    const double roundHeight = column ? column->ammo_height : 12;
    // Every round on its way in or out is of the one sheet, looked up for the first of them.
    std::shared_ptr<engine::Sprite> first;
    // The first call makes the image with its index and later calls make one like it. `first`
    // outlives the insert loop, so after any insert round the removed rounds are all made like it;
    // with no insert rounds, the first removed round makes the image.
    auto roundAt = [&](int i) {
        if (first) return roundLike(*first);
        first = roundImage(b, h.activeGunID, i, roundWidth, roundHeight);
        return first;
    };

    std::vector<engine::ObjectPtr> inserts;
    for (int i = 1; i <= h.init.insertAmmoImageNum; ++i) {
        auto round = roundAt(i);
        round->x = startX;
        round->y = startY;
        host::PartRecord& rec = host::record(*round);
        rec.org_x = startX;
        rec.org_y = startY;
        round->rotation = 1;
        round->xScale = round->yScale = c.insertScale;
        rec.mech = host::Cartridge{std::nullopt, false, {}, {}, {}, {}};
        round->isVisible = false;
        h.gunMain->insert(round);
        inserts.push_back(round);
    }
    h.parts.putList("insert_ammo", inserts);

    std::vector<engine::ObjectPtr> live, spent;
    // Every thrown case turns through the same two sheets, looked up once for them all.
    const bool throwsCases = h.init.extractAmmoImageNum >= 1;
    const auto roundSheet = throwsCases ? spinSheet(b, "ammo_rotate.png", c.ammoRotate) : nullptr;
    const auto blankSheet =
        throwsCases ? spinSheet(b, "ammo_blank_rotate.png", c.ammoRotate) : nullptr;
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i) {
        auto& group = *h.extractAmmoGroup[size_t(i)];
        group.clear();
        group.xScale = group.yScale = c.caseStartScale;
        group.rotation = 0;
        auto round = spinning(roundSheet, c.ammoRotate, "ammo_rotate");
        auto blank = spinning(blankSheet, c.ammoRotate, "ammo_blank_rotate");
        // Live round and empty case share one group, and so one body and one flight. They are
        // listed in the same order, so entry 0 of both lists belongs to group 1.
        group.insert(round);
        group.insert(blank);
        live.push_back(round);
        spent.push_back(blank);
        host::PartRecord& rec = host::record(group);
        rec.mech = host::Cartridge{
            i, std::nullopt, c.caseStartScale, c.caseStartScale, c.caseEndScale, c.caseEndScale};
        group.x = startX;
        group.y = startY;
        group.isVisible = false;
        h.engine.physics.addBody(h.extractAmmoGroup[size_t(i)], cartridgeBody(c.caseDensity));
        group.alpha = c.caseAlpha;
    }
    h.parts.putList("extract_ammo", live);
    h.parts.putList("extract_ammo_blank", spent);
    // The thrown cases trail no smoke of their own: the list stands, empty, beside theirs.
    h.parts.putList("extract_ammo_smoke", {});
    buildBeltLinks(b, c, {startX, startY});

    std::vector<engine::ObjectPtr> removed;
    for (int i = 1; i <= h.init.removeAmmoInsertImageNum; ++i) {
        auto& group = *h.removeAmmoGroup[size_t(i)];
        group.clear();
        auto round = roundAt(i);
        if (c.removeRoundScale) round->xScale = round->yScale = *c.removeRoundScale;
        group.insert(round);
        removed.push_back(round);
        group.x = barrel ? barrel->insert_x : b.cx();
        group.y = barrel ? barrel->insert_y : b.cy();
        group.isVisible = false;
        h.gunMain->insert(h.removeAmmoGroup[size_t(i)]);
    }
    h.parts.putList("remove_ammo", removed);

    if (h.data.findGl(h.activeGunID)) {
        auto& group = *h.glAmmoGroup;
        group.clear();
        auto round = spinning(b, "gl_ammo.png", c.glAmmo, "ammo_rotate");
        auto blank = spinning(b, "gl_ammo_blank.png", c.glAmmoBlank, "ammo_rotate");
        // Both hang by their right edge, so round and case line up there even if their sheets
        // differ in frame width.
        round->anchorX = 1;
        blank->anchorX = 1;
        // The case starts hidden, so showing the group shows the live grenade alone.
        blank->isVisible = false;
        group.insert(round);
        group.insert(blank);
        h.parts.put("gl_ammo", round);
        h.parts.put("gl_ammo_blank", blank);
        group.x = b.cx();
        group.y = b.cy();
        group.anchorX = 1;
        group.isVisible = false;
        group.xScale = group.yScale = c.glScale;
        h.engine.physics.addBody(h.glAmmoGroup, cartridgeBody(c.glDensity));
        host::record(group).id = "gl_ammo";
        b.container(c.glLayer).insert(h.glAmmoGroup);
    }
}

}  // namespace layouts
