// A finger on a long stock's piece works that piece, on every gun whose stock has a monopod: the
// sections drawn one over another, the butt over a folded monopod. A cheek piece mounted on a
// sliding butt stays on the butt's drawing at every stop the butt comes to; one mounted on the
// stock's body stays where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/gun_session.hpp"
#include "engine/group.hpp"
#include "engine/touch.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stock_piece_reach_test {

namespace {

using engine::TouchPhase;

bool paintsAt(const engine::DisplayObject& o, engine::Point p) {
    if (!o.isShown()) return false;
    double a = o.alpha;
    for (const engine::Group* g = o.parent(); g; g = g->parent()) a *= g->alpha;
    return a * o.paintAlphaAt(o.contentToLocal(p)) >= engine::kCoveringAlpha;
}

// Whether the user sees the object at the point: it paints there and nothing drawn in front does.
bool seenAt(const engine::Group& stage, const engine::DisplayObject& o, engine::Point p) {
    if (!paintsAt(o, p)) return false;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(stage, drawn);
    auto at = std::find(drawn.begin(), drawn.end(), &o);
    return at != drawn.end() && std::none_of(std::next(at), drawn.end(), [&](const auto* front) {
               return front->blendMode == engine::BlendMode::Normal && paintsAt(*front, p);
           });
}

engine::Point middleOf(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Each travelling piece as it stands: how far out by its own travel, and its turn.
std::map<std::string, std::pair<double, double>> piecesAsTheyStand(const host::Parts& parts) {
    std::map<std::string, std::pair<double, double>> out;
    for (const auto& w : host::stockPieceWays())
        if (auto* o = parts.get(w.name))
            out[w.name] = {std::round(host::pieceOut(parts, w) * 1000) / 1000, o->rotation};
    return out;
}

// The pieces a finger can work: shown, drawn and reached through a touch area of their own.
std::vector<std::string> workedPieces(const host::Parts& parts) {
    std::vector<std::string> names;
    for (const auto& w : host::stockPieceWays()) {
        auto* piece = parts.get(w.name);
        auto* area = parts.get(std::string(w.name) + "_touch");
        if (piece && area && piece->isShown() && area->isShown() && area->onTouch &&
            piece->contentBounds().width() > 1)
            names.push_back(w.name);
    }
    return names;
}

bool hasMonopod(const host::Parts& parts) {
    const auto names = workedPieces(parts);
    return std::find(names.begin(), names.end(), "stock_monopod") != names.end();
}

bool cheekOnSlidingButt(const host::Parts& parts) {
    auto* cheek = parts.get("stock_cheek");
    const auto* t = host::recordOf<host::StockPieceTravel>(parts.get("stock_butt"));
    return cheek && cheek->isShown() && cheek->contentBounds().width() > 1 && t &&
           !host::turnsOnly(*t) && host::travelLength(*t) > 0;
}

class MonopodStock : public testing::TestWithParam<std::string> {};

// Every gun, each case telling on its own whether the gun has such a stock: finding out means
// building the gun, which is done in the case that runs rather than once per test program.
INSTANTIATE_TEST_SUITE_P(Registered, MonopodStock, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// A tap where the user sees each piece, as near its drawing's middle as a touch area reaches,
// moves that piece and no other.
TEST_P(MonopodStock, ATapOnEachDrawnPieceMovesThatPiece) {
    std::vector<std::string> names;
    {
        app::GunSession s;
        ASSERT_TRUE(s.load(GetParam()));
        if (!hasMonopod(s.host()->parts)) GTEST_SKIP() << "no monopod a finger works";
        names = workedPieces(s.host()->parts);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        app::GunSession s;
        ASSERT_TRUE(s.load(GetParam()));
        s.advance(500);
        host::Parts& parts = s.host()->parts;
        const engine::DisplayObject& piece = *parts.get(name);
        auto reached = [&](engine::Point p) {
            for (const auto& w : host::stockPieceWays())
                if (auto* area = parts.get(std::string(w.name) + "_touch");
                    area && area->isShown() && area->onTouch &&
                    engine::touchArea(*area).contains(area->contentToLocal(p)))
                    return true;
            return false;
        };
        const engine::Bounds box = piece.contentBounds();
        const engine::Point middle = middleOf(piece);
        std::optional<engine::Point> tap;
        for (double y = box.yMin + 0.5; y < box.yMax; y += 1)
            for (double x = box.xMin + 0.5; x < box.xMax; x += 1) {
                const engine::Point p{x, y};
                if (tap && std::hypot(x - middle.x, y - middle.y) >=
                               std::hypot(tap->x - middle.x, tap->y - middle.y))
                    continue;
                if (reached(p) && seenAt(s.stage().root(), piece, p)) tap = p;
            }
        ASSERT_TRUE(tap) << "no touch area reaches where the piece is seen";
        const auto before = piecesAsTheyStand(parts);
        s.stage().touches().dispatch(TouchPhase::Began, 0, tap->x, tap->y);
        s.advance(1000.0 / 60);
        s.stage().touches().dispatch(TouchPhase::Ended, 0, tap->x, tap->y);
        s.advance(500);
        const auto after = piecesAsTheyStand(parts);
        for (const auto& [other, stood] : before) {
            if (other == name)
                EXPECT_NE(after.at(other), stood) << "a tap at " << tap->x << ", " << tap->y;
            else
                EXPECT_EQ(after.at(other), stood)
                    << other << " moved on a tap at " << tap->x << ", " << tap->y;
        }
    }
}

class CheekAndSlidingButt : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, CheekAndSlidingButt,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// At every stop of the butt's travel a cheek piece on the butt keeps its place on the butt, its
// drawing as it stood on the butt at rest still drawn there; a cheek piece on the body stays put
// and neither rises nor sinks.
TEST_P(CheekAndSlidingButt, TheCheekPieceStaysOnWhatItIsMountedOn) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Parts& parts = s.host()->parts;
    if (!cheekOnSlidingButt(parts)) GTEST_SKIP() << "no cheek piece shown on a sliding butt";
    s.advance(500);
    engine::DisplayObject& cheek = *parts.get("stock_cheek");
    engine::DisplayObject& butt = *parts.get("stock_butt");
    const bool rides = host::ridesButt(parts, "stock_cheek");
    const engine::Point cheekHome{cheek.x, cheek.y}, buttHome{butt.x, butt.y};
    // Where the cheek piece's drawing lies within the butt's at rest.
    std::vector<engine::Point> onButt;
    const engine::Bounds box = cheek.contentBounds();
    for (double y = box.yMin + 1; y < box.yMax; y += 2)
        for (double x = box.xMin + 1; x < box.xMax; x += 2)
            if (paintsAt(cheek, {x, y}) && butt.contentBounds().contains({x, y}))
                onButt.push_back({x, y});
    if (rides) {
        ASSERT_FALSE(onButt.empty()) << "a cheek piece mounted on the butt stands on it";
    }
    const host::StockPieceWay& way = *host::stockPieceWay("stock_butt");
    const double full = host::travelLength(*host::recordOf<host::StockPieceTravel>(&butt));
    for (int stop = 1; stop <= 4; ++stop) {
        const double out = full * stop / 4;
        SCOPED_TRACE(out);
        host::standPieceOut(parts, way, out);
        const engine::Point moved{butt.x - buttHome.x, butt.y - buttHome.y};
        ASSERT_GT(std::hypot(moved.x, moved.y), 0);
        const engine::Point expected =
            rides ? engine::Point{cheekHome.x + moved.x, cheekHome.y + moved.y} : cheekHome;
        EXPECT_NEAR(cheek.x, expected.x, 1e-6);
        EXPECT_NEAR(cheek.y, expected.y, 1e-6);
        EXPECT_NEAR(host::pieceOut(parts, *host::stockPieceWay("stock_cheek")), 0, 1e-6);
        if (!rides) continue;
        const auto kept = std::count_if(onButt.begin(), onButt.end(), [&](engine::Point p) {
            return paintsAt(cheek, {p.x + moved.x, p.y + moved.y}) &&
                   butt.contentBounds().contains({p.x + moved.x, p.y + moved.y});
        });
        EXPECT_GE(kept * 10, long(onButt.size()) * 9)
            << "of the cheek piece's drawing on the butt, " << kept << " of " << onButt.size()
            << " points stay on it";
    }
}

}  // namespace

}  // namespace stock_piece_reach_test
