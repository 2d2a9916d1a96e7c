// The modular carbines side by side: the cartridge places of each gun's magazines down their
// staggered and bent columns, and every one of them built, fired after a pull of the handle and
// restacked twice to the same scene. A member adds its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/restack_checks.hpp"

namespace layout_modular_carbine_test {

namespace {

using gun_test::StoredMagazineGun;

const std::vector<std::string> kGuns = {"arx160", "acr",   "hk433",   "br18",
                                        "cz805",  "cz806", "cz806nt", "gm6"};

// One cartridge place, relative to place 1 (x, y, rotation).
struct Place {
    int n;
    double dx, dy, degree;
};

struct PlacesCase {
    const char* gun;
    const char* magazine;  // the magazine fitted, whose capacity reaches the last place asked
    std::vector<Place> places;
};

// The stagger factor starts at `step_double_per` and falls by a fifth a cartridge on a
// double-column magazine down to 1; from each bend on, every cartridge's step takes the bend's
// additions (the second bend's replacing the first's).
const std::vector<PlacesCase> kPlaces = {
    {"arx160",
     "magazine01",
     {{1, 0, 0, 0},
      {2, -0.26, 13, 0.52},
      {3, -0.468, 23.4, 0.936},
      {7, -0.974016, 48.7008, 1.948032},
      {20, -3.024016, 114.3008, 5.248032},
      {25, -7.524016, 142.3008, 9.848032},
      {30, -13.024016, 170.3008, 14.848032}}},
    // From cartridge 15 the first bend, from 25 the second.
    {"acr",
     "magazine01",
     {{1, 0, 0, 0},
      {2, -0.26, 10.14, 0.52},
      {15, -2.524016, 69.786624, 4.048032},
      {24, -10.174016, 110.286624, 10.348032},
      {25, -11.274016, 114.786624, 11.148032},
      {30, -16.774016, 137.286624, 15.148032}}},
    // Cartridge 3 steps on from cartridge 2 by the second stagger factor, 2.08.
    {"hk433", "magazine01", {{1, 0, 0, 0}, {2, -0.052, 13.26, 0.52}, {3, -0.0936, 23.868, 0.936}}},
    // Staggered through cartridge 6; from cartridge 10 the first bend, from 20 the second.
    {"br18",
     "magazine01",
     {{1, 0, 0, 0},
      {2, -0.78, 14.3, 0.52},
      {3, -1.404, 25.74, 0.936},
      {7, -2.922048, 53.57088, 1.948032},
      {9, -3.522048, 64.57088, 2.348032},
      {10, -4.722048, 70.67088, 3.248032},
      {19, -15.522048, 125.57088, 11.348032},
      {20, -17.322048, 131.67088, 11.948032}}},
    // From cartridge 8 the first bend, from 22 the second.
    {"cz806",
     "magazine01",
     {{1, 0, 0, 0},
      {2, -0.52, 15.6, 1.04},
      {3, -0.936, 28.08, 1.872},
      {4, -1.2688, 38.064, 2.5376},
      {5, -1.53504, 46.0512, 3.07008},
      {6, -1.748032, 52.44096, 3.496064},
      {7, -1.948032, 58.44096, 3.896064},
      {8, -4.248032, 64.74096, 5.896064},
      {22, -39.348032, 153.24096, 33.296064}}},
    // Staggered through cartridge 6, unturned to 13; from cartridge 14 the first bend, from 26
    // the second.
    {"cz805",
     "magazine01",
     {{1, 0, 0, 0},
      {2, -0.78, 13, 0},
      {3, -1.404, 23.4, 0},
      {4, -1.9032, 31.72, 0},
      {14, -5.772048, 84.3008, 1.2},
      {25, -17.322048, 145.9008, 14.4},
      {26, -19.322048, 151.5008, 14.9}}},
    {"cz806nt",
     "magazine01",
     {{1, 0, 0, 0},
      {2, -0.26, 13, 0.52},
      {20, -2.974016, 114.3008, 5.248032},
      {25, -7.274016, 142.3008, 9.848032}}},
    // A single column: the factor stays 1.7 and the bends add nothing, so every step is
    // (-0.17, 22.1) at the same angle.
    {"gm6",
     "magazine02",
     {{1, 0, 0, 0},
      {2, -0.17, 22.1, 0},
      {6, -0.85, 110.5, 0},
      {7, -1.02, 132.6, 0},
      {13, -2.04, 265.2, 0},
      {14, -2.21, 287.3, 0}}},
};

TEST(ModularCarbines, CartridgesLieAtTheirPlaces) {
    for (const PlacesCase& c : kPlaces) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " " + c.magazine);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit(c.magazine);
        const auto& places = g.host().magazineAmmoPlace;
        ASSERT_FALSE(places.empty());
        const host::AmmoPlace first = places[0];
        for (const Place& p : c.places) {
            SCOPED_TRACE(p.n);
            ASSERT_LE(size_t(p.n), places.size());
            const host::AmmoPlace& at = places[size_t(p.n - 1)];
            EXPECT_NEAR(at.x - first.x, p.dx, 1e-9);
            EXPECT_NEAR(at.y - first.y, p.dy, 1e-9);
            EXPECT_NEAR(at.rotation - first.rotation, p.degree, 1e-9);
        }
    }
}

