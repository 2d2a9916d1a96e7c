#include "layouts/runtime/rifle_lockwork.hpp"

namespace layouts {

PartSpec rifleHammer(double dx, double dy) {
    PartSpec h = partAt("hammer", dx, dy);
    h.id = "hammer";
    h.anchor = engine::Point{0.7, 0.86};
    h.mech = host::Hammer{0, 10, 105, 107, 13, false};
    h.takesRotation = true;
    h.info = partInfo("ハンマー", "Hammer", 0, 0, false);
    return h;
}

host::TriggerGroup rifleTriggerGroup() {
    host::TriggerGroup tg;
    tg.action = "single";
    tg.hammer_unlink_is_safety = true;
    tg.start_degree = 0;
    tg.lock_degree = -1;
    tg.ready_degree = -2;
    tg.fire_degree = -18;
    tg.end_degree = -20;
    return tg;
}

host::TriggerGroup shortPullTriggerGroup() {
    host::TriggerGroup tg;
    tg.action = "single";
    tg.start_degree = 0;
    tg.ready_degree = -2;
    tg.lock_degree = -1;
    tg.fire_degree = -6;
    tg.end_degree = -10;
    return tg;
}

PartSpec turningMagazineCatch(double dx, double dy) {
    PartSpec c = partAt("magazinecatch", dx, dy);
    c.id = "magazinecatch";
    c.type = "rotate";
    c.anchor = engine::Point{0.78, 0.23};
    c.mech = host::MagazineCatch{0, 10, 16};
    c.touch = "magazinecatch";
    c.info = partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false, 0, 30);
    return c;
}

std::vector<host::SelectorPosition> safeSingleFullPositions(double safe, double single,
                                                            double full) {
    auto position = [](double degree, bool isSafety, int fireNum, std::optional<std::string> mode,
                       bool moveBoth) {
        host::SelectorPosition p;
        p.degree = degree;
        p.is_safety = isSafety;
        p.fire_num = fireNum;
        p.mode = std::move(mode);
        p.move_both = moveBoth;
        // The lever is reversed along x only; the middle stop carries the flags both ways.
        if (moveBoth) {
            p.is_x_plus_reverse = p.is_x_minus_reverse = true;
            p.is_y_plus_reverse = p.is_y_minus_reverse = false;
        } else {
            p.is_x_reverse = true;
            p.is_y_reverse = false;
        }
        return p;
    };
    return {position(safe, true, 0, std::nullopt, false),
            position(single, false, 1, "single", true), position(full, false, 999, "full", false)};
}

}  // namespace layouts
