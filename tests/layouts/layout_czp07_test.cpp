// czp07 and fnx45, the template's members with a slide drawn from one image: where their rounds
// lie down a column measured from the magazine, the slide group closed and held open and built
// with no touch zone, which parts their items' offsets move, how their frames stack over the
// slide, the decocking levers worked by the thumb, fnx45's hammer that no touch reaches, its
// frame pieces, and the stacked base pad that a "stack" magazine brings and takes away with it.
#include <gtest/gtest.h>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_czp07_test {

namespace {

using gun_test::BuiltGun;
using gun_test::Offset;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

struct Place {
    double x, y;
};

}  // namespace

// The first round lies 74 right of and 31 below czp07's magazine (72 and 30 on fnx45), the
// magazine standing at one place; the step factor starts at 1.5 and decays by 0.8 to 1, every
// round lying level. The top round waits at its ready place, measured from the magazine too, and
// the insert rounds start on round 1.
TEST(CzP07AndFnx45, RoundsLieDownAColumnMeasuredFromTheMagazine) {
    struct Row {
        const char* gun;
        int capacity;
        Place first[4];
        Place step;   // each round after the fourth from the one before
        Place ready;  // the top round's ready place
    };
    const Row rows[] = {
        {"czp07",
         15,
         {{130, -185}, {139, -155}, {146.2, -131}, {152.2, -111}},
         {6, 20},
         {126, -201}},
        {"fnx45",
         15,
         {{151, -171}, {160.75, -141}, {168.55, -117}, {175.05, -97}},
         {6.5, 20},
         {149, -186}},
    };
    for (const Row& row : rows) {
        if (!registered(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        BuiltGun g(row.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(), row.capacity);
        const auto& places = g.host().magazineAmmoPlace;
        ASSERT_EQ(places.size(), size_t(row.capacity));
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i + 1);
            if (i < 4) {
                EXPECT_NEAR(places[i].x, g.cx() + row.first[i].x, 1e-9);
                EXPECT_NEAR(places[i].y, g.cy() + row.first[i].y, 1e-9);
            } else {
                EXPECT_NEAR(places[i].x - places[i - 1].x, row.step.x, 1e-9);
                EXPECT_NEAR(places[i].y - places[i - 1].y, row.step.y, 1e-9);
            }
            EXPECT_DOUBLE_EQ(places[i].rotation, 0);
        }
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_NEAR(column->ammo_ready_x, g.cx() + row.ready.x, 1e-9);
        EXPECT_NEAR(column->ammo_ready_y, g.cy() + row.ready.y, 1e-9);
        const auto inserts = g.host().parts.list("insert_ammo");
        ASSERT_FALSE(inserts.empty());
        EXPECT_NEAR(inserts.front()->x, g.cx() + row.first[0].x, 1e-9);
        EXPECT_NEAR(inserts.front()->y, g.cy() + row.first[0].y, 1e-9);
    }
}

// The slide group stands on the carrier, 188 (czp07) or 183 (fnx45) further back when the gun is
// built held open, also after the slide is refitted then. Neither slide leaves an image on the
// frame. fnx45's touch zone is wider and lower and stands 20 ahead of the carrier.
TEST(CzP07AndFnx45, SlideGroupClosedAndHeldOpen) {
    struct Row {
        const char* gun;
        Offset group;
        double held;
        Offset zone;
        double zoneW, zoneH;
    };
    const Row rows[] = {{"czp07", {343, -124}, 188, {-45, -197}, 700, 130},
                        {"fnx45", {354, -140}, 183, {-54, -213}, 800, 100}};
    for (const Row& row : rows) {
        if (!registered(row.gun)) continue;
        for (bool held : {false, true}) {
            for (const char* refit : {"", "cocker02"}) {
                SCOPED_TRACE(std::string(row.gun) + (held ? " held " : " closed ") + refit);
                app::GunSession s;
                ASSERT_TRUE(s.load(row.gun, {{"isBoltstopEnabled", host::Value(held)}}));
                auto& h = *s.host();
                if (*refit) h.custom.fit("cocker", std::string(refit));
                const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
                EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + row.group.dx + (held ? row.held : 0));
                EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy + row.group.dy);
                EXPECT_FALSE(h.parts.has("cocker_sub"));
                EXPECT_FALSE(h.parts.has("cocker_sub_shadow"));
                engine::DisplayObject* zone = h.parts.get("cockhandle");
                ASSERT_NE(zone, nullptr);
                // Built held open, the touch zone stands back with the slide.
                EXPECT_DOUBLE_EQ(zone->x, cx + row.zone.dx + (held ? row.held : 0));
                EXPECT_DOUBLE_EQ(zone->y, cy + row.zone.dy);
                EXPECT_DOUBLE_EQ(zone->width(), row.zoneW);
                EXPECT_DOUBLE_EQ(zone->height(), row.zoneH);
            }
        }
    }
}

