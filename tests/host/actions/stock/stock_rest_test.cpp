// The "withRest" stock: a one-frame stock whose rest under the butt turns about its own anchor
// between 0 and -100 degrees as the finger drags it, stays where it is let go, turns end to end
// on a tap, and is measured at both angles. Built from a belt-fed gun's stock record on a rifle
// without a mechanism of its own, in place of that rifle's stock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/actions/actions.hpp"
#include "layouts/families/fnmag/fnmag.hpp"
#include "tests/gun_hand.hpp"

namespace stock_rest_test {

namespace {

using gun_test::GunInHand;

// The stock sounds among what was played (each is played by its file's path).
std::vector<std::string> stockSounds(const std::vector<std::string>& played) {
    std::vector<std::string> out;
    for (const std::string& p : played)
        for (const char* name : {"stock1", "stock2"})
            if (p.find(name) != std::string::npos) out.push_back(name);
    return out;
}

// fnmag's stock record, its place from the screen centre made a place on the stage, its rest's
// touch area moved from the rest's pivot by the offset.
host::StockParams restStock(const host::Host& h, double touchOffsetX, double touchOffsetY) {
    host::StockParams p = layouts::fnmag().stock;
    p.gun_id = h.activeGunID;
    p.category = "stock";
    p.x += h.Screen.CENTER_X;
    p.y += h.Screen.CENTER_Y;
    p.butt_touch_offsetX = touchOffsetX;
    p.butt_touch_offsetY = touchOffsetY;
    return p;
}

// The finger put on the rest's touch area and moved so that it swings `degrees` about the rest's
// pivot, in the gun's own units; lifted unless told not to.
void turnRestBy(GunInHand& g, double degrees, bool lift = true) {
    engine::DisplayObject* rest = g.part("stock_butt");
    const engine::Bounds b = g.part("stock_butt_touch")->contentBounds();
    const engine::Point finger =
        g.h().gunMain->contentToLocal({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    const double dx = finger.x - rest->x, dy = finger.y - rest->y;
    const double r = degrees * M_PI / 180;
    g.down(0, "stock_butt_touch");
    g.move(0, dx * std::cos(r) - dy * std::sin(r) - dx, dx * std::sin(r) + dy * std::cos(r) - dy,
           20);
    if (lift) g.up(0);
}

// hk416a7 with fnmag's stock in place of its own.
class RestGun : public GunInHand {
  public:
    explicit RestGun(double touchOffsetX = 0, double touchOffsetY = 0) : GunInHand("hk416a7") {
        if (!loaded()) return;
        h().utools.removeLayoutParts("stock", std::nullopt);
        h().parts.setOwner("stock");
        h().actions.stock.createParts(restStock(h(), touchOffsetX, touchOffsetY));
        h().parts.setOwner("");
        played();
    }
    engine::DisplayObject* rest() { return part("stock_butt"); }
    engine::DisplayObject* area() { return part("stock_butt_touch"); }
    void turnBy(double degrees, bool lift = true) { turnRestBy(*this, degrees, lift); }
};

}  // namespace

TEST(StockRest, BuiltAtItsStartAngleAboutItsOwnAnchor) {
    RestGun g;
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* stock = g.part("stock");
    ASSERT_TRUE(stock && g.rest() && g.area());
    EXPECT_EQ(g.rest()->x, stock->x + 247);
    EXPECT_EQ(g.rest()->y, stock->y - 44);
    EXPECT_DOUBLE_EQ(g.rest()->anchorX, 0.6);
    EXPECT_DOUBLE_EQ(g.rest()->anchorY, 0.05);
    EXPECT_DOUBLE_EQ(g.rest()->rotation, 0);
    // The touch area hangs from the same pivot.
    EXPECT_EQ(g.area()->x, g.rest()->x);
    EXPECT_EQ(g.area()->y, g.rest()->y);
    EXPECT_DOUBLE_EQ(g.area()->anchorY, 0.05);
    EXPECT_EQ(g.status("restDegree").number(-1), 0);
}

// A drag turns it with the finger about its pivot, never past either angle, and it stays where
// it was let go; the ends are heard once each; the touch area swings with it.
TEST(StockRest, ADragTurnsItBetweenItsAnglesAndItStaysWhereLetGo) {
    struct Step {
        double by;
        double expected;
        std::vector<std::string> sounds;
    };
    const Step steps[] = {{-40, -40, {}},  {-30, -70, {}}, {-60, -100, {"stock1"}},
                          {-20, -100, {}}, {50, -50, {}},  {90, 0, {"stock2"}},
                          {30, 0, {}}};
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{10.0, 30.0}}) {
        SCOPED_TRACE("touch area offset " + std::to_string(ox) + ", " + std::to_string(oy));
        RestGun g(ox, oy);
        ASSERT_TRUE(g.loaded());
        const double reach = std::hypot(ox, oy);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.by);
            g.turnBy(s.by);
            g.wait(200);
            EXPECT_NEAR(g.rest()->rotation, s.expected, 1e-6);
            EXPECT_NEAR(g.area()->rotation, s.expected, 1e-6);
            // The area's anchor keeps its distance from the pivot and turns with the rest.
            const double ax = g.area()->x - g.rest()->x, ay = g.area()->y - g.rest()->y;
            EXPECT_NEAR(std::hypot(ax, ay), reach, 1e-6);
            if (reach > 0) {
                EXPECT_NEAR(std::atan2(ay, ax) - std::atan2(oy, ox), s.expected * M_PI / 180, 1e-6);
            }
            EXPECT_NEAR(g.status("restDegree").number(), std::abs(s.expected), 1e-3);
            EXPECT_EQ(stockSounds(g.played()), s.sounds);
        }
    }
}

