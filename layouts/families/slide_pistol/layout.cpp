/*
 * Holds g17 as plain data, the small builders that shape its parts, and the step that turns a
 * filled gun into a GunLayout. g17 sets the lists, mechanisms, body map and drawing order;
 * slidePistolLayout then makes the branches by category, the common ones through
 * slideAssemblyBranches and the bladed trigger's two by itself. The single-action pistols also use
 * slideSight and pistolEffects, so a change to either reaches beyond the striker pistols.
 */
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/layout_frame.hpp"
#include "layouts/runtime/pistol_magazine.hpp"
#include "layouts/runtime/selector_stop.hpp"
#include "layouts/runtime/sound_list.hpp"

namespace layouts {

PartSpec slideSight(const char* category, double dx, double dy, host::PartInfo i) {
    PartSpec s = framePart(category, dx, dy, Finish::ShadowOnly, i);
    // Anchored at the bottom centre, the sight has its foot at dy, so a taller image grows upward
    // from the same line on the slide.
    s.anchor = engine::Point{0.5, 1};
    s.itemOffsetX = s.itemOffsetY = true;
    s.isBody = false;
    // The image and its shadow ride in two different groups. The restack raises the shadow group
    // near the bottom and cockerGroup much later, so a rider needs both names to move with the
    // slide and still cast its shadow below the gun.
    s.container = "cockerGroup";
    s.shadowContainer = "cockShadowGroup";
    return s;
}

TouchAreaSpec triggerTouchArea() {
    TouchAreaSpec area;
    area.name = "trigger_touch";
    area.action = "trigger";
    area.width = 180;
    area.height = 140;
    area.color = {1, 0, 0, 0.01f};
    // The offsets count from the trigger part, so the area follows wherever a member puts its
    // trigger: with one at (7, -68) the centre falls on (37, -48).
    area.at = {30, 20, "trigger"};
    return area;
}

void placeBody(SlideAssembly& g, std::initializer_list<BodyPlace> places) {
    // body.at throws std::out_of_range for a category the gun lacks, so a misspelt name fails here
    // and adds no empty part. The whole place is replaced, `from` included: a part that stood
    // relative to another part loses that link.
    for (const BodyPlace& p : places) g.body.at(p.category).at = {p.dx, p.dy, std::nullopt};
}

host::SelectorPosition frameLeverPosition(double degree, bool safe, int fireNum,
                                          std::optional<std::string> mode, bool xReverse) {
    return selectorStop(degree, safe, fireNum, std::move(mode), {xReverse, true});
}

// The carrier's stops rise in the order of the slide's travel: the barrel ends its 1 degree tilt
// at 140, the case comes out at 150, the next round goes in at 160, the slide stop's place is 165
// and the travel ends at 175. A member that shortens the travel has to move the earlier stops with
// the end, or some would lie past it.
SlidePistol g17() {
    SlidePistol g;
    g.gun_id = "g17";
    g.createPartsList = {"bolt",          "cocker",        "cockhandle",    "frontsight",
                         "rearsight",     "guide",         "barrel",        "hammer",
                         "trigger",       "triggersafety", "receiverlower", "receiverlower_flame",
                         "magazinecatch", "boltstop",      "selector",      "grip",
                         "thumbrest",     "backstrap",     "magwell",       "magazine",
                         "muzzle",        "accessory",     "mounter",       "firepoint",
                         "fireflash"};
    g.soundList = pistolSounds();
    // An empty shape means the defaults: magwell and backstrap rows, no barrel layers. The restack
    // further down takes the same shape, and a member that changes one needs the same change in
    // the other.
    g.transPartsList = slidePistolTrans({});

    // The carrier: every stop of the slide is a distance behind its closed place.
    g.bolt = pistolCarrier(-15, -189,
                           {.barrelEnd = 140,
                            .barrelEndDegree = 1,
                            .extract = 150,
                            .insert = 160,
                            .stop = 165,
                            .end = 175,
                            .insertingDonePer = 0.7,
                            .closeSpeed = 100});

    g.slide.groupOffsetX = 388;
    g.slide.groupOffsetY = 65;
    g.slide.info = partInfo("スライド", "Slide", 40, -10, true, 270, -10);

    g.cockhandle = pistolSlideTouchZone(750, 140, {0, 1, 0, 0.01f});

    // Chamber and fire point share the height -198, and the muzzle below is given it too. The
    // three form one bore line and have to move together, as setApxBore does.
    g.barrel = pistolBarrel(
        75, -188,
        {.insertX = 15, .insertY = -198, .fireX = -390, .fireY = -198, .suppressedTrimY = -10},
        partInfo("バレル", "Barrel", -440, 80, true));
    g.barrel.markerDy = -150;

    // The striker has no image. A nearly transparent box of 10 by 100, anchored at its bottom
    // centre, stands in as the part the hammer mechanism turns.
    g.hammer = imagelessPart("hammer", 0, -1, 10, 100, {0, 1, 0, 0.01f});
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.5, 1};
    g.hammer.mech = host::Hammer{0, 10, 67, 69, 33, false};
    g.hammer.touch = "hammer";
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    g.trigger.at = {7, -68, std::nullopt};
    g.trigger.info = partInfo("トリガー", "Trigger", 40, 0, true, 40, 25);
    g.blade.dx = 47;
    g.blade.dy = 20;
    g.blade.anchor = {0.55, 0.49};
    g.blade.safety = {0, -10};
    g.blade.marker = {45, -118};
    // The angles fall from ready at 0 through continue at -18 to fire at -24, while start and lock
    // share -28, beyond the firing point. A member that shifts the firing angle has to keep
    // continue between ready and fire.
    host::TriggerGroup& tg = g.blade.group;
    tg.action = "glock";
    tg.start_degree = -28;
    tg.lock_degree = -28;
    tg.ready_degree = 0;
    tg.continue_degree = -18;
    tg.fire_degree = -24;
    tg.end_degree = 0;

