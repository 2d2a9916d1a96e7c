// A settle of the drawn parts is a matter of the gun's pose alone: settling it a second time,
// nothing moved, draws every join, guard, control and opening where the first did.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"
#include "tests/own_assets.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_settle_twice_test {

// A gun put in a pose the user puts it in, as the gun screen shows it, its drawn parts settled
// once by what put it there.
struct SettleCase {
    const char* gun;
    const char* pose;
    std::vector<std::pair<std::string, host::Value>> status = {};
    std::function<void(app::GunSession&)> put = {};
};

void PrintTo(const SettleCase& c, std::ostream* out) {
    *out << c.gun << " " << c.pose;
}

namespace {

// The gun as built and placed, settled as it stands.
void settle(app::GunSession& s) {
    s.host()->utools.settleStandIns();
}

// Runs a stock piece to the end of its travel and brings it to rest there, as a drag does: the
// rest settles the drawn parts.
std::function<void(app::GunSession&)> runOut(const char* piece) {
    return [piece](app::GunSession& s) {
        host::Host& h = *s.host();
        const host::StockPieceWay* way = host::stockPieceWay(piece);
        ASSERT_TRUE(way) << piece;
        host::standPieceOut(h.parts, *way, std::numeric_limits<double>::max());
        host::showPieceTravel(h);
        host::recutOverPieces(h);
    };
}

// Sends the built-in bipod's legs down and its feet out, and lets them come to rest: the rest
// settles the drawn parts.
void unfoldBipod(app::GunSession& s) {
    host::BipodAction& bipod = s.host()->actions.builtInBipod;
    ASSERT_TRUE(bipod.follow());
    bipod.unfold();
    for (int frame = 0; frame < 120 && (bipod.legsAt < 1 || bipod.feetAt < 1); ++frame)
        s.advance(s.stage().clock().frameMs());
}

// Guns whose drawn parts are joined (sights on posts, butts on tubes, bipods on their mounts),
// with guards drawn round their triggers and controls drawn on their touch areas, at rest and in
// the poses that move what the joins reach.
const SettleCase kCases[] = {
    {"hecate2", "AtRest", {}, settle},
    {"hecate2", "ButtOut", {}, runOut("stock_butt")},
    {"hecate2", "CheekRaised", {}, runOut("stock_cheek")},
    {"hecate2", "BipodUnfolded", {}, unfoldBipod},
    {"evolys556", "AtRest", {}, settle},
    {"evolys556", "BipodUnfolded", {}, unfoldBipod},
    {"g36", "AtRest", {}, settle},
    {"acr", "ButtOut", {}, runOut("stock_butt")},
    {"akm", "AtRest", {}, settle},
    {"aks74u", "StockFolded", {{"isStockFolded", host::Value(true)}}, settle},
    {"bu9", "HeldOpen", {{"isBoltstopEnabled", host::Value(true)}}, settle},
    {"ia2", "AtRest", {}, settle},
};

// The gun's headless picture as the gun screen shows it, in RGBA32.
stand_in_test::SurfacePtr pictureOf(app::GunSession& s) {
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return {nullptr, SDL_FreeSurface};
    s.host()->syncShadows();
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    return {SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0),
            SDL_FreeSurface};
}

int pixelsApart(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < std::min(a->h, b->h); ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < std::min(a->w, b->w); ++x)
            n += !std::equal(ra + 4 * x, ra + 4 * x + 4, rb + 4 * x);
    }
    return n;
}

}  // namespace

class SettledTwice : public testing::TestWithParam<SettleCase> {};

TEST_P(SettledTwice, DrawsAsSettledOnce) {
    const SettleCase& c = GetParam();
    app::GunSession s(gun_test::ownAssets());
    ASSERT_TRUE(s.load(c.gun, c.status));
    app::placeGun(*s.host(), app::gunArea(s.stage()));
    s.advance(s.stage().clock().frameMs());
    c.put(s);
    if (HasFatalFailure()) return;
    const auto once = pictureOf(s);
    s.host()->utools.settleStandIns();
    const auto twice = pictureOf(s);
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(pixelsApart(once.get(), twice.get()), 0);
}

INSTANTIATE_TEST_SUITE_P(JoinedGuns, SettledTwice, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SettleCase>& info) {
                             return std::string(info.param.gun) + "_" + info.param.pose;
                         });

// Guns whose joins, controls, openings and rail risers sit within a unit of where a settle
// measured a little apart would draw them: each is built once, before it is placed.
const char* const kBuiltOnce[] = {"ar7090",  "c7a2",     "famasg2",   "g28",      "galilace",
                                  "galilar", "hm1500tc", "ia2762ass", "ia2762car"};

class PlacedAndSettled : public testing::TestWithParam<const char*> {};

// The screen places the gun and draws it at the size that fits it, and a piece coming to rest
// settles the drawn parts there: they are drawn as the build drew them, wherever the gun stands.
TEST_P(PlacedAndSettled, DrawsAsBuilt) {
    app::GunSession s(gun_test::ownAssets());
    ASSERT_TRUE(s.load(GetParam()));
    app::placeGun(*s.host(), app::gunArea(s.stage()));
    ASSERT_NE(s.host()->gunGlobal->xScale, 1);
    const auto built = pictureOf(s);
    s.host()->utools.settleStandIns();
    const auto settled = pictureOf(s);
    ASSERT_TRUE(built && settled);
    EXPECT_EQ(pixelsApart(built.get(), settled.get()), 0);
}

