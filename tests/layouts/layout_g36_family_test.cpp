// Every gun on the g36 pattern's frame (the g36 carbines and the ak12 series): each part a branch
// builds carries its category and part id, and the customisation state hears of every build as the
// branch left it (a screw-on device the barrel refused, the magazine drawn from the store, the
// direction an accessory was mounted in).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_g36_family_test {

namespace {

using gun_test::BuiltGun;

std::vector<std::string> g36Guns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "g36" || g->family == "ak12_series") ids.push_back(g->id);
    return ids;
}

class G36Family : public testing::TestWithParam<std::string> {};

// The parts of the gun's own categories (the cocker's region and the stock's pieces aside, which
// the builder names itself) say which category and part they are.
TEST_P(G36Family, EveryBuiltPartCarriesItsCategoryAndPartId) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const auto& category : g.module().layout().createPartsList) {
        if (category == "accessory" || category == "firepoint" || category == "fireflash") continue;
        SCOPED_TRACE(category);
        const host::PartRecord* rec = g.record(category);
        if (!rec) continue;  // a category that draws nothing here
        EXPECT_EQ(rec->category, std::optional<std::string>(category));
        ASSERT_TRUE(h.customInfo.count(category)) << "the customisation state never heard of it";
        EXPECT_EQ(h.customInfo.at(category).parts_id, rec->parts_id);
    }
}

// A screw-on device on a barrel without a thread gives way to the default muzzle, and the store
// no longer keeps it fitted; a stored magazine of another part is the one the state knows; an
// accessory keeps the direction it was mounted in.
TEST_P(G36Family, CustomisationStateHearsOfEveryBuild) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const host::ItemRecord* unthreaded = nullptr;
    for (const auto* item : g.alternatives("barrel"))
        if (item->is_screw != 1) unthreaded = item;
    const host::ItemRecord* screwOn = nullptr;
    for (const auto* item : g.alternatives("muzzle"))
        if (item->is_screw == 1) screwOn = item;
    if (unthreaded && screwOn) {
        h.custom.fit("barrel", unthreaded->parts_id);
        h.custom.fit("muzzle", screwOn->parts_id);
        EXPECT_EQ(g.record("muzzle")->parts_id, std::nullopt);
        EXPECT_EQ(h.customInfo.at("muzzle").parts_id, std::nullopt);
        EXPECT_EQ(g.store().fittedPart(g.id(), "muzzle"), std::nullopt);
    } else {
        ADD_FAILURE() << "the catalogue offers no unthreaded barrel and screw-on device";
    }

    for (const auto* item : g.alternatives("magazine")) {
        if (!item->max_magazine_num || item->parts_id == h.custom.defaultMagazine()) continue;
        SCOPED_TRACE(item->parts_id);
        int64_t magId = g.store().addMagazine(g.id(), item->parts_id, *item->max_magazine_num);
        g.store().setMagazineInGun(g.id(), magId);
        g.rebuild("magazine", [](host::Request& r) { r.is_replace = true; });
        EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>(item->parts_id));
        EXPECT_EQ(h.customInfo.at("magazine").parts_id, std::optional<std::string>(item->parts_id));
        break;
    }

    bool mounted = false;
    for (const auto* item : g.alternatives("accessory")) {
        h.custom.fitAccessory(1, item->parts_id);
        if (!h.parts.has("accessory1")) continue;
        SCOPED_TRACE(item->parts_id);
        const auto* slot = host::recordOf<host::SlotRecord>(h.mountGroup[1].get());
        ASSERT_NE(slot, nullptr);
        const auto stored = g.store().slot(g.id(), 1);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->arrow);
        EXPECT_EQ(stored->arrow, slot->arrow);
        mounted = true;
        break;
    }
    EXPECT_TRUE(mounted) << "no accessory of the catalogue mounts on the gun";
}

INSTANTIATE_TEST_SUITE_P(Guns, G36Family, testing::ValuesIn(g36Guns()), gun_test::gunName);

}  // namespace

}  // namespace layout_g36_family_test
