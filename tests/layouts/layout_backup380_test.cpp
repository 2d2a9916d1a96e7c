// The double-action pocket pistols backup380 and curve worked through: where their rounds lie,
// the slide group closed and held open with the carrier, touch zone and sub image left at their
// closed places, sights standing at the screen centre off the slide, the parts no touch reaches,
// the trigger, lever, catch, slide stop and frame as every rebuild leaves them, and the
// mechanism through the gun: double action only, no shot without a magazine, no hold-open on
// the backup380's last round while the curve's slide locks open on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_backup380_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

// A request handed in without a rotation: the part is built as at the gun's first build.
host::Request& noRotation(host::Request& r) {
    r.rotation.reset();
    return r;
}

}  // namespace

// One straight column at rotation 0: backup380's round i at (78 + 7.5 (i - 1), -117 + 38 (i - 1))
// from its default seven-round magazine, round 7 at (123, 111); curve's at (94 + 6 (i - 1),
// -140 + 38 (i - 1)), round 6 at (124, 50).
TEST(PocketPistols, RoundsLieInOneStraightColumn) {
    struct Case {
        const char* gun;
        const char* magazine;
        int capacity;
        Offset first;
        double stepX;
        Offset worked;  // the last round
    };
    const Case cases[] = {{"backup380", "magazine01", 7, {78, -117}, 7.5, {123, 111}},
                          {"backup380", "magazine02", 5, {78, -117}, 7.5, {108, 35}},
                          {"curve", "magazine01", 6, {94, -140}, 6, {124, 50}},
                          {"curve", "magazine03", 8, {94, -140}, 6, {136, 126}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.magazine);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        gun_test::StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit(c.magazine);
        auto& h = g.host();
        ASSERT_EQ(h.gunStatus.get("maxMagazineNum").integer(), c.capacity);
        ASSERT_GE(h.magazineAmmoPlace.size(), size_t(c.capacity));
        for (int i = 0; i < c.capacity; ++i) {
            SCOPED_TRACE(i + 1);
            const host::AmmoPlace& at = h.magazineAmmoPlace[size_t(i)];
            EXPECT_NEAR(at.x, g.cx() + c.first.dx + c.stepX * i, 1e-9);
            EXPECT_NEAR(at.y, g.cy() + c.first.dy + 38.0 * i, 1e-9);
            EXPECT_EQ(at.rotation, 0);
        }
        const host::AmmoPlace& last = h.magazineAmmoPlace[size_t(c.capacity - 1)];
        EXPECT_NEAR(last.x, g.cx() + c.worked.dx, 1e-9);
        EXPECT_NEAR(last.y, g.cy() + c.worked.dy, 1e-9);
        // The waiting rounds start at round 1's place.
        for (const auto& round : h.parts.list("insert_ammo"))
            gun_test::expectAt(round.get(), g, c.first);
    }
}

// Closed, the slide group stands at the slide's corner; built held open it stands the stop's
// distance further back (backup380 112, curve 142), and a slide refitted while held open is drawn
// held open once, never shifted twice. The slide's sub image stays at its closed place on the
// frame; the carrier and its touch zone are taken back to the stop with the held slide, so that
// the first drag sends it home.
TEST(PocketPistols, SlideGroupClosedHeldOpenAndRefitted) {
    struct Gun {
        const char* gun;
        Offset group;
        double shift;
        Offset carrier, zone, sub;
    };
    const Gun guns[] = {{"backup380", {259, -99}, 112, {-8, -153}, {-1, -159}, {-8, -154}},
                        {"curve", {280, -158}, 142, {-108, -231}, {-1, -181}, {-1, -181}}};
    for (const Gun& gun : guns) {
        if (!registered(gun.gun)) GTEST_SKIP() << gun.gun << " is not registered";
        for (bool held : {false, true}) {
            for (const char* refit : {static_cast<const char*>(nullptr), "cocker02", "cocker03"}) {
                SCOPED_TRACE(std::string(gun.gun) + (held ? " held" : " closed") + " " +
                             (refit ? refit : "-"));
                app::GunSession s;
                ASSERT_TRUE(s.load(gun.gun, {{"isBoltstopEnabled", host::Value(held)}}));
                auto& h = *s.host();
                if (refit) h.custom.fit("cocker", refit);
                const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
                EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + gun.group.dx + (held ? gun.shift : 0));
                EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy + gun.group.dy);
                struct Still {
                    const char* name;
                    Offset at;
                    bool withSlide;
                };
                const Still parts[] = {{"bolt", gun.carrier, true},
                                       {"cockhandle", gun.zone, true},
                                       {"cocker_sub", gun.sub, false}};
                for (const Still& p : parts) {
                    SCOPED_TRACE(p.name);
                    const engine::DisplayObject* o = h.parts.get(p.name);
                    ASSERT_NE(o, nullptr);
                    EXPECT_DOUBLE_EQ(o->x, cx + p.at.dx + (held && p.withSlide ? gun.shift : 0));
                    EXPECT_DOUBLE_EQ(o->y, cy + p.at.dy);
                }
                const auto* t = host::findRecord(h.parts.get("bolt"))->as<host::BoltTravel>();
                ASSERT_NE(t, nullptr);
                EXPECT_DOUBLE_EQ(t->stop_x - t->start_x, gun.shift);
                EXPECT_FALSE(t->is_manualy_holdopen);
            }
        }
    }
}