    g.magazinecatch = partAt("magazinecatch", 152, -22);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 30, true);

    g.boltstop = turningStop(130, -150, -7);
    g.boltstop.anchor = engine::Point{0.12, 0.5};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", 50, 0, true);

    g.selector.at = {400, -100, std::nullopt};
    // With no lever to show, the selector shrinks to a single point but keeps a full mechanism, so
    // members with a real lever need only change its data.
    g.selector.noImageSize = engine::Point{1, 1};
    g.selector.startNo = 1;
    host::Selector& sel = g.selector.selector;
    sel.lock_degree = 1;
    sel.move_speed = 1;
    sel.denyBoltReady = true;
    // The first stop fires one round per pull at 0 degrees; the second is safe at 11 degrees and
    // so names no fire mode and counts 0 rounds.
    sel.positions = {frameLeverPosition(0, false, 1, "single"),
                     frameLeverPosition(11, true, 0, std::nullopt)};
    g.selector.info = partInfo("セイフティ", "Safety lever", -50, 0, false);

    g.muzzle = pistolMuzzle(-198, partInfo("サプレッサー", "Suppressor", -80, 10, true));

    // A straight double column running down and back, dropped out down and to the rear.
    g.magazine =
        pistolMagazine({.dx = 85,
                        .dy = -174,
                        .readyDx = -6,
                        .readyDy = -20,
                        .dropDx = 150,
                        .firstX = 167,
                        .firstY = -140,
                        .readyDegree = 4,
                        .stepX = 6.2,
                        .stepY = 20,
                        .doublePer = 2,
                        .roundWidth = 125,
                        .roundHeight = 43,
                        .info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 130, 278, true)});

    g.accessory.mountCategory = "receiverlower";
    g.accessory.info = partInfo("アクセサリ", "accessory", 0, 0, true);

    PartSpec frame = framePart("receiverlower", 35, 50, Finish::OptionThenShadow,
                               partInfo("フレーム", "Frame", -250, -130, true), true);
    // Set before the map is built, because the initializer list copies `frame`; a later change to
    // the local would not reach the gun.
    frame.rails = host::Strings{"bottom,-370,-210,-160"};
    // Each key is also the category its branch is registered under, and placeBody finds parts by
    // it, so a key has to match the name in createPartsList.
    g.body = {
        {"receiverlower", frame},
        {"receiverlower_flame", framePart("receiverlower_flame", 38, -163, Finish::Neither)},
        {"mounter",
         framePart("mounter", -75, -162, Finish::OptionOnly,
                   partInfo("アクセサリーマウンター", "Accessory mounter", -40, -70, true))},
        {"magwell", framePart("magwell", 312, 245, Finish::Neither,
                              partInfo("マグウェル", "Magwell", -150, -50, true))},
        {"backstrap", framePart("backstrap", 354, 52, Finish::Neither,
                                partInfo("バックストラップ", "Back strap", 30, 50, true), true)},
        {"thumbrest", framePart("thumbrest", 320, -95, Finish::Neither,
                                partInfo("サムレスト", "Thumb rest", 60, 0, true), true)},
        {"grip", framePart("grip", 312, 85, Finish::Neither,
                           partInfo("グリップ", "Grip", -20, -100, true))},
        {"guide", framePart("guide", -203, -143, Finish::Neither,
                            partInfo("スプリングガイド", "Spring guide", -150, 120, false))},
        {"frontsight", slideSight("frontsight", -350, -247,
                                  partInfo("フロントサイト", "Front sight", 80, 50, true))},
        {"rearsight",
         slideSight("rearsight", 303, -240, partInfo("リアサイト", "Rear sight", 0, 50, true))},
    };

    g.restack = slidePistolRestack({});

    g.effects = pistolEffects();

    pistolCartridges(g.cartridges);
    g.loadmag = pistolLoadmag({.screenX = 115,
                               .startY = -72,
                               .mediumY = -40,
                               .seatY = -15,
                               .roundHeight = 30,
                               .stepX = 9.5,
                               .follower = {23, 10},
                               .followerFirst = {23, 25},
                               .doublePer = 1.7});
    return g;
}

