// The revolvers as built: how the cylinder is loaded from the store, and what the restack
// settles by the fitted parts (the front sight and labels by the barrel, the lock pin by the
// extractor rod).
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "host/round_box.hpp"
#include "host/store.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_revolver_test {

namespace {

using gun_test::BuiltGun;

std::vector<int> storedRounds(host::Store& store, const std::string& gun) {
    std::vector<int> out;
    for (const auto& m : store.magazines(gun)) out.push_back(m.num);
    return out;
}

// What a build takes into the cylinder from what the store holds, and what it leaves there: a
// gun that never saved its cylinder fills it from the next speedloader, which stays in the pouch
// emptied; a cylinder saved empty stays empty.
TEST(RevolverLoadOut, CylinderIsLoadedFromTheStoreWithoutLosingRounds) {
    struct Case {
        const char* what;
        const char* gun;
        std::optional<double> saved;          // rounds saved in the cylinder; nullopt: never
        std::vector<int> loaders;             // stored speedloaders (of the part magazine01)
        std::optional<std::string> tutorial;  // the tutorial step the user is at
        int loaded;                           // chambers holding a round after the build
        bool loaderTaken;                     // a speedloader gave the gun all its rounds
        int loaderCapacity;                   // maxMagazineNum
        std::vector<int> storeAfter;          // the speedloaders' rounds, most first
        std::optional<double> savedAfter;     // set: the build rewrites the saved count
    };
    const std::optional<double> kept;   // the build leaves the saved count alone
    const std::optional<double> never;  // no count saved: the gun's first build
    const Case cases[] = {
        {"saved count", "2006m", 4, {6}, {}, 4, false, 0, {6}, kept},
        {"a cylinder saved empty stays empty", "2006m", 0, {6}, {}, 0, false, 0, {6}, kept},
        {"first build: the next speedloader", "2006m", never, {5, 6}, {}, 6, true, 6, {5, 0}, 6},
        {"neither", "2006m", never, {}, {}, 0, false, 0, {}, kept},
        // The surplus goes back to the store, and the saved count is what the cylinder holds.
        {"9 saved on 8 chambers", "327mapr8", 9, {}, {}, 8, false, 0, {1}, 8},
        // A speedloader holding more than its part gives the rest back to the box first.
        {"speedloader holding 10 of 6", "2006m", never, {10}, {}, 6, true, 6, {0}, 6},
        {"two speedloaders, the fuller first", "2006m", never, {3, 6}, {}, 6, true, 6, {3, 0}, 6},
        {"empty speedloader", "2006m", never, {0}, {}, 0, false, 0, {0}, kept},
        {"tutorial step 20 tops up the speedloaders",
         "2006m",
         never,
         {},
         "20",
         6,
         true,
         6,
         {6, 6, 0},
         6},
        {"another tutorial step does not", "2006m", never, {}, "19", 0, false, 0, {}, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::GunSession s;
        host::Store& store = s.store();
        // The default speedloaders counted as issued, these in their place.
        store.loadDefaultMag(c.gun, std::string("magazine01"), 0, 0);
        for (int rounds : c.loaders) store.addMagazine(c.gun, std::string("magazine01"), rounds);
        if (c.saved) store.setMygunOption(c.gun, "inserted_ammo_num", *c.saved);
        if (c.tutorial) store.setSetting("tutorial_step", *c.tutorial);
        auto before = store.magazines(c.gun);
        const int64_t boxBefore = host::RoundBox(store, c.gun).taken();
        ASSERT_TRUE(s.load(c.gun));
        host::Host& h = *s.host();

        const int chambers = h.gunStatus.get("maxCylinderHole").integer();
        ASSERT_EQ(chambers, std::string(c.gun) == "2006m" ? 6 : 8);
        ASSERT_EQ(h.cylinderStatus.size(), size_t(chambers));
        for (int i = 1; i <= chambers; ++i) {
            EXPECT_EQ(h.cylinderStatus[size_t(i - 1)].chamber_no, i);
            EXPECT_EQ(h.cylinderStatus[size_t(i - 1)].ammo_status,
                      i <= c.loaded ? host::ChamberRecord::Loaded : host::ChamberRecord::Empty)
                << "chamber " << i;
        }
        EXPECT_EQ(h.gunStatus.get("nowCylinderInsertNum").integer(-1), c.loaded);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(-1), 0);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), c.loaderCapacity);
        EXPECT_FALSE(h.gunStatus.get("isAmmoSet").isTrue());
        EXPECT_EQ(h.gunStatus.get("nowInsertAmmo").integer(-1), 0);
        EXPECT_EQ(storedRounds(store, c.gun), c.storeAfter);
        // The saved count stays as it was (or follows the cylinder's rounds, which the
        // mechanism keeps saved), unless the build had to cut it to the chambers.
        auto saved = store.getMygunOption(c.gun, "inserted_ammo_num");
        ASSERT_TRUE(saved);
        if (c.savedAfter)
            EXPECT_EQ(saved->num, *c.savedAfter);
        else
            EXPECT_TRUE(saved->num == c.saved.value_or(c.loaded) || saved->num == c.loaded)
                << saved->num;
        // The speedloader emptied is the one named by the status; it stays in the pouch.
        EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").isNil(), !c.loaderTaken);
        if (c.loaderTaken) {
            const int64_t taken = h.gunStatus.get("nowMagazineMagID").integer();
            bool kept = false;
            for (const auto& m : store.magazines(c.gun))
                if (m.mag_id == taken) kept = m.num == 0;
            EXPECT_TRUE(kept);
        }
        if (c.tutorial) continue;
        // No round is lost or made: the cylinder and the store hold what the store held, less
        // what went back into the box.
        int64_t held = static_cast<int64_t>(c.saved.value_or(0.0));
        int64_t now = c.loaded;
        for (const auto& m : before) held += m.num;
        for (int n : storedRounds(store, c.gun)) now += n;
        EXPECT_EQ(now, held - (boxBefore - host::RoundBox(store, c.gun).taken()));
    }
}

