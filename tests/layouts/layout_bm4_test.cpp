// bm4's layout: the action built held open, the front sight and tube extension placed by the
// fitted barrel and tube (their own item offsets kept), the labels the fitted parts call for,
// the two stocks that send the action behind them, and the single magazine a gun loaded a shell
// at a time starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "host/catalogue.hpp"
#include "layouts/families/bm4/bm4.hpp"
#include "layouts/families/shotgun/shotgun.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_bm4_test {

namespace {

using gun_test::BuiltGun;

TEST(Bm4Action, HeldOpenBuildStandsTheActionAtTheStop) {
    struct Place {
        const char* name;
        double closedX, heldX, y;
    };
    // The cocker group and the handle follow the carrier; the head stands 125 ahead of it at
    // the stop.
    const Place places[] = {
        {"bolt", 43, 166, -84}, {"bolthead", -64, 41, -89}, {"cockhandle", -8, 115, -86}};
    for (const host::Value& held : {host::Value(false), host::Value(true), host::Value("true")}) {
        SCOPED_TRACE("isBoltstopEnabled " + held.text());
        app::GunSession s;
        ASSERT_TRUE(s.load("bm4", {{"isBoltstopEnabled", held}}));
        auto& h = *s.host();
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        const bool open = held.isTrue();
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            const engine::DisplayObject* o = h.parts.get(p.name);
            ASSERT_NE(o, nullptr);
            EXPECT_DOUBLE_EQ(o->x, cx + (open ? p.heldX : p.closedX));
            EXPECT_DOUBLE_EQ(o->y, cy + p.y);
        }
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + (open ? -254 : -377));
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy - 84);
        // Held open or not, the travel is measured from the closed carrier.
        const auto* t = host::recordOf<host::BoltTravel>(h.parts.get("bolt"));
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->start_x, cx + 43);
        EXPECT_DOUBLE_EQ(t->stop_x, cx + 166);
        EXPECT_DOUBLE_EQ(t->end_x, cx + 168);
        EXPECT_DOUBLE_EQ(t->safety_x, cx + 124);
        const host::PartRecord* head = host::findRecord(h.parts.get("bolthead"));
        ASSERT_NE(head, nullptr);
        const auto* closed = head->as<host::BoltHead>();
        ASSERT_NE(closed, nullptr);
        EXPECT_DOUBLE_EQ(closed->start_x, cx - 64);
        EXPECT_EQ(head->offset_x, -125);
    }
}

// A bolt head rebuilt with a frame asked for shows it; without one it shows the first.
TEST(Bm4Action, BoltHeadShowsTheFrameAskedFor) {
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    for (const std::optional<int> frame : {std::optional<int>(5), {10}, {}}) {
        SCOPED_TRACE(frame ? std::to_string(*frame) : "no frame");
        g.rebuild("bolthead", [&](host::Request& r) { r.sprite_no = frame; });
        const auto* head = dynamic_cast<const engine::Sprite*>(g.part("bolthead"));
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->frame(), frame.value_or(1));
    }
}

// The safety knob starts off whatever it was, and the shell spark hangs right in front of the
// muzzle fire and behind the suppressed fire.
TEST(Bm4Action, SafetyStartsOffAndTheSparkHangsWithTheMuzzleFire) {
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("safetyNo").integer(), 1);
    h.setGunStatus("safetyNo", 2);
    g.rebuild("safety");
    EXPECT_EQ(h.gunStatus.get("safetyNo").integer(), 1);

    auto& near = *h.gunNear;
    auto at = [&](const char* name) {
        return near.indexOf(h.engine.particles.emitterPtr(name).get());
    };
    ASSERT_GE(at("FireBarrett"), 0);
    EXPECT_EQ(at("ShotSpark"), at("FireBarrett") + 1);
    EXPECT_EQ(at("FireSuppress"), at("ShotSpark") + 1);
}

