// The apx worked through: the magazine the store puts in the gun and what its rounds say, the
// stacking inside the magazine group, the muzzle on a threaded and an unthreaded barrel, the
// barrel's and the trigger group's pivots, the safety stub's start, the sights, grip panel and
// grip moved by their items, the whole gun placed, the restack order, and the margins of a slot
// on the frame's rail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/muzzle_on_barrel.hpp"
#include "tests/slot_margins.hpp"

namespace layout_apx_test {

namespace {

constexpr const char* kGun = "apx";

}  // namespace

// The store says which magazine is in the gun: none draws the default magazine with an empty
// status; a stored 17-round magazine holding 10 writes 10, 17 and its id, with 17 round images
// and places; a stored magazine of no known part takes the capacity of the magazine drawn for it
// (the default's 17), where the rounds it says it holds would otherwise vanish into a capacity
// of 0.
TEST(Apx, StoredMagazineToGunStatus) {
    struct Case {
        const char* trace;
        std::optional<std::optional<std::string>> stored;  // unset: nothing stored
        int num;
        int insertNum, maxNum;
    };
    const Case cases[] = {
        {"none stored", std::nullopt, 0, 0, 0},
        {"17-round magazine with 10", std::optional<std::string>("magazine01"), 10, 10, 17},
        {"10-round magazine full", std::optional<std::string>("magazine02"), 10, 10, 10},
        {"no part, 10 in it", std::optional<std::string>(), 10, 10, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        g.emptyStore();
        std::optional<int64_t> magId;
        if (c.stored) {
            magId = g.store().addMagazine(kGun, *c.stored, c.num);
            g.store().setMagazineInGun(kGun, magId);
        } else {
            g.store().setMagazineInGun(kGun, std::nullopt);
        }
        host::Request r = g.rebuild("magazine");
        auto& h = g.host();
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), c.insertNum);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), c.maxNum);
        if (magId) {
            EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").integer(), *magId);
        } else {
            EXPECT_TRUE(h.gunStatus.get("nowMagazineMagID").isNil());
        }
        EXPECT_EQ(h.magazineAmmoPlace.size(), size_t(c.maxNum));
        EXPECT_EQ(h.parts.list("magazine_ammo").size(), size_t(c.maxNum));
        // The part drawn: the stored one's, else the default magazine.
        const std::string drawn = c.stored && *c.stored ? **c.stored : "magazine01";
        EXPECT_EQ(r.parts_id, std::optional<std::string>(drawn));
        ASSERT_NE(g.record("magazine"), nullptr);
        EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>(drawn));
        // The path and the loading geometry are set up whatever is in the gun.
        const auto* rec = host::findRecord(h.magazineGroup.get());
        ASSERT_NE(rec, nullptr);
        EXPECT_NE(rec->as<host::MagazinePath>(), nullptr);
        ASSERT_TRUE(h.loadmagDetails);
        EXPECT_EQ(h.loadmagDetails->screen_offset_x, 98);
        EXPECT_EQ(h.loadmagDetails->end_insert_x, g.cx() - 23);
    }
}

// Inside the magazine group, bottom to top: the even rounds, the odd rounds, the magazine image.
TEST(Apx, OddRoundsLieOverTheEvenOnesUnderTheMagazine) {
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto& rounds = h.parts.list("magazine_ammo");
    ASSERT_EQ(rounds.size(), 17u);
    const engine::Group& group = *h.magazineGroup;
    int highestEven = -1, lowestOdd = 1 << 20, highestOdd = -1;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const int at = group.indexOf(rounds[i].get());
        ASSERT_GE(at, 0) << "round " << i + 1 << " is not in the magazine group";
        if ((i + 1) % 2 == 0) {
            highestEven = std::max(highestEven, at);
        } else {
            lowestOdd = std::min(lowestOdd, at);
            highestOdd = std::max(highestOdd, at);
        }
    }
    EXPECT_LT(highestEven, lowestOdd);
    EXPECT_LT(highestOdd, group.indexOf(g.part("magazine")));
    EXPECT_EQ(group.indexOf(g.part("magazine")), int(group.numChildren()) - 1);
}

