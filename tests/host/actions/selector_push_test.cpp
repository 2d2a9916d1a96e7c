// A push selector: a two-frame button standing where the ak47's lever stood. Each press steps
// it between full automatic and safe and shows that position's frame; it is never turned.
#include <gtest/gtest.h>

#include <optional>

#include "app/gun_session.hpp"
#include "engine/sprite.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/mechanism_specs.hpp"

namespace selector_push_test {

namespace {

using engine::TouchPhase;

host::SelectorPosition pushPosition(int frame, bool safe, int fireNum) {
    host::SelectorPosition p;
    p.sprite_no = frame;
    p.is_safety = safe;
    p.fire_num = fireNum;
    if (!safe) p.mode = "full";
    return p;
}

struct PushSelectorAk {
    app::GunSession s;
    std::unique_ptr<layouts::LayoutModule> m;

    // The selector built anew as a push button, given `rotation` by the host.
    explicit PushSelectorAk(std::optional<double> rotation = std::nullopt) {
        EXPECT_TRUE(s.load("ak47"));
        engine::DisplayObject* lever = h().parts.get("selector");
        layouts::SelectorSpec spec;
        spec.at.dx = lever->x - h().Screen.CENTER_X;
        spec.at.dy = lever->y - h().Screen.CENTER_Y;
        spec.type = "pushselect";
        host::SpriteOptions frames;
        frames.width = 28;
        frames.height = 27;
        frames.sprite_num = 2;
        frames.loop_count = 1;
        frames.rows = 2;
        spec.sprite = frames;
        spec.startNo = 1;
        spec.selector.positions = {pushPosition(1, false, 999), pushPosition(2, true, 0)};
        layouts::GunLayout l = layouts::findGun("ak47")->layout();
        l.branches["selector"] = layouts::selectorBranch(spec);
        m = std::make_unique<layouts::LayoutModule>(h(), l);
        host::Request r = h().custom.requestFor("selector");
        r.is_replace = true;
        r.rotation = rotation;
        m->generateParts(r);
    }
    host::Host& h() { return *s.host(); }
    engine::Sprite* button() { return dynamic_cast<engine::Sprite*>(h().parts.get("selector")); }
    const host::Value& status(const std::string& key) { return h().gunStatus.get(key); }
    // A press on the button, moved by (dx, dy) before it lifts.
    void press(double dx = 0, double dy = 0) {
        engine::Bounds b = button()->contentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        auto& t = s.stage().touches();
        t.dispatch(TouchPhase::Began, 0, x, y);
        t.dispatch(TouchPhase::Moved, 0, x + dx, y + dy);
        t.dispatch(TouchPhase::Ended, 0, x + dx, y + dy);
        s.advance(100);
    }
    void expectPosition(int no, bool safe, int fireNum) {
        EXPECT_EQ(status("selectedNo").integer(), no);
        EXPECT_EQ(button()->frame(), no);
        EXPECT_EQ(status("isSafety").isTrue(), safe);
        EXPECT_EQ(status("selectedFireNum").integer(), fireNum);
        EXPECT_DOUBLE_EQ(button()->rotation, 0);
    }
};

TEST(PushSelector, EachPressStepsFullAndSafeShowingItsFrame) {
    PushSelectorAk g;
    ASSERT_NE(g.button(), nullptr);
    const auto* sel = host::recordOf<host::Selector>(g.button());
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(sel->is_sprite);
    g.expectPosition(1, false, 999);
    EXPECT_EQ(g.status("selectedOrgNo").integer(), 1);
    struct Press {
        const char* how;
        double dx, dy;
        int no;
    } presses[] = {
        {"tap", 0, 0, 2}, {"tap", 0, 0, 1}, {"pushed down", 0, 6, 2}, {"pushed up", 0, -6, 1}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.how);
        g.press(p.dx, p.dy);
        g.expectPosition(p.no, p.no == 2, p.no == 2 ? 0 : 999);
    }
}

// Rebuilding the button returns it to full automatic whatever it showed, and a rotation the
// host hands the branch does not turn it.
TEST(PushSelector, RebuiltButtonStartsOnFullAndIsNeverTurned) {
    for (std::optional<double> rotation : {std::optional<double>(), std::optional<double>(30)}) {
        SCOPED_TRACE(rotation ? "with a rotation" : "without a rotation");
        PushSelectorAk g(rotation);
        g.press();
        g.expectPosition(2, true, 0);
        host::Request r = g.h().custom.requestFor("selector");
        r.is_replace = true;
        r.rotation = rotation;
        g.m->generateParts(r);
        g.expectPosition(1, false, 999);
    }
}

}  // namespace

}  // namespace selector_push_test
