// fnmag as built: the feed cover's group stands on its hinge and carries the rail and what is on
// it, a slot elsewhere stays put when the cover opens, rebuilding parts leaves the hinge where it
// was, and the gun's layers and restack draw it as one gun.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_fnmag_cover_test {

namespace {

using gun_test::BuiltGun;
using gun_test::inLayer;

struct Fnmag : BuiltGun {
    Fnmag() : BuiltGun("fnmag") {}
    engine::Group& cover() { return *host().group("feedcoverGroup"); }
    engine::Group& coverShadow() { return *host().group("feedcoverShadowGroup"); }
    engine::Point drawn(const std::string& name) {
        return inLayer(*part(name), host().gunMain.get());
    }
    engine::Point drawn(const engine::DisplayObject& o) { return inLayer(o, host().gunMain.get()); }
    void expectDrawnAt(const std::string& name, double dx, double dy) {
        engine::Point p = drawn(name);
        EXPECT_NEAR(p.x, cx() + dx, 1e-6) << name;
        EXPECT_NEAR(p.y, cy() + dy, 1e-6) << name;
    }
    // Where the closed gun has the members of the cover's group, and the hinge.
    void expectClosedCover() {
        expectDrawnAt("feedcover_center", -2, -101);
        expectDrawnAt("feedcover", 123, -97);
        expectDrawnAt("magazinecatch", 236, -98);
        expectDrawnAt("mounter", 168, -115);
    }
    engine::Group& slot(int n) { return *host().mountGroup[size_t(n)]; }
    // A top rail on the hand guard, so that a second accessory has somewhere off the cover.
    void railTheHandguard() {
        host::PartRecord& rec = host::record(*part("handguard"));
        rec.rails = host::Strings{"top,-190,-10,-22"};
    }
};

double distance(engine::Point a, engine::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(FnmagCover, StandsOnItsHingeInTheBuiltGun) {
    Fnmag g;
    ASSERT_TRUE(g.loaded());
    auto& group = g.cover();
    EXPECT_EQ(group.parent(), g.host().gunMain.get());
    EXPECT_EQ(g.coverShadow().parent(), g.host().gunShadow.get());
    for (const char* name : {"feedcover", "feedcover_center", "magazinecatch", "mounter"})
        EXPECT_EQ(g.part(name)->parent(), &group) << name;
    EXPECT_EQ(g.part("feedcover_shadow")->parent(), &g.coverShadow());
    EXPECT_DOUBLE_EQ(group.rotation, 0);
    const auto* open = host::recordOf<host::FeedCover>(&group);
    ASSERT_NE(open, nullptr);
    EXPECT_DOUBLE_EQ(open->open_degree, -45);
    EXPECT_EQ(g.record("magazinecatch")->type, "feedcover_push");
    EXPECT_EQ(g.record("mounter")->is_ingroup, "feedcoverGroup");
    g.expectClosedCover();
    // The shadow twin stands and turns as the group does.
    EXPECT_DOUBLE_EQ(g.coverShadow().x, group.x);
    EXPECT_DOUBLE_EQ(g.coverShadow().y, group.y);
    EXPECT_EQ(g.coverShadow().pivotPoint().x, group.pivotPoint().x);
    EXPECT_EQ(g.coverShadow().pivotPoint().y, group.pivotPoint().y);

    // Opened, everything in it swings about the hinge: the cover's rear end rises.
    group.rotation = -45;
    g.expectDrawnAt("feedcover_center", -2, -101);
    EXPECT_LT(g.drawn("magazinecatch").y, g.cy() - 98 - 100);
    const engine::Point hinge = g.drawn("feedcover_center");
    EXPECT_NEAR(distance(g.drawn("feedcover"), hinge), std::hypot(125, 4), 1e-6);
}

// A sight on the rail lives in the cover's group and opens with it; one on another rail stays
// where it is. Every slot names the cover's marker and groups.
TEST(FnmagCover, RailAccessoryTurnsWithTheCoverAndAnotherDoesNot) {
    Fnmag g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    g.railTheHandguard();
    h.custom.fitAccessory(1, std::string("accessory04"));  // a dot sight, 60 wide
    h.custom.fitAccessory(2, std::string("accessory03"));  // a scope, too long for what is left
    struct Case {
        int slot;
        const engine::Group* holder;
        const engine::Group* shadowHolder;
        std::optional<std::string> mount;
        bool turns;
    };
    const Case cases[] = {
        {1, &g.cover(), &g.coverShadow(), "mounter", true},
        {2, h.gunMain.get(), h.gunShadow.get(), "handguard", false},
    };
    std::vector<engine::Point> closed;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.slot);
        auto& slot = g.slot(k.slot);
        EXPECT_EQ(slot.parent(), k.holder);
        EXPECT_EQ(h.mountShadowGroup[size_t(k.slot)]->parent(), k.shadowHolder);
        const auto* rec = host::recordOf<host::SlotRecord>(&slot);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->parts_center, "feedcover_center");
        EXPECT_EQ(rec->parts_group, "feedcoverGroup");
        EXPECT_EQ(rec->parts_shadow_group, "feedcoverShadowGroup");
        EXPECT_EQ(h.customInfo.at("accessory" + std::to_string(k.slot)).mount_category, k.mount);
        closed.push_back(g.drawn(slot));
    }
    // On the rail: the sight point lies on the rail's line, above the cover.
    EXPECT_NEAR(closed[0].y, g.cy() - 115, 1e-6);

    const engine::Point hinge = g.drawn("feedcover_center");
    g.cover().rotation = -45;
    h.syncShadows();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].slot);
        engine::Point open = g.drawn(g.slot(cases[i].slot));
        bool moved = distance(open, closed[i]) > 1;
        EXPECT_EQ(moved, cases[i].turns);
        if (cases[i].turns) {
            EXPECT_NEAR(distance(open, hinge), distance(closed[i], hinge), 1e-6);
        }
    }
}

