// aw: the template of the bolt-action rifles; its data is the family's template.
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/round_column.hpp"

namespace layouts {

// Builds the whole data set of one bolt-action rifle in a single value, which the registration at
// the end passes to the family's layout function. The moving parts come first, then the magazine,
// barrel, fixed body parts, stock and mounts. Parts refer to each other by plain name strings,
// such as "cocker", "cockerGroup" or "cover", so a renamed part has to be renamed wherever another
// one hangs from it. Most sections bind a short reference into g and write through it, while the
// body parts are prepared as locals and copied in together. Each call returns a fresh value, so a
// caller can alter its own without touching another's.
BoltActionRifle aw() {
    BoltActionRifle g;
    g.gun_id = "aw";
    // Each key placed in g.body further down is also named here, as are the bolt, tail, indicator
    // and stock; keep the two in step when adding or dropping a part.
    g.createPartsList = {"bolt",      "barrel",        "muzzle",        "hammer",
                         "trigger",   "mounter",       "cover",         "siderail",
                         "grip",      "receiverupper", "receiverlower", "receiverinner",
                         "cocker",    "cockhandle",    "magazinecatch", "boltstop",
                         "selector",  "magazine",      "frontsight",    "rearsight",
                         "stock",     "indicator",     "bolttail",      "bipod",
                         "accessory", "firepoint",     "fireflash"};
    g.soundList = {
        "fire",         "fire_indoor",  "fire_silence1",   "fire_silence2",    "fire_silence3",
        "extract",      "gun_click1",   "gun_click2",      "gun_lock",         "hammer_attack",
        "hammer_cock1", "hammer_cock2", "magazine_insert", "magazine_release", "trigger_return",
        "slide_pull1",  "slide_pull2",  "slide_push1",     "slide_push2",      "handle_up",
        "handle_up2",   "handle_down",  "ammo_insert",     "bipod_open",       "bipod_close",
        "bipod_ready",  "stock1",       "stock2",          "range_gunup",      "range_gundown"};
    g.transPartsList = {{"barrel", 0.5},   {"cover", 0.4},         {"mounter", 0.4},
                        {"siderail", 0.4}, {"receiverupper", 0.4}, {"receiverlower", 0.6},
                        {"stock", 0.5},    {"magazine", 0.6}};
    // Has to follow the assignment above, which replaces the whole list and would discard rows
    // added earlier.
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "stock", "muzzle"});

    // The bolt turns over its first stretch, then slides 132 back; every stop is a distance
    // behind the closed bolt.
    BoltSpriteSpec& bolt = g.bolt;
    // Positions here have x growing towards the butt and y growing downwards: the fire point lies
    // at x -480, the bolt at 170, and parts above the origin have a negative y.
    bolt.dx = 170;
    bolt.dy = -72;
    // In this sheet and the handle's, the third number is the product of the last two: 1 * 20
    // here, 10 * 2 there. A redrawn sheet with another grid must change all three.
    bolt.sheet = {203, 35, 20, 1, 20};
    host::BoltTravel& t = bolt.travel;
    // The stops are thresholds on one pull and depend on their order. The turn runs from 5 to 35,
    // then come the case at 118, the next round at 120, cocking at 123 and the end at 132. A pull
    // that ends at 119 has passed extract_x but neither insert_x nor cock_end_x.
    t.lock_x = 2;
    t.rotate_start_x = 5;
    t.rotate_end_x = 35;
    // Both lie inside the turn, 5 short of its end at 35, so they are reached before the straight
    // pull begins.
    t.sound_x = t.jammed_x = 30;
    t.stop_x = 94;
    t.extract_x = 118;
    t.insert_x = 120;
    t.cock_end_x = 123;
    t.end_x = 132;
    t.extract_y_offset = -8;
    t.is_move_extract_ammo = false;  // the case is thrown from the port, not carried
    t.move_extract_time = 50;
    t.move_extract_rotation = 20;
    t.move_extract_offset_x = 40;
    t.move_extract_offset_y = -20;
    // The force points towards the butt and, being negative in y, upwards.
    t.physics_force_x = 180;
    t.physics_force_y = -80;
    t.physics_rx_start = -30;
    t.physics_rx_end = 0;
    t.physics_ry_start = -40;
    t.physics_ry_end = 40;
    t.physics_rnd = 0.2;
    t.inserting_tmp_done_per = 0.95;
    t.fire_speed = 10;
    t.close_speed = 0;
    t.ammo_insert_speed = 10;
    t.is_cocking_effect_revert = true;
    t.is_cocking_ready_degree = -1.5;
    t.pull_degree_per = -0.001;
    t.pull_return_degree = 0.1;
    t.pull_offset_per = 0.01;
    t.is_boltaction = true;
    bolt.info = partInfo("ボルト", "Bolt", -40, 0, true);

    g.cocker.dx = 182;
    g.cocker.dy = 70;
    g.cockhandle.dx = 60;
    g.cockhandle.dy = -3;
    g.cockhandle.sheet = {85, 140, 20, 10, 2};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, false, -18, 20);
    g.indicator.dx = 3;
    g.indicator.dy = 10;
    // The tail is placed 4, 9 from the bolt body's image, not from the gun's origin, and shares
    // its group, so it follows when the cocker's offsets change.
    PartSpec tail = partAt("bolttail", 4, 9);
    tail.at.from = "cocker";
    tail.container = "cockerGroup";
    tail.isBody = false;
    g.bolttail = tail;

    // The striker is unseen: the cocking indicator shows it.
    g.hammer = partAt("hammer", 0, 0);
    // With no picture to take a size from, the part gets its own: a 5 by 5 patch whose last colour
    // component, 0.01, leaves it practically invisible.
    g.hammer.noImage = true;
    g.hammer.noImageWidth = g.hammer.noImageHeight = 5;
    g.hammer.noImageColor = {1, 1, 0, 0.01f};
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.5, 0.5};
    g.hammer.mech = host::Hammer{0, 10, 55, 60, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 0, 0, false);

    g.trigger.at = {245, 20, std::nullopt};
    g.trigger.marker = {240, -22};
    host::TriggerGroup& tg = g.trigger.group;
    tg.action = "single";
    tg.hammer_unlink_is_safety = true;
    // The angles fall as the trigger is pulled, so each must stay below the one before. At -4 the
    // trigger is past ready_degree but short of fire_degree at -6; the pull then runs on to -10.
    tg.lock_degree = -1;
    tg.ready_degree = -2;
    tg.fire_degree = -6;
    tg.end_degree = -10;
    g.trigger.info = partInfo("トリガー", "Trigger", 40, 0, true, -10, 8);

    // The sliding safety rides behind the bolt: forward fires, 20 back is safe and locks the
    // bolt.
    SelectorSpec& sel = g.selector.lever;
    sel.at = {340, 6, std::nullopt};
    sel.selector.denyBoltReady = true;
    sel.selector.isSafetyLockBolt = true;
    // The firing position names "single", the same action the trigger group is given above; the
    // safe one names no mode at all.
    sel.selector.positions = {slidePosition(0, false, 1, "single"),
                              slidePosition(20, true, 0, std::nullopt)};
    sel.startNo = 1;
    sel.container = "cockerGroup";
    sel.isBody = false;
    sel.info = partInfo("セレクター", "Selector", 0, 0, false, -100, -78);
    // This flag sits on the outer selector, not on the lever that sel refers to. It goes with
    // positions given as distances, 0 and 20, rather than angles.
    g.selector.sliding = true;

    // No hold-open lever: an invisible stand-in that still carries the stop's fields.
    g.boltstop = unseenStop(-7, true);
    g.boltstop.info = partInfo("ボルトストップ", "Boltstop", 0, 0, false, 40, -33);

    // Replaces the whole part, so it must stay ahead of the field settings below or they would be
    // lost.
    g.magazinecatch = partAt("magazinecatch", 190, -13);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "rotate";
    g.magazinecatch.anchor = engine::Point{0.78, 0.2};
    g.magazinecatch.mech = host::MagazineCatch{0, 7, 12};
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 20);

    MagazineSpec& m = g.magazine;
    m.dx = 106;
    m.dy = -65;
    // The first round's place, 40, 5 in the column below, is therefore measured from the
    // magazine's own corner and moves with m.dx and m.dy.
    m.startFromPart = true;
    m.readyDx = 0;
    m.readyDy = -3;
    m.mediumDy = 20;
    m.mediumDegree = 2;
    m.slowDegree = 2;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_width = 76;
    c.ammo_height = 11;
    c.ammo_start_x = 40;
    c.ammo_start_y = 5;
    c.ammo_ready_degree = 1;
    // Half of ammo_height, because the rounds lie in two staggered columns: each sits half a round
    // lower than the last, so the fifth is 4 * 5.5 = 22 below the first. A change of round height
    // needs this changed too.
    c.step_y = 5.5;
    c.step_double_per = 1.8;
    straightBends(c, 100, 200);
    swayColumn(c, {.degree = 0.3, .back = 45});
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", -20, 100, true);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = true;
    l.screen_offset_x = -7;
    l.screen_offset_y = -10;
    // One x for all four stages makes the hand-loaded round travel straight down: y goes from -55
    // to -28 to -18, and the last stage adds no further drop.
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = -10;
    l.start_insert_y = -55;
    l.medium_insert_y = -28;
    l.slide_insert_y = l.end_insert_y = -18;
    l.ammo_height = 20;
    l.follower_offset_x = 10;
    l.follower_offset_y = -15;
    l.follower_offset_first_x = 10;
    l.follower_offset_first_y = 10;
    l.step_double_per = 1.2;

    g.barrel.at = {59, -74, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = 35;
    bp.insert_y = -71;
    bp.firepoint_x = -480;
    // The same height as the barrel itself, -74 in g.barrel.at; moving the barrel up or down means
    // moving this as well.
    bp.firepoint_y = -74;
    bp.firepoint_trim_x = 140;
    bp.firepoint_trim_y = -20;
    bp.firepoint_trim_suppress_x = 30;
    bp.firepoint_trim_suppress_y = -5;
    bp.firepoint_move_width = 10;
    bp.fire_scale = 1.3;
    // Under a third of the open flash's 1.3; the suppressed shot also has its own, smaller trims
    // above.
    bp.fire_suppress_scale = 0.4;
    g.barrel.markerDx = -120;
    g.barrel.info = partInfo("バレル", "Barrel", -430, -60, true);
    g.muzzle.dy = -71;
    g.muzzle.readOffsetY = true;
    g.muzzle.info = partInfo("マズル", "Muzzle", 80, 40, true);

    PartSpec upper = stillPart("receiverupper", 138, -72, Finish::ShadowThenOption,
                               partInfo("アッパーレシーバー", "Upper receiver", 100, -20, true));
    upper.rails = host::Strings{"top,-130,95,-20"};
    upper.patterns = true;
    PartSpec inner = stillPart("receiverinner", 0, 0, Finish::Neither, std::nullopt);
    // Offset 0, 0 from the upper receiver, so the inner part lies on it and follows any change to
    // its position.
    inner.at.from = "receiverupper";
    PartSpec grip =
        stillPart("grip", 292, 0, Finish::ShadowOnly, partInfo("グリップ", "Grip", 80, 10, false));
    grip.anchor = engine::Point{0, 0};
    grip.touch = "grip";
    PartSpec cover = stillPart("cover", -65, -20, Finish::ShadowThenOption,
                               partInfo("ロワーレイル", "Lower rail", 0, 10, true));
    offsetsFollowX(cover);
    // The lower rail is the slots' mount: lights, lasers and grips clamp under it.
    cover.rails = host::Strings{"bottom,-90,90,7"};
    PartSpec mounter =
        stillPart("mounter", -223, -58, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 20, -80, true));
    // The fitted item's own offsets shift the mounter on both axes, starting from -223, -58.
    mounter.itemOffsetX = mounter.itemOffsetY = true;
    PartSpec front = stillPart("frontsight", 0, 0, Finish::ShadowOnly,
                               partInfo("フロントサイト", "Front sight", 80, -70, false));
    front.anchor = engine::Point{0, 0.5};
    PartSpec rear = stillPart("rearsight", 0, 0, Finish::ShadowOnly,
                              partInfo("リアサイト", "Rear sight", 0, -70, false));
    rear.anchor = engine::Point{0, 0.5};
    // Assigns the whole map and copies the locals into it, so any change to upper, cover, grip and
    // the others has to be made before this point. Afterwards a part is reached through its key,
    // as in g.body.at("cover").
    g.body = {
        {"receiverupper", upper},
        {"receiverinner", inner},
        {"receiverlower", stillPart("receiverlower", 180, 1, Finish::ShadowOnly,
                                    partInfo("ロワーレシーバー", "Lower receiver", 160, 0, false))},
        {"grip", grip},
        {"siderail", stillPart("siderail", -50, -39, Finish::OptionOnly,
                               partInfo("サイドレイル", "Side rail", 60, -30, true))},
        {"cover", cover},
        {"mounter", mounter},
        {"frontsight", front},
        {"rearsight", rear},
    };

    // The long stock: a body, a cheek piece that rises and a two-piece monopod under the butt.
    host::StockParams& s = g.stock;
    s.type = "tacticalMonopod";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = -213;
    s.y = 1;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = 835;
    s.stock_sprite_height = 154;
    s.stock_shadow_sprite_width = 442;
    s.stock_shadow_sprite_height = 102;
    // This stock has no separate butt picture: the butt fields are filled with a single 1 by 1
    // sprite.
    s.butt_sprite_num = s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_sprite_width = s.butt_sprite_height = 1;
    s.butt_shadow_sprite_width = s.butt_shadow_sprite_height = 1;
    s.cheek = movingStockPiece({160, 68}, {607, -43}, {160, 30}, {83, -30}, 20);
    // Reaches into the piece that the line above has just created, so the two cannot be swapped.
    // With an end angle of 0 the cheek piece rises without tilting.
    s.cheek->end_degree = 0;
    host::StockPiece lever2;
    lever2.sprite_layout = "vertical";
    s.lever2 = lever2;
    s.monopod = movingStockPiece({49, 119}, {698, 3}, {50, 100}, {25, 5}, 50);
    // The upper section is drawn over the lower all but the lower's foot: the hand takes the
    // lower section at its foot.
    s.monopod2 = movingStockPiece({36, 123}, {705, 10}, {40, 12}, {17, 117}, 60);
    g.stockInfo = partInfo("ストック", "Stock", 750, 0, true);

    BuiltInBipodSpec& bipod = g.bipod;
    bipod.dx = -222;
    bipod.dy = -45;
    bipod.footDx = -7;
    bipod.footDy = 15;
    bipod.info = partInfo("バイポッド", "Bipod", -20, 30, true);

    // Must match the key of the body part that carries the lower rail, since accessories are hung
    // from that part.
    g.accessory.mountCategory = "cover";
    g.accessory.info = partInfo("アクセサリ", "Accessory", 0, 0, true);

    g.restack = awRestack();
    // The label of the long "stock02" stands nearer the receiver.
    g.offsetRules = {{"stock", 650, 0, {{{"stock02"}, 450, 0}}}};

    g.effects = gunEffects("PropertiesFireNormalRight", "Properties1Right");
    g.cartridges.ammoRotate = {100, 19, 20, 200};
    // The thrown case is drawn growing from 0.78 to 0.9, about 15 percent.
    g.cartridges.caseStartScale = 0.78;
    g.cartridges.caseEndScale = 0.9;
    return g;
}

// The lambda captures nothing and calls aw() whenever it runs, so each layout is built from newly
// made data.
GUNSIM_REGISTER_GUN("aw", "bolt_action", [] { return boltActionLayout(aw()); });

}  // namespace layouts