// backup380's carrier is the fitted bolt's own image with a record of its own, under the slide;
// curve's is the template's invisible carrier with none. Each touch zone keeps its offset from
// the carrier for the slide action.
TEST(PocketPistols, CarrierAndTouchZone) {
    struct Case {
        const char* gun;
        bool drawn;
        Offset zoneOffset;
        double zoneW, zoneH;
    };
    const Case cases[] = {{"backup380", true, {7, -6}, 525, 100},
                          {"curve", false, {107, 50}, 550, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        engine::DisplayObject* bolt = g.part("bolt");
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(dynamic_cast<engine::Rect*>(bolt) == nullptr, c.drawn);
        EXPECT_EQ(h.partsInfo.count("bolt") == 1, c.drawn);
        if (c.drawn) {
            EXPECT_TRUE(h.partsInfo.at("bolt").is_custom);
            EXPECT_EQ(h.partsInfo.at("bolt").name_en, "Bolt");
            EXPECT_FALSE(g.alternatives("bolt").empty());
        }
        EXPECT_EQ(g.part("bolt_shadow"), nullptr);
        engine::DisplayObject* zone = g.part("cockhandle");
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(g.record("cockhandle")->type, std::optional<std::string>("fixed"));
        EXPECT_DOUBLE_EQ(zone->x - bolt->x, c.zoneOffset.dx);
        EXPECT_DOUBLE_EQ(zone->y - bolt->y, c.zoneOffset.dy);
        engine::Bounds b = zone->contentBounds();
        EXPECT_NEAR(b.xMax - b.xMin, c.zoneW, 1e-9);
        EXPECT_NEAR(b.yMax - b.yMin, c.zoneH, 1e-9);
    }
}

// The sights stand on their base lines at the screen centre plus the fitted item's offsets, on
// the frame's layer with their shadows beside the others; the slide drawn back by hand leaves
// them where they are.
TEST(PocketPistols, SightsStandAtTheScreenCentreOffTheSlide) {
    struct Case {
        const char* gun;
        const char* category;
        std::optional<std::string> part;
        Offset at;
    };
    const Case cases[] = {{"backup380", "frontsight", std::nullopt, {0, 0}},
                          {"backup380", "frontsight", "frontsight02", {2, -3}},
                          {"backup380", "rearsight", "rearsight02", {-4, 0}},
                          {"curve", "frontsight", "frontsight02", {0, -3}},
                          {"curve", "rearsight", std::nullopt, {0, 0}},
                          {"curve", "rearsight", "rearsight02", {5, -2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part.value_or(c.category));
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        h.custom.fit(c.category, c.part);
        engine::DisplayObject* sight = g.part(c.category);
        ASSERT_NE(sight, nullptr);
        EXPECT_EQ(sight->parent(), h.gunMain.get());
        EXPECT_EQ(g.part(std::string(c.category) + "_shadow")->parent(), h.gunShadow.get());
        EXPECT_DOUBLE_EQ(sight->anchorX, 0.5);
        EXPECT_DOUBLE_EQ(sight->anchorY, 1);
        EXPECT_FALSE(h.partsInfo.at(c.category).is_custom);
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        EXPECT_DOUBLE_EQ(sight->x, cx + c.at.dx);
        EXPECT_DOUBLE_EQ(sight->y, cy + c.at.dy);
        g.down(1, "cockhandle");
        g.move(1, 80, 0);
        ASSERT_GT(g.status("boltX").number(), 40);
        const engine::Point drawn = gun_test::inLayer(*sight, h.gunGlobal.get());
        EXPECT_DOUBLE_EQ(drawn.x, cx + c.at.dx);
        EXPECT_DOUBLE_EQ(drawn.y, cy + c.at.dy);
        g.up(1);
    }
}

// The hammer and the lever take no touch and cast no shadow; the lever and the slide stop are
// invisible 1 by 1 stubs (the curve's hammer a 10 by 100 strip); the slide stop and the catch
// take touches. After every build of the lever it stands on fire, position 1, one round a pull.
TEST(PocketPistols, PartsNoTouchReachesAndTheLeverParkedOnFire) {
    for (const char* gun : {"backup380", "curve"}) {
        SCOPED_TRACE(gun);
        if (!registered(gun)) GTEST_SKIP() << gun << " is not registered";
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        for (const char* name : {"hammer", "selector"}) {
            SCOPED_TRACE(name);
            ASSERT_NE(g.part(name), nullptr);
            EXPECT_FALSE(g.part(name)->onTouch);
            EXPECT_EQ(g.part(std::string(name) + "_shadow"), nullptr);
            EXPECT_FALSE(h.partsInfo.at(name).is_custom);
        }
        for (const char* name : {"boltstop", "magazinecatch", "trigger", "cockhandle"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(g.part(name)->onTouch);
        }
        for (const char* name : {"selector", "boltstop"}) {
            SCOPED_TRACE(name);
            const auto* stub = dynamic_cast<engine::Rect*>(g.part(name));
            ASSERT_NE(stub, nullptr);
            EXPECT_DOUBLE_EQ(stub->width(), 1);
            EXPECT_DOUBLE_EQ(stub->height(), 1);
            EXPECT_NEAR(stub->alpha * stub->paintAlpha(), 0.01, 1e-6);
        }
        EXPECT_EQ(dynamic_cast<engine::Rect*>(g.part("hammer")) != nullptr,
                  std::string(gun) == "curve");
        // The stop stands at the screen centre.
        gun_test::expectAt(g.part("boltstop"), g, {0, 0});

        for (bool rebuilt : {false, true}) {
            SCOPED_TRACE(rebuilt ? "rebuilt" : "built");
            if (rebuilt) {
                h.setGunStatus("selectedNo", 2);
                g.rebuild("selector", [](host::Request& r) { noRotation(r); });
            }
            EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
            EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
            EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 0);
            const auto* sel = g.mech<host::Selector>("selector");
            ASSERT_NE(sel, nullptr);
            ASSERT_EQ(sel->positions.size(), 2u);
            const host::SelectorPosition& fire = sel->positions[0];
            EXPECT_FALSE(fire.is_safety);
            EXPECT_EQ(fire.fire_num, 1);
            EXPECT_EQ(fire.mode, std::optional<std::string>("single"));
            // The only other place of the lever is safe and decocking at once, without a mode.
            const host::SelectorPosition& safe = sel->positions[1];
            EXPECT_DOUBLE_EQ(safe.degree, -52);
            EXPECT_TRUE(safe.is_safety);
            EXPECT_TRUE(safe.is_decock);
            EXPECT_EQ(safe.decock_mode, std::nullopt);
            EXPECT_EQ(safe.fire_num, 0);
            for (const auto& p : sel->positions) {
                EXPECT_FALSE(p.is_over_rotate_return.value_or(false));
                EXPECT_EQ(p.return_position, std::nullopt);
            }
        }
    }
}

// After every build or rebuild of the trigger the group carries the lock without a magazine and
// equal start and ready angles; only the backup380's works in double action only.
TEST(PocketPistols, TriggerGroupAfterEveryBuild) {
    struct Case {
        const char* gun;
        bool actionOnly;
        Offset marker;
    };
    const Case cases[] = {{"backup380", true, {-64, -87}}, {"curve", false, {-34, -116}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build);
            if (build) g.rebuild("trigger", [](host::Request& r) { noRotation(r); });
            const host::PartRecord* rec = host::findRecord(g.host().triggerGroup.get());
            ASSERT_NE(rec, nullptr);
            const auto* tg = rec->as<host::TriggerGroup>();
            ASSERT_NE(tg, nullptr);
            EXPECT_EQ(tg->action, "double");
            EXPECT_EQ(tg->is_action_only, c.actionOnly);
            EXPECT_TRUE(tg->is_nomagazine_lock.value_or(false));
            EXPECT_FALSE(tg->is_need_magazine);
            EXPECT_FALSE(tg->hammer_unlink_is_safety);
            EXPECT_FALSE(tg->hammer_unlink_is_holdopen);
            EXPECT_EQ(tg->hammer_unlink_is_safety_unable, std::nullopt);
            EXPECT_EQ(tg->start_degree, 0);
            EXPECT_EQ(tg->ready_degree, 0);
            EXPECT_EQ(tg->fire_degree, -32);
            // The group turns about its marker, which keeps the image-less opacity.
            engine::DisplayObject* marker = g.part("trigger_center");
            ASSERT_NE(marker, nullptr);
            gun_test::expectAt(marker, g, c.marker);
            EXPECT_NEAR(marker->alpha * marker->paintAlpha(), 0.01, 1e-6);
            EXPECT_DOUBLE_EQ(g.host().triggerGroup->x, marker->x);
            EXPECT_DOUBLE_EQ(g.host().triggerGroup->y, marker->y);
        }
    }
}

// backup380's catch slides back along x: from its place to 7 further (the magazine leaves) and 8
// (its end), one unit of travel beyond the release, and is knocked home; the curve's is an
// invisible push area, the square 100 by 100 centred on (+145, +120).
TEST(PocketPistols, MagazineCatches) {
    if (registered("backup380")) {
        BuiltGun g("backup380");
        ASSERT_TRUE(g.loaded());
        engine::DisplayObject* c = g.part("magazinecatch");
        ASSERT_NE(c, nullptr);
        gun_test::expectAt(c, g, {196, 129});
        EXPECT_EQ(g.record("magazinecatch")->type, std::optional<std::string>("right"));
        const auto* s = g.mech<host::SlidingCatch>("magazinecatch");
        ASSERT_NE(s, nullptr);
        EXPECT_DOUBLE_EQ(s->start_x, c->x);
        EXPECT_DOUBLE_EQ(s->release_x, c->x + 7);
        EXPECT_DOUBLE_EQ(s->end_x, c->x + 8);
        EXPECT_TRUE(s->is_knock.value_or(false));
        EXPECT_DOUBLE_EQ(s->knock_delay, 80);
        EXPECT_DOUBLE_EQ(s->knock_start_speed, 66);
        EXPECT_DOUBLE_EQ(s->knock_end_speed, 33);
    }
    if (registered("curve")) {
        BuiltGun g("curve");
        ASSERT_TRUE(g.loaded());
        const auto* c = dynamic_cast<engine::Rect*>(g.part("magazinecatch"));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(g.record("magazinecatch")->type, std::optional<std::string>("push"));
        EXPECT_EQ(g.mech<host::SlidingCatch>("magazinecatch"), nullptr);
        engine::Bounds b = c->boundsIn(g.host().gunMain.get());
        EXPECT_NEAR(b.xMin, g.cx() + 95, 1e-9);
        EXPECT_NEAR(b.xMax, g.cx() + 195, 1e-9);
        EXPECT_NEAR(b.yMin, g.cy() + 70, 1e-9);
        EXPECT_NEAR(b.yMax, g.cy() + 170, 1e-9);
    }
}

// The backup380's slide stop is marked as none, the curve's is not: on both the hand cannot lock
// the slide open. backup380's frame carries no rail after any build; the curve's carries its
// one short rail, copied to the default rails.
TEST(PocketPistols, SlideStopAndFrameRails) {
    struct Case {
        const char* gun;
        bool noStop;
        std::optional<host::Strings> rails;
    };
    const Case cases[] = {{"backup380", true, std::nullopt},
                          {"curve", false, host::Strings{"bottom,-242,-232,-95"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE(build);
            if (build) {
                g.rebuild("boltstop", [](host::Request& r) { noRotation(r); });
                g.host().custom.fit("receiverlower", "receiverlower02");
            }
            const auto* stop = g.mech<host::BoltStop>("boltstop");
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->is_no_boltstop, c.noStop);
            EXPECT_DOUBLE_EQ(stop->end_degree, -4);
            const host::PartRecord* frame = g.record("receiverlower");
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->rails, c.rails);
            EXPECT_EQ(frame->default_rails, c.rails);
        }
    }
}