// Every accessory build, whether a slot came of it or not, brings the cover's shadow group back
// in step with the cover as it stands.
TEST(FnmagCover, EveryAccessoryBuildKeepsTheShadowGroupInStep) {
    struct Case {
        const char* what;
        std::optional<std::string> parts_id;
        bool built;
    };
    const Case cases[] = {
        {"a part without a record", std::string("nosuch"), false},
        {"a dot sight", std::string("accessory04"), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Fnmag g;
        ASSERT_TRUE(g.loaded());
        // The cover opened, its shadow group not told yet.
        g.cover().rotation = -45;
        g.host().custom.fitAccessory(1, k.parts_id);
        EXPECT_EQ(g.host().parts.has("accessory1"), k.built);
        EXPECT_DOUBLE_EQ(g.coverShadow().rotation, -45);
        EXPECT_DOUBLE_EQ(g.coverShadow().x, g.cover().x);
        EXPECT_DOUBLE_EQ(g.coverShadow().y, g.cover().y);
        g.expectDrawnAt("feedcover_center", -2, -101);
    }
}

// Rebuilding the cover or its catch, open or with a sight on the rail, leaves the hinge where it
// is and, closed, every member where the closed gun has it; the open angle stays.
TEST(FnmagCover, RebuildingKeepsTheHinge) {
    struct Case {
        const char* what;
        const char* category;
        std::optional<std::string> parts_id;
        bool sight, open;
    };
    const Case cases[] = {
        {"another cover", "feedcover", std::string("feedcover02"), false, false},
        {"another cover, open, with a sight", "feedcover", std::string("feedcover02"), true, true},
        {"the catch with a sight on the rail", "magazinecatch", std::nullopt, true, false},
        {"the catch, open, with a sight", "magazinecatch", std::nullopt, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Fnmag g;
        ASSERT_TRUE(g.loaded());
        if (k.sight) g.host().custom.fitAccessory(1, std::string("accessory03"));
        auto& group = g.cover();
        const double ax = group.anchorX, ay = group.anchorY, x = group.x, y = group.y;
        if (k.open) group.rotation = -45;
        g.rebuild(k.category, [&](host::Request& r) {
            r.parts_id = k.parts_id;
            r.is_replace = true;
        });
        g.expectDrawnAt("feedcover_center", -2, -101);
        if (std::string(k.category) == "feedcover") {
            EXPECT_DOUBLE_EQ(group.anchorX, ax);
            EXPECT_DOUBLE_EQ(group.anchorY, ay);
        }
        EXPECT_DOUBLE_EQ(group.x, x);
        EXPECT_DOUBLE_EQ(group.y, y);
        EXPECT_DOUBLE_EQ(host::recordOf<host::FeedCover>(&group)->open_degree, -45);
        group.rotation = 0;
        g.expectClosedCover();
    }
}

// The case smoke, the links and the muzzle emitters in front of the gun in their order, the
// port flash last; the cases behind it.
TEST(FnmagLayers, EffectsHangInTheirLayersInOrder) {
    Fnmag g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::vector<const engine::DisplayObject*> want;
    auto emitter = [&](const char* name) {
        const engine::DisplayObject* e = h.engine.particles.emitterPtr(name).get();
        EXPECT_NE(e, nullptr) << name;
        return e;
    };
    for (const char* name : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"})
        want.push_back(emitter(name));
    const auto& links = h.parts.list("beltlink");
    EXPECT_EQ(links.size(), size_t(h.init.extractAmmoImageNum));
    for (const auto& link : links) want.push_back(link.get());
    for (const char* name : {"MuzzleSmokeEmitter", "FireBarrett", "FireSuppress",
                             "FireMuzzleExtra1", "FireMuzzleExtra2", "SmokeBarrett", "FirePort"})
        want.push_back(emitter(name));
    std::vector<const engine::DisplayObject*> got;
    for (const auto& c : h.gunNear->children())
        if (std::find(want.begin(), want.end(), c.get()) != want.end()) got.push_back(c.get());
    EXPECT_EQ(got, want);
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i)
        EXPECT_EQ(h.extractAmmoGroup[size_t(i)]->parent(), h.gunFar.get()) << i;
}

// What the restack must give for the gun to read as one, whether accessories are fitted or not:
// each pair is (behind, in front) in the same holder.
TEST(FnmagLayers, RestackDrawsTheGunAsOne) {
    const std::pair<const char*, const char*> pairs[] = {
        {"bipod_foot_far2", "magazineGroup"},
        {"bipod_foot_far", "bolt"},
        {"magazineGroup", "feeder"},
        {"barrel", "cover"},
        {"muzzle", "cover"},
        {"feedcoverGroup", "receiverupper_near"},
        {"receiverupper", "feedcoverGroup"},
        {"feedcover", "magazinecatch"},
        {"bipod_foot2", "bipod_foot"},
        {"bipod_foot", "bipod_spring"},
        {"firepoint", "handle"},
        {"selector", "handle"},
        {"barrel_shadow", "cover_shadow"},
    };
    for (bool accessories : {false, true}) {
        SCOPED_TRACE(accessories ? "with accessories" : "without accessories");
        Fnmag g;
        ASSERT_TRUE(g.loaded());
        if (accessories) {
            g.host().custom.fitAccessory(1, std::string("accessory04"));
            g.module().globalLayerClean();
        }
        auto stacking = gun_test::stackingOf(g.objects());
        for (const auto& [behind, front] : pairs) {
            SCOPED_TRACE(std::string(behind) + " behind " + front);
            ASSERT_TRUE(stacking.count(behind) && stacking.count(front));
            const auto& b = stacking[behind];
            const auto& f = stacking[front];
            EXPECT_EQ(b.first, f.first);
            EXPECT_LT(b.second, f.second);
        }
        // The carrying handle is the frontmost of every part.
        const auto& handle = stacking["handle"];
        for (const auto& [name, at] : stacking)
            if (at.first == handle.first && name != "handle") {
                EXPECT_LT(at.second, handle.second) << name;
            }
    }
}

// A category without a branch builds nothing, yet a replacing request still restacks the gun.
TEST(FnmagLayers, SwivelBuildsNothingAndRestacks) {
    Fnmag g;
    ASSERT_TRUE(g.loaded());
    const auto built = gun_test::stackingOf(g.objects());
    g.part("bolt")->toFront();
    g.part("handle")->toBack();
    g.rebuild("swivel", [](host::Request& r) { r.is_replace = true; });
    EXPECT_TRUE(g.host().parts.namesOf("swivel").empty());
    EXPECT_EQ(gun_test::stackingOf(g.objects()), built);
}

// The push selector is built on full automatic whatever position it was left in.
TEST(FnmagControls, SelectorRebuiltOnSafeStartsOnFull) {
    Fnmag g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.setGunStatus("selectedNo", 2);
    h.setGunStatus("selectedOrgNo", 2);
    dynamic_cast<engine::Sprite&>(*g.part("selector")).setFrame(2);
    g.rebuild("selector", [](host::Request& r) {
        r.is_replace = true;
        r.rotation = 30;
    });
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    auto* lever = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->frame(), 1);
    EXPECT_DOUBLE_EQ(lever->rotation, 0);
}

// The barrel group turns about the breech end whichever barrel is fitted, and the heat shield and
// muzzle go with it; the hand guard keeps its x whatever its record says of y.
TEST(FnmagFrame, FittedPartsKeepTheirPivotsAndPlaces) {
    Fnmag g;
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::vector<std::optional<std::string>> barrels{std::nullopt};
    for (const auto* item : g.alternatives("barrel")) barrels.push_back(item->parts_id);
    ASSERT_GE(barrels.size(), 2u);
    for (const auto& id : barrels) {
        SCOPED_TRACE(id.value_or("default"));
        h.custom.fit("barrel", id);
        h.custom.fit("muzzle", std::nullopt);
        EXPECT_NEAR(h.barrelGroup->x, g.cx() - 21, 1e-6);
        EXPECT_NEAR(h.barrelGroup->y, g.cy() - 76, 1e-6);
        for (const char* name : {"barrel", "cover", "muzzle"})
            EXPECT_EQ(g.part(name)->parent(), h.barrelGroup.get()) << name;
    }
    struct Guard {
        std::optional<std::string> id;
        double dy;
    };
    for (const Guard& k : {Guard{std::nullopt, -38}, Guard{std::string("handguard02"), -40}}) {
        SCOPED_TRACE(k.id.value_or("default"));
        h.custom.fit("handguard", k.id);
        g.expectDrawnAt("handguard", -165, k.dy);
    }
}

}  // namespace

}  // namespace layout_fnmag_cover_test