// The muzzle hangs at the barrel's front end on the bore line (CY - 223), moved by the built
// device's own offsets: a screw-on device on the unthreaded default barrel is refused and the
// default muzzle stands unmoved; on the threaded barrel it is fitted; a clamp-on device fits
// every barrel; an unthreaded barrel refitted under a suppressor takes the suppressor off.
TEST(Apx, MuzzleAndTheThreadRule) {
    gun_test::expectMuzzleOnFittedBarrel(
        kGun, {{{}, nullptr, 0, -223},
               {{{"muzzle", "muzzle02"}}, nullptr, 0, -223},
               {{{"muzzle", "muzzle03"}}, nullptr, 0, -223},
               {{{"muzzle", "muzzle04"}}, "muzzle04", 30, -224},
               {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}}, "muzzle02", 0, -223},
               {{{"barrel", "barrel02"}, {"muzzle", "muzzle03"}}, "muzzle03", 4, -225},
               {{{"barrel", "barrel02"}, {"muzzle", "muzzle02"}, {"barrel", "barrel03"}},
                nullptr,
                0,
                -223},
               {{{"muzzle", "muzzle04"}, {"barrel", "barrel03"}}, "muzzle04", 30, -224}});
}

// The barrel's thread flag is 0 on the default barrel and the item's on a fitted one; whatever
// barrel is fitted, the barrel group turns about a marker at CX - 300, 50 above the barrel.
TEST(Apx, BarrelThreadAndPivot) {
    struct Case {
        const char* part;  // nullptr: the default
        int isScrew;
    };
    for (const Case& c : {Case{nullptr, 0}, Case{"barrel02", 1}, Case{"barrel03", 0}}) {
        SCOPED_TRACE(c.part ? c.part : "default");
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        if (c.part) g.host().custom.fit("barrel", c.part);
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->is_screw, std::optional<int>(c.isScrew));
        EXPECT_EQ(points->with_lockingblock, std::optional<bool>(true));
        EXPECT_DOUBLE_EQ(points->insert_x, g.cx() - 32);
        EXPECT_DOUBLE_EQ(points->firepoint_y, g.cy() - 223);
        const engine::DisplayObject* marker = g.part("barrel_center");
        ASSERT_NE(marker, nullptr);
        EXPECT_DOUBLE_EQ(marker->x, g.cx() - 300);
        EXPECT_DOUBLE_EQ(marker->y, g.part("barrel")->y - 50);
        EXPECT_DOUBLE_EQ(g.host().barrelGroup->x, g.cx() - 300);
        EXPECT_DOUBLE_EQ(g.host().barrelGroup->y, g.cy() - 264);
    }
}