// The restack places the sight by the fitted barrel (plus the sight's own item offsets) and sets
// the sight's and the muzzle's labels; a barrel no row names puts the sight back where its own
// branch put it, whatever barrel came before. The shadow goes with the sight.
TEST(Bm4Tail, FrontSightAndLabelsFollowTheBarrel) {
    struct Case {
        const char* barrel;
        double dx, dy, sightLabel, muzzleLabel;
    };
    const Case cases[] = {
        {"barrel01", -554, -115, 70, 40},  {"barrel02", -405, -115, -60, -70},
        {"barrel03", -574, -115, 70, 40},  {"barrel04", -405, -115, -60, -70},
        {"barrel05", -596, -127, 70, -50},
    };
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::optional<engine::Point> gap;
    for (const std::optional<std::string>& sight :
         {std::optional<std::string>(), {"frontsight02"}}) {
        h.custom.fit("frontsight", sight);
        const double ox = sight ? 10 : 0;
        for (const Case& c : cases) {
            // Each barrel comes after one that moves the sight, as a user's fitting would.
            h.custom.fit("barrel", "barrel02");
            h.custom.fit("barrel", c.barrel);
            SCOPED_TRACE(std::string(c.barrel) + " " + sight.value_or("default sight"));
            h.syncShadows();
            const engine::DisplayObject* s = g.part("frontsight");
            ASSERT_NE(s, nullptr);
            EXPECT_DOUBLE_EQ(s->x, g.cx() + c.dx + ox);
            EXPECT_DOUBLE_EQ(s->y, g.cy() + c.dy);
            EXPECT_DOUBLE_EQ(h.partsInfo["frontsight"].custom_offset_x, c.sightLabel);
            EXPECT_DOUBLE_EQ(h.partsInfo["muzzle"].custom_offset_x, c.muzzleLabel);
            const engine::DisplayObject* shadow = g.part("frontsight_shadow");
            ASSERT_NE(shadow, nullptr);
            // The shadow keeps the one gap to its sight wherever the sight is moved.
            const engine::Point gapNow{shadow->x - s->x, shadow->y - s->y};
            if (!gap) gap = gapNow;
            EXPECT_NEAR(gapNow.x, gap->x, 1e-6);
            EXPECT_NEAR(gapNow.y, gap->y, 1e-6);
        }
    }
}

// The extension by the fitted tube, its own item offsets added after; a tube no row names puts
// it back where its branch puts it.
TEST(Bm4Tail, TubeExtensionFollowsTheTubeAndKeepsItsOffsets) {
    struct Case {
        const char* tube;
        double dx, label;
    };
    const Case cases[] = {{"magtube01", -529, 20},
                          {"magtube02", -529, 20},
                          {"magtube03", -383, -140},
                          {"magtube04", -383, -140},
                          {"magtube05", -529, 20}};
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::optional<double> gap;
    for (const std::optional<std::string>& ext : {std::optional<std::string>(), {"magtubeext02"}}) {
        h.custom.fit("magtubeext", ext);
        const double ox = ext ? -12 : 0, oy = ext ? 1 : 0;
        for (const Case& c : cases) {
            h.custom.fit("magtube", "magtube03");
            h.custom.fit("magtube", c.tube);
            SCOPED_TRACE(std::string(c.tube) + " " + ext.value_or("default extension"));
            h.syncShadows();
            const engine::DisplayObject* tube = g.part("magtube");
            const engine::DisplayObject* e = g.part("magtubeext");
            ASSERT_NE(tube, nullptr);
            ASSERT_NE(e, nullptr);
            EXPECT_DOUBLE_EQ(e->x, tube->x + c.dx + ox);
            EXPECT_DOUBLE_EQ(e->y, tube->y + 1 + oy);
            EXPECT_DOUBLE_EQ(h.partsInfo["magtubeext"].custom_offset_x, c.label);
            const engine::DisplayObject* shadow = g.part("magtubeext_shadow");
            ASSERT_NE(shadow, nullptr);
            const double gapNow = shadow->x - e->x;
            if (!gap) gap = gapNow;
            EXPECT_NEAR(gapNow, *gap, 1e-6);
        }
    }
}

// The mounter's and the rear sight's labels by the part itself: the listed parts and their
// variants, a part without an item record as the first one, any other as its branch left it.
TEST(Bm4Tail, MounterAndRearSightLabelsByThePart) {
    struct Case {
        const char* category;
        const char* part;
        double x, y;
    };
    const Case cases[] = {
        {"mounter", "mounter01", 120, -90},     {"mounter", "mounter02", -60, -100},
        {"mounter", "mounter03", -60, -100},    {"mounter", "mounter04", 900, -80},
        {"mounter", "mounter99", 120, -90},     {"rearsight", "rearsight01", 150, -20},
        {"rearsight", "rearsight02", 150, -70}, {"rearsight", "rearsight03", 150, -70},
        {"rearsight", "rearsight04", 0, 50},    {"rearsight", "rearsight99", 150, -20},
    };
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        g.rebuild(c.category, [&](host::Request& r) {
            r.parts_id = c.part;
            r.is_replace = true;
        });
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_x, c.x);
        EXPECT_DOUBLE_EQ(h.partsInfo[c.category].custom_offset_y, c.y);
    }
}