Effects pistolEffects() {
    Effects e = gunEffects("PropertiesFireNormal", "Properties1");
    e.caseSmokeLayer = "gunFar";
    e.caseLayer = "gunFar";
    e.anchorX = 0.62;
    e.anchorY = 0.52;
    return e;
}

GunLayout slidePistolLayout(const SlidePistol& g) {
    // The frame comes first because the branches are added to the layout it returns. A family with
    // another lockwork swaps only the two trigger entries.
    GunLayout l = layoutFrame(g, "slide_pistol");
    slideAssemblyBranches(l, g);
    l.branches["trigger"] = bladeTriggerBranch(g.trigger);
    l.branches["triggersafety"] = bladeBranch(g.blade);
    return l;
}

void slideAssemblyBranches(GunLayout& l, const SlideAssembly& g) {
    l.branches["bolt"] = boltBranch(g.bolt);
    l.branches["cocker"] = slideBranch(g.slide);
    l.branches["cockhandle"] = partBranch(g.cockhandle);
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["hammer"] = partBranch(g.hammer);
    l.branches["magazinecatch"] = partBranch(g.magazinecatch);
    l.branches["boltstop"] = partBranch(g.boltstop);
    l.branches["selector"] = selectorBranch(g.selector);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    l.branches["magazine"] = magazineBranch(g.magazine);
    l.branches["accessory"] = accessoryBranch(g.accessory);
    l.magazineByOwnRecord = g.magazine.ownRecordOnly;
    // This loop runs last and assigns by key, so a body entry named like one of the fixed
    // categories above, say "barrel", would replace that branch with a plain part branch.
    for (const auto& [category, spec] : g.body) l.branches[category] = partBranch(spec);
}

}  // namespace layouts