// The slide reads nothing of the touch zone: with the zone gone it is rebuilt where it belongs.
TEST(CzP07AndFnx45, SlideRebuiltWithNoTouchZone) {
    for (const char* gun : {"czp07", "fnx45"}) {
        if (!registered(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const double x = g.host().cockerGroup->x, y = g.host().cockerGroup->y;
        g.host().utools.removeLayoutParts("cockhandle", std::nullopt);
        ASSERT_FALSE(g.host().parts.has("cockhandle"));
        g.rebuild("cocker", [](host::Request& r) { r.is_replace = true; });
        ASSERT_NE(g.part("cocker"), nullptr);
        EXPECT_EQ(g.part("cocker")->parent(), g.host().cockerGroup.get());
        EXPECT_DOUBLE_EQ(g.host().cockerGroup->x, x);
        EXPECT_DOUBLE_EQ(g.host().cockerGroup->y, y);
    }
}

// Which parts the fitted item's offsets move: czp07's back strap (hung by its centre), the
// sights and the muzzle device do; czp07's grip and both of fnx45's back strap and grip stand
// where the frame puts them whatever their items say.
TEST(CzP07AndFnx45, ItemOffsetsMoveOnlyThePartsThatReadThem) {
    struct Case {
        const char* gun;
        const char* category;
        const char* part;  // nullptr: the default
        double x, y;
    };
    const Case cases[] = {
        {"czp07", "backstrap", nullptr, 337, 113},
        {"czp07", "backstrap", "backstrap02", 347, 113},
        {"czp07", "backstrap", "backstrap03", 331, 115},
        {"czp07", "grip", "grip02", 215, 58},
        {"czp07", "grip", "grip03", 215, 58},
        {"czp07", "frontsight", "frontsight02", -371, -265},
        {"czp07", "rearsight", "rearsight02", 241, -265},
        {"fnx45", "backstrap", nullptr, 329, 95},
        {"fnx45", "backstrap", "backstrap02", 329, 95},
        {"fnx45", "backstrap", "backstrap03", 329, 95},
        {"fnx45", "grip", "grip02", 258, 96},
        {"fnx45", "frontsight", "frontsight03", -362, -272},
        {"fnx45", "rearsight", "rearsight02", 257, -274},
    };
    for (const Case& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " " + c.category + " " + (c.part ? c.part : "-"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.part) g.host().custom.fit(c.category, std::string(c.part));
        engine::DisplayObject* p = g.part(c.category);
        ASSERT_NE(p, nullptr);
        if (c.part) {
            ASSERT_NE(g.record(c.category), nullptr);
            EXPECT_EQ(g.record(c.category)->parts_id, std::string(c.part));
        }
        EXPECT_DOUBLE_EQ(p->x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(p->y, g.cy() + c.y);
        if (std::string(c.category) == "backstrap") {
            EXPECT_DOUBLE_EQ(p->anchorX, 0.5);
            EXPECT_DOUBLE_EQ(p->anchorY, 0.5);
        }
    }
    // The compensator on the threaded barrel is moved by both of its offsets (4, -2).
    for (const char* gun : {"czp07", "fnx45"}) {
        if (!registered(gun)) continue;
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const double y = g.part("muzzle")->y;
        g.host().custom.fit("barrel", std::string("barrel02"));
        g.host().custom.fit("muzzle", std::string("muzzle03"));
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        ASSERT_EQ(g.record("muzzle")->parts_id, std::string("muzzle03"));
        EXPECT_NEAR(muzzle->x - (barrel->x - barrel->width() * barrel->xScale), 4, 1e-9);
        EXPECT_NEAR(muzzle->y - y, -2, 1e-9);
    }
}

// After every restack: the frame (and fnx45's base pad) and the back strap lie over the slide
// group; the spring guide lies under everything that moves; czp07's slide image covers its
// front sight and its rear sight covers the slide; fnx45's unit, hammer and trigger lie under
// the slide, its base pad over the frame and under the back strap.
TEST(CzP07AndFnx45, FrameAndBackStrapCoverTheSlide) {
    struct Pair {
        const char* gun;
        const char* lower;
        const char* upper;
    };
    const Pair pairs[] = {
        {"czp07", "cockerGroup", "receiverlower"}, {"czp07", "cockerGroup", "backstrap"},
        {"czp07", "guide", "barrelGroup"},         {"czp07", "guide", "cockerGroup"},
        {"czp07", "guide", "receiverlower"},       {"czp07", "frontsight", "cocker"},
        {"czp07", "cocker", "rearsight"},          {"czp07", "triggerGroup", "cockerGroup"},
        {"fnx45", "cockerGroup", "receiverlower"}, {"fnx45", "receiverlower", "magazine_bumper"},
        {"fnx45", "magazine_bumper", "backstrap"}, {"fnx45", "guide", "barrelGroup"},
        {"fnx45", "unit", "cockerGroup"},          {"fnx45", "triggerGroup", "unit"},
        {"fnx45", "hammer", "cockerGroup"},        {"fnx45", "cocker", "frontsight"},
        {"fnx45", "boltstop", "takedownlever"},
    };
    for (const char* gun : {"czp07", "fnx45"}) {
        if (!registered(gun)) continue;
        gun_test::StoredMagazineGun g(gun);
        ASSERT_TRUE(g.loaded());
        // A magazine with its base pad, so that fnx45 draws one.
        g.fit(std::string(gun) == "fnx45" ? "magazine02" : "magazine01");
        for (int pass = 0; pass < 2; ++pass) {
            auto& h = g.host();
            for (const Pair& p : pairs) {
                if (std::string(p.gun) != gun) continue;
                SCOPED_TRACE(std::string(gun) + " " + p.lower + " under " + p.upper +
                             (pass ? " after a restack" : ""));
                engine::DisplayObject* lower = h.parts.get(p.lower);
                engine::DisplayObject* upper = h.parts.get(p.upper);
                if (!lower && std::string(p.lower) == "cockerGroup") lower = h.cockerGroup.get();
                if (!lower && std::string(p.lower) == "triggerGroup") lower = h.triggerGroup.get();
                if (!upper && std::string(p.upper) == "cockerGroup") upper = h.cockerGroup.get();
                if (!upper && std::string(p.upper) == "barrelGroup") upper = h.barrelGroup.get();
                ASSERT_NE(lower, nullptr);
                ASSERT_NE(upper, nullptr);
                ASSERT_EQ(lower->parent(), upper->parent());
                EXPECT_LT(lower->parent()->indexOf(lower), upper->parent()->indexOf(upper));
            }
            g.module().globalLayerClean();
        }
    }
}

// The base pad of a "stack" magazine stands at the magazine's place, hung by the same corner,
// in gunMain and filed under the magazine; a magazine of another type, the default part drawn
// with no stored magazine, and a "stack" magazine replaced by another leave none behind.
TEST(Fnx45, StackMagazineBringsItsBasePad) {
    if (!registered("fnx45")) GTEST_SKIP() << "fnx45 is not registered";
    gun_test::StoredMagazineGun g("fnx45");
    ASSERT_TRUE(g.loaded());
    struct Step {
        const char* fit;  // nullptr: no stored magazine
        std::optional<std::string> type;
        bool pad;
    };
    const Step steps[] = {{"magazine02", "stack", true},
                          {"magazine01", "standard", false},
                          {"magazine02", "stack", true},
                          {"magazine03", "standard", false},
                          {nullptr, std::nullopt, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fit ? s.fit : "no stored magazine");
        if (s.fit) {
            g.fit(s.fit);
        } else {
            g.emptyStore();
            g.rebuild("magazine", [](host::Request& r) { r.is_replace = true; });
        }
        auto& h = g.host();
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->mag_type, s.type);
        EXPECT_EQ(h.parts.has("magazine_bumper"), s.pad);
        int pads = 0;
        for (const auto& name : h.parts.namesOf("magazine")) pads += name == "magazine_bumper";
        EXPECT_EQ(pads, s.pad ? 1 : 0);
        if (!s.pad) continue;
        engine::DisplayObject* pad = g.part("magazine_bumper");
        engine::DisplayObject* mag = g.part("magazine");
        EXPECT_EQ(pad->parent(), h.gunMain.get());
        EXPECT_DOUBLE_EQ(pad->x, g.cx() + 79);
        EXPECT_DOUBLE_EQ(pad->y, g.cy() - 201);
        EXPECT_DOUBLE_EQ(pad->anchorX, mag->anchorX);
        EXPECT_DOUBLE_EQ(pad->anchorY, mag->anchorY);
        EXPECT_EQ(g.record("magazine_bumper")->category, "magazine");
        EXPECT_EQ(g.record("magazine_bumper")->parts_id, std::string(s.fit));
    }
}

// The base pad goes out with a "stack" magazine the catch lets go and comes back with it: at
// every moment it is drawn at the magazine's corner, as far turned, and shown only while the
// magazine is.
TEST(Fnx45, BasePadLeavesAndReturnsWithTheMagazine) {
    if (!registered("fnx45")) GTEST_SKIP() << "fnx45 is not registered";
    gun_test::GunInHand g("fnx45");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    h.custom.fit("magazine", std::string("magazine02"));
    ASSERT_TRUE(h.parts.has("magazine_bumper"));
    auto withMagazine = [&](const char* when) {
        SCOPED_TRACE(when);
        engine::DisplayObject* pad = g.part("magazine_bumper");
        engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        // Once the magazine has gone, the gun is drawn with a part that brings no pad.
        if (!pad) {
            const auto* column = host::recordOf<host::MagazineColumn>(mag);
            ASSERT_NE(column, nullptr);
            EXPECT_NE(column->mag_type, std::optional<std::string>("stack"));
            return;
        }
        const engine::Point corner = gun_test::inLayer(*mag, h.gunMain.get());
        EXPECT_NEAR(pad->x, corner.x, 1e-6);
        EXPECT_NEAR(pad->y, corner.y, 1e-6);
        EXPECT_NEAR(pad->rotation, h.magazineGroup->rotation, 1e-6);
        EXPECT_EQ(pad->isVisible, h.magazineGroup->isVisible && mag->isVisible);
    };
    withMagazine("in the gun");
    g.tap("magazinecatch");
    g.wait(100);
    withMagazine("leaving");
    g.wait(900);
    EXPECT_FALSE(g.status("isMagazineInserted").isTrue());
    withMagazine("out");
    g.tap("magazinecatch");
    g.wait(100);
    withMagazine("coming back");
    g.wait(900);
    EXPECT_TRUE(g.status("isMagazineInserted").isTrue());
    withMagazine("back in");
}

// Its hammer takes no touch and casts no shadow: a touch there goes to the slide beneath it, so
// a tap leaves the hammer down and a drag forward, which would ease a cocked hammer down under a
// thumb, leaves it cocked. The slide cocks it and the lever lowers it.
TEST(Fnx45, HammerIsWorkedOnlyByTheSlideTheTriggerAndTheLever) {
    if (!registered("fnx45")) GTEST_SKIP() << "fnx45 is not registered";
    gun_test::GunInHand g("fnx45");
    ASSERT_TRUE(g.loaded());
    EXPECT_FALSE(bool(g.part("hammer")->onTouch));
    EXPECT_FALSE(g.part("hammer_shadow"));
    g.tap("hammer");
    g.wait(300);
    EXPECT_EQ(g.status("hammer").text(), "down");
    g.drag("cockhandle", 300);
    g.wait(400);
    ASSERT_EQ(g.status("hammer").text(), "cocked");
    g.drag("hammer", -80, 0);
    g.wait(300);
    EXPECT_EQ(g.status("hammer").text(), "cocked");
    g.drag("selector", 0, 40);
    g.wait(300);
    EXPECT_EQ(g.status("hammer").text(), "half");
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
}

// The thumb on the lever: pressed down over a cocked hammer it lets the hammer down to half cock
// without a shot and springs back to fire, so the next pull is double action; fnx45's goes up
// onto safe, where the trigger fires nothing, while czp07's has no safe position and stays on
// fire.
TEST(CzP07AndFnx45, LeverDecocksAndSpringsBackToFire) {
    struct Row {
        const char* gun;
        int fire;
        bool hasSafe;
    };
    for (const Row& row : {Row{"czp07", 1, false}, Row{"fnx45", 2, true}}) {
        if (!registered(row.gun)) continue;
        SCOPED_TRACE(row.gun);
        gun_test::GunInHand g(row.gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_EQ(g.status("selectedNo").integer(), row.fire);
        EXPECT_EQ(g.status("selectedOrgNo").integer(), row.fire);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 0);
        g.drag("cockhandle", 300);
        g.wait(400);
        ASSERT_EQ(g.status("hammer").text(), "cocked");
        g.drag("selector", 0, 40);
        g.wait(300);
        EXPECT_EQ(g.status("hammer").text(), "half");
        EXPECT_EQ(g.status("selectedNo").integer(), row.fire);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 0);
        EXPECT_EQ(g.status("firedRounds").integer(), 0);
        EXPECT_EQ(g.status("chamber").text(), "round");
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("firedRounds").integer(), 1);
        EXPECT_EQ(g.status("hammer").text(), "cocked");
        g.drag("selector", 0, -40);
        g.wait(300);
        g.tap("trigger");
        g.wait(400);
        EXPECT_EQ(g.status("isSafety").isTrue(), row.hasSafe);
        EXPECT_EQ(g.status("firedRounds").integer(), row.hasSafe ? 1 : 2);
        EXPECT_EQ(g.status("selectedNo").integer(), row.hasSafe ? 1 : row.fire);
    }
}

