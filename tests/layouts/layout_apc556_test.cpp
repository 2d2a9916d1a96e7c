// apc556, the carbine of the apc9 line: its own bolt group, fire control and barrel group, where
// its rifle magazine lays each round (the stagger and the two bends), the path it drops along,
// the stock label and the stock's raise over the body by the fitted stock, the railed handguard
// with its accessories, and the rails it lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "tests/barrel_marker.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_apc556_test {

namespace {

using gun_test::BuiltGun;

void expectAt(const engine::DisplayObject* o, BuiltGun& g, double dx, double dy) {
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->x, g.cx() + dx);
    EXPECT_DOUBLE_EQ(o->y, g.cy() + dy);
}

// The carbine's own action: a plain handle fixed to the bolt (no frames to swing through), a
// cocker that rides with the bolt, the bolt-stop lever further back with a shorter throw, and
// the trigger, selector and catch of its lower receiver.
TEST(Apc556Action, BoltGroupAndFireControlStandWhereTheCarbinePutsThem) {
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    expectAt(g.part("bolt"), g, 23, -92);
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->stop_x, g.cx() + 23 + 128);
    EXPECT_DOUBLE_EQ(t->end_x, g.cx() + 23 + 130);
    expectAt(g.part("cockhandle"), g, 23 - 65, -92 - 22);
    EXPECT_EQ(g.record("cockhandle")->type, "fixed");
    EXPECT_EQ(g.record("cockhandle")->offset_x, -65);
    EXPECT_EQ(dynamic_cast<const engine::Sprite*>(g.part("cockhandle")), nullptr);
    EXPECT_EQ(g.mech<host::ChargingHandle>("cockhandle"), nullptr) << "no swing frame";
    const auto* link = g.mech<host::CockerLink>("cocker");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->is_boltlink);
    expectAt(g.part("boltstop"), g, -96, -47);
    const auto* stop = g.mech<host::BoltStop>("boltstop");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->end_degree, -1);
    EXPECT_EQ(g.host().partsInfo["boltstop"].hint_offset_y, -9);
    expectAt(g.part("trigger_center"), g, 134 - 4, 32 - 62);
    expectAt(g.part("selector"), g, 170, -33);
    expectAt(g.part("magazinecatch"), g, 61, -26);
}

// The barrel's rear end stands 154 behind the marker its group turns about: the group and its
// shadow group stand on the marker, the barrel where the layout put it, and the default barrel
// with its muzzle reaches the layout's fire point.
TEST(Apc556Action, BarrelGroupTurnsAboutAMarkerAheadOfTheBarrel) {
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    expectAt(g.part("barrel"), g, -27, -78);
    expectAt(g.part("barrel_center"), g, -181, -78);
    expectAt(h.barrelGroup.get(), g, -181, -78);
    EXPECT_EQ(h.barrelShadowGroup->x, h.barrelGroup->x);
    EXPECT_EQ(h.barrelShadowGroup->anchorX, h.barrelGroup->anchorX);
    const auto* p = g.mech<host::BarrelPoints>("barrel");
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->insert_x, g.cx() - 90);
    EXPECT_DOUBLE_EQ(p->insert_y, g.cy() - 78);
    EXPECT_DOUBLE_EQ(p->firepoint_x, g.cx() - 480);
    EXPECT_DOUBLE_EQ(p->firepoint_y, g.cy() - 78);

    gun_test::expectBarrelGroupTurnsAboutItsMarker(g);
}

// Rounds of the 30-round magazine as offsets from round 1: the stagger closes up to the plain
// step by round 7; rounds 20 to 24 each add the first bend to their step, rounds from 25 on the
// second.
TEST(Apc556Column, RoundsLieWhereTheStaggerAndBendsPutThem) {
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(), 30);
    const auto& at = g.host().magazineAmmoPlace;
    ASSERT_EQ(at.size(), 30u);
    EXPECT_DOUBLE_EQ(at[0].x, g.cx() - 68 + 91);
    EXPECT_DOUBLE_EQ(at[0].y, g.cy() - 78 + 13);
    EXPECT_DOUBLE_EQ(at[0].rotation, 0);
    // Each stretch of the column steps alike: the stagger factor (2.6, 2.08, 1.664, 1.3312,
    // 1.06496) scales the steps into rounds 2 to 6; then the plain step and the two bends.
    const std::vector<column_test::Stretch> stretches = {
        {2, 2, -0.26, 13, 0.52},
        {3, 3, -0.208, 10.4, 0.416},
        {4, 4, -0.1664, 8.32, 0.3328},
        {5, 5, -0.13312, 6.656, 0.26624},
        {6, 6, -0.106496, 5.3248, 0.212992},
        {7, 19, -0.1, 5, 0.2},
        {20, 24, -0.8, 5.6, 0.9},
        {25, 30, -1.1, 5.6, 1.0},
    };
    column_test::expectSteps(at, stretches);
}

// The rifle magazine drops straight out: its path has no turned middle point, and its slow point
// lies 30 below its seat.
TEST(Apc556Column, TheMagazineDropsWithoutAMiddlePoint) {
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->medium_x.has_value());
    EXPECT_FALSE(path->medium_y.has_value());
    EXPECT_DOUBLE_EQ(path->start_x, g.cx() - 68);
    EXPECT_DOUBLE_EQ(path->start_y, g.cy() - 78);
    EXPECT_DOUBLE_EQ(path->slow_y, path->start_y + 30);
    EXPECT_DOUBLE_EQ(path->end_y, path->start_y + 600);
}