// The trigger group turns about its marker 21 right of and 70 above the trigger: the group
// stands on the marker, and its anchor comes from the trigger's box alone, so blades of any size
// leave it where it was.
TEST(Apx, TriggerGroupTurnsAboutItsMarkerWhateverTheBlade) {
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::Group& group = *h.triggerGroup;
    const double ax = group.anchorX, ay = group.anchorY;
    EXPECT_DOUBLE_EQ(group.x, g.cx() - 24);
    EXPECT_DOUBLE_EQ(group.y, g.cy() - 157);
    EXPECT_DOUBLE_EQ(group.rotation, 0);
    host::ItemRecord big;
    big.parts_id = "triggersafety91";
    big.category = "triggersafety";
    big.name_jp = big.name_en = "Long blade";
    big.width = 40;
    big.height = 90;
    g.addItem(big);
    for (const char* blade : {"triggersafety91", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(blade ? blade : "default");
        g.rebuild("triggersafety", [&](host::Request& r) {
            r.parts_id = blade ? std::optional<std::string>(blade) : std::nullopt;
        });
        EXPECT_DOUBLE_EQ(group.anchorX, ax);
        EXPECT_DOUBLE_EQ(group.anchorY, ay);
        EXPECT_DOUBLE_EQ(group.x, g.cx() - 24);
        EXPECT_DOUBLE_EQ(group.y, g.cy() - 157);
        EXPECT_DOUBLE_EQ(h.triggerShadowGroup->x, group.x);
        EXPECT_DOUBLE_EQ(h.triggerShadowGroup->anchorX, ax);
        const engine::Point drawn = gun_test::inLayer(*g.part("trigger"), h.gunMain.get());
        EXPECT_NEAR(drawn.x, g.cx() - 45, 1e-9);
        EXPECT_NEAR(drawn.y, g.cy() - 87, 1e-9);
        const engine::Point blade0 = gun_test::inLayer(*g.part("triggersafety"), h.gunMain.get());
        EXPECT_NEAR(blade0.x, g.cx() - 6, 1e-9);
        EXPECT_NEAR(blade0.y, g.cy() - 93, 1e-9);
    }
}

// The stub starts on single fire, turned to -36; rebuilt with an angle handed in, it stands at
// that angle and the status names the position it stands nearest.
TEST(Apx, SafetyStubStartsOnSingleFire) {
    struct Case {
        std::optional<double> rotation;
        double degree;
        int selectedNo;
    };
    const Case cases[] = {{std::nullopt, -36, 2}, {0, 0, 1}, {-36, -36, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation ? std::to_string(*c.rotation) : "none");
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), 2);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, -36);
        g.rebuild("selector", [&](host::Request& r) { r.rotation = c.rotation; });
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.degree);
        EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), c.selectedNo);
        EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), c.selectedNo);
        EXPECT_EQ(g.host().gunStatus.get("isSafety").isTrue(), c.selectedNo == 1);
    }
}

// Sights, grip panel and grip stand at their places, moved by their fitted items' offsets.
TEST(Apx, PartsMovedByTheirItems) {
    struct Case {
        const char* category;
        const char* part;  // nullptr: the default
        double x, y;
    };
    const Case cases[] = {
        {"frontsight", nullptr, -361, -262},
        {"frontsight", "frontsight02", -361, -265},
        {"frontsight", "frontsight03", -359, -262},
        {"rearsight", nullptr, 246, -263},
        {"rearsight", "rearsight02", 250, -266},
        {"backstrap", nullptr, 256, 69},
        {"backstrap", "backstrap02", 262, 67},
        {"backstrap", "backstrap03", 252, 69},
        {"grip", nullptr, 240, 18},
        {"grip", "grip02", 243, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + (c.part ? c.part : "default"));
        gun_test::BuiltGun g(kGun);
        ASSERT_TRUE(g.loaded());
        if (c.part) g.host().custom.fit(c.category, c.part);
        const engine::DisplayObject* p = g.part(c.category);
        ASSERT_NE(p, nullptr);
        // The sights ride in the slide group: their places are the layout's.
        EXPECT_DOUBLE_EQ(p->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(p->y, g.cy() + c.y);
    }
}

// The whole gun stands 12 % of its width right of the centre and 2 % of its height below it,
// kept as its original place; the cases and their smoke wait behind the gun, the muzzle's
// emitters in front.
TEST(Apx, WholeGunPlacedAndEffectsHung) {
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::Group& gun = *h.gunGlobal;
    EXPECT_DOUBLE_EQ(gun.anchorX, 0.62);
    EXPECT_DOUBLE_EQ(gun.anchorY, 0.52);
    EXPECT_NEAR(gun.x, g.cx() + gun.width() * 0.12, 1e-9);
    EXPECT_NEAR(gun.y, g.cy() + gun.height() * 0.02, 1e-9);
    const host::PartRecord* rec = host::findRecord(&gun);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->org_x, std::optional<double>(gun.x));
    EXPECT_EQ(rec->org_y, std::optional<double>(gun.y));
    for (const char* e : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"}) {
        auto emitter = h.engine.particles.emitterPtr(e);
        ASSERT_TRUE(emitter) << e;
        EXPECT_EQ(emitter->parent(), h.gunFar.get()) << e;
    }
    for (const char* e : {"MuzzleSmokeEmitter", "FireBarrett", "FireSuppress", "FireMuzzleExtra1",
                          "FireMuzzleExtra2", "SmokeBarrett"}) {
        auto emitter = h.engine.particles.emitterPtr(e);
        ASSERT_TRUE(emitter) << e;
        EXPECT_EQ(emitter->parent(), h.gunNear.get()) << e;
    }
    EXPECT_FALSE(h.engine.particles.emitterPtr("FirePort")) << "apx has no port flash";
}