// A lever rebuilt with the angle of its decocking position handed in stands there; rebuilt with
// none it stands at the angle of the position the status names.
TEST(CzP07AndFnx45, LeverRebuiltStandsAtTheAngleItWasGiven) {
    struct Case {
        const char* gun;
        std::optional<double> rotation;
        double degree;
    };
    const Case cases[] = {{"czp07", std::nullopt, 0},
                          {"czp07", -15, -15},
                          {"fnx45", std::nullopt, 0},
                          {"fnx45", 19, 19}};
    for (const Case& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(std::string(c.gun) + " " +
                     (c.rotation ? std::to_string(*c.rotation) : "none"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("selector", [&](host::Request& r) { r.rotation = c.rotation; });
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, c.degree);
        const int no = g.host().gunStatus.get("selectedNo").integer();
        EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), no);
        const auto* sel = g.record("selector")->as<host::Selector>();
        ASSERT_NE(sel, nullptr);
        ASSERT_GE(no, 1);
        ASSERT_LE(size_t(no), sel->positions.size());
        EXPECT_DOUBLE_EQ(sel->positions[size_t(no - 1)].degree, c.degree);
    }
}

// fnx45's frame pieces the template lacks are built with the gun where the frame puts them: the
// ejector unit (no record), the takedown lever and the spring guide (records, not offered).
TEST(Fnx45, FramePiecesStandWhereTheFramePutsThem) {
    if (!registered("fnx45")) GTEST_SKIP() << "fnx45 is not registered";
    BuiltGun g("fnx45");
    ASSERT_TRUE(g.loaded());
    struct Piece {
        const char* name;
        Offset at;
        bool info;
    };
    for (const Piece& p :
         {Piece{"unit", {110, -101}, false}, Piece{"takedownlever", {-30, -157}, true},
          Piece{"guide", {-224, -167}, true}}) {
        SCOPED_TRACE(p.name);
        gun_test::expectAt(g.part(p.name), g, p.at);
        EXPECT_EQ(g.part(p.name)->parent(), g.host().gunMain.get());
        ASSERT_EQ(g.host().partsInfo.count(p.name), p.info ? 1u : 0u);
        if (p.info) {
            EXPECT_FALSE(g.host().partsInfo.at(p.name).is_custom);
        }
    }
}

}  // namespace layout_czp07_test
