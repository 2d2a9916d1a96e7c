// The internal-hammer revolvers (cr200ds and its twins cr30ds and cr60ds) and cds: the drawing
// order their restacks give, the pieces of the lockwork that must agree, the front sight that
// follows cr60ds's barrel, its unthreaded default barrel and its rails, and the twins differing
// from their template only where they should.
#include <gtest/gtest.h>

#include <set>

#include "tests/gun_fixture.hpp"

namespace layout_revolver_internal_test {

namespace {

using gun_test::BuiltGun;

const std::vector<std::string> kInternalHammer = {"cr200ds", "cr30ds", "cr60ds"};

// The place of an object in its holder, and its holder, from the dump.
struct Stacked {
    std::string holder;
    int index = -1;
};
Stacked stackedOf(const nlohmann::json& objects, const std::string& name) {
    if (!objects.contains(name)) return {};
    const auto& o = objects[name];
    return {o["holder"].is_null() ? "" : o["holder"].get<std::string>(), o["index"].get<int>()};
}

void expectBehind(const nlohmann::json& objects, const std::string& back,
                  const std::string& front) {
    Stacked b = stackedOf(objects, back), f = stackedOf(objects, front);
    ASSERT_GE(b.index, 0) << back << " not built";
    ASSERT_GE(f.index, 0) << front << " not built";
    ASSERT_EQ(b.holder, f.holder) << back << " and " << front;
    EXPECT_LT(b.index, f.index) << back << " should lie behind " << front;
}

TEST(InternalHammerRestack, DrawsTheLockworkInsideTheFrameAndTheCylinderOverIt) {
    const std::pair<const char*, const char*> behind[] = {
        {"frontsight", "barrelGroup"},      {"hammer", "receiverlower"},
        {"transfer", "receiverlower"},      {"crcocker", "receiverlower"},
        {"crlock", "receiverlower"},        {"triggerGroup", "receiverlower"},
        {"receiverlower", "magazineGroup"}, {"grip", "magazineGroup"},
        {"magazineGroup", "magazinecatch"}, {"cylinder", "ejectrod_touch"},
        {"crane", "ejectrod_touch"},
    };
    for (const auto& gun : kInternalHammer) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        nlohmann::json objects = g.objects();
        for (const auto& [back, front] : behind) expectBehind(objects, back, front);
        // The indicator is never raised: nothing of the parts layer lies behind it.
        Stacked indicator = stackedOf(objects, "hmindicator");
        EXPECT_EQ(indicator.holder, "gunMain");
        for (const auto& [name, o] : objects.items()) {
            if (name == "hmindicator" || o["holder"] != "gunMain") continue;
            EXPECT_GT(o["index"].get<int>(), indicator.index) << name;
        }
    }
}

TEST(InternalHammerRestack, PutsFrontSlotsOverTheOthersAndTheFirePointOverAll) {
    BuiltGun g("cr200ds");
    ASSERT_TRUE(g.loaded());
    g.host().custom.fitAccessory(1, "accessory02");  // a laser
    g.host().custom.fitAccessory(2, "accessory01");  // a light, marked front
    nlohmann::json objects = g.objects();
    expectBehind(objects, "mountGroup[1]", "mountGroup[2]");
    expectBehind(objects, "mountGroup[2]", "firepoint");
}

TEST(CdsRestack, DrawsTheGripAndLatchOverTheCylinder) {
    BuiltGun g("cds");
    ASSERT_TRUE(g.loaded());
    nlohmann::json objects = g.objects();
    const std::pair<const char*, const char*> behind[] = {
        {"frame_shadow", "receiverlower"},
        {"receiverlower_near", "sideplate"},
        {"sideplate", "magazineGroup"},
        {"magazineGroup", "magazinecatch"},
        {"magazinecatch", "receiverlower_near2"},
        {"receiverlower_near2", "adaptor"},
        {"adaptor", "shroud"},
        {"shroud", "grip"},
        {"grip", "firepoint"},
    };
    for (const auto& [back, front] : behind) expectBehind(objects, back, front);
}

// What the lockwork pieces of each member must agree on, whatever their places.
TEST(InternalHammerLockwork, PiecesAgreeOnTheirSharedTravel) {
    for (const auto& gun : kInternalHammer) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto* hammer = g.mech<host::RevolverHammer>("hammer");
        const auto* lever = g.mech<host::LeverTravel>("crcocker");
        const auto* indicator = g.mech<host::HammerIndicator>("hmindicator");
        const auto* cylinder = g.mech<host::Cylinder>("cylinder");
        const auto* rod = g.mech<host::EjectorRod>("ejectrod");
        ASSERT_TRUE(hammer && lever && indicator && cylinder && rod);
        // The lever cocks the hammer over its whole travel.
        EXPECT_EQ(lever->end_degree, hammer->end_degree);
        // The indicator rises 10 as the hammer comes back, and starts down.
        EXPECT_EQ(indicator->start_y - indicator->end_y, 10);
        EXPECT_EQ(g.part("hmindicator")->y, indicator->start_y);
        EXPECT_EQ(indicator->mode, "hammer");
        // The rod swings out and in with the cylinder; its strip lies ahead of it.
        EXPECT_EQ(rod->close_y, cylinder->close_y);
        EXPECT_EQ(rod->open_y, cylinder->open_y);
        EXPECT_EQ(g.part("ejectrod_touch")->x, rod->start_x + rod->touch_offset_x);
        EXPECT_EQ(g.part("ejectrod_touch")->y, cylinder->close_y);
        // The speedloader waits at the open cylinder's height.
        EXPECT_EQ(g.part("magazine")->y, cylinder->open_y);
        EXPECT_EQ(g.host().gunStatus.get("maxCylinderHole").integer(0), 6);
    }
}

