// The two rules by which a fitted item's offsets move a part: each offset by itself
// (separate), or both only where the item gives an x offset (joint); and the label that stays
// in place by taking off exactly what was applied, under either rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_item_offset_rule_test {

namespace {

using gun_test::BuiltGun;

}  // namespace

TEST(ItemOffsetRule, JointAndSeparateMoveThePartAndKeepTheLabel) {
    struct Case {
        const char* what;
        std::optional<double> offsetX, offsetY;
        layouts::ItemOffsetRule rule;
        double dx, dy;  // where the part stands, from its built-in place
    };
    using R = layouts::ItemOffsetRule;
    const Case cases[] = {
        {"both, separate", 10, -5, R::Separate, 10, -5},
        {"both, joint", 10, -5, R::Joint, 10, -5},
        {"y alone, separate", std::nullopt, 4, R::Separate, 0, 4},
        {"y alone, joint: nothing moves", std::nullopt, 4, R::Joint, 0, 0},
        {"x alone, separate", 20, std::nullopt, R::Separate, 20, 0},
        {"x alone, joint: a missing y counts 0", 20, std::nullopt, R::Joint, 20, 0},
        {"no offsets, joint", std::nullopt, std::nullopt, R::Joint, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun g("aw");
        ASSERT_TRUE(g.loaded());
        host::ItemRecord item;
        item.parts_id = "testpart01";
        item.category = "testpart";
        item.name_en = "Test part";
        item.offsetX = c.offsetX;
        item.offsetY = c.offsetY;
        g.addItem(item);
        layouts::GunLayout l = layouts::findGun("aw")->layout();
        layouts::PartSpec spec =
            layouts::framePart("testpart", 30, -40, layouts::Finish::Neither,
                               layouts::partInfo("テスト", "Test part", 20, -80, true));
        spec = layouts::movedKeepingLabel(spec);
        spec.itemOffsetRule = c.rule;
        l.branches["testpart"] = layouts::partBranch(spec);
        layouts::LayoutModule module(g.host(), l);
        for (const char* fitted : {"", "testpart01"}) {
            SCOPED_TRACE(fitted);
            host::Request r;
            r.gun_id = "aw";
            r.category = "testpart";
            if (*fitted) r.parts_id = fitted;
            module.generateParts(r);
            const bool moved = *fitted != '\0';
            const engine::DisplayObject* part = g.part("testpart");
            ASSERT_NE(part, nullptr);
            EXPECT_NEAR(part->x - g.cx(), 30 + (moved ? c.dx : 0), 1e-9);
            EXPECT_NEAR(part->y - g.cy(), -40 + (moved ? c.dy : 0), 1e-9);
            // The label stands where it stood for the part without offsets.
            const host::PartInfo& info = g.host().partsInfo.at("testpart");
            EXPECT_NEAR(part->x + info.custom_offset_x, g.cx() + 30 + 20, 1e-9);
            EXPECT_NEAR(part->y + info.custom_offset_y, g.cy() - 40 - 80, 1e-9);
        }
    }
}

}  // namespace layout_item_offset_rule_test
