/*
 * Fills the magazine, its catch, the loading screen and the cartridge rotation of a gun whose
 * shells stack in one column, then supplies the branch that places the magazine at run time. The
 * data step writes into the gun passed in; the branch step takes a finished magazine spec and
 * returns a callable that works on a build. Both go through the shared shell helpers with the Box
 * policy, so the two calls must keep naming the same one.
 */
#include "layouts/families/aa12/aa12.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

void aa12Magazine(RotatingBoltRifle& g) {
    // Whatever part is fitted, its shells lie on one column from the same first place.
    MagazineSpec& m = g.magazine;
    m.dx = -7;
    m.dy = -40;
    m.anchor = {0, 0};
    m.startFromPart = true;
    m.readyDx = 0;
    m.readyDy = -8;
    m.mediumDy = 2;
    m.mediumDegree = 0;
    m.endDx = -50;
    m.endDy = 600;
    m.slowPer = 0.95;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = false;
    c.ammo_degree = 0;
    c.ammo_start_x = 64;
    c.ammo_start_y = 25;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 3;
    c.step_x = -0.9;
    c.step_y = 13;
    c.step_degree = 0.3;
    c.step_double_per = 1.7;
    c.curve_point1 = 8;
    c.add_x1 = 0;
    c.add_y1 = 0;
    c.add_degree1 = 0.05;
    c.curve_point2 = 90;
    c.add_x2 = -1.8;
    c.add_y2 = 0;
    c.add_degree2 = 0;
    c.recoil_degree = 2;
    c.recoil_back = 40;
    c.recoil_start_speed = 10;
    c.recoil_finish_speed = 600;
    c.recoil_boost = false;
    c.change_start_degree = 2;
    c.change_end_degree = 0.5;
    c.change_offset_y = -1;
    c.ammo_width = 95;
    c.ammo_height = 30;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 10, 210, true);
    // The spec goes in whole and the result replaces it, column included, so the fields above have
    // to be filled before this call.
    m = shellMagazine(m, ShellPolicy::Box);

    g.magazinecatch = partAt("magazinecatch", 103, 73);
    g.magazinecatch.id = "magazinecatch";
    g.magazinecatch.type = "push";
    g.magazinecatch.anchor = engine::Point{0, 0.5};
    g.magazinecatch.touch = "magazinecatch";
    g.magazinecatch.info = partInfo("マガジンキャッチ", "Magazine catch", 0, -30, true, 30, 0);

    // The loading screen slides a shell in from just above the seat.
    host::LoadmagDetails& l = g.loadmag;
    l.is_double_column = false;
    l.start_insert_y = -20;
    // The shell drops 33, from -20 to 13, and the later stages share that height; change them
    // together to keep it level.
    l.medium_insert_y = 13;
    l.slide_insert_y = 13;
    l.end_insert_y = 13;
    l.ammo_height = 140;
    l.step_x = 0;
    l.follower_offset_x = 30;
    l.follower_offset_y = 14;
    l.follower_offset_first_x = 30;
    l.follower_offset_first_y = 25;
    l.step_double_per = 1;

    g.cartridges.ammoRotate = {90, 20, 20, 200};
}

Branch aa12MagazineBranch(const MagazineSpec& spec) {
    Branch common = shellBranch(spec, ShellPolicy::Box);
    // The common branch is captured by value because the returned callable outlives this function.
    return [common](Build& b, host::Request& r) {
        common(b, r);
        // Runs after the common branch so this slow_x is the last one written: a start_x of 300
        // gives 298. A group without a magazine path record keeps what the common branch left.
        if (auto* path = host::record(*b.host.magazineGroup).as<host::MagazinePath>())
            path->slow_x = path->start_x - 2;
    };
}

}  // namespace layouts
