// A slot on a pistol's frame rail holding an accessory 120 by 40: its margins follow the slot
// group's anchor, the item's where it gives one for the mount direction (0.5, 1: top 40, bottom
// 0, left and right 60), the anchor the group had before where it gives none; the shadow group
// stands where the slot does.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"

namespace gun_test {

inline void expectBoxSlotMarginsFollowTheAnchor(const std::string& gun) {
    struct Case {
        const char* trace;
        bool itemAnchor;
    };
    for (const Case& c : {Case{"item anchor", true}, Case{"no mount anchor", false}}) {
        SCOPED_TRACE(c.trace);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        host::ItemRecord box = *g.item("accessory01");
        box.parts_id = "accessory91";
        box.width = 120;
        box.height = 40;
        box.accessories->anchorX = 0.5;
        box.accessories->anchorY = 1;
        box.accessories->keyed["sight_anchorY_down"] = 1;
        box.accessories->keyed.erase("mount_anchorX_down");
        box.accessories->keyed.erase("mount_anchorY_down");
        if (c.itemAnchor) {
            box.accessories->keyed["mount_anchorX_down"] = 0.5;
            box.accessories->keyed["mount_anchorY_down"] = 1;
        }
        g.addItem(box);
        auto& h = g.host();
        const engine::Group& slot = *h.mountGroup[1];
        const double anchorX = slot.anchorX, anchorY = slot.anchorY;
        h.custom.fitAccessory(1, "accessory91");
        ASSERT_TRUE(h.parts.has("accessory1"));
        const auto* rec = host::findRecord(&slot)->as<host::SlotRecord>();
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->arrow, std::optional<std::string>("down"));
        const double ax = c.itemAnchor ? 0.5 : anchorX, ay = c.itemAnchor ? 1 : anchorY;
        EXPECT_DOUBLE_EQ(slot.anchorX, ax);
        EXPECT_DOUBLE_EQ(slot.anchorY, ay);
        const engine::Bounds b = slot.childrenBounds();
        ASSERT_DOUBLE_EQ(b.width(), 120);
        ASSERT_DOUBLE_EQ(b.height(), 40);
        EXPECT_DOUBLE_EQ(rec->margin_top, 40 * ay);
        EXPECT_DOUBLE_EQ(rec->margin_bottom, 40 - 40 * ay);
        EXPECT_DOUBLE_EQ(rec->margin_left, 120 * ax);
        EXPECT_DOUBLE_EQ(rec->margin_right, 120 - 120 * ax);
        EXPECT_DOUBLE_EQ(h.mountShadowGroup[1]->x, slot.x);
        EXPECT_DOUBLE_EQ(h.mountShadowGroup[1]->y, slot.y);
    }
}

}  // namespace gun_test