// Back to front in gunMain: carrier, barrel group, striker, trigger group, unit, touch zone,
// slide group, frame, grip panel, controls, mounter, slots, fire point; in gunShadow the slide's,
// the barrel's and the trigger's shadow twins lead, the frame's, magazine's and grip panel's
// shadows over them.
TEST(Apx, RestackOrder) {
    gun_test::BuiltGun g(kGun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    g.module().globalLayerClean();
    auto inMain = [&](const char* name) {
        const engine::DisplayObject* o = h.parts.get(name);
        return o ? h.gunMain->indexOf(o) : -1;
    };
    const std::vector<std::pair<const char*, int>> main = {
        {"magazineGroup", h.gunMain->indexOf(h.magazineGroup.get())},
        {"bolt", inMain("bolt")},
        {"guide", inMain("guide")},
        {"barrelGroup", h.gunMain->indexOf(h.barrelGroup.get())},
        {"hammer", inMain("hammer")},
        {"triggerGroup", h.gunMain->indexOf(h.triggerGroup.get())},
        {"unit", inMain("unit")},
        {"cockhandle", inMain("cockhandle")},
        {"cockerGroup", h.gunMain->indexOf(h.cockerGroup.get())},
        {"receiverlower", inMain("receiverlower")},
        {"backstrap", inMain("backstrap")},
        {"magazinecatch", inMain("magazinecatch")},
        {"grip", inMain("grip")},
        {"selector", inMain("selector")},
        {"takedownlever", inMain("takedownlever")},
        {"boltstop", inMain("boltstop")},
        {"mounter", inMain("mounter")},
        {"firepoint", inMain("firepoint")},
    };
    for (size_t i = 0; i < main.size(); ++i) {
        SCOPED_TRACE(main[i].first);
        ASSERT_GE(main[i].second, 0) << "not in gunMain";
        if (i > 0) {
            EXPECT_GT(main[i].second, main[i - 1].second) << "under " << main[i - 1].first;
        }
    }
    const engine::Group& slide = *h.cockerGroup;
    EXPECT_LT(slide.indexOf(g.part("cocker")), slide.indexOf(g.part("frontsight")));
    EXPECT_LT(slide.indexOf(g.part("frontsight")), slide.indexOf(g.part("rearsight")));
    const engine::Group& shadow = *h.gunShadow;
    const std::vector<int> shadows = {
        shadow.indexOf(h.cockShadowGroup.get()),    shadow.indexOf(h.barrelShadowGroup.get()),
        shadow.indexOf(h.triggerShadowGroup.get()), shadow.indexOf(g.part("receiverlower_shadow")),
        shadow.indexOf(g.part("magazine_shadow")),  shadow.indexOf(g.part("backstrap_shadow"))};
    for (size_t i = 0; i < shadows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(shadows[i], 0);
        if (i > 0) {
            EXPECT_GT(shadows[i], shadows[i - 1]);
        }
    }
}

TEST(Apx, SlotMarginsFromTheAnchorTheItemGivesOrTheGroupHad) {
    gun_test::expectBoxSlotMarginsFollowTheAnchor(kGun);
}

}  // namespace layout_apx_test