// backup380's grip takes colour-pattern layers, hidden at its place, and stands where the frame
// puts it whatever the fitted grip's offsets (as the curve's, which has no layers); neither gun's
// muzzle makes layers, whatever patterns are asked for.
TEST(PocketPistols, GripLayersAndNoMuzzleLayers) {
    struct Case {
        const char* gun;
        Offset grip;
        int layers;
    };
    const Case cases[] = {{"backup380", {134, 25}, 3}, {"curve", {148, 37}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_TRUE(g.item("grip02") && g.item("grip02")->offsetX);
        g.rebuild("grip", [](host::Request& r) {
            r.parts_id = "grip02";
            r.is_changeable = host::Value(true);
        });
        engine::DisplayObject* grip = g.part("grip");
        gun_test::expectAt(grip, g, c.grip);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            engine::DisplayObject* layer = g.part("grip_layer" + std::to_string(i));
            if (i > c.layers) {
                EXPECT_EQ(layer, nullptr);
                continue;
            }
            ASSERT_NE(layer, nullptr);
            EXPECT_FALSE(layer->isVisible);
            EXPECT_DOUBLE_EQ(layer->x, grip->x);
            EXPECT_DOUBLE_EQ(layer->y, grip->y);
            EXPECT_EQ(layer->parent(), g.host().gunMain.get());
        }
        g.rebuild("muzzle", [](host::Request& r) {
            r.is_changeable = host::Value(true);
            r.pattern_id = "01";
        });
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.part("muzzle_layer" + std::to_string(i)), nullptr);
    }
}