// "stock02" and "stock04" (and their variants) send the carrier, the head and the inner
// receiver behind the stock; the stock then lies behind the barrel and the tube too.
TEST(Bm4Tail, TwoStocksSendTheActionBehindThem) {
    const std::vector<std::string> stock02 = {"stock_touch",
                                              "stock_butt_touch",
                                              "receiverinner",
                                              "bolthead",
                                              "bolt",
                                              "stock_pipe",
                                              "stock_butt",
                                              "stock_butt_layer1",
                                              "stock_butt_layer2",
                                              "stock_butt_layer3",
                                              "stock",
                                              "stock_layer1",
                                              "stock_layer2",
                                              "stock_layer3"};
    const std::vector<std::string> stock04 = {"receiverinner", "bolthead",     "bolt",
                                              "stock",         "stock_layer1", "stock_layer2",
                                              "stock_layer3",  "stock_touch",  "stock_butt_touch"};
    struct Case {
        std::optional<std::string> stock;
        const std::vector<std::string>* back;  // null: nothing sent back
    };
    const Case cases[] = {{"stock02", &stock02},
                          {"stock04", &stock04},
                          {"stock05", &stock04},
                          {std::nullopt, nullptr}};
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock.value_or("default stock"));
        h.custom.fit("stock", c.stock);
        auto& main = *h.gunMain;
        if (c.back) {
            // Those that exist lie at the very back of the gun's main layer, in this order.
            std::vector<const engine::DisplayObject*> want;
            for (const auto& n : *c.back)
                if (auto* o = g.part(n); o && o->parent() == &main) want.push_back(o);
            ASSERT_GE(want.size(), 4u);
            for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(main.indexOf(want[i]), int(i)) << i;
        }
        EXPECT_EQ(main.indexOf(g.part("stock")) < main.indexOf(h.magazineGroup.get()),
                  c.back != nullptr);
        EXPECT_EQ(main.indexOf(g.part("bolt")) < main.indexOf(g.part("stock")), true);
        if (c.stock && *c.stock == "stock02") {
            const engine::DisplayObject* trigger = g.part("trigger");
            ASSERT_NE(trigger, nullptr);
            EXPECT_EQ(h.triggerGroup->indexOf(trigger), 0);
        }
        auto before = gun_test::stackingOf(g.objects());
        g.module().globalLayerClean();
        EXPECT_EQ(gun_test::stackingOf(g.objects()), before);
    }
}

// The gun loads a shell at a time: it starts with one stored magazine. Only the number 1 marks
// direct loading in its record.
TEST(Bm4Feed, DirectLoadingGunStartsWithOneMagazine) {
    BuiltGun g("bm4");
    ASSERT_TRUE(g.loaded());
    EXPECT_TRUE(g.catalogue().gun("bm4").gunDetails.insertsDirectly());
    EXPECT_EQ(g.store().magazines("bm4").size(), 1u);

    std::ifstream in(std::string(GUNSIM_SOURCE_DIR) + "/data/catalogue/bm4.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str());
    struct Case {
        nlohmann::json flag;
        bool direct;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{"1", false}}) {
        SCOPED_TRACE(c.flag.dump());
        doc["gunDetails"]["is_direct_insert_bottom"] = c.flag;
        EXPECT_EQ(host::Catalogue::parse(doc.dump(), "bm4.json").gunDetails.insertsDirectly(),
                  c.direct);
    }
    doc["gunDetails"].erase("is_direct_insert_bottom");
    EXPECT_FALSE(host::Catalogue::parse(doc.dump(), "bm4.json").gunDetails.insertsDirectly());
    // A gun without its details is not loaded directly: it gets the plain default magazines.
    doc.erase("gunDetails");
    EXPECT_FALSE(host::Catalogue::parse(doc.dump(), "bm4.json").gunDetails.insertsDirectly());
}

