// f2000's fire control: the hammer behind the magazine, the sliding trigger, the selector disc
// drawn from frames, the push-up magazine catch, and the magazine behind the trigger with its
// round column bent forward from round 18 and more from round 26.
#include "layouts/families/f2000/f2000.hpp"
#include "layouts/runtime/magazine_column.hpp"

namespace layouts {

SelectorSpec f2000Selector() {
    SelectorSpec s;
    s.type = "sprite";
    s.at = {-70, -5, std::nullopt};
    s.sprite = frameStrip(80, 30, 1, 20, "selector", 100);
    s.selector.lock_degree = 0;
    s.selector.move_speed = 0.5;
    struct Row {
        int frame;
        bool safe;
        int fireNum;
        std::optional<std::string> mode;
    };
    for (const Row& row : {Row{1, true, 0, std::nullopt}, Row{10, false, 1, "single"},
                           Row{20, false, 999, "full"}}) {
        host::SelectorPosition p;
        p.sprite_no = row.frame;
        p.sprite_margin = 5;
        p.is_safety = row.safe;
        p.fire_num = row.fireNum;
        p.mode = row.mode;
        s.selector.positions.push_back(p);
    }
    s.startNo = 3;
    s.info = partInfo("セレクター", "Selector", 25, 20, false);
    return s;
}

MagazineSpec f2000Magazine() {
    MagazineSpec m;
    m.dx = 134;
    m.dy = -108;
    m.anchor = {0, 0};
    // The column starts from the magazine's place; the item's offsets move nothing here.
    m.startFromPart = true;
    m.readyDx = -2;
    m.readyDy = -3;
    m.hasMediumPoint = false;
    m.slowDegree = 0;
    host::MagazineColumn& c = m.column;
    c.is_double_column = true;
    c.ammo_degree = 0;
    c.ammo_start_x = 78;
    c.ammo_start_y = 0;
    c.ammo_start_degree = 0;
    c.ammo_ready_degree = 4;
    c.step_x = 0;
    c.step_y = 6;
    c.step_degree = 0.2;
    c.step_double_per = 2.6;
    c.curve_point1 = 18;
    c.add_x1 = -1;
    c.add_y1 = 0.6;
    c.add_degree1 = 0.7;
    c.curve_point2 = 26;
    c.add_x2 = -1.6;
    c.add_y2 = 0.6;
    c.add_degree2 = 0.6;
    rifleMagazineSway(c);
    c.ammo_width = 91;
    c.ammo_height = 14;
    m.info = partInfo("マガジン & ポーチ", "Magazine & Pouch", 70, 180, true);
    return m;
}

void f2000FireControl(F2000Gun& g) {
    g.hammer = partAt("hammer", 300, -60);
    g.hammer.id = "hammer";
    g.hammer.anchor = engine::Point{0.38, 0.66};
    g.hammer.mech = host::Hammer{0, 10, 78, 80, 13, false};
    g.hammer.takesRotation = true;
    g.hammer.info = partInfo("ハンマー", "Hammer", 50, -80, false);

    g.trigger =
        slideTrigger({-80, -22, std::nullopt}, partInfo("トリガー", "Trigger", 20, 40, true));
    g.selector = f2000Selector();
    g.magazinecatch = pushUpCatch({120, 25, std::nullopt}, 5,
                                  partInfo("マガジンキャッチ", "Magazine catch", 0, 0, false));
    g.magazine = f2000Magazine();
}

}  // namespace layouts
