// The scaled-mount rifles' part-dependent rules over their orders, on the built guns: a mounter
// whose own part id is "mounter02" lies over the upper receiver and under the lower one on
// ar10por and ar10sud, while a variant of it or a mounter without a record stays under the
// charging handle; c7a2 lays the butt of the "stock02" line behind everything in its group, a
// butt that was not built and a stock without a record changing nothing; ar10sud's front sight
// and bottom rail lie under the hand guard, ar10por's over it; ar10por's bipod stands over the
// fore end and under the slots, its far legs behind the magazine.
#include <gtest/gtest.h>

#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_scaled_mount_restack_test {

namespace {

using gun_test::BuiltGun;

// Where an object stands among its group's children; -1 when it is not there.
int at(const engine::DisplayObject* o) {
    if (!o || !o->parent()) return -1;
    const auto& children = o->parent()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == o) return int(i);
    return -1;
}

TEST(ScaledMountRestack, MounterOverTheUpperReceiverOnlyByItsOwnId) {
    struct Case {
        const char* gun;
        const char* mounter;  // nullptr: the default mounter, which has no record
        bool over;
    };
    const Case cases[] = {{"ar10por", "mounter02", true},    {"ar10sud", "mounter02", true},
                          {"ar10por", "mounter03", false},   {"ar10sud", "mounter03", false},
                          {"ar10por", nullptr, false},       {"ar10sud", nullptr, false},
                          {"ar10por", "mounter_gone", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + (c.mounter ? c.mounter : "default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.mounter) g.rebuild("mounter", [&](host::Request& r) { r.parts_id = c.mounter; });
        g.module().globalLayerClean();
        const int mounter = at(g.part("mounter"));
        const int upper = at(g.part("receiverupper"));
        const int lower = at(g.part("receiverlower"));
        const int handle = at(g.part("cockhandle"));
        ASSERT_GE(mounter, 0);
        ASSERT_GE(upper, 0);
        EXPECT_LT(mounter, lower);
        EXPECT_GT(upper, handle);
        if (c.over) {
            EXPECT_GT(mounter, upper);
            if (const auto* layer = g.part("receiverupper_layer1")) {
                EXPECT_GT(mounter, at(layer));
            }
        } else {
            EXPECT_LT(mounter, handle);
        }
    }
}

// The butt of "stock02" or of a stock of its line ends at the very back of its group with its
// pattern layers just over it; any other stock, a stock without a record and a "stock02" whose
// butt is not there leave the order as it is.
TEST(ScaledMountRestack, C7a2ButtBehindItsGroupForTheStock02Line) {
    struct Case {
        const char* stock;  // nullptr: the default stock, which has no record
        bool back;
        bool dropButt;  // the butt is gone before the restack
    };
    const Case cases[] = {{"stock02", true, false},     {"stock03", true, false},
                          {"stock04", false, false},    {nullptr, false, false},
                          {"stock_gone", false, false}, {"stock02", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stock ? c.stock : "default") + (c.dropButt ? " no butt" : ""));
        BuiltGun g("c7a2");
        ASSERT_TRUE(g.loaded());
        if (c.stock) g.rebuild("stock", [&](host::Request& r) { r.parts_id = c.stock; });
        if (c.dropButt) {
            ASSERT_NE(g.part("stock_butt"), nullptr);
            for (const std::string& layer : g.host().parts.layerNames("stock_butt"))
                g.host().parts.put(layer, nullptr);
            g.host().parts.put("stock_butt", nullptr);
        }
        g.module().globalLayerClean();
        // A second pass leaves it where the first put it.
        g.module().globalLayerClean();
        const engine::DisplayObject* butt = g.part("stock_butt");
        const int stock = at(g.part("stock"));
        ASSERT_GE(stock, 0);
        if (c.dropButt) {
            EXPECT_EQ(butt, nullptr);
            EXPECT_LT(stock, at(g.part("receiverupper")));
            continue;
        }
        ASSERT_NE(butt, nullptr);
        const int b = at(butt);
        if (c.back) {
            EXPECT_EQ(b, 0);
            int above = b;
            for (int i = 1; i <= 3; ++i)
                if (const auto* layer = g.part("stock_butt_layer" + std::to_string(i))) {
                    EXPECT_EQ(at(layer), ++above);
                }
        } else {
            EXPECT_GT(b, stock);
            EXPECT_LT(b, at(g.part("receiverupper")));
        }
    }
}

TEST(ScaledMountRestack, FrontSightAndBottomRailAgainstTheHandguard) {
    struct Case {
        const char* gun;
        bool over;
    };
    for (const Case& c : {Case{"ar10por", true}, Case{"ar10sud", false}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.module().globalLayerClean();
        const int handguard = at(g.part("handguard"));
        int top = handguard;
        for (int i = 1; i <= 3; ++i)
            if (const auto* layer = g.part("handguard_layer" + std::to_string(i)))
                top = std::max(top, at(layer));
        for (const char* name : {"frontsight", "bottomrail"}) {
            SCOPED_TRACE(name);
            const int n = at(g.part(name));
            ASSERT_GE(n, 0);
            if (c.over)
                EXPECT_GT(n, top);
            else
                EXPECT_LT(n, handguard);
        }
    }
}

// With a bipod of record: its far legs behind the magazine group and the bolt, the body, near
// legs and spring over the fore end's parts and under every slot.
TEST(ScaledMountRestack, Ar10porBipodBetweenTheForeEndAndTheSlots) {
    BuiltGun g("ar10por");
    ASSERT_TRUE(g.loaded());
    g.rebuild("bipod", [](host::Request& r) { r.parts_id = "bipod02"; });
    auto& h = g.host();
    h.custom.fitAccessory(1, std::string("accessory01"));
    g.module().globalLayerClean();
    const int magazine = at(h.magazineGroup.get());
    const int bolt = at(g.part("bolt"));
    for (const char* far : {"bipod_foot_far", "bipod_foot_far2"}) {
        SCOPED_TRACE(far);
        const int n = at(g.part(far));
        ASSERT_GE(n, 0);
        EXPECT_LT(n, magazine);
        EXPECT_LT(n, bolt);
    }
    const int slot = at(h.mountGroup[1].get());
    for (const char* near : {"bipod", "bipod_foot2", "bipod_foot", "bipod_spring"}) {
        SCOPED_TRACE(near);
        const int n = at(g.part(near));
        ASSERT_GE(n, 0);
        for (const char* fore : {"handguard", "frontsight", "swivel", "bottomrail"})
            EXPECT_GT(n, at(g.part(fore))) << fore;
        EXPECT_LT(n, slot);
    }
}

}  // namespace

}  // namespace layout_scaled_mount_restack_test
