/*
 * Fills in the template rifle as plain data and turns any rifle of the line into its layout.
 * hk416a7() sets the action, fire control, receivers, magazine and effects, then hands the same
 * object to hk416a7Fore for the front and the stock. Members edit that data through helpers such
 * as quarterTurnSelector and largeBoltStop. hk416Layout runs last: it makes a branch from each
 * spec, picks the restack order, then prunes the branches by the gun's category list, so a spec
 * that is filled in has no effect until its category is listed.
 */
#include <algorithm>

#include "layouts/families/hk416/hk416.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/push_bolt_stop.hpp"
#include "layouts/runtime/rifle_bolt.hpp"
#include "layouts/runtime/rifle_lockwork.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

Hk416Rifle hk416a7() {
    Hk416Rifle g;
    g.gun_id = "hk416a7";
    g.createPartsList = {"bolt",     "barrel",       "handguard",     "muzzle",        "hammer",
                         "trigger",  "triggerguard", "siderail",      "receiverupper", "gasblock",
                         "cocker",   "cockhandle",   "receiverlower", "magazinecatch", "boltstop",
                         "selector", "grip",         "magazine",      "frontsight",    "extention",
                         "stock",    "accessory",    "firepoint",     "fireflash"};
    g.soundList = selfLoadingRifleSounds();
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},     {"stock", 0.5},
                        {"siderail", 0.4},      {"gasblock", 0.4},      {"extention", 0.5},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"magazine", 0.6}};
    // Adds to the list assigned just above, so it has to come after that assignment, which would
    // otherwise wipe its rows.
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "triggerguard", "stock", "muzzle"});

    // The bolt is built closed; it runs 99 back, and the bolt stop catches it 1 short of that.
    g.bolt = partAt("bolt", 165, -65);
    g.bolt.id = "bolt";
    host::BoltTravel t = selfLoadingRifleBolt();
    // These replace single values of the shared self-loading travel; whatever is not named here
    // keeps its shared value. The stops rise in the order an opening bolt meets them: hammer
    // cocked by 70, sound at 90, case out at 92, feed at 94, catch at 98, end at 99.
    t.cock_end_x = 70;
    t.sound_x = 90;
    t.extract_x = 92;
    t.insert_x = 94;
    t.stop_x = 98;
    t.end_x = 99;
    t.close_speed = 65;
    t.is_cocking_ready_degree = -0.5;
    t.physics_force_x = -40;
    t.physics_force_y = -40;
    g.bolt.mech = t;

    // The cocker rides above and behind the bolt; its group's anchor point is 53 behind it.
    g.cocker = {53, -24, 53, -19, {1, 1}, {false, false}, std::nullopt, "cocker"};

    g.cockhandle = partAt("cockhandle", 105, -24);
    // With "bolt" as the origin, the 105 and -24 above are distances from the bolt, not from the
    // screen centre, so moving the bolt's place moves the handle too.
    g.cockhandle.at.from = "bolt";
    g.cockhandle.storeOffsets = true;
    g.cockhandle.id = "cockhandle";
    g.cockhandle.type = "fixed";
    g.cockhandle.touch = "bolt";
    g.cockhandle.finish = Finish::ShadowOnly;
    g.cockhandle.info = partInfo("チャージングハンドル", "Charging handle", 140, -90, false, 10, 0);

    g.hammer = lowerReceiverHammer();

    g.trigger.at = {170, 30, std::nullopt};
    // The marker lies 17 to the right of the trigger's place and 35 above it (187 - 170 and -5 -
    // 30). Both are separate screen places, so a member that moves one has to move the other to
    // keep the pivot.
    g.trigger.marker = {187, -5};
    g.trigger.markerColor = {0, 1, 0, 0.01f};
    host::TriggerGroup& tg = g.trigger.group;
    tg.action = "single";
    tg.start_degree = 0;
    // The pull runs towards negative angles, from 0 to -10. The shot breaks at -6, and the trigger
    // has to come back to -2 to be ready again.
    tg.ready_degree = -2;
    tg.lock_degree = -1;
    tg.fire_degree = -6;
    tg.end_degree = -10;
    g.trigger.info = partInfo("トリガー", "Trigger", -10, 70, false);

    g.triggerguard = framePart("triggerguard", 173, 54, Finish::ShadowOnly,
                               partInfo("トリガーガード", "Trigger guard", 0, 60, true), true);

    // The pivot is off the middle of the lever's image; quarterTurnSelector replaces it with the
    // exact centre.
    g.selector.anchor = {0.306, 0.428};
    g.selector.at = {222, -8, std::nullopt};
    g.selector.selector.move_speed = 0.5;
    g.selector.selector.positions = safeSingleFullSplitMiddle(0, 45, 90);
    // Safe asks for the hammer at or past its rest angle.
    g.selector.selector.positions.front().need_cock_degree = 0;
    // Edits the first position in place, so both lines must follow the assignment of the whole
    // list.
    g.selector.selector.positions.front().is_need_cock_degree_reverse = false;
    g.selector.startNo = 3;
    g.selector.info = partInfo("セレクター", "Selector", 25, 20, true);

    g.receiverupper =
        framePart("receiverupper", 147, -63, Finish::ShadowOnly,
                  partInfo("アッパーレシーバー", "Upper receiver", -50, -50, true), true);
    // Side, from, to and offset, measured from the receiver's place: a top rail 241 long, from
    // -121 to 120, at a height of -40.
    g.receiverupper.rails = host::Strings{"top,-121,120,-40"};
    g.receiverlower =
        framePart("receiverlower", 181, -8, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", -100, 10, true), true);

    // The catch is nothing to see: a press on its area drops the magazine.
    g.magazinecatch = partAt("magazinecatch", 100, 5);
    g.magazinecatch.noImage = true;
    // There is no image to take a size from, so the area that can be pressed is given outright.
    g.magazinecatch.noImageWidth = 100;
    g.magazinecatch.noImageHeight = 40;
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 30, 0);

    // The bolt stop shows by its frame whether it is pressed: frame 1 at rest, 2 pressed.
    g.boltstop = pushBoltStop(137.5, -34, frameStrip(50, 50, 1, 2, "push", 500),
                              partInfo("ボルトストップ", "Bolt stop", -10, 0, false));

    g.grip = framePart("grip", 208, -13, Finish::ShadowOnly,
                       partInfo("グリップ", "Grip", 80, 110, true), true);
    g.grip.anchor = engine::Point{0, 0};
    g.grip.itemOffsetX = g.grip.itemOffsetY = true;
    g.grip.touch = "grip";

    // The magazine hangs from its top centre; its rounds are measured from it.
    MagazineSpec& m = g.magazine;
    m.dx = 68;
    m.dy = -51;
    m.anchor = {0.5, 0};
    m.startFromPart = true;
    m.readyDx = -2;
    m.readyDy = -11;
    m.hasMediumPoint = false;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_start_x = 23;
    c.ammo_start_y = 12;
    c.ammo_ready_degree = 4;
    c.step_x = -0.1;
    c.step_y = 5.2;
    c.step_double_per = 2.6;
    c.curve_point1 = 17;
    c.add_x1 = -0.98;
    c.add_y1 = 0.5;
    c.add_degree1 = 1.2;
    c.curve_point2 = 26;
    c.add_x2 = -1.6;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.5;
    c.recoil_degree = 0.5;
    c.recoil_back = 14;
    c.recoil_start_speed = 10;
    c.recoil_finish_speed = 400;
    c.change_start_degree = 1;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 80;
    c.ammo_height = 12;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -40, 180, true);

    g.accessory.mountCategory = "receiverupper";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);

    // The muzzle fire takes the left-facing presets; case smoke and cases fall behind the gun.
    g.effects = gunEffects("PropertiesFireNormal", "Properties1");
    // gunEffects returns the whole record, so the layers are changed only after it has been
    // assigned.
    g.effects.caseSmokeLayer = "gunFar";
    g.effects.caseLayer = "gunFar";
    g.cartridges.ammoRotate = {100, 18, 20, 100};
    g.cartridges.caseStartScale = 0.8;
    g.cartridges.caseEndScale = 0.4;
    g.cartridges.caseAlpha = 0.7;

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = -42;
    // The round comes down from -65 to -38, then to -33; the slide and end heights are equal, so
    // the last stage adds no drop.
    l.start_insert_y = -65;
    l.medium_insert_y = -38;
    l.slide_insert_y = -33;
    l.end_insert_y = -33;
    l.ammo_height = 20;
    l.step_x = 0;
    l.follower_offset_x = 1;
    l.follower_offset_y = 14;
    l.follower_offset_first_x = 1;
    l.follower_offset_first_y = 14;
    l.step_double_per = 1.2;

    // Members that start from this gun inherit these fore-end and stock values too, and their own
    // Fore function writes over them.
    hk416a7Fore(g);
    return g;
}