// Cartridge 1 stands exactly at the magazine's start point, turned by its start angle, and the
// stack in the magazine group is: even cartridges, odd cartridges, then the body.
TEST(ModularCarbines, TheTopCartridgeStandsAtTheStartAndTheBodyOverTheRest) {
    for (const std::string& gun : kGuns) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        ASSERT_FALSE(h.magazineAmmoPlace.empty());
        EXPECT_EQ(h.magazineAmmoPlace[0].x, column->ammo_start_x);
        EXPECT_EQ(h.magazineAmmoPlace[0].y, column->ammo_start_y);
        EXPECT_EQ(h.magazineAmmoPlace[0].rotation, column->ammo_start_degree);
        auto rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(int(rounds.size()), h.gunStatus.get("maxMagazineNum").integer());
        auto& group = *h.magazineGroup;
        int last = -1;
        for (int parity : {1, 0})
            for (size_t i = size_t(parity); i < rounds.size(); i += 2) {
                int at = group.indexOf(rounds[i].get());
                EXPECT_GT(at, last) << "cartridge " << i + 1;
                last = at;
            }
        EXPECT_EQ(group.indexOf(g.part("magazine")), int(group.numChildren()) - 1);
    }
}

// Each builds, takes a round into the chamber with a pull of the handle, fires it, and restacks to
// the scene it was in, once and twice.
TEST(ModularCarbines, EveryGunBuildsFiresAndRestacksTwiceTheSame) {
    EXPECT_GE(gun_test::expectEachFiresAndRestacksTwiceTheSame(
                  kGuns, [](gun_test::GunInHand& g) { gun_test::rackSlide(g); }),
              1);
}

// ---- the members' controls, gun by gun ----

// A drawn stop pressed down: it rests at its place and holds the bolt open `engagedDy` below it
// on the last round; pushed to `endDy` it lets the bolt run home, feeding a magazine put in
// meanwhile, and springs back to rest.
struct PushedStopCase {
    const char* gun;
    double restDy, engagedDy, endDy;
};

TEST(ModularCarbines, PushedDownStopHoldsTheBoltOpenAndLetsItGo) {
    for (const PushedStopCase& c : {PushedStopCase{"acr", 30, 1, 4}, {"hk433", 23, 1, 4}}) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* stop = g.part("boltstop");
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(host::findRecord(stop)->type, std::optional<std::string>("pushdown"));
        const double rest = g.h().Screen.CENTER_Y + c.restDy;
        EXPECT_EQ(stop->y, rest);
        const auto* rec = host::recordOf<host::BoltStop>(stop);
        ASSERT_NE(rec, nullptr);
        EXPECT_FALSE(rec->is_sprite);
        EXPECT_EQ(rec->start_y, rest);
        EXPECT_EQ(rec->enabled_y, rest + c.engagedDy);
        EXPECT_EQ(rec->end_y, rest + c.endDy);

        const auto* t = host::recordOf<host::BoltTravel>(g.part("bolt"));
        ASSERT_NE(t, nullptr);
        ASSERT_NO_FATAL_FAILURE(gun_test::fireTheLastRound(g, t->end_x - t->start_x + 40));
        EXPECT_EQ(g.status("bolt").text(), "held");
        EXPECT_EQ(stop->y, rest + c.engagedDy);

        g.h().actions.mechanism.setMagazineRounds(5);
        g.down(0, "boltstop");
        EXPECT_EQ(stop->y, rest + c.endDy);
        g.up(0);
        g.wait(300);
        EXPECT_NE(g.status("bolt").text(), "held");
        EXPECT_EQ(stop->y, rest);
        EXPECT_EQ(g.status("chamber").text(), "round");
    }
}

// A drawn cocker that neither rides nor hooks the bolt, in its group off the bolt, and the
// handle off the bolt: all three stay where they were built while the hand draws the bolt back.
struct CockerCase {
    const char* gun;
    double cockerDx;          // the cocker from the bolt
    double groupDx, groupDy;  // its group from the bolt
    engine::Point groupAnchor;
    double handleDx, handleDy;
    const char* handleType;
};

