// an94: the template with a barrel group that slides back with the bolt over the first 50 of
// its stroke, the bolt closing fast after a pull's first shot, the front sight riding on the
// barrel group, a drum rear sight cut from a sheet of its own, a two-frame safety button and a
// selector whose burst fires two. Its own gas tube carries the lower rail; a trigger assembly,
// a take-down lever and a stock release lever are parts of their own; it has no cleaning rod
// and no rear-sight base.
#include "layouts/families/push_selector/push_selector.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/push_controls.hpp"

namespace layouts {

namespace {

void lists(PushSelectorRifle& g) {
    g.createPartsList = {"bolt",
                         "barrel",
                         "gastube",
                         "handguard",
                         "magwell",
                         "muzzle",
                         "hammer",
                         "trigger",
                         "triggerguard",
                         "mounter",
                         "cover",
                         "siderail",
                         "bottomrail",
                         "receiverupper",
                         "receiverlower",
                         "receiverinner",
                         "cocker",
                         "takedownlever",
                         "stockreleaselever",
                         "cockhandle",
                         "magazinecatch",
                         "boltstop",
                         "selector",
                         "safety",
                         "grip",
                         "magazine",
                         "frontsight",
                         "rearsight",
                         "stock",
                         "accessory",
                         "firepoint",
                         "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3},  {"magwell", 0.3},
                        {"gastube", 0.3},       {"cover", 0.4},      {"mounter", 0.4},
                        {"siderail", 0.4},      {"bottomrail", 0.4}, {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},      {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "triggerguard", "cover", "magwell", "stock", "muzzle"});
}

// The barrel unit rides back on the bolt's first 50 at 0.8 of its travel and never tilts; the
// bolt closes fast behind the first shot of a pull (the host's choice of when) and is built at
// the normal speed.
void boltGroup(PushSelectorRifle& g) {
    g.bolt.at = {31, -91, std::nullopt};
    auto& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.barrel_end_x = 50;
    t.barrel_action_per = 0.8;
    t.close_normal_speed = 60;
    t.close_fast_speed = 1;
    t.close_speed = *t.close_normal_speed;
    g.cocker.dx = 69;
    g.cocker.dy = -3;
    g.cocker.groupOffsetY = -3;
    g.cockhandle.at = {-59, -15, std::string("bolt")};

    g.trigger.at = {243, -14, std::nullopt};
    g.trigger.marker = {224, -62};
    g.trigger.group.fire_degree = -5;
    g.trigger.group.end_degree = -7;
    g.trigger.info.hint_offset_x = -30;
    g.magazinecatch.at = {163, -17, std::nullopt};
    g.magazinecatch.anchor = engine::Point{0.58, 0.25};
    g.magazinecatch.info->hint_offset_y = 20;
}

// The barrel hangs its long rear end into the receiver; the muzzle device sits high on its front.
void barrel(PushSelectorRifle& g) {
    BarrelSpec& b = g.barrel;
    b.at = {210, -101, std::nullopt};
    b.rails.reset();
    host::BarrelPoints& p = b.points;
    p.insert_y = -87;
    p.firepoint_y = -87;
    p.firepoint_trim_x = 80;
    p.fire_scale = 0.7;
    b.info.custom_offset_x = -500;
    b.info.custom_offset_y = 50;
    g.muzzle.dy = -112;
    g.muzzle.groupIsMove = true;
}

// Full, the burst of two and single, on a button of a unit square above the trigger; the area
// that takes the finger for it stands over its place, above and ahead of the trigger so that
// the two never share a touch. The safety button shows its second frame on safe.
void an94Controls(PushSelectorRifle& g) {
    SelectorSpec& s = g.selector;
    s.at = {219, -43, std::nullopt};
    s.sprite = frameStrip(1, 1, 1, 3, "pushselect", 500);
    s.selector.positions = {pushPosition(false, 999, "full", 1), pushPosition(false, 2, "burst", 2),
                            pushPosition(false, 1, "single", 3)};
    s.selector.is_visible = false;
    g.selectorTouch->width = 36;
    g.selectorTouch->height = 28;
    g.selectorTouch->at.dx = -6;
    g.selectorTouch->at.dy = -6;

    PartSpec& safety = g.safety;
    safety.at = {168, -46, std::nullopt};
    safety.type = "pushsprite";
    safety.sprite = frameStrip(44, 44, 1, 2, "safety", 100);
    safety.mech = host::PushSafety{{{false, 2}, {true, 1}}};
}

void an94Magazine(PushSelectorRifle& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -18;
    m.dy = -75;
    m.readyDx = -60;
    m.readyDy = -15;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 133;
    c.ammo_start_y = 15;
    c.step_x = -0.8;
    c.step_y = 5;
    c.add_x3 = -3.9;
}

void body(PushSelectorRifle& g) {
    auto& parts = g.body;
    parts.erase("unit");
    parts.erase("rearsight_base");

    PartSpec gastube = framePart("gastube", -285, -57, Finish::OptionThenShadow,
                                 partInfo("ガスチューブ", "gastube", 0, 0, false));
    gastube.rails = host::Strings{"bottom,-158,-23,5"};
    parts["gastube"] = gastube;
    parts["cover"] = movedByItem(framePart("cover", -401, -53, Finish::ShadowThenOption,
                                           partInfo("ガスブロック", "Gasblock", 0, 0, true), true));
    PartSpec& handguard = parts.at("handguard");
    handguard.finish = Finish::OptionThenShadow;
    handguard.info->is_custom = false;
    PartSpec& mounter = parts.at("mounter");
    mounter.at = {43, -96, std::nullopt};
    mounter.info->custom_offset_x = -110;
    mounter.info->custom_offset_y = -100;
    parts["siderail"] = framePart("siderail", -200, -87, Finish::OptionOnly,
                                  partInfo("サイドレイル", "Side rail", -10, -40, true));
    parts.at("bottomrail").at = {-187, -35, std::nullopt};
    parts["receiverupper"] =
        framePart("receiverupper", -63, -114, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", 160, -30, true), true);
    parts["receiverlower"] =
        framePart("receiverlower", 27, -80, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 0, 30, true), true);
    parts.at("receiverinner").at = {25, -59, std::nullopt};
    parts["takedownlever"] =
        framePart("takedownlever", -99, -97, Finish::Neither,
                  partInfo("テイクダウンレバー", "Takedown lever", 0, 10, true));
    parts["stockreleaselever"] =
        framePart("stockreleaselever", 286, -56, Finish::Neither,
                  partInfo("ストックリリースレバー", "Stock release lever", 0, -50, true));
    parts["triggerguard"] =
        framePart("triggerguard", 216, -30, Finish::ShadowOnly,
                  partInfo("トリガーASSY", "Trigger ASSY", -50, 30, true), true);
    PartSpec& grip = parts.at("grip") = movedByItem(parts.at("grip"));
    grip.at = {231, -41, std::nullopt};
    grip.info->custom_offset_x = 60;
    grip.info->custom_offset_y = 30;

    // The front sight stands on the barrel unit and travels with it; the hand does not set it.
    PartSpec frontsight = framePart("frontsight", -452, -124, Finish::ShadowOnly,
                                    partInfo("フロントサイト", "Front sight", 0, -40, true));
    frontsight.container = "barrelGroup";
    frontsight.shadowContainer = "barrelShadowGroup";
    frontsight.isBody = false;
    parts["frontsight"] = frontsight;

    // The drum of 40 settings, cut from the sheet named after its category whichever sight is
    // fitted; a tap turns it on a setting.
    PartSpec rearsight = framePart("rearsight", 205, -132, Finish::OptionOnly,
                                   partInfo("リアサイト", "Rear sight", 0, 0, false));
    rearsight.sprite = frameStrip(50, 35, 8, 5, "rearsight_rotate", 200);
    rearsight.sprite->sequence.front().loopCount = 0;
    rearsight.spriteOfCategory = true;
    rearsight.type = "an94sprite";
    rearsight.touch = "rearsight";
    parts["rearsight"] = rearsight;
    // The trigger assembly lies over the trigger as the grip does.
    g.overTrigger = {"triggerguard", "grip"};
}

// The folding stock hinges at the receiver's rear; its shorter stocks stand their label nearer.
// The mounter's label starts high on every restack and drops for the two long mounters, the
// side mounter's further forward.
void stock(PushSelectorRifle& g) {
    host::StockParams& s = g.stock;
    s.x = 28;
    s.y = -3;
    s.stock_sprite_width = 580;
    s.stock_sprite_height = 180;
    s.stock_touch_width = 140;
    s.stock_shadow_sprite_width = 290;
    s.stock_shadow_sprite_height = 90;
    g.stockInfo.custom_offset_y = -40;

    std::erase_if(g.offsetRules, [](const OffsetRule& r) { return r.category != "stock"; });
    OffsetRule mounter{
        "mounter", -110, -100, {{{"mounter02"}, -110, -70}, {{"mounter03"}, -170, -70}}};
    mounter.lookUpWithoutId = true;
    g.offsetRules.push_back(mounter);
}

// The template's order with the an94's own parts: the trigger assembly's shadow first, the gas
// tube's beside the cover's; the gas tube and its block raised before the barrel, the front
// sight under the muzzle in the barrel group; the trigger assembly and the grip under the
// receivers, the take-down and stock release levers over them.
void an94Restack(PushSelectorRifle& g) {
    RestackOrder& o = g.restack;
    removeEntry(o, "unit_shadow");
    removeEntry(o, "unit");
    removeEntry(o, "rearsight_base");
    insertAfter(o, "triggerShadowGroup", {raise("triggerguard_shadow")});
    insertAfter(o, "cover_shadow", {raise("gastube_shadow")});
    removeEntry(o, "cover");
    insertAfter(o, "cockerGroup", {raise("gastube"), withLayers("cover")});
    removeEntry(o, "frontsight");
    insertAfter(o, "barrelGroup", {raise("frontsight")});
    removeEntry(o, "grip");
    insertAfter(o, "triggerGroup", {withLayers("triggerguard"), withLayers("grip")});
    insertAfter(o, "receiverupper", {raise("takedownlever"), raise("stockreleaselever")});
}

}  // namespace

PushSelectorRifle an94() {
    PushSelectorRifle g = aek971s();
    g.gun_id = "an94";
    lists(g);
    boltGroup(g);
    barrel(g);
    an94Controls(g);
    an94Magazine(g);
    body(g);
    stock(g);
    an94Restack(g);
    return g;
}

GUNSIM_REGISTER_GUN("an94", "push_selector", [] { return pushSelectorLayout(an94()); });

}  // namespace layouts