// Changes only the angles, so the template's 0, 45, 90 become -90, 0, 90 while every other setting
// of a position stays, such as the hammer condition on safe. The size check keeps a shorter list
// in bounds, and positions past the third keep their angle.
void quarterTurnSelector(Hk416Rifle& g) {
    g.selector.anchor = {0.5, 0.5};
    const double degrees[] = {-90, 0, 90};
    for (size_t i = 0; i < g.selector.selector.positions.size() && i < 3; ++i)
        g.selector.selector.positions[i].degree = degrees[i];
    g.selector.info.is_custom = false;
}

// Needs a bolt stop that already has its sprite, as the template's does, because the sprite is
// dereferenced unchecked. Only the frame size changes, from 50 to 80; frame numbers and action
// stay.
void largeBoltStop(Hk416Rifle& g, double dx, double dy) {
    g.boltstop.at = {dx, dy, std::nullopt};
    g.boltstop.sprite->width = g.boltstop.sprite->height = 80;
}

GunLayout hk416Layout(const Hk416Rifle& g) {
    GunLayout l = layoutFrame(g, "upper_lower_receiver");
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = cockerBranch(g.cocker);
    l.branches["cockhandle"] = partBranch(g.cockhandle);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["trigger"] = triggerBranch(g.trigger);
    l.branches["triggerguard"] = partBranch(g.triggerguard);
    l.branches["selector"] = selectorBranch(g.selector);
    // Each branch is filed under the part's own category, so that field must match the name in the
    // list. The template leaves receiverinner unset, and the pruning below drops its entry unless
    // its category is listed.
    for (const PartSpec* p : {&g.receiverupper, &g.receiverlower, &g.receiverinner,
                              &g.magazinecatch, &g.boltstop, &g.grip})
        l.branches[p->category] = partBranch(*p);
    // The belt rule receives the whole layout rather than returning one branch; with a belt set,
    // g.magazine is not read here.
    if (g.belt)
        feedFromBelt(l, *g.belt);
    else
        l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    // Setting the bipod is not enough: "bipod" must also be in createPartsList, or the branch is
    // erased below.
    if (g.bipod) l.branches["bipod"] = builtInBipodBranch(*g.bipod);
    addForeBranches(l, g);
    // A gun's own order replaces the derived one entirely, so restackShape then has no effect.
    l.restack = g.restackOrder ? *g.restackOrder : hk416Restack(g);
    // One branch for each category of the list that has something to draw: a category the
    // gun lacks builds nothing, and so does one it lists with nothing to draw.
    const auto& list = g.createPartsList;
    l.partless = g.partless;
    // Has to follow the last branch added, since it only removes. For example, the template lists
    // "gasblock" but not "cover", so a branch built for "cover" goes and one for "gasblock" stays.
    std::erase_if(l.branches, [&](const auto& entry) {
        return std::find(list.begin(), list.end(), entry.first) == list.end() ||
               std::find(g.partless.begin(), g.partless.end(), entry.first) != g.partless.end();
    });
    return l;
}

}  // namespace layouts