TEST(ModularCarbines, DrawnCockerStaysPutWhileTheBoltRuns) {
    for (const CockerCase& c : {CockerCase{"acr", 0, -50, -26, {1, 1}, -50, -23, "fixed"},
                                {"hk433", -150, -150, 0, {0.5, 0.5}, -154, -8, "swing"}}) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        engine::DisplayObject* bolt = g.part("bolt");
        engine::DisplayObject* cocker = g.part("cocker");
        engine::DisplayObject* handle = g.part("cockhandle");
        ASSERT_TRUE(bolt && cocker && handle);
        const auto& catalogue = h.data.gun(c.gun);
        EXPECT_EQ(cocker->width(), catalogue.defaultSizes.at("cocker").width) << "not drawn";
        EXPECT_EQ(cocker->parent(), h.cockerGroup.get());
        EXPECT_EQ(cocker->x - bolt->x, c.cockerDx);
        EXPECT_EQ(cocker->y, bolt->y);
        const auto* link = host::recordOf<host::CockerLink>(cocker);
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->is_boltlink);
        EXPECT_FALSE(link->is_bolthook);
        auto& group = *h.cockerGroup;
        EXPECT_EQ(group.x - bolt->x, c.groupDx);
        EXPECT_EQ(group.y - bolt->y, c.groupDy);
        EXPECT_EQ(group.anchorX, c.groupAnchor.x);
        EXPECT_EQ(group.anchorY, c.groupAnchor.y);
        EXPECT_EQ(host::findRecord(handle)->type, std::optional<std::string>(c.handleType));
        EXPECT_EQ(handle->x - bolt->x, c.handleDx);
        EXPECT_EQ(handle->y - bolt->y, c.handleDy);

        const double boltX = bolt->x, groupX = group.x, cockerX = cocker->x;
        g.down(0, "cockhandle");
        g.move(0, 60, 0);
        EXPECT_GT(bolt->x, boltX + 30) << "the bolt is not drawn";
        EXPECT_EQ(group.x, groupX);
        EXPECT_EQ(cocker->x, cockerX);
        g.up(0);
        g.wait(300);
    }
}

// The lever comes up on full (position 3) at the gun's own angle, also when refitted after the
// user moved it; a rotation given to the rebuild turns the lever to it.
struct FullCase {
    const char* gun;
    double fullDegree, givenDegree;
};

TEST(ModularCarbines, SelectorComesUpOnFullAtItsOwnAngle) {
    for (const FullCase& c : {FullCase{"acr", 130, 95}, {"hk433", 90, 50}}) {
        if (!layouts::findGun(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        EXPECT_EQ(g.part("selector")->rotation, c.fullDegree);
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
        h.gunStatus.set("selectedNo", 1);
        g.rebuild("selector", [](host::Request& r) { r.is_replace = true; });
        EXPECT_EQ(g.part("selector")->rotation, c.fullDegree);
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 3);
        g.rebuild("selector", [&](host::Request& r) {
            r.is_replace = true;
            r.rotation = c.givenDegree;
        });
        EXPECT_EQ(g.part("selector")->rotation, c.givenDegree);
    }
}

// On the guns that turn them, a flip-up sight of type "popup2" stands turned 90 degrees in front
// of its own mount image, and its slot names the type; a "popup" sight, and any other accessory,
// stays upright in the order it was put in.
TEST(ModularCarbines, Popup2SightsStandTurnedInFrontOfTheirMount) {
    for (const char* gun : {"acr", "hk433"}) {
        if (!layouts::findGun(gun)) continue;
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        int popup2 = 0, other = 0;
        for (const host::ItemRecord* item : g.alternatives("accessory")) {
            if (item->family != std::optional<std::string>("sight")) continue;
            SCOPED_TRACE(std::string(gun) + " " + item->parts_id);
            const bool turned = item->type == std::optional<std::string>("popup2");
            (turned ? popup2 : other) += 1;
            h.custom.fitAccessory(1, item->parts_id);
            const engine::DisplayObject* image = g.part("accessory1");
            ASSERT_NE(image, nullptr) << "not mounted";
            EXPECT_EQ(image->rotation, turned ? 90 : 0);
            const engine::Group& slot = *h.mountGroup[1];
            const auto* rec = host::recordOf<host::SlotRecord>(h.mountGroup[1].get());
            ASSERT_NE(rec, nullptr);
            EXPECT_EQ(rec->type, item->type);
            if (const engine::DisplayObject* mount = g.part("accessory1_mount")) {
                EXPECT_EQ(slot.indexOf(image) > slot.indexOf(mount), turned);
            }
        }
        EXPECT_GT(popup2, 0) << gun;
        EXPECT_GT(other, 0) << gun;
    }
}

}  // namespace

}  // namespace layout_modular_carbine_test
