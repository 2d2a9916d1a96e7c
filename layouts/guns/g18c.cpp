// g18c: the selective-fire pistol. Against g34: a longer, slower slide travel with the fire
// selector riding on the slide (single and full), a ported slide with its own port flash, no
// back strap, the spring guide built after the slide stop, the striker stacked behind the
// trigger group, and the catch, slide stop and selector stacked in front of the frame sections.
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

SlidePistol g18c() {
    SlidePistol g = g34();
    g.gun_id = "g18c";
    std::erase(g.createPartsList, "backstrap");
    std::erase(g.createPartsList, "guide");
    g.createPartsList.insert(
        std::find(g.createPartsList.begin(), g.createPartsList.end(), "selector"), "guide");
    g.body.erase("backstrap");
    SlideRestackShape shape;
    shape.backstrap = false;
    shape.strikerBehindTrigger = shape.controlsAfterMagwell = true;
    g.restack = slidePistolRestack(shape);
    g.transPartsList = slidePistolTrans(shape);

    g.bolt.at = {-28, -188, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 195;
    t.stop_x = 185;
    t.fire_speed = 10;
    t.close_speed = 28;
    t.ammo_insert_speed = 10;
    g.slide.info.hint_offset_x = 240;
    g.body.at("frontsight").at = {-350, -248, std::nullopt};
    g.body.at("rearsight").at = {303, -241, std::nullopt};
    g.body.at("guide").at = {-214, -138, std::nullopt};
    g.barrel.at = {65, -192, std::nullopt};
    g.barrel.points.insert_y = g.barrel.points.firepoint_y = g.muzzle.dy = -203;
    g.barrel.info.custom_offset_y = 75;

    std::get<host::Hammer>(g.hammer.mech).drop_speed = 15;
    g.trigger.at = {5, -60, std::nullopt};
    g.body.at("receiverlower").rails = host::Strings{"bottom,-370,-210,-143"};
    g.body.at("receiverlower_flame").at = {15, -160, std::nullopt};
    g.magazinecatch.at = {157, -14, std::nullopt};
    g.boltstop.at = {140, -149, std::nullopt};
    g.body.at("thumbrest").at = {320, -86, std::nullopt};
    g.body.at("magwell").at = {318, 261, std::nullopt};
    g.body.at("magwell").info->custom_offset_x = -170;
    g.body.at("mounter").at = {-75, -155, std::nullopt};
    g.body.at("mounter").info->custom_offset_x = -50;
    g.body.at("grip").info->custom_offset_x = 20;
    g.body.at("grip").info->custom_offset_y = -70;

    // The fire selector is an image on the slide.
    SelectorSpec& sel = g.selector;
    sel.noImageSize.reset();
    sel.at = {270, -206, std::nullopt};
    sel.container = "cockerGroup";
    sel.isBody = false;
    sel.selector.lock_degree = -1;
    sel.selector.denyBoltReady = false;
    sel.selector.positions = {selectorStop(0, false, 1, "single", {true, true}),
                              selectorStop(-85, false, 999, "full", {true, true})};
    sel.info.custom_offset_x = 0;
    sel.info.custom_offset_y = 50;

    MagazineSpec& m = g.magazine;
    m.dx = 95;
    m.dy = -181;
    m.column.ammo_start_x = 177;
    m.column.ammo_start_y = -149;
    m.column.recoil_start_speed = 33;
    m.info.custom_offset_x = 150;
    m.info.custom_offset_y = 300;
    g.accessory.info.custom_offset_x = -20;
    g.accessory.info.custom_offset_y = -80;

    // The port flash: its own fire type, made after the muzzle's extra flames.
    Effects& e = g.effects;
    auto extra2 = std::find_if(e.steps.begin(), e.steps.end(), [](const EffectStep& s) {
        return s.emitter && s.emitter->name == "FireMuzzleExtra2";
    });
    e.steps.insert(
        extra2 + 1,
        {EffectStep{ParticleTypeDef{"Fireport", "PropertiesFirePort"}, std::nullopt},
         EffectStep{std::nullopt, EmitterDef{"FirePort", 0, 0, 0, "Fireport", 10, 0, 0, 0.5, {}}}});
    e.muzzleEmitters.push_back("FirePort");
    return g;
}

GUNSIM_REGISTER_GUN("g18c", "slide_pistol", [] { return slidePistolLayout(g18c()); });

}  // namespace layouts