// A rebuild that carries an angle turns the hammer, the trigger group and the safety stub to
// it (0 counts as an angle); the lever, the lock, the release lever and the indicator are
// always rebuilt at rest.
TEST(InternalHammerLockwork, OnlyTheHammerTriggerAndSafetyTakeARebuildsAngle) {
    const std::pair<const char*, const char*> turned[] = {
        {"hammer", "hammer"}, {"trigger", "triggerGroup"}, {"selector", "selector"}};
    const char* atRest[] = {"crcocker", "crlock", "magazinecatch", "hmindicator"};
    BuiltGun g("cr200ds");
    ASSERT_TRUE(g.loaded());
    auto rotated = [](host::Request& r) { r.rotation = 5; };
    auto angleOf = [&](const char* object) {
        if (g.host().parts.has(object)) return g.part(object)->rotation;
        return g.host().group(object)->rotation;
    };
    for (const auto& [category, object] : turned) {
        g.rebuild(category, rotated);
        EXPECT_EQ(angleOf(object), 5) << category;
        g.rebuild(category, [](host::Request& r) { r.rotation = 0; });
        EXPECT_EQ(angleOf(object), 0) << category;
    }
    for (const char* category : atRest) {
        g.rebuild(category, rotated);
        EXPECT_EQ(g.part(category)->rotation, 0) << category;
    }
}

// The twin differs from its template in the frame's and the front sight's places, the
// indicator's heights, two labels and the speedloader's kick; every other object is the same.
TEST(Cr30ds, DiffersFromCr200dsOnlyWhereItsFrameIsShorter) {
    BuiltGun base("cr200ds"), twin("cr30ds");
    ASSERT_TRUE(base.loaded() && twin.loaded());
    nlohmann::json a = base.objects(), b = twin.objects();
    std::set<std::string> differing;
    for (const auto& [name, o] : a.items()) {
        ASSERT_TRUE(b.contains(name)) << name;
        // The whole gun and its layers are measured over what they hold, which the shorter
        // frame changes.
        static const std::set<std::string> measured = {"gunGlobal", "gunMain", "gunShadow",
                                                       "gunNear", "gunFar"};
        if (measured.count(name)) continue;
        nlohmann::json x = o, y = b[name];
        for (auto* j : {&x, &y}) j->erase("contentX"), j->erase("contentY");
        if (x != y) differing.insert(name);
    }
    EXPECT_EQ(a.size(), b.size());
    const std::set<std::string> expected = {"receiverlower", "receiverlower_shadow",
                                            "frontsight",    "frontsight_shadow",
                                            "hmindicator",   "magazine"};
    EXPECT_EQ(differing, expected) << gun_test::differingObjects(a, b).substr(0, 2000);

    auto& infoA = base.host().partsInfo;
    auto& infoB = twin.host().partsInfo;
    for (const auto& [key, info] : infoA) {
        nlohmann::json x = info.toJson(), y = infoB.at(key).toJson();
        if (key == "frontsight") {
            EXPECT_EQ(y["custom_offset_x"], -20);
            x.erase("custom_offset_x"), y.erase("custom_offset_x");
        } else if (key == "ejectrod") {
            EXPECT_EQ(y["custom_offset_y"], 15);
            x.erase("custom_offset_y"), y.erase("custom_offset_y");
        }
        EXPECT_EQ(x, y) << key;
    }
    EXPECT_EQ(twin.mech<host::Speedloader>("magazine")->recoil_degree, 10);
}

