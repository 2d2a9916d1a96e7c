// The 7.62 rifles of the ia2 series: the carbine against the rifle (the front drawn back, the
// rest standing alike), and their catalogues' barrels and muzzles under the thread rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_ia2762_test {

namespace {

using gun_test::BuiltGun;

// ia2762car stands every part where ia2762ass does but for its front: the barrel cover, the gas
// block, the side and bottom rails and the swivel ring stand further back, and the muzzle, fire
// point and flash by as much as its barrel is shorter. The bottom rail's label moves under it.
TEST(Ia2762Carbine, OnlyTheFrontStandsFurtherBack) {
    if (!layouts::findGun("ia2762ass") || !layouts::findGun("ia2762car")) GTEST_SKIP();
    BuiltGun rifle("ia2762ass"), carbine("ia2762car");
    ASSERT_TRUE(rifle.loaded() && carbine.loaded());
    std::map<std::string, double> back = {
        {"cover", 35}, {"gasblock", 35}, {"siderail", 75}, {"bottomrail", 75}, {"swivel", 68}};
    const double shorter = rifle.part("barrel")->width() - carbine.part("barrel")->width();
    ASSERT_GT(shorter, 0);
    for (const char* atMuzzle : {"muzzle", "firepoint", "fireflash"}) back[atMuzzle] = shorter;
    int compared = 0;
    for (const std::string& category : rifle.module().layout().createPartsList) {
        const engine::DisplayObject* a = rifle.part(category);
        const engine::DisplayObject* b = carbine.part(category);
        if (!a) continue;
        SCOPED_TRACE(category);
        ASSERT_NE(b, nullptr);
        auto shift = back.find(category);
        EXPECT_NEAR(b->x - a->x, shift == back.end() ? 0 : shift->second, 1e-9);
        EXPECT_NEAR(b->y, a->y, 1e-9);
        ++compared;
    }
    EXPECT_GE(compared, 25);

    const auto& rifleRail = rifle.host().partsInfo.at("bottomrail");
    const auto& carbineRail = carbine.host().partsInfo.at("bottomrail");
    EXPECT_EQ(rifleRail.custom_offset_x, 20);
    EXPECT_EQ(rifleRail.custom_offset_y, 40);
    EXPECT_EQ(carbineRail.custom_offset_x, 0);
    EXPECT_EQ(carbineRail.custom_offset_y, 55);
    // The rail itself is the same rail, only further back.
    EXPECT_EQ(rifle.record("bottomrail")->rails, carbine.record("bottomrail")->rails);
}

// On both 7.62 guns the top rails of the upper receiver and the barrel cover lie on one line,
// 135 above the centre, and meet with no gap a sight could not cross.
TEST(Ia2762Rails, TopRailsRunOnOneLine) {
    for (const char* gun : {"ia2", "ia2762ass", "ia2762car"}) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        struct Rail {
            double from, to, line;
        };
        auto topRail = [&](const char* category) {
            const engine::DisplayObject* part = g.part(category);
            const host::PartRecord* r = g.record(category);
            EXPECT_TRUE(part && r && r->rails && r->rails->size() == 1);
            const std::string& s = r->rails->front();
            EXPECT_EQ(s.rfind("top,", 0), 0u) << s;
            double from = 0, to = 0, offset = 0;
            EXPECT_EQ(std::sscanf(s.c_str(), "top,%lf,%lf,%lf", &from, &to, &offset), 3) << s;
            return Rail{part->x + from, part->x + to, part->y + offset};
        };
        const Rail receiver = topRail("receiverupper");
        const Rail cover = topRail("cover");
        EXPECT_NEAR(receiver.line, g.cy() - 135, 1e-9);
        EXPECT_NEAR(cover.line, g.cy() - 135, 1e-9);
        EXPECT_LT(cover.from, receiver.from);
        EXPECT_LE(receiver.from - cover.to, 3);
    }
}

// Every barrel of each catalogue takes every muzzle as the thread rule says: a screw-on muzzle
// only on a barrel whose `is_screw` is 1 (the default barrel is threaded), the gun's default
// muzzle in its place on any other; a muzzle that does not screw on fits every barrel. Whatever
// is built meets the barrel's front end.
TEST(Ia2SeriesCatalogues, EveryBarrelTakesItsMuzzlesByTheThreadRule) {
    for (const char* gun : {"ia2", "ia2762ass", "ia2762car"}) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        std::vector<std::optional<std::string>> barrels = {std::nullopt};
        for (const host::ItemRecord* b : g.alternatives("barrel")) barrels.push_back(b->parts_id);
        std::vector<const host::ItemRecord*> muzzles = g.alternatives("muzzle");
        ASSERT_GE(barrels.size(), 3u);
        ASSERT_GE(muzzles.size(), 2u);
        int refused = 0;
        for (const auto& barrel : barrels) {
            SCOPED_TRACE(barrel.value_or("default barrel"));
            g.host().custom.fit("barrel", barrel);
            const host::ItemRecord* b = barrel ? g.item(barrel) : nullptr;
            const bool threaded = !barrel || (b && b->is_screw == 1);
            for (const host::ItemRecord* m : muzzles) {
                SCOPED_TRACE(m->parts_id);
                g.host().custom.fit("muzzle", m->parts_id);
                const bool fits = threaded || m->is_screw != 1;
                refused += !fits;
                const engine::DisplayObject* muzzle = g.part("muzzle");
                const engine::DisplayObject* built = g.part("barrel");
                ASSERT_TRUE(muzzle && built);
                EXPECT_EQ(host::findRecord(muzzle)->parts_id,
                          fits ? std::optional<std::string>(m->parts_id) : std::nullopt);
                const host::ItemRecord* used = fits ? m : nullptr;
                const double dx = used && used->offsetX ? *used->offsetX : 0;
                const double dy = used && used->offsetY ? *used->offsetY : 0;
                EXPECT_NEAR(muzzle->x, built->x - built->width() + dx, 1e-9);
                EXPECT_NEAR(muzzle->y, g.cy() - 83 + dy, 1e-9);
            }
        }
        // Each catalogue offers a barrel that refuses a screw-on muzzle.
        EXPECT_GT(refused, 0);
    }
}

}  // namespace

}  // namespace layout_ia2762_test