// The tube holds the stored magazine's count plus the gun's extra rounds, one shell image per
// place in a straight row 71 apart from the tube's rear end; extra rounds that are not a number
// count 0; a stored magazine naming no part holds none, and the part asked for is drawn; no
// stored magazine leaves the default part with an empty tube.
TEST(Bm4Feed, ShellRowByTheStoredMagazineAndExtraRounds) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::optional<std::string>, int>> stored;  // part, shells
        host::Value addmag;
        int pick;  // the stored magazine in the gun, -1: none
        int capacity;
        const char* drawn;  // the magazine part drawn, the request asking for "magazine03"
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"6 and none extra", {{"magazine01", 5}}, 0.0, 0, 6, "magazine01"},
        {"4 and none extra", {{"magazine02", 2}}, 0.0, 0, 4, "magazine02"},
        {"6 and 2 extra", {{"magazine01", 7}}, 2.0, 0, 8, "magazine01"},
        {"6 and 2 extra, a second stored",
         {{"magazine02", 1}, {"magazine01", 3}},
         2.0,
         1,
         8,
         "magazine01"},
        {"6 and extra as text", {{"magazine01", 5}}, host::Value("2"), 0, 6, "magazine01"},
        {"6 and extra not a number", {{"magazine01", 5}}, nan, 0, 6, "magazine01"},
        {"6 and extra a fraction", {{"magazine01", 5}}, 1.5, 0, 7, "magazine01"},
        {"no part, 2 extra", {{std::nullopt, 4}}, 2.0, 0, 0, "magazine03"},
        {"a part not a magazine", {{"barrel02", 4}}, 0.0, 0, 0, "magazine03"},
        {"nothing stored", {}, 2.0, -1, 0, "magazine01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun g("bm4");
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        g.emptyStore();
        std::vector<int64_t> ids;
        for (const auto& [part, num] : c.stored)
            ids.push_back(g.store().addMagazine("bm4", part, num));
        g.store().setMagazineInGun(
            "bm4", c.pick >= 0 ? std::optional<int64_t>(ids[size_t(c.pick)]) : std::nullopt);
        h.setGunStatus("addmag", c.addmag);
        g.rebuild("magazine", [](host::Request& r) { r.parts_id = "magazine03"; });

        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), c.capacity);
        EXPECT_EQ(g.record("magazine")->parts_id, c.drawn);
        if (c.pick < 0) {
            EXPECT_TRUE(h.gunStatus.get("nowMagazineMagID").isNil());
            EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 0);
        } else {
            EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").number(-1), double(ids[size_t(c.pick)]));
            EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(),
                      std::min(c.stored[size_t(c.pick)].second, c.capacity));
        }
        // Whatever the tube shows, the store keeps every stored shell.
        int stored = 0, want = 0;
        for (const auto& m : g.store().magazines("bm4")) stored += m.num;
        for (const auto& m : c.stored) want += m.second;
        EXPECT_EQ(stored, want);
        if (c.capacity == 8) {
            EXPECT_DOUBLE_EQ(h.magazineAmmoPlace.back().x, g.cx() - 522);
        }
        const auto& shells = h.parts.list("magazine_ammo");
        ASSERT_EQ(shells.size(), size_t(c.capacity));
        ASSERT_EQ(h.magazineAmmoPlace.size(), size_t(c.capacity));
        for (int i = 1; i <= c.capacity; ++i) {
            SCOPED_TRACE("shell " + std::to_string(i));
            const host::AmmoPlace& at = h.magazineAmmoPlace[size_t(i - 1)];
            EXPECT_DOUBLE_EQ(at.x, g.cx() - 25 - 71 * (i - 1));
            EXPECT_DOUBLE_EQ(at.y, g.cy() - 51);
            EXPECT_DOUBLE_EQ(at.rotation, 0);
            EXPECT_DOUBLE_EQ(shells[size_t(i - 1)]->xScale, 0.9);
            EXPECT_DOUBLE_EQ(shells[size_t(i - 1)]->yScale, 0.9);
        }
    }
}

// The bends past shell 30 and 31 add nothing: a long tube's row stays straight.
TEST(Bm4Feed, LongRowStaysStraight) {
    const host::MagazineColumn column = layouts::bm4().magazine.column;
    host::GunDetails details;
    auto places = layouts::shellPlaces(column, 35, details, layouts::ShellPolicy::Tube);
    ASSERT_EQ(places.size(), 35u);
    for (int i : {1, 2, 29, 30, 31, 32, 35}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(places[size_t(i - 1)].x, -71.0 * (i - 1));
        EXPECT_DOUBLE_EQ(places[size_t(i - 1)].y, 0);
        EXPECT_DOUBLE_EQ(places[size_t(i - 1)].rotation, 0);
    }
}

}  // namespace

}  // namespace layout_bm4_test
