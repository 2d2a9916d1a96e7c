// hm1500: a bolt-action rifle of the family, aw's data with differences: a lever safety with three
// positions (fire, safe with the bolt free, safe with the bolt locked) that turns about a pivot
// well below it, an invisible push-button magazine catch kept in front of everything, a trigger
// guard, a cover that the accessories clamp onto, no rails, and a one-piece stock whose fitted
// part places the bipod (and sends its butt back or brings its cheek piece forward).
#include "layouts/guns/hm1500.hpp"

#include "layouts/registry.hpp"

namespace layouts {

namespace {

// A lever position turned to `degree`, dragged the plain way on both axes.
host::SelectorPosition leverPosition(double degree, bool safe, bool boltFree) {
    host::SelectorPosition p =
        rotaryPosition(degree, safe, safe ? 0 : 1,
                       safe ? std::nullopt : std::optional<std::string>{"single"}, false);
    p.is_x_reverse = false;
    if (boltFree) {
        p.is_force_unlockbolt = true;
        p.move_both = true;
    }
    return p;
}

}  // namespace

// Back to front; the tail that the fitted stock picks follows.
RestackOrder hm1500Order() {
    RestackOrder o;
    raiseAll(
        o, {"barrelShadowGroup", "triggerShadowGroup", "triggerguard_shadow", "mounter_shadow",
            "frontsight_shadow", "cover_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow",
            "receiverupper_shadow", "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner"});
    raiseRoundsTriggerAndBarrel(o);
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "triggerGroup", "cocker", "cockerGroup",
                 "receiverlower", "bolt", "selector"});
    for (const char* n :
         {"receiverupper", "mounter", "triggerguard", "stock", "stock_cheek", "stock_butt"})
        o.push_back(withLayers(n));
    raiseAll(o, {"stock_lever", "stock_cover", "cover", "grip", "boltstop", "bipod_foot_far2",
                 "bipod_foot_far", "bipod_foot2", "bipod_foot", "bipod", "bipod_spring"});
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "rearsight", "stock_touch", "stock_butt_touch", "stock_cheek_touch",
                 "firepoint"});
    o.push_back(slotLights());
    return o;
}

// The stocks that place the bipod, and what each asks of the order; every other stock leaves it
// at -210, -40.
std::vector<StockTailRow> hm1500StockRows() {
    return {{"stock04", {}, -220, -48},
            {"stock06", {toBack("stock_butt")}, -170, -59},
            {"stock07", {raise("stock_cheek")}, -210, -60},
            {"stock08", {}, -210, -60}};
}

// The bipod's pieces follow its body: the legs hang from one pivot, the spring further up.
std::vector<PlacementRule::Follower> hm1500BipodPieces() {
    return {{"bipod_foot", "bipod", 6, 7},
            {"bipod_foot2", "bipod_foot", 0, 0},
            {"bipod_foot_far", "bipod_foot", 0, 0},
            {"bipod_foot_far2", "bipod_foot", 0, 0},
            {"bipod_spring", "bipod", 45, -9}};
}

