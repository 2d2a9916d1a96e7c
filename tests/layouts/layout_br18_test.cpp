// br18, the bullpup of the modular carbines: where a fresh build puts its parts along the gun
// (muzzle to butt), the port cover and the bolt cover built from it, the selector starting on
// full, the flip-up sights on the mounter, the fixed cheek rest and the thrown cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_br18_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;

class Br18 : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"br18"};
};

// ---- the bullpup order ----

// Muzzle to butt: the trigger, the selector and the catch ahead of the magazine, the hammer and
// the bolt release lever behind the chamber, the port cover over the receiver and the cheek rest
// at the back. Each place is the object's own x, y as the layout set it.
TEST_F(Br18, FreshBuildStandsInTheBullpupOrder) {
    struct Place {
        const char* what;
        double dx, dy;
    };
    const host::BarrelPoints* barrel = g.mech<host::BarrelPoints>("barrel");
    ASSERT_NE(barrel, nullptr);
    const host::AmmoPlace& round1 = g.host().magazineAmmoPlace.at(0);
    auto& h = g.host();
    struct Seen {
        Place want;
        double x, y;
    };
    auto at = [&](const char* name, double dx, double dy) {
        const engine::DisplayObject* o = g.part(name);
        EXPECT_NE(o, nullptr) << name;
        return Seen{{name, dx, dy}, o ? o->x : 0, o ? o->y : 0};
    };
    const Seen order[] = {
        {{"fire point", -650, -89}, barrel->firepoint_x, barrel->firepoint_y},
        at("firepoint", -650, -89),
        at("bolt", -255, -100),
        {{"cocker group", -192, -100}, h.cockerGroup->x, h.cockerGroup->y},
        at("cocker", -192, -100),
        at("cockhandle", -149, -114),
        at("trigger", -90, -10),
        at("trigger_center", -71, -50),
        at("selector", -28, -50),
        at("magazinecatch", 7, -55),
        at("magazine", 83, -87),
        {{"chamber", 95, -89}, barrel->insert_x, barrel->insert_y},
        at("port2", 115, -120),
        at("hammer", 168, -23),
        {{"round 1", 191, -75}, round1.x, round1.y},
        at("port", 200, -111),
        at("boltstop", 243, 17),
        at("stock", 264, -99),
    };
    for (const Seen& s : order) {
        SCOPED_TRACE(s.want.what);
        EXPECT_NEAR(s.x - g.cx(), s.want.dx, 1e-9);
        EXPECT_NEAR(s.y - g.cy(), s.want.dy, 1e-9);
    }
    EXPECT_DOUBLE_EQ(g.part("bolt")->anchorX, 0) << "the bolt hangs by its front edge";
}

// The bolt's stops are measured from its front edge, where it stands closed.
TEST_F(Br18, BoltTravelIsMeasuredFromTheClosedBolt) {
    const host::BoltTravel* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    const double start = g.cx() - 255;
    EXPECT_DOUBLE_EQ(t->start_x, start);
    struct Stop {
        const char* what;
        double x, from;
    };
    for (const Stop& s :
         {Stop{"lock", t->lock_x, 2}, Stop{"end", t->end_x, 152}, Stop{"held open", t->stop_x, 148},
          Stop{"cocked", t->cock_end_x, 50}, Stop{"extract", t->extract_x, 100},
          Stop{"feed", t->insert_x, 105}, Stop{"jam", t->jammed_x, 30}}) {
        SCOPED_TRACE(s.what);
        EXPECT_DOUBLE_EQ(s.x - start, s.from);
    }
}

// ---- the port cover and the bolt cover ----

TEST_F(Br18, PortCoverSlidesNinetyTowardTheButt) {
    const auto* port = g.mech<host::SlidingPortCover>("port");
    ASSERT_NE(port, nullptr);
    EXPECT_DOUBLE_EQ(port->start_x, g.cx() + 200);
    EXPECT_DOUBLE_EQ(port->end_x, g.cx() + 290);
    EXPECT_EQ(g.record("port")->type, "slide");
    const host::PartRecord* cover = g.record("port2");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->offset_x, -85);
    EXPECT_EQ(cover->offset_y, -9);
}