// cr60ds's front sight stands where the fitted barrel's length needs it, with its shadow,
// whatever sight is fitted; a barrel the rows do not know leaves it where it was.
TEST(Cr60dsFrontSight, FollowsTheFittedBarrel) {
    struct Step {
        std::optional<std::string> barrel;
        double x;  // from the screen centre
    };
    const Step steps[] = {
        {std::nullopt, -413}, {"barrel02", -312},   {"barrel03", -222},
        {"barrel04", -413},   {"barrel05", -222},  // a variant of barrel03
        {"barrel02", -312},   {"barrel06", -312},  // a barrel no row knows
        {"barrel01", -413},   {std::nullopt, -413},
    };
    BuiltGun g("cr60ds");
    ASSERT_TRUE(g.loaded());
    const double y = g.part("frontsight")->y;
    EXPECT_EQ(y, g.cy() - 223);
    // The shadow keeps its offset from the sight wherever the sight goes.
    const double shadowDx = g.part("frontsight_shadow")->x - g.part("frontsight")->x;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.barrel.value_or("default"));
        g.host().custom.fit("barrel", s.barrel);
        EXPECT_EQ(g.part("frontsight")->x, g.cx() + s.x);
        EXPECT_EQ(g.part("frontsight")->y, y);
        EXPECT_EQ(g.part("frontsight_shadow")->x, g.part("frontsight")->x + shadowDx);
    }
}

TEST(Cr60dsFrontSight, TakesItsRowsPlaceOverTheSightsOwnOffset) {
    BuiltGun g("cr60ds");
    ASSERT_TRUE(g.loaded());
    g.host().custom.fit("barrel", "barrel02");
    g.host().custom.fit("frontsight", "frontsight03");  // offsetX 4
    EXPECT_EQ(g.part("frontsight")->x, g.cx() - 312);
    g.host().custom.fit("frontsight", "frontsight02");  // offsetY -2
    EXPECT_EQ(g.part("frontsight")->x, g.cx() - 312);
    EXPECT_EQ(g.part("frontsight")->y, g.cy() - 223 - 2);
}

// The default barrel of cr60ds is unthreaded: a screw-on suppressor gives way to the default
// muzzle; its twins' threaded default barrels take it.
TEST(InternalHammerMuzzle, ScrewOnSuppressorNeedsAThreadedDefaultBarrel) {
    const std::pair<const char*, bool> cases[] = {
        {"cr200ds", true}, {"cr30ds", true}, {"cr60ds", false}};
    for (const auto& [gun, fits] : cases) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("muzzle", "muzzle02");
        std::optional<std::string> built = g.record("muzzle")->parts_id;
        if (fits)
            EXPECT_EQ(built, "muzzle02");
        else
            EXPECT_FALSE(built.has_value());
        // A barrel fitted from the catalogue brings its own thread.
        g.host().custom.fit("barrel", "barrel02");
        if (g.item("barrel02") && g.item("barrel02")->is_screw == 1) {
            g.host().custom.fit("muzzle", "muzzle02");
            EXPECT_EQ(g.record("muzzle")->parts_id, "muzzle02");
        }
    }
}

// The layout gives the two rails for the default barrel; a barrel of another length carries
// them over the same stretch of itself (the host's option update), one of its length as given.
TEST(Cr60dsBarrel, EveryBarrelCarriesTheTwoRails) {
    const host::Strings rails = {"top,-380,-194,-63", "bottom,-565,-360,95"};
    BuiltGun g("cr60ds");
    ASSERT_TRUE(g.loaded());
    const double defaultLength = g.part("barrel")->width();
    std::vector<std::optional<std::string>> barrels = {std::nullopt};
    for (const auto* alt : g.alternatives("barrel")) barrels.push_back(alt->parts_id);
    for (const auto& id : barrels) {
        SCOPED_TRACE(id.value_or("default"));
        g.host().custom.fit("barrel", id);
        ASSERT_TRUE(g.record("barrel")->rails);
        EXPECT_EQ(g.record("barrel")->rails->size(), rails.size());
        if (g.part("barrel")->width() == defaultLength) {
            EXPECT_EQ(*g.record("barrel")->rails, rails);
        }
        EXPECT_EQ(*g.record("barrel")->default_rails, rails);
    }
    for (const char* twin : {"cr200ds", "cr30ds"}) {
        BuiltGun t(twin);
        ASSERT_TRUE(t.loaded());
        EXPECT_FALSE(t.record("barrel")->rails) << twin;
    }
}

}  // namespace

}  // namespace layout_revolver_internal_test
