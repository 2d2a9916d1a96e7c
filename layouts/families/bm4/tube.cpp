// bm4's tube feed: the tube under the barrel with its extension in front, the shell elevator
// and the feed-ramp release the mechanism turns, the invisible catch zone, and the shells in one
// straight row inside the tube.
#include "layouts/families/bm4/bm4.hpp"
#include "layouts/families/shotgun/shotgun.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/round_column.hpp"

namespace layouts {

void bm4Tube(Bm4Gun& g) {
    PartSpec& tube = g.magtube = partAt("magtube", -34, -52);
    tube.anchor = engine::Point{1, 0.5};
    tube.finish = Finish::ShadowThenOption;
    tube.patterns = true;
    tube.info = partInfo("マグチューブ", "Magtube", -400, 80, true);

    // The extension is placed from the tube, plus its own item offsets; the restack places it
    // again by the fitted tube.
    PartSpec& ext = g.magtubeext = partAt("magtubeext", -529, 1);
    ext.at.from = "magtube";
    ext.anchor = engine::Point{1, 0.5};
    ext.itemOffsetX = ext.itemOffsetY = true;
    ext.finish = Finish::ShadowThenOption;
    ext.info = partInfo("マグチューブEXT", "Magtube ext", 20, 40, false);

    // The elevator pivots near its rear end; the mechanism dips it, no touch of its own.
    PartSpec& elevator = g.elevator = partAt("switch", 92, -54);
    elevator.anchor = engine::Point{0.81, 0.34};
    elevator.mech = host::SwitchTravel{std::nullopt, 0, 0, 0, 9};
    elevator.info = partInfo("エレベーター（キャリア）", "Career", 0, 0, false);

    PartSpec& release = g.ramprelease = partAt("ramprelease", 73, -53);
    release.anchor = engine::Point{0, 0};
    release.mech = host::SwitchTravel{std::nullopt, 0, 0, 0, -7};
    release.touch = "ramprelease";
    release.finish = Finish::OptionOnly;
    release.info = partInfo("フィードランプリリース", "Feed ramp release", -20, 170, true, 45, 20);

    // The loading zone: nothing to see, a tap on it pushes a shell into the tube.
    PartSpec& zone = g.magazinecatch = partAt("magazinecatch", 1, -10);
    zone.noImage = true;
    zone.noImageWidth = 100;
    zone.noImageHeight = 60;
    zone.id = "magazinecatch";
    zone.type = "push";
    zone.touch = "magazinecatch";
    zone.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);

    // The shells lie in one straight row forward from the tube's rear end, 71 apart.
    MagazineSpec& m = g.magazine;
    m.dx = -25;
    m.dy = -51;
    m.anchor = {1, 0.5};
    m.startFromPart = true;
    m.readyDx = 70;
    m.readyDy = -5;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_ready_degree = 5;
    c.step_x = -71;
    c.step_double_per = 1;
    straightBends(c, 30, 31);
    swayColumn(c, {.degree = 18, .back = 300, .finishSpeed = 600});
    c.ammo_width = 95;
    c.ammo_height = 30;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 100, 200, false);

    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.screen_offset_x = -100;
    l.screen_offset_y = -440;
    l.start_insert_x = -60;
    l.start_insert_y = -40;
    l.medium_insert_x = l.slide_insert_x = l.end_insert_x = -100;
    l.medium_insert_y = l.slide_insert_y = l.end_insert_y = -220;
    l.start_insert_degree = -20;
    l.medium_insert_degree = l.slide_insert_degree = l.end_insert_degree = 0;
    l.ammo_height = 200;
    l.step_x = 0;
    l.step_double_per = 1;
    // The elevator the loading view draws, turning up as the shell goes in.
    l.elevator_anchor_x = 0.61;
    l.elevator_anchor_y = 0.93;
    l.elevator_offset_x = 34;
    l.elevator_offset_y = 800;
    l.elevator_move_per = 0.48;
    l.elevator_start_degree = 0;
    l.elevator_end_degree = -20;
}

void addTubeBranches(GunLayout& l, const Bm4Gun& g) {
    for (const PartSpec* p :
         {&g.magtube, &g.magtubeext, &g.elevator, &g.ramprelease, &g.magazinecatch})
        l.branches[p->category] = partBranch(*p);
    // The tube holds its magazine's count plus the gun's extra rounds; the shells are drawn at
    // 0.9 of their image, so neighbours overlap.
    l.branches["magazine"] = [shells = shellBranch(g.magazine, ShellPolicy::Tube)](
                                 Build& b, host::Request& r) {
        shells(b, r);
        for (const auto& shell : b.host.parts.list("magazine_ammo")) {
            shell->xScale = 0.9;
            shell->yScale = 0.9;
        }
    };
}

}  // namespace layouts