// A new port cover is built at its start and leaves the bolt cover where it stood; a bolt cover
// built alone stands off the port cover wherever that stands then.
TEST_F(Br18, BoltCoverIsPlacedFromThePortCoverWhenBuilt) {
    engine::DisplayObject* port = g.part("port");
    ASSERT_NE(port, nullptr);
    port->x += 40;
    g.rebuild("port", [](host::Request& r) { r.is_replace = true; });
    gun_test::expectAt(g.part("port"), g, Offset{200, -111});
    gun_test::expectAt(g.part("port2"), g, Offset{115, -120});

    g.part("port")->x += 60;
    g.rebuild("port2", [](host::Request& r) { r.is_replace = true; });
    gun_test::expectAt(g.part("port2"), g, Offset{175, -120});
}

// ---- the selector ----

// Every build puts the lever back on full (0 degrees), whatever it was on; a rotation given to
// the rebuild turns it, and the lever then stands on the position nearest that angle.
TEST_F(Br18, SelectorStartsOnFullAndARotationGivenNamesTheNearestPosition) {
    auto& h = g.host();
    struct Case {
        const char* what;
        std::optional<double> rotation;
        int selectedNo;
    };
    for (const Case& c : {Case{"as built", std::nullopt, 3}, Case{"near single", -30.0, 2},
                          Case{"near safe", -120.0, 1}, Case{"near full", -10.0, 3}}) {
        SCOPED_TRACE(c.what);
        h.gunStatus.set("selectedNo", 1);
        g.rebuild("selector", [&](host::Request& r) {
            r.is_replace = true;
            r.rotation = c.rotation;
        });
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.rotation.value_or(0));
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), c.selectedNo);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), c.selectedNo);
    }
}

// ---- the accessories on the mounter ----

// A "popup2" sight stands turned 90 degrees in front of its own mount image; a "popup" sight,
// and any other, stays upright. Each goes on the mounter's top rail.
TEST_F(Br18, FlipUpSightsOnTheMounter) {
    struct Case {
        const char* parts_id;
        double rotation;
        bool inFrontOfMount;
    };
    auto& h = g.host();
    const engine::DisplayObject* mounter = g.part("mounter");
    ASSERT_NE(mounter, nullptr);
    for (const Case& c : {Case{"accessory05", 0, false}, Case{"accessory06", 90, true},
                          Case{"accessory07", 90, true}, Case{"accessory01", 0, false}}) {
        SCOPED_TRACE(c.parts_id);
        h.custom.fitAccessory(1, std::string(c.parts_id));
        const engine::DisplayObject* image = g.part("accessory1");
        ASSERT_NE(image, nullptr) << "not mounted";
        EXPECT_DOUBLE_EQ(image->rotation, c.rotation);
        const engine::Group& slot = *h.mountGroup[1];
        if (const engine::DisplayObject* mount = g.part("accessory1_mount"))
            EXPECT_EQ(slot.indexOf(image) > slot.indexOf(mount), c.inFrontOfMount);
        else
            EXPECT_EQ(slot.indexOf(image), int(slot.numChildren()) - 1);
        // On the rail from 190 ahead of the mounter to 180 behind it.
        EXPECT_GE(slot.x, mounter->x - 190);
        EXPECT_LE(slot.x, mounter->x + 180);
        EXPECT_LT(slot.y, mounter->y);
    }
}

TEST_F(Br18, AnAccessoryWithoutPlacementIsNotMounted) {
    gun_test::expectUnplacedAccessoryNotMounted(g, "accessory06", 1);
}

// ---- the cheek rest and the thrown cases ----

TEST_F(Br18, CheekRestIsOneFixedImage) {
    EXPECT_NE(g.part("stock"), nullptr);
    for (const char* piece : {"stock_butt", "stock_cheek", "stock_lever"}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(g.part(piece), nullptr);
    }
    EXPECT_EQ(g.host().partsInfo.at("stock").name_en, "Cheek rest");
}

TEST_F(Br18, ThrownCasesKeepTheirSize) {
    auto& h = g.host();
    ASSERT_FALSE(h.extractAmmoGroup.empty());
    for (size_t i = 1; i < h.extractAmmoGroup.size(); ++i) {
        SCOPED_TRACE(i);
        const host::PartRecord* rec = host::findRecord(h.extractAmmoGroup[i].get());
        const host::Cartridge* c = rec ? rec->as<host::Cartridge>() : nullptr;
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->startXscale, 1);
        EXPECT_EQ(c->startYscale, 1);
        EXPECT_EQ(c->endXscale, 1);
        EXPECT_EQ(c->endYscale, 1);
        EXPECT_DOUBLE_EQ(h.extractAmmoGroup[i]->xScale, 1);
    }
}

}  // namespace

}  // namespace layout_br18_test