// While the finger is on it the rest follows; a second finger changes nothing.
TEST(StockRest, FollowsTheFingerWhileItIsDown) {
    RestGun g;
    ASSERT_TRUE(g.loaded());
    g.turnBy(-35, false);
    EXPECT_NEAR(g.rest()->rotation, -35, 1e-6);
    g.down(1, "stock_butt_touch");
    g.move(1, 40, 40);
    g.up(1);
    EXPECT_NEAR(g.rest()->rotation, -35, 1e-6);
    g.up(0);
    EXPECT_NEAR(g.rest()->rotation, -35, 1e-6);
}

// A tap turns it to its end from anywhere short of it, and from the end back to the start.
TEST(StockRest, ATapTurnsItEndToEnd) {
    RestGun g;
    ASSERT_TRUE(g.loaded());
    g.turnBy(-30);
    g.played();
    const double expected[] = {-100, 0, -100};
    const char* sounds[] = {"stock1", "stock2", "stock1"};
    for (int i = 0; i < 3; ++i) {
        g.tap("stock_butt_touch");
        EXPECT_NEAR(g.rest()->rotation, expected[i], 1e-6);
        EXPECT_EQ(stockSounds(g.played()), std::vector<std::string>{sounds[i]});
    }
}

// The gun's room is measured with the rest at both of its angles, in each of the bolt's poses,
// and the rest stands where it did afterwards.
TEST(StockRest, MeasuredAtBothAnglesAndPutBack) {
    RestGun g;
    ASSERT_TRUE(g.loaded());
    g.turnBy(-30);
    const engine::Point area{g.area()->x, g.area()->y};
    std::set<long> seen;
    int measured = 0;
    g.h().actions.mechanism.eachPose([&] {
        ++measured;
        seen.insert(std::lround(g.rest()->rotation));
        EXPECT_EQ(g.area()->rotation, g.rest()->rotation);
    });
    EXPECT_EQ(seen, (std::set<long>{0, -100}));
    EXPECT_EQ(measured, 4) << "two angles in each of the bolt's two poses";
    EXPECT_NEAR(g.rest()->rotation, -30, 1e-6);
    EXPECT_NEAR(g.area()->rotation, -30, 1e-6);
    EXPECT_EQ(g.area()->x, area.x);
    EXPECT_EQ(g.area()->y, area.y);
}

// Built anew, the rest stands at its start angle and a finger left on the old one is forgotten.
TEST(StockRest, ABuiltAnewStockStandsAtTheStart) {
    RestGun g;
    ASSERT_TRUE(g.loaded());
    g.turnBy(-60, false);
    g.h().utools.removeLayoutParts("stock", std::nullopt);
    g.h().actions.stock.createParts(restStock(g.h(), 0, 0));
    EXPECT_DOUBLE_EQ(g.rest()->rotation, 0);
    EXPECT_EQ(g.status("restDegree").number(-1), 0);
    g.move(0, 30, 0);
    g.up(0);
    EXPECT_DOUBLE_EQ(g.rest()->rotation, 0);
}

// On fnmag itself, with its own mechanism passing the stock's touches on, the rest turns under
// the finger and the gun's room is measured with it at both angles.
TEST(StockRest, FnmagsRestTurnsUnderTheFinger) {
    GunInHand g("fnmag");
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.part("stock_butt"));
    turnRestBy(g, -60);
    EXPECT_NEAR(g.part("stock_butt")->rotation, -60, 1e-6);
    std::set<long> seen;
    g.h().actions.mechanism.eachPose(
        [&] { seen.insert(std::lround(g.part("stock_butt")->rotation)); });
    EXPECT_EQ(seen, (std::set<long>{0, -100}));
    EXPECT_NEAR(g.part("stock_butt")->rotation, -60, 1e-6);
}

}  // namespace stock_rest_test