// The 2006m's front sight, barrel weight and labels stand where the fitted barrel calls for;
// the muzzle sits deeper on the three shortest-crowned barrels.
TEST(RevolverRestack, FrontSightBarrelWeightAndLabelsFollowThe2006mBarrel) {
    struct Row {
        std::optional<std::string> barrel;
        double sightDx, coverX, muzzleLabel, coverLabel, seat;
    };
    const Row rows[] = {
        {std::nullopt, -438, -335, -80, 100, 46},
        {"barrel01", -438, -335, -80, 100, 46},
        {"barrel02", -275, -170, -130, -160, 46},
        {"barrel03", -310, -208, -100, -160, 30},
        {"barrel04", -370, -266, -80, 80, 46},
        {"barrel06", -370, -266, -80, 80, 46},
        {"barrel05", -498, -397, -80, 100, 30},
        {"barrel08", -498, -397, -80, 100, 30},
        {"barrel07", -438, -335, -80, 100, 46},
        // A variant takes its parent's row.
        {"barrel09", -438, -335, -80, 100, 46},
    };
    BuiltGun g("2006m");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::DisplayObject* sight = g.part("frontsight");
    const double shadowDx = g.part("frontsight_shadow")->x - sight->x;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.barrel.value_or("default"));
        h.custom.fit("barrel", row.barrel);
        const engine::DisplayObject* barrel = g.part("barrel");
        sight = g.part("frontsight");
        EXPECT_EQ(sight->x, barrel->x + row.sightDx);
        EXPECT_EQ(g.part("frontsight_shadow")->x, sight->x + shadowDx);
        EXPECT_EQ(g.part("cover")->x, g.cx() + row.coverX);
        EXPECT_EQ(h.partsInfo.at("frontsight").custom_offset_x, -20);
        EXPECT_EQ(h.partsInfo.at("muzzle").custom_offset_x, row.muzzleLabel);
        EXPECT_EQ(h.partsInfo.at("cover").custom_offset_x, row.coverLabel);
        const engine::DisplayObject* muzzle = g.part("muzzle");
        EXPECT_EQ(muzzle->x, barrel->x - barrel->width() + row.seat);
    }
    // The compensators' label stands apart whatever the barrel.
    h.custom.fit("barrel", std::string("barrel02"));
    h.custom.fit("muzzle", std::string("muzzle05"));
    EXPECT_EQ(h.partsInfo.at("muzzle").custom_offset_x, -376);
    h.custom.fit("muzzle", std::string("muzzle02"));
    EXPECT_EQ(h.partsInfo.at("muzzle").custom_offset_x, -130);
}