INSTANTIATE_TEST_SUITE_P(CloseJoins, PlacedAndSettled, testing::ValuesIn(kBuiltOnce));

// What a settle works out from the drawings (where a grip's top stands and what closes over it,
// a part's underside over the grip, the places a control is tried at, a magazine's rear ahead of
// the trigger) is kept under those drawings for the next build. A part fitted to a gun built
// with its defaults is then drawn just as on a gun whose kept answers were all forgotten before
// the fit: nothing kept for the part it replaced stands for the new one. The part fitted is
// another grip where the gun offers one (what the grip's searches read), else another hand
// guard, else the first other part of any category but the magazine's.
struct Fit {
    std::string category, other;
};

std::optional<Fit> fitOn(app::GunSession& s, const std::string& gun) {
    std::vector<host::DefaultPart> defaults = s.catalogue().getDefaultParts(gun);
    const auto rank = [](const host::DefaultPart& d) {
        return d.category == "grip" ? 0 : d.category == "handguard" ? 1 : 2;
    };
    std::stable_sort(defaults.begin(), defaults.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    for (const host::DefaultPart& d : defaults) {
        if (d.category == "magazine") continue;
        for (const host::ItemRecord* item : s.catalogue().alternatives(gun, d.category))
            if (item->parts_id != d.parts_id) return Fit{d.category, item->parts_id};
    }
    return std::nullopt;
}

std::vector<std::string> gunIds() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns()) ids.push_back(g->id);
    return ids;
}

class KeptAcrossAFit : public testing::TestWithParam<std::string> {};

TEST_P(KeptAcrossAFit, DrawsAsWithNothingKept) {
    const std::string& gun = GetParam();
    app::GunSession kept(gun_test::ownAssets()), forgotten(gun_test::ownAssets());
    ASSERT_TRUE(kept.load(gun));
    ASSERT_TRUE(forgotten.load(gun));
    const std::optional<Fit> fit = fitOn(kept, gun);
    if (!fit) GTEST_SKIP() << "no other part to fit";
    forgotten.host()->engine.assets.clear();
    for (app::GunSession* s : {&kept, &forgotten}) {
        s->host()->custom.fit(fit->category, fit->other);
        ASSERT_EQ(s->host()->custom.getCustomizedPartsID(fit->category), fit->other);
        app::placeGun(*s->host(), app::gunArea(s->stage()));
    }
    const auto withKept = pictureOf(kept);
    const auto withNothingKept = pictureOf(forgotten);
    ASSERT_TRUE(withKept && withNothingKept);
    EXPECT_EQ(pixelsApart(withKept.get(), withNothingKept.get()), 0)
        << fit->category << " " << fit->other;
}

INSTANTIATE_TEST_SUITE_P(EveryGun, KeptAcrossAFit, testing::ValuesIn(gunIds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A part cut where another shows through it is cut by where the two lie on each other, as the
// cut is kept: the feet of a bipod being let down, turning together frame by frame, are drawn at
// each turn as when nothing kept at the turns before stands for them.
TEST(KeptCuts, ABipodLettingDownDrawsAsWithNothingKept) {
    for (const char* gun : {"evolys556", "evolys762"}) {
        SCOPED_TRACE(gun);
        app::GunSession s(gun_test::ownAssets());
        ASSERT_TRUE(s.load(gun));
        app::placeGun(*s.host(), app::gunArea(s.stage()));
        host::BipodAction& bipod = s.host()->actions.builtInBipod;
        ASSERT_TRUE(bipod.follow());
        bipod.unfold();
        for (int frame = 0; frame < 120 && (bipod.legsAt < 1 || bipod.feetAt < 1); ++frame) {
            s.advance(s.stage().clock().frameMs());
            s.host()->utools.settleStandIns();
            const auto withKept = pictureOf(s);
            s.host()->engine.assets.clear();
            s.host()->utools.settleStandIns();
            const auto withNothingKept = pictureOf(s);
            ASSERT_TRUE(withKept && withNothingKept);
            ASSERT_EQ(pixelsApart(withKept.get(), withNothingKept.get()), 0) << "frame " << frame;
        }
    }
}

// A gun built again in the session that built it, another gun built between, finds what its
// first build worked out from its drawings (where each drawing ends along a join's lines, the
// joins of each pose of the bolt and the butt) and is drawn just as that build drew it: nothing
// kept for the gun between stands for it.
class BuiltAgain : public testing::TestWithParam<std::string> {};

TEST_P(BuiltAgain, DrawsAsBuiltFirst) {
    const std::vector<std::string> ids = gunIds();
    const auto at = std::find(ids.begin(), ids.end(), GetParam());
    ASSERT_NE(at, ids.end());
    const std::string& between = std::next(at) == ids.end() ? ids.front() : *std::next(at);
    app::GunSession s(gun_test::ownAssets());
    stand_in_test::SurfacePtr first{nullptr, SDL_FreeSurface};
    for (const std::string& gun : {GetParam(), between, GetParam()}) {
        ASSERT_TRUE(s.load(gun)) << gun;
        app::placeGun(*s.host(), app::gunArea(s.stage()));
        if (!first) first = pictureOf(s);
    }
    const auto again = pictureOf(s);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(pixelsApart(first.get(), again.get()), 0) << "built between: " << between;
}

INSTANTIATE_TEST_SUITE_P(EveryGun, BuiltAgain, testing::ValuesIn(gunIds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace stand_in_settle_twice_test
