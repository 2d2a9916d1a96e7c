// fiveseven: 57mk3's twin. The same hidden hammer, single-action trigger that needs the
// magazine, lever, slide travel and loading geometry; against it, the slide stops short of the
// twin's long stroke and rides higher, the parts stand apart, the column starts from the
// screen centre with a wider step and a larger round, the grip takes no colour patterns, the
// front sight lies on the slide image again and most controls are offered for customising.
#include "layouts/guns/57mk3.hpp"
#include "layouts/families/slide_pistol/slide_pistol.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void fivesevenSlideAndBarrel(HammerPistol& g) {
    g.bolt.at = {7, -237, std::nullopt};
    host::BoltTravel& t = std::get<host::BoltTravel>(g.bolt.mech);
    t.end_x = 182;
    t.stop_x = 175;
    g.slide.info = partInfo("スライド", "Slide", -150, 10, true, 260, 20);

    g.body.at("frontsight").at = {-354, -272, std::nullopt};
    PartSpec& rear = g.body.at("rearsight");
    rear.at = {312, -279, std::nullopt};
    rear.info = partInfo("リアサイト", "Rear sight", 0, 15, true);
    rear.infoLessItemOffsets = false;

    g.barrel.at = {56, -180, std::nullopt};
    g.barrel.points.insert_y = -206;
    g.barrel.points.firepoint_y = -212;
    g.muzzle.dy = -208;
}

void fivesevenControls(HammerPistol& g) {
    g.trigger.at = {-16, -68, std::nullopt};
    g.trigger.marker = {50, -118};
    g.trigger.info = partInfo("トリガー", "Trigger", -70, 60, true, 60, 30);

    g.selector.anchor = {0.69, 0.53};
    g.selector.at = {31, -152, std::nullopt};
    g.selector.selector.positions[1].degree = -36;
    g.selector.info = partInfo("セイフティ", "Safety lever", 0, 50, true, -10, -10);

    g.magazinecatch.at = {132, 5, std::nullopt};
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, true, 5, -1);

    g.boltstop.at = {268, -159, std::nullopt};
    g.boltstop.info = partInfo("スライドストップ", "Slide stop", -60, 30, true, -60, 10);
}

void fivesevenMagazine(HammerPistol& g) {
    MagazineSpec& m = g.magazine;
    m.dx = 64;
    m.dy = -206;
    m.startFromPart = false;
    m.endDx = 140;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 168;
    c.ammo_start_y = -165;
    c.step_x = 4.4;
    c.ammo_width = 183;
    c.ammo_height = 34;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 20, 350, true);
}

void fivesevenFrame(HammerPistol& g) {
    PartSpec& f = g.body.at("receiverlower");
    f.at = {-5, 46, std::nullopt};
    f.rails = host::Strings{"bottom,-355,-160,-167"};
    f.info = partInfo("フレーム", "Frame", -260, -100, true);
    PartSpec& grip = g.body.at("grip");
    grip.at = {258, 96, std::nullopt};
    grip.info = partInfo("グリップ", "Grip", -15, 30, true);
    grip.patterns = false;
    PartSpec& lever = g.body.at("takedownlever");
    lever.at = {-120, -159, std::nullopt};
    lever.info = partInfo("テイクダウンレバー", "Takedown lever", -20, 30, true);
    g.body.at("mounter").at = {-70, -170, std::nullopt};
}

void fivesevenRestack(HammerPistol& g) {
    RestackOrder& o = g.restack;
    // The front sight lies on the slide image, beneath the rear sight.
    removeEntry(o, "frontsight");
    insertAfter(o, "cocker", {raise("frontsight")});
    // The grip has no pattern layers.
    removeEntry(o, "grip");
    insertAfter(o, "magazinecatch", {raise("grip")});

    std::erase_if(g.transPartsList,
                  [](const TransRow& row) { return row.name.starts_with("grip_layer"); });
}

HammerPistol fiveseven() {
    HammerPistol g = fn57mk3();
    g.gun_id = "fiveseven";
    fivesevenSlideAndBarrel(g);
    fivesevenControls(g);
    fivesevenMagazine(g);
    fivesevenFrame(g);
    fivesevenRestack(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("fiveseven", "hammer_pistol", [] { return hammerPistolLayout(fiveseven()); });

}  // namespace layouts
