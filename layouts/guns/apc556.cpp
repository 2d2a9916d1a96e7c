// apc556: the carbine of the line. Against the template: its own bolt with a fixed handle and a
// cocker linked to it, the barrel further back and lower with its marker left ahead of it, the
// trigger, selector and catch of the rifle's lower receiver, a rifle magazine that drops
// straight out, a gas block and a unit part in place of the side and bottom rails, a railed
// handguard, and a telescopic stock whose butt slides out through five frames.
#include "layouts/families/apc9/apc9.hpp"
#include "layouts/registry.hpp"

namespace layouts {

namespace {

void carbineBoltGroup(Apc9Gun& g) {
    g.bolt.at = {23, -92, std::nullopt};
    g.cocker.link.is_boltlink = true;
    // A plain handle fixed to the bolt: one image, no frames.
    g.cockhandle.at = {-65, -22, "bolt"};
    g.cockhandle.type = "fixed";
    g.cockhandle.sprite.reset();
    g.cockhandle.mech = host::Mechanism{};
    g.boltstop.at = {-96, -47, std::nullopt};
    g.boltstop.mech = host::BoltStop{false, 0, -1, false};
    g.boltstop.info->hint_offset_y = -9;
}

void carbineBarrel(Apc9Gun& g) {
    // The barrel's rear end stands 154 behind the marker it turns about.
    g.barrel.at = {-27, -78, std::nullopt};
    g.barrel.points.insert_x = -90;
    g.barrel.points.insert_y = -78;
    g.barrel.points.firepoint_y = -78;
    g.barrel.info.custom_offset_x = -300;
    g.barrel.info.custom_offset_y = -60;
    g.barrel.info.is_custom = true;
    g.muzzle.dy = -78;
}

void carbineFireControl(Apc9Gun& g) {
    g.trigger.at = {134, 32, std::nullopt};
    g.trigger.marker = {134 - 4, 32 - 62};
    g.selector.anchor = {0.27, 0.59};
    g.selector.at = {170, -33, std::nullopt};
    g.magazinecatch.at = {61, -26, std::nullopt};
    g.magazinecatch.info->hint_offset_y = 0;
}

// The rifle magazine: longer, slimmer rounds whose column bends forward from round 20 and more
// from round 25; it drops straight out with no turned middle point.
void carbineMagazine(Apc9Gun& g) {
    MagazineSpec& m = g.magazine;
    m.dx = -68;
    m.dy = -78;
    m.hasMediumPoint = false;
    host::MagazineColumn& c = m.column;
    c.ammo_start_x = 91;
    c.ammo_start_y = 13;
    c.ammo_start_degree = 0;
    c.step_x = -0.1;
    c.step_y = 5;
    c.step_degree = 0.2;
    c.step_double_per = 2.6;
    c.curve_point1 = 20;
    c.add_x1 = -0.7;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.7;
    c.curve_point2 = 25;
    c.add_x2 = -1;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.8;
    c.change_start_degree = -0.5;
    c.change_end_degree = -0.5;
    c.change_offset_y = -5;
    c.ammo_width = 72;
    c.ammo_height = 13;

    g.loadmag = rifleBoxLoadmag();
}

void carbineBody(Apc9Gun& g) {
    g.body.erase("siderail");
    g.body.erase("bottomrail");
    PartSpec& upper = g.body.at("receiverupper");
    upper.at = {81, -95.5, std::nullopt};
    upper.rails = host::Strings{"top,-180,163,-40"};
    upper.info->custom_offset_x = 0;
    upper.info->custom_offset_y = -40;

    // The lower receiver reads no item record: no item offsets move it.
    PartSpec& lower = g.body.at("receiverlower");
    lower.at = {108, 29, std::nullopt};
    lower.itemOffsetX = lower.itemOffsetY = false;
    lower.info->custom_offset_x = 30;
    lower.info->custom_offset_y = -40;

    // Rails on top, on the near side and below; the handguard takes no touch of its own.
    PartSpec& handguard = g.body.at("handguard");
    handguard.at = {-194, -95, std::nullopt};
    handguard.rails = host::Strings{"top,-78,90,-40", "left,-103,25,19", "bottom,-108,85,46"};
    handguard.touch.reset();
    handguard.info->custom_offset_x = 20;
    handguard.info->custom_offset_y = 10;

    PartSpec& grip = g.body.at("grip");
    grip.info->custom_offset_x = grip.info->custom_offset_y = 0;
    grip.info->is_custom = false;

    g.body["gasblock"] = framePart("gasblock", -170, -85, Finish::OptionOnly,
                                   partInfo("ガスブロック", "Gasblock", 0, 0, false));
    g.body["unit"] = framePart("unit", 230, -82, Finish::OptionOnly);
}

// The telescopic stock: a one-frame stock piece and a butt of five frames stacked vertically
// that slides 100 back in five steps; no release lever.
void carbineStock(Apc9Gun& g) {
    host::StockParams& s = apc9StockPiece(g, "telescopic", {265, -81}, {249, 99}, {152, 74});
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 225;
    s.butt_sprite_height = 175;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 55;
    s.butt_offsetY = 57;
    s.butt_touch_width = 200;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 117;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 100;
    s.butt_step = 5;
    s.butt_shadow_sprite_width = 136;
    s.butt_shadow_sprite_height = 115;
    g.stockInfo = partInfo("バットストック", "Butt stock", 150, -10, true);

    g.restackShape.cheekPiece = true;
    g.restackShape.stockOverBodyFor = {"stock04"};
    g.restackShape.stockOverBodyWithoutRecord = false;
    // The label stands by the stock's kind; the stocks' own offsets are never read.
    g.offsetRules = {{"stock",
                      150,
                      -10,
                      {{{"stock03"}, 90, -10}, {{"stock05"}, 450, -60}, {{"stock06"}, 450, -60}}}};
}

Apc9Gun apc556() {
    Apc9Gun g = apc9();
    g.gun_id = "apc556";
    g.createPartsList = {"bolt",      "barrel",        "handguard",     "muzzle",
                         "hammer",    "trigger",       "gasblock",      "unit",
                         "mounter",   "receiverupper", "receiverlower", "receiverinner",
                         "cocker",    "cockhandle",    "magazinecatch", "boltstop",
                         "selector",  "grip",          "magazine",      "stock",
                         "accessory", "firepoint",     "fireflash"};
    g.transPartsList = {{"barrel", 0.5},        {"handguard", 0.3}, {"gasblock", 0.4},
                        {"unit", 0.4},          {"mounter", 0.4},   {"receiverupper", 0.4},
                        {"receiverlower", 0.6}, {"stock", 0.5},     {"magazine", 0.6}};
    addLayerRows(g.transPartsList, {"barrel", "receiverupper", "receiverlower", "handguard", "grip",
                                    "stock", "muzzle"});
    carbineBoltGroup(g);
    carbineBarrel(g);
    carbineFireControl(g);
    carbineMagazine(g);
    carbineBody(g);
    carbineStock(g);
    return g;
}

}  // namespace

GUNSIM_REGISTER_GUN("apc556", "apc9", [] { return apc9Layout(apc556()); });

}  // namespace layouts
