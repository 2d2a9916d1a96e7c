// The fore end of the hk416 line (barrel group, hand guard, gas block, side rail, reinforcement),
// the folding front sight, the buffer tube and the stock record: the template's values, each
// member's differences, and the branches that build them.
#include <algorithm>

#include "layouts/families/hk416/hk416.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/stock_branch.hpp"

namespace layouts {

namespace {

using Shown = PlacementRule::Shown;

// A still piece of the fore end: where it stands, its record, and the host's option update
// and shadow in the order it takes them.
PartSpec forePiece(const char* category, double dx, double dy, Finish finish, host::PartInfo info) {
    PartSpec s = partAt(category, dx, dy);
    s.finish = finish;
    s.info = info;
    return s;
}

// The folding front sight: three frames side by side, played once in 80 ms as it folds.
host::SpriteOptions frontSightFrames() {
    host::SpriteOptions o;
    o.width = 22;
    o.height = 100;
    o.sprite_num = 3;
    o.loop_count = 1;
    o.cols = 3;
    o.rows = 1;
    engine::SpriteSequence fold;
    fold.name = "rotation_left";
    fold.start = 1;
    fold.count = 3;
    fold.time = 80;
    fold.loopCount = 1;
    o.sequence = {fold};
    return o;
}

// The muzzle's label follows the fitted barrel: the first line that matches gives its x,
// anything else 0.
void muzzleLabel(Hk416Rifle& g, std::vector<OffsetRule::Match> lines) {
    std::erase_if(g.offsetRules, [](const OffsetRule& r) { return r.category == "muzzle"; });
    if (lines.empty()) return;
    OffsetRule rule;
    rule.category = "muzzle";
    rule.defaultX = 0;
    rule.matches = std::move(lines);
    rule.fittedCategory = "barrel";
    g.offsetRules.push_back(rule);
}

// The front sight stands further forward on the longer barrels.
std::vector<PlacementRule::Row> sightByBarrel(Shown shown) {
    return {{{fittedOneOf("barrel", {"barrel02"})}, -560, shown},
            {{fittedOneOf("barrel", {"barrel03"})}, -437, shown},
            {{}, -376, shown}};
}

void setFrontSightRule(Hk416Rifle& g, std::vector<PlacementRule::Row> rows) {
    std::erase_if(g.placementRules, [](const PlacementRule& r) { return r.name == "frontsight"; });
    if (!rows.empty()) g.placementRules.push_back({"frontsight", std::move(rows)});
}

}  // namespace

void hk416a7Fore(Hk416Rifle& g) {
    BarrelSpec& barrel = g.barrel;
    barrel.anchor = {1, 0.5};
    barrel.at = {4, -57, std::nullopt};
    host::BarrelPoints& p = barrel.points;
    p.insert_x = 2;
    p.insert_y = -57;
    p.firepoint_x = -520;
    p.firepoint_y = -57;
    p.firepoint_trim_x = -100;
    p.firepoint_trim_y = 0;
    p.firepoint_trim_suppress_x = -25;
    p.firepoint_trim_suppress_y = -5;
    p.firepoint_move_width = 10;
    p.fire_scale = 1.2;
    p.fire_suppress_scale = 0.2;
    barrel.defaultIsScrew = 1;
    barrel.markerDx = 20;
    barrel.markerSize = 20;
    barrel.info = partInfo("バレル", "Barrel", -350, 0, true);

    g.muzzle.dy = -57;
    g.muzzle.info = partInfo("マズル", "Muzzle", 90, 40, true);

    PartSpec& hg = g.handguard;
    hg = forePiece("handguard", 34, -62, Finish::OptionThenShadow,
                   partInfo("ハンドガード", "Handguard", -260, 30, true));
    hg.anchor = engine::Point{1, 0.5};
    hg.touch = "handguard";
    hg.rails = host::Strings{"top,-337,-7,-41", "bottom,-325,-67,45"};
    hg.itemOffsetX = hg.itemOffsetY = true;
    hg.patterns = true;

    g.gasblock = forePiece("gasblock", -40, -61, Finish::ShadowThenOption,
                           partInfo("ガスブロック", "Gasblock", 0, 0, false));
    g.siderail = forePiece("siderail", -110, -58, Finish::OptionOnly,
                           partInfo("サイドレイル", "Side rail", 0, 0, true));
    g.cover = forePiece("cover", 302, -45, Finish::OptionOnly,
                        partInfo("レインフォースメント", "Reinforcement", -60, 0, false));

    // The sight folds forward about its foot; it is always built standing.
    PartSpec& fs = g.frontsight;
    fs = forePiece("frontsight", -376, -83, Finish::ShadowOnly,
                   partInfo("フロントサイト", "Front sight", 20, -50, true));
    fs.sprite = frontSightFrames();
    fs.anchor = engine::Point{0.45, 0.9};
    fs.type = "rotation_left";
    fs.mech = host::FoldAngles{0, -90, 0, std::nullopt};
    fs.touch = "frontsight";

    g.extention = forePiece("extention", 320, -52, Finish::ShadowOnly,
                            partInfo("エクステンション", "Extention", 50, 20, true));
    g.extention.anchor = engine::Point{0, 0.5};
    g.extention.touch = "extention";

    // A telescopic stock: an unseen body, and a butt of five frames that slides 110 back over
    // six stops.
    host::StockParams& s = g.stock;
    s = host::StockParams{};
    s.type = "telescopic";
    s.anchorX = 0;
    s.anchorY = 0.5;
    s.x = 329;
    s.y = 7;
    s.stock_sprite_num = 1;
    s.stock_sprite_width = s.stock_sprite_height = 1;
    s.stock_sprite_layout = "horizontal";
    s.stock_sprite_cols = s.stock_sprite_rows = 1;
    s.butt_sprite_num = 5;
    s.butt_sprite_width = 242;
    s.butt_sprite_height = 176;
    s.butt_sprite_layout = "vertical";
    s.butt_sprite_cols = 1;
    s.butt_sprite_rows = 5;
    s.butt_offsetX = 7;
    s.butt_offsetY = -2;
    s.butt_touch_width = 240;
    s.butt_touch_height = 170;
    s.butt_touch_offsetX = 120;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 110;
    s.butt_step = 6;
    s.butt_shadow_sprite_width = 146;
    s.butt_shadow_sprite_height = 111;
    s.lever_sprite_num = 0;
    s.lever_sprite_layout = "horizontal";
    g.stockInfo = partInfo("バットストック", "Butt stock", 180, -10, true);

    muzzleLabel(g, {{{"barrel02"}, 160, std::nullopt}});
    // A long hand guard covers the sight's place on any barrel but the long one.
    std::vector<PlacementRule::Row> rows = sightByBarrel(Shown::Shown);
    PlacementRule::Row covered{
        {fittedOneOf("handguard", {"handguard02"})}, std::nullopt, Shown::Hidden};
    rows.insert(rows.begin() + 1, covered);
    setFrontSightRule(g, rows);
}

namespace {

// The hk416 and hk416a5 fore end: a hand guard railed on three sides, a label for the short
// barrel too.
void threeRailHandguard(Hk416Rifle& g, double from) {
    g.handguard.at = {33, -62, std::nullopt};
    std::string f = std::to_string(int(from));
    g.handguard.rails =
        host::Strings{"top," + f + ",-7,-41", "left," + f + ",-7,10", "bottom," + f + ",-7,46"};
    g.handguard.info->custom_offset_x = -130;
    g.handguard.info->custom_offset_y = 0;
    muzzleLabel(g, {{{"barrel02"}, 160, std::nullopt}, {{"barrel04"}, -90, std::nullopt}});
}

}  // namespace

void hk416Fore(Hk416Rifle& g) {
    g.barrel.at = {26, -57, std::nullopt};
    threeRailHandguard(g, -310);
    g.gasblock.at = {-35, -61, std::nullopt};
    // A fixed sight: one plain image.
    g.frontsight.sprite.reset();
    g.frontsight.anchor = engine::Point{0.5, 0.9};
    g.frontsight.at = {-304, -78, std::nullopt};
    g.frontsight.info->custom_offset_x = 5;
    g.frontsight.info->custom_offset_y = -100;
    setFrontSightRule(g, {});
    g.extention.at = {297, -52, std::nullopt};
    host::StockParams& s = g.stock;
    s.x = 311;
    s.y = 1;
    s.butt_sprite_width = 279;
    s.butt_sprite_height = 188;
    s.butt_touch_width = 280;
    s.butt_touch_offsetX = 140;
    s.butt_shadow_sprite_width = 164;
    s.butt_shadow_sprite_height = 119;
}

void hk416a5Fore(Hk416Rifle& g) {
    threeRailHandguard(g, -337);
    // The sight moves with the barrel but is never hidden; any barrel but the two longer ones
    // puts it back at its built place, so the same parts always draw the same gun.
    setFrontSightRule(g, sightByBarrel(Shown::Unchanged));
}

void hk416cFore(Hk416Rifle& g) {
    g.barrel.at = {246, -64, std::nullopt};
    g.barrel.points.insert_y = -59;
    g.barrel.points.firepoint_y = -59;
    g.barrel.info.custom_offset_x = -480;
    g.barrel.info.custom_offset_y = 100;
    g.barrel.info.is_custom = false;
    g.muzzle.dy = -59;
    g.muzzle.info.custom_offset_x = -70;
    g.muzzle.info.custom_offset_y = 30;
    muzzleLabel(g, {});
    g.handguard.at = {34, -64, std::nullopt};
    g.handguard.rails = host::Strings{"top,-246,-9,-37", "left,-246,-9,11", "bottom,-246,-9,48"};
    g.handguard.info->custom_offset_x = -130;
    g.handguard.info->custom_offset_y = 0;
    g.frontsight.at = {-246, -79, std::nullopt};
    setFrontSightRule(g, {});
    // A visible body with a five-frame release lever; the butt slides freely over 130.
    host::StockParams& s = g.stock;
    s.x = 303;
    s.y = -43;
    s.stock_sprite_width = 129;
    s.stock_sprite_height = 77;
    s.stock_shadow_sprite_width = 92;
    s.stock_shadow_sprite_height = 64;
    s.butt_sprite_num = 1;
    s.butt_sprite_width = 301;
    s.butt_sprite_height = 110;
    s.butt_sprite_layout = "horizontal";
    s.butt_sprite_cols = s.butt_sprite_rows = 1;
    s.butt_offsetX = -152;
    s.butt_offsetY = 10;
    s.butt_touch_width = 50;
    s.butt_touch_height = 108;
    s.butt_touch_offsetX = 280;
    s.butt_touch_offsetY = 0;
    s.butt_distanceX = 130;
    s.butt_distanceY = 0;
    s.butt_step = 0;
    s.butt_shadow_sprite_width = 173;
    s.butt_shadow_sprite_height = 81;
    s.lever_sprite_num = 5;
    s.lever_sprite_width = 129;
    s.lever_sprite_height = 77;
    s.lever_sprite_layout = "horizontal";
    s.lever_sprite_cols = 1;
    s.lever_sprite_rows = 5;
    s.lever_offsetX = 70;
    s.lever_offsetY = 0;
    s.lever_marginX = 0;
    s.lever_distanceY = 0;
    g.stockInfo.custom_offset_x = 80;
}

void g95ka1Fore(Hk416Rifle& g) {
    g.barrel.info.custom_offset_x = 0;
    g.barrel.info.custom_offset_y = 0;
    g.barrel.info.is_custom = false;
    g.muzzle.info.custom_offset_x = 0;
    g.muzzle.info.custom_offset_y = 0;
    muzzleLabel(g, {});
    g.handguard.at = {37, -62, std::nullopt};
    g.handguard.touch.reset();
    g.handguard.rails = host::Strings{"top,-482,-7,-41", "bottom,-482,-67,46"};
    g.handguard.info->custom_offset_x = -280;
    g.handguard.info->custom_offset_y = 30;
    g.siderail.at = {-180, -59, std::nullopt};
    g.siderail.info->custom_offset_x = 50;
    g.siderail.info->custom_offset_y = 0;

    // No sight to see or touch: an unseen stand-in keeps the category.
    PartSpec& fs = g.frontsight;
    fs = forePiece("frontsight", 0, 0, Finish::Neither,
                   partInfo("フロントサイト", "Front sight", 0, 0, false));
    fs.noImage = true;
    fs.noImageWidth = fs.noImageHeight = 1;
    setFrontSightRule(g, {});

    // The stock with a cheek piece that rises 25 in ten steps and a still monopod.
    host::StockParams& s = g.stock;
    s.type = "tacticalMonopod";
    host::StockPiece cheek = stillPiece(143, 111, 80, -40, "vertical");
    cheek.touch_width = 130;
    cheek.touch_height = 110;
    cheek.touch_offsetX = 75;
    cheek.distanceY = 25;
    cheek.end_degree = 0;
    cheek.step = 10;
    // The body is unseen: the riser stands on the butt's comb and slides out with it.
    cheek.rides_butt = true;
    s.cheek = cheek;
    s.monopod = stillPiece(20, 22, 136, -37, "vertical");
    s.monopod2 = stillPiece(1, 1, 0, 0, "vertical");
    g.stockInfo.custom_offset_y = -50;
}

void addForeBranches(GunLayout& l, const Hk416Rifle& g) {
    l.branches["barrel"] = barrelBranch(g.barrel);
    l.branches["muzzle"] = muzzleBranch(g.muzzle);
    for (const PartSpec* p : {&g.handguard, &g.gasblock, &g.gastube, &g.siderail, &g.cover,
                              &g.frontsight, &g.extention})
        l.branches[p->category] = partBranch(*p);
    l.branches["stock"] = stockBranch(g.stock, g.stockInfo);
}

}  // namespace layouts