// The stock label stands by the stock's kind, never by the stock's own item offsets; only the
// wrap-around stock (and its variant) brings its pieces over the receivers again.
TEST(Apc556Stock, LabelAndRaiseFollowTheFittedStock) {
    struct Case {
        std::optional<std::string> stock;
        double x, y;
        bool overBody;
    };
    const Case cases[] = {
        {std::nullopt, 150, -10, false}, {"stock03", 90, -10, false},
        {"stock04", 150, -10, true},     {"stock07", 150, -10, true},  // a variant of stock04
        {"stock05", 450, -60, false},  // its record's offsets are not read
        {"stock06", 450, -60, false},
    };
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_TRUE(g.item("stock05") && g.item("stock05")->offsetX && g.item("stock05")->offsetY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock.value_or("default"));
        h.custom.fit("stock", c.stock);
        const host::PartInfo& info = h.partsInfo["stock"];
        EXPECT_EQ(info.custom_offset_x, c.x);
        EXPECT_EQ(info.custom_offset_y, c.y);
        engine::DisplayObject* stock = g.part("stock");
        engine::DisplayObject* upper = g.part("receiverupper");
        ASSERT_TRUE(stock && upper && stock->parent() == upper->parent());
        const engine::Group* layer = stock->parent();
        EXPECT_EQ(layer->indexOf(stock) > layer->indexOf(upper), c.overBody);
    }
}

// The handguard carries three rails, and keeps them as built; the carbine asked for the side or
// bottom rail builds nothing and changes nothing.
TEST(Apc556Body, RailedHandguardAndNoSideOrBottomRail) {
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    const host::PartRecord* hg = g.record("handguard");
    ASSERT_TRUE(hg && hg->rails && hg->default_rails);
    const host::Strings rails{"top,-78,90,-40", "left,-103,25,19", "bottom,-108,85,46"};
    EXPECT_EQ(*hg->rails, rails);
    EXPECT_EQ(*hg->default_rails, rails);
    EXPECT_FALSE(g.part("handguard")->onTouch) << "the railed handguard takes no touch";

    for (const char* category : {"siderail", "bottomrail"}) {
        SCOPED_TRACE(category);
        const nlohmann::json before = g.objects();
        g.rebuild(category);
        EXPECT_EQ(g.part(category), nullptr);
        EXPECT_EQ(g.part(std::string(category) + "_shadow"), nullptr);
        EXPECT_EQ(g.host().partsInfo.count(category), 0u);
        EXPECT_EQ(g.objects(), before) << gun_test::differingObjects(before, g.objects());
    }
}

// Accessories go on the handguard's own rails, each on the side its direction asks for: the
// light on the near-side rail, the foregrip on the rail below.
TEST(Apc556Body, AccessoriesTakeTheHandguardsOwnRails) {
    struct Case {
        const char* item;
        const char* arrow;
        double from, to;  // the rail's span along the gun, from the handguard's place
        double y;         // the rail line, from the handguard's place
    };
    const Case cases[] = {{"accessory03", "left", -103, 25, 19},
                          {"accessory06", "down", -108, 85, 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        BuiltGun g("apc556");
        ASSERT_TRUE(g.loaded());
        host::Request r = g.rebuild(
            "accessory", [&](host::Request& q) { q.parts_id = c.item; }, 1);
        ASSERT_EQ(r.arrow, std::optional<std::string>(c.arrow));
        EXPECT_EQ(r.mount_category, std::optional<std::string>("handguard"));
        const engine::DisplayObject* handguard = g.part("handguard");
        const engine::Group& slot = *g.host().mountGroup[1];
        EXPECT_GE(slot.x, handguard->x + c.from);
        EXPECT_LE(slot.x, handguard->x + c.to);
        EXPECT_DOUBLE_EQ(slot.y, handguard->y + c.y);
    }
}

// The slot is put back to the host's anchor before each fit and when emptied: an accessory that
// names no mount anchor for its direction, fitted after one that did, hangs by the host's anchor.
TEST(Apc556Body, EachFitStartsFromTheHostsSlotAnchor) {
    BuiltGun g("apc556");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    host::ItemRecord plain;
    plain.parts_id = "fx_plainlight";
    plain.category = "accessory";
    plain.family = "light";
    plain.accessories = host::AccessoryPlacement{};
    plain.accessories->anchorX = plain.accessories->anchorY = 0.5;
    plain.accessories->default_arrow = "left";
    plain.accessories->arrows = {"left"};
    plain.accessories->width = 40;
    plain.width = 60;
    plain.height = 30;
    g.addItem(plain);

    engine::Group& slot = *h.mountGroup[1];
    h.custom.fitAccessory(1, "accessory06", "down");  // a foregrip, hung by its mount's top
    ASSERT_TRUE(slot.parent());
    ASSERT_EQ(slot.anchorY, 0);
    h.custom.fitAccessory(1, "fx_plainlight", "left");
    ASSERT_TRUE(slot.parent());
    EXPECT_EQ(slot.anchorX, 0.5);
    EXPECT_EQ(slot.anchorY, 0.5);
    h.custom.fitAccessory(1, std::nullopt);
    EXPECT_FALSE(slot.parent());
    EXPECT_EQ(slot.anchorY, 0.5);
    EXPECT_FALSE(host::recordOf<host::SlotRecord>(&slot)) << "no margins left behind";
}

}  // namespace

}  // namespace layout_apc556_test