BoltActionRifle hm1500() {
    BoltActionRifle g = aw();
    g.gun_id = "hm1500";
    g.createPartsList = {"bolt",      "barrel",        "muzzle",        "hammer",
                         "trigger",   "triggerguard",  "mounter",       "cover",
                         "grip",      "receiverupper", "receiverlower", "receiverinner",
                         "cocker",    "cockhandle",    "magazinecatch", "boltstop",
                         "selector",  "magazine",      "frontsight",    "rearsight",
                         "stock",     "indicator",     "bipod",         "accessory",
                         "firepoint", "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"cover", 0.4},         {"mounter", 0.4},
                        {"receiverupper", 0.4}, {"receiverlower", 0.6}, {"stock", 0.5},
                        {"magazine", 0.6}};
    addLayerRows(g.transPartsList,
                 {"barrel", "stock", "triggerguard", "mounter", "receiverupper", "muzzle"});

    // The bolt stops 74 back when held and throws the case out at 98.
    g.bolt.dx = 132;
    g.bolt.dy = -102;
    g.bolt.sheet = {200, 37, 20, 1, 20};
    host::BoltTravel& t = g.bolt.travel;
    t.stop_x = 74;
    t.extract_x = 98;
    t.insert_x = 100;
    // The indicator rides with the cocker, 7 ahead of it, and stands out 3 when cocked.
    g.indicator.dx = 7;
    g.indicator.dy = 10;
    g.indicator.travel = 3;
    g.bolttail.reset();
    g.cockhandle.dx = 73;
    g.cockhandle.dy = 20;
    g.cockhandle.sheet = {60, 130, 20, 20, 1};
    g.cockhandle.info = partInfo("ボルトハンドル", "Bolt handle", -20, -10, true);
    g.cockhandle.castsShadow = false;

    g.trigger.at = {207, -30, std::nullopt};
    g.trigger.marker = {203, -49};
    g.trigger.info = partInfo("トリガー", "Trigger", 0, 40, true, -10, 8);
    g.body["triggerguard"] =
        framePart("triggerguard", 126, -43, Finish::ShadowOnly,
                  partInfo("トリガーガード", "Trigger guard", -50, 30, true), true);

    // The lever turns 8 a step about a pivot two and a half lever heights below its top: fire,
    // safe with the bolt free, safe with the bolt locked.
    BoltSafetySpec& safety = g.selector;
    safety.sliding = false;
    SelectorSpec& sel = safety.lever;
    sel.anchor = {0.5, 2.5};
    sel.at = {216, -51, std::nullopt};
    sel.selector = host::Selector{};
    sel.selector.lock_degree = -11;
    sel.selector.move_speed = 0.9;
    sel.selector.isSafetyLockBolt = true;
    sel.selector.positions = {leverPosition(0, false, false), leverPosition(8, true, true),
                              leverPosition(16, true, false)};
    sel.startNo = 1;
    sel.container = "gunMain";
    sel.isBody = true;
    sel.info = partInfo("セレクター", "Selector", 60, -60, true, 18, -45);

    // An invisible button under the magazine well.
    PartSpec catchArea = pushButtonCatch(70, -80);
    catchArea.noImage = true;
    catchArea.noImageWidth = 120;
    catchArea.noImageHeight = 60;
    catchArea.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);
    g.magazinecatch = catchArea;

    MagazineSpec& m = g.magazine;
    m.dx = 37;
    m.dy = -95;
    m.readyDx = 0;
    m.readyDy = -6;
    m.mediumDy = 2;
    m.mediumDegree = m.slowDegree = 10;
    host::MagazineColumn& c = m.column;
    c.ammo_width = 89;
    c.ammo_height = 16;
    c.ammo_start_x = 53;
    c.ammo_start_y = 15;
    c.ammo_ready_degree = 0;
    c.step_y = 5.2;
    c.recoil_degree = 1.2;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 0, 100, false);
    host::LoadmagDetails& l = g.loadmag;
    l.screen_offset_x = -13;
    l.screen_offset_y = -80;
    l.start_insert_x = l.medium_insert_x = l.slide_insert_x = l.end_insert_x = 0;
    l.start_insert_y = 20;
    l.medium_insert_y = 25;
    l.slide_insert_y = l.end_insert_y = 48;
    l.ammo_height = 25;
    l.step_x = 2.1;
    l.follower_offset_x = 5;
    l.follower_offset_y = 17;
    l.follower_offset_first_x = 6;
    l.follower_offset_first_y = 24;
    l.step_double_per = 1.6;

    g.barrel.at = {43, -102, std::nullopt};
    host::BarrelPoints& bp = g.barrel.points;
    bp.insert_x = -5;
    bp.insert_y = -100;
    bp.firepoint_y = -102;
    g.barrel.info = partInfo("バレル", "Barrel", -350, -60, true);
    g.muzzle.dy = -102;

    // The still parts. The cover is moved by its item only where the item gives an x offset,
    // the mounter by each offset it gives; neither carries a rail, so the accessories clamp onto
    // the cover's top edge.
    PartSpec upper =
        framePart("receiverupper", 122, -98, Finish::ShadowThenOption,
                  partInfo("アッパーレシーバー", "Upper receiver", -160, -80, true), true);
    PartSpec cover = movedJointlyByItem(framePart("cover", -124, -90, Finish::ShadowThenOption,
                                                  partInfo("カバー", "Cover", 0, -50, false)));
    PartSpec mounter = movedByItem(
        framePart("mounter", 96, -125, Finish::ShadowThenOption,
                  partInfo("アクセサリーマウンター", "Accessory mounter", 20, -80, true), true));
    g.body.erase("siderail");
    g.body["receiverupper"] = upper;
    g.body["receiverlower"] =
        framePart("receiverlower", 185, -59, Finish::ShadowOnly,
                  partInfo("ロワーレシーバー", "Lower receiver", 160, 0, false));
    g.body["cover"] = cover;
    g.body["mounter"] = mounter;
    g.body["frontsight"].at = {-610, -121, std::nullopt};
    g.body["rearsight"].at = {-157, -120, std::nullopt};

    // A one-piece stock; "stock06" brings a butt and "stock07" a cheek piece of their own, which
    // their item records describe. A stock's item offsets move it, and its label stays put.
    host::StockParams s;
    s.type = "fixed";
    s.x = -292;
    s.y = -15;
    s.stock_sprite_width = 909;
    s.stock_sprite_height = 183;
    s.stock_shadow_sprite_width = 479;
    s.stock_shadow_sprite_height = 115;
    g.stock = s;
    g.stockInfo = partInfo("ストック", "Stock", 750, 0, true);
    g.stockFromItem = {true, true};
    g.offsetRules.clear();

    // The bipod under the cover; the restack's tail then places it by the fitted stock.
    BuiltInBipodSpec& bipod = g.bipod;
    bipod = underGuardBipod();
    bipod.info = partInfo("バイポッド", "Bipod", 0, 0, true);

    g.restack = hm1500Order();
    stockPlacesBipod(g, hm1500StockRows(), {-210, -40}, hm1500BipodPieces());
    // The invisible catch lies in front of every other part, so nothing covers it.
    g.restack.push_back(raise("magazinecatch"));
    g.cartridges.ammoRotate = {100, 18, 20, 200};
    g.cartridges.caseStartScale = 0.85;
    g.cartridges.caseEndScale = 1;
    return g;
}

GUNSIM_REGISTER_GUN("hm1500", "bolt_action", [] { return boltActionLayout(hm1500()); });

}  // namespace layouts