// The 327's cylinder lock pin: its travel runs from its built-in rest place, the shrouded rod
// takes it out of work on its second frame, any other rod puts it back on its first.
TEST(RevolverRestack, LockPinFollowsTheFittedExtractorRod) {
    for (const char* gun : {"327mapr8", "327trr8"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto* pin = dynamic_cast<engine::Sprite*>(g.part("lockpin"));
        ASSERT_NE(pin, nullptr);
        auto travel = [&] { return *g.mech<host::PinTravel>("lockpin"); };
        const double rest = g.cx() - 183;
        EXPECT_EQ(travel().start_x, rest);
        EXPECT_EQ(travel().end_x, rest - 8);
        EXPECT_TRUE(h.gunStatus.get("isCylinderLockPinActive").isTrue());
        EXPECT_EQ(pin->frame(), 1);

        h.custom.fit("ejectrod", std::string("ejectrod02"));
        EXPECT_FALSE(h.gunStatus.get("isCylinderLockPinActive").isTrue());
        EXPECT_EQ(pin->frame(), 2);
        h.custom.fit("ejectrod", std::string("ejectrod03"));
        EXPECT_TRUE(h.gunStatus.get("isCylinderLockPinActive").isTrue());
        EXPECT_EQ(pin->frame(), 1) << "an active pin shows its first frame";

        // A restack while the pin stands pushed keeps its rest place.
        pin->x = rest - 8;
        g.module().globalLayerClean();
        EXPECT_EQ(travel().start_x, rest);
        EXPECT_EQ(travel().end_x, rest - 8);
    }
}

// While a speedloader is ready at the open cylinder the restack puts the rod back at its
// closed height; its touch strip stays where it is.
TEST(RevolverRestack, RodClosesWhileALoaderIsReady) {
    BuiltGun g("327mapr8");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::DisplayObject* rod = g.part("ejectrod");
    engine::DisplayObject* strip = g.part("ejectrod_touch");
    const auto* e = g.mech<host::EjectorRod>("ejectrod");
    ASSERT_TRUE(rod && strip && e);
    rod->y = e->open_y;
    const double stripY = strip->y;
    h.setGunStatus("isMagazineReady", true);
    g.module().globalLayerClean();
    EXPECT_EQ(rod->y, e->close_y);
    EXPECT_EQ(strip->y, stripY);
}

// The cylinder gap's emitter carries smoke and fire, in front of the gun, nearly transparent.
TEST(RevolverEffects, CylinderEmitterSpitsSmokeAndFire) {
    for (const char* gun : {"2006m", "327mapr8"}) {
        SCOPED_TRACE(gun);
        app::GunSession s;
        ASSERT_TRUE(s.load(gun));
        auto& particles = s.particles();
        engine::Emitter* e = particles.emitter("CylinderSmokeEmitter");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parent(), s.host()->gunNear.get());
        EXPECT_FLOAT_EQ(e->alpha, 0.15f);
        particles.startEmitter("CylinderSmokeEmitter", true);
        s.advance(50);
        std::set<const engine::ParticleType*> types;
        for (const auto& p : e->particles()) types.insert(p.type);
        EXPECT_EQ(types,
                  (std::set<const engine::ParticleType*>{particles.particleType("CylinderSmoke"),
                                                         particles.particleType("CylinderFire")}));
    }
}

TEST(HostUtils, ReversedFramesAndTheTutorialStep) {
    app::GunSession s;
    host::Utils utils(s.store());
    EXPECT_EQ(utils.reverseArray(4), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(utils.reverseArray(0).empty());
    EXPECT_FALSE(utils.checkTutorialProcess(20));
    s.store().setSetting("tutorial_step", "20");
    EXPECT_TRUE(utils.checkTutorialProcess(20));
    EXPECT_FALSE(utils.checkTutorialProcess(2));
    s.store().setSetting("tutorial_step", "20x");
    EXPECT_FALSE(utils.checkTutorialProcess(20));
}

}  // namespace

}  // namespace layout_revolver_test