// The curve's indicator rides in the slide group at (+25, -245), turning about (0.65, 0.75)
// between 0 and 5; a rebuilt indicator is one indicator, in the slide group again.
TEST(PocketPistols, CurveIndicatorRidesOnTheSlide) {
    if (!registered("curve")) GTEST_SKIP() << "curve is not registered";
    BuiltGun g("curve");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        if (build)
            g.rebuild("indicator", [](host::Request& r) { r.is_replace = host::Value(true); });
        engine::DisplayObject* indicator = g.part("indicator");
        ASSERT_NE(indicator, nullptr);
        EXPECT_EQ(indicator->parent(), h.cockerGroup.get());
        EXPECT_EQ(h.parts.namesOf("indicator").size(), 1u);
        gun_test::expectAt(indicator, g, {25, -245});
        EXPECT_DOUBLE_EQ(indicator->anchorX, 0.65);
        EXPECT_DOUBLE_EQ(indicator->anchorY, 0.75);
        const auto* ind = g.mech<host::ChamberIndicator>("indicator");
        ASSERT_NE(ind, nullptr);
        EXPECT_EQ(ind->mode, "rotate");
        EXPECT_EQ(ind->start_degree, 0);
        EXPECT_EQ(ind->end_degree, 5);
        EXPECT_EQ(h.partsInfo.count("indicator"), 0u);
        EXPECT_EQ(h.partsInfo.count("unit"), 0u);
    }
}

