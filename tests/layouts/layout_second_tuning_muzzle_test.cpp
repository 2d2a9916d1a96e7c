// The muzzle on its barrel of the second-tuning rifles and of the select-fire rifles built on
// their frame, every gun alike: a screw-on device fits only a threaded barrel (the default
// barrel is threaded; a barrel whose record gives no thread flag, or that has no record, is
// not). A refused device leaves the default muzzle at the barrel's front end: its own offsets
// move nothing, it carries no device data, the request no longer names it and the label takes
// nothing back. A device the catalogue does not know is fitted without data or offset. The
// select-fire rifles' muzzle files no part id of its own: the request names what was built.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_second_tuning_muzzle_test {

namespace {

using gun_test::barrelItem;
using gun_test::BuiltGun;

TEST(SecondTuningMuzzle, ThreadRuleMatrix) {
    struct Barrel {
        const char* id;  // nullptr: the default barrel
        bool threaded;
    };
    const Barrel barrels[] = {{nullptr, true},
                              {"barrel_threaded", true},
                              {"barrel_plain", false},
                              {"barrel_noflag", false},
                              {"barrel_unknown", false}};
    struct Muzzle {
        const char* id;
        bool screwOn;
        double offsetX;
    };
    const Muzzle muzzles[] = {{"muzzle02", true, 10}, {"muzzle04", false, 0}};
    for (const char* gun : {"aachb", "ddm4pdw", "gau5aasdw", "ddmk18", "ar7090", "fnc"}) {
        for (const Barrel& barrel : barrels) {
            for (const Muzzle& muzzle : muzzles) {
                SCOPED_TRACE(std::string(gun) + " " + (barrel.id ? barrel.id : "default") + " " +
                             muzzle.id);
                BuiltGun g(gun);
                ASSERT_TRUE(g.loaded());
                g.addItem(barrelItem("barrel_threaded", 1));
                g.addItem(barrelItem("barrel_plain", 0));
                g.addItem(barrelItem("barrel_noflag", std::nullopt));
                if (barrel.id)
                    g.rebuild("barrel", [&](host::Request& r) { r.parts_id = barrel.id; });
                const double labelBefore = g.host().partsInfo.at("muzzle").custom_offset_x;
                const host::Request asked =
                    g.rebuild("muzzle", [&](host::Request& r) { r.parts_id = muzzle.id; });
                const bool fits = !muzzle.screwOn || barrel.threaded;
                const auto* rec = g.record("muzzle");
                ASSERT_NE(rec, nullptr);
                const engine::DisplayObject* b = g.part("barrel");
                const engine::DisplayObject* m = g.part("muzzle");
                ASSERT_TRUE(b && m);
                const double front = b->x - b->width() * b->xScale;
                if (fits) {
                    EXPECT_EQ(asked.parts_id, std::optional<std::string>(muzzle.id));
                    if (rec->category) {
                        EXPECT_EQ(rec->parts_id, std::optional<std::string>(muzzle.id));
                    }
                    EXPECT_TRUE(rec->details.has_value());
                    EXPECT_NEAR(m->x, front + muzzle.offsetX, 1e-9);
                } else {
                    EXPECT_FALSE(asked.parts_id.has_value());
                    EXPECT_FALSE(rec->parts_id.has_value());
                    EXPECT_FALSE(rec->details.has_value());
                    EXPECT_NEAR(m->x, front, 1e-9);
                    // The refused device's offset does not reach the label either.
                    EXPECT_EQ(g.host().partsInfo.at("muzzle").custom_offset_x, labelBefore);
                }
                EXPECT_EQ(m->parent(), g.host().barrelGroup.get());
            }
        }
    }
}

// A muzzle part the catalogue has no record of is built as asked, at the barrel's front end,
// with no device data: the second look-up finds nothing and sets nothing.
TEST(SecondTuningMuzzle, DeviceWithoutARecordCarriesNoData) {
    for (const char* gun : {"aachb", "ddm4pdw", "gau5aasdw", "ddmk18", "ar7090", "fnc"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("muzzle", "muzzle02");
        ASSERT_TRUE(g.record("muzzle")->details.has_value());
        const host::Request asked =
            g.rebuild("muzzle", [](host::Request& r) { r.parts_id = "muzzle_unknown"; });
        EXPECT_EQ(asked.parts_id, std::optional<std::string>("muzzle_unknown"));
        const auto* rec = g.record("muzzle");
        ASSERT_NE(rec, nullptr);
        if (rec->category) {
            EXPECT_EQ(rec->parts_id, std::optional<std::string>("muzzle_unknown"));
        }
        EXPECT_FALSE(rec->details.has_value());
        const engine::DisplayObject* b = g.part("barrel");
        EXPECT_NEAR(g.part("muzzle")->x, b->x - b->width() * b->xScale, 1e-9);
    }
}

}  // namespace

}  // namespace layout_second_tuning_muzzle_test
