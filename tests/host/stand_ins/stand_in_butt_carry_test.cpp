// A stock's piece lying on its sliding butt goes out with the butt on every gun: a cheek piece
// or a folded monopod drawn on the butt at home is still drawn on it with the
// butt run out, never left behind over the bare tube ahead of it; and a rest the layout turns
// about its pivot at the butt's rear stays drawn where it lies at home, fixed on the butt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_butt_carry_test {

namespace {

// The pieces a butt may carry; a release lever the layout leaves on the body is drawn in a
// housing along the tube the butt slides over (stand_in_shapes_stock_test), not on the butt.
constexpr const char* kPieces[] = {"stock_cheek", "stock_monopod"};

// Where a part is drawn, on the content area: the points of a grid over its box, moved as its
// pose and shift draw it, where it paints.
std::vector<engine::Point> drawnPoints(const engine::DisplayObject& o) {
    std::vector<engine::Point> out;
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    if (!image || !host::drawn_parts::drawnAtRest(o)) return out;
    const engine::Bounds b = o.localBounds();
    const engine::Transform drawn = o.contentTransform() * image->posing();
    const host::PaintedPart painted(o, false);
    constexpr int kAcross = 30;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kAcross; ++j) {
            const engine::Point p =
                drawn.apply(engine::Point{b.xMin + b.width() * (i + 0.5) / kAcross,
                                          b.yMin + b.height() * (j + 0.5) / kAcross});
            if (painted.paints(p)) out.push_back(p);
        }
    return out;
}

// The share of the points the butt's drawing paints.
double shareOnButt(const std::vector<engine::Point>& points, const engine::DisplayObject& butt) {
    if (points.empty()) return 0;
    const host::PaintedPart painted(butt, false);
    int on = 0;
    for (const engine::Point& p : points) on += painted.paints(p);
    return double(on) / double(points.size());
}

// Runs the butt out to the end of its travel, as a drag to its stop leaves it; false where it
// has no travel.
bool runButtOut(host::Host& h) {
    const host::StockPieceWay* way = host::stockPieceWay("stock_butt");
    const auto* travel = host::recordOf<host::StockPieceTravel>(h.parts.get("stock_butt"));
    if (!way || !travel || host::turnsOnly(*travel) || host::travelLength(*travel) <= 0)
        return false;
    host::standPieceOut(h.parts, *way, std::numeric_limits<double>::max());
    host::showPieceTravel(h);
    host::recutOverPieces(h);
    return true;
}

}  // namespace

class ButtCarry : public testing::TestWithParam<std::string> {};

TEST_P(ButtCarry, APieceOnTheButtGoesOutWithIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const engine::DisplayObject* butt = g.part("stock_butt");
    if (!butt || !host::drawn_parts::drawnAtRest(*butt)) return;
    std::vector<std::string> onButt;
    for (const char* name : kPieces) {
        const engine::DisplayObject* piece = g.part(name);
        if (piece && shareOnButt(drawnPoints(*piece), *butt) >= 0.9) onButt.push_back(name);
    }
    if (onButt.empty() || !runButtOut(h)) return;
    for (const std::string& name : onButt)
        EXPECT_GE(shareOnButt(drawnPoints(*g.part(name)), *butt), 0.5)
            << name << " lies on the butt at home and is left behind it drawn out";
}

// Turned to either end, the rest stands drawn where it does at home.
TEST_P(ButtCarry, ARestStaysFixedOnTheButt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const host::FoldAngles* angles = host::restAngles(h.parts);
    const engine::DisplayObject* rest = g.part("stock_butt");
    if (!angles || !rest) return;
    const std::vector<engine::Point> home = drawnPoints(*rest);
    ASSERT_FALSE(home.empty());
    host::turnRest(h.parts, angles->end_degree);
    host::recutOverPieces(h);
    const host::PaintedPart turned(*rest, false);
    int still = 0;
    for (const engine::Point& p : home) still += turned.paints(p);
    EXPECT_GE(still, 0.95 * double(home.size())) << "the rest turned slants out of the butt";
}

INSTANTIATE_TEST_SUITE_P(Registered, ButtCarry, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_butt_carry_test