// Double action only: the rack leaves the hammer down, every pull raises and drops it, and after
// each shot it is down again; the backup380 holds no slide open on its last round, the curve's
// slide locks open on it. With the magazine out neither fires a chambered round.
TEST(PocketPistols, DoubleActionOnlyAndTheLastRound) {
    struct Case {
        const char* gun;
        const char* hammerAfterRack;
        const char* boltAfterLast;
    };
    const Case cases[] = {{"backup380", "down", "closed"}, {"curve", "cocked", "held"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (!registered(c.gun)) GTEST_SKIP() << c.gun << " is not registered";
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.drag("cockhandle", 200);
        g.wait(400);
        ASSERT_EQ(g.status("chamber").text(), "round");
        EXPECT_EQ(g.status("hammer").text(), c.hammerAfterRack);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("hammer").text(), c.hammerAfterRack);
        EXPECT_EQ(g.status("chamber").text(), "round");

        // No shot without a magazine, whatever the chamber holds; the gun says why.
        g.tap("magazinecatch");
        g.wait(500);
        ASSERT_FALSE(g.status("isMagazineInserted").isTrue());
        g.said();
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("chamber").text(), "round");
        const std::vector<std::string> said = g.said();
        EXPECT_NE(std::find(said.begin(), said.end(), "notice no_magazine"), said.end());
        g.tap("magazinecatch");
        g.wait(500);
        ASSERT_TRUE(g.status("isMagazineInserted").isTrue());

        // The last round: the chambered one with the magazine empty.
        g.h().actions.mechanism.setMagazineRounds(0);
        g.tap("trigger");
        g.wait(600);
        EXPECT_EQ(g.status("firedRounds").integer(), 2);
        EXPECT_EQ(g.status("bolt").text(), c.boltAfterLast);
        EXPECT_EQ(g.status("chamber").text(), "empty");
    }
}

}  // namespace layout_backup380_test
