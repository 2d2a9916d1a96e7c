// Drawn stocks on the built guns: a butt slides on a tube, so from where the stock leaves the
// receiver back to the butt's end nothing gapes, collapsed or drawn out; and on every gun a
// stock whose box stands clear behind its receiver reaches it with a drawing of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace stand_in_shapes_stock_test {

namespace {

using gun_test::GunInHand;

double fractionIn(double at, double from, double to) {
    return (at - from) / (to - from);
}

// Whether the part paints at a content point, what is drawn beneath it as its own (a join)
// counted as the part.
bool paints(const engine::DisplayObject& o, engine::Point p) {
    const double own = o.paintAlpha() * o.alpha;
    const engine::Point l = o.contentToLocal(p);
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    if (image && image->underlay() && image->underlay()->texture) {
        const engine::Bounds& b = image->underlay()->box;
        const double u = fractionIn(l.x, b.xMin, b.xMax), v = fractionIn(l.y, b.yMin, b.yMax);
        if (u >= 0 && u < 1 && v >= 0 && v < 1 &&
            own * gun_test::textureAlpha(*image->underlay()->texture, {}, u, v) >= 0.5)
            return true;
    }
    const engine::Bounds b = o.localBounds();
    const double u = fractionIn(l.x, b.xMin, b.xMax), v = fractionIn(l.y, b.yMin, b.yMax);
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
    if (!image || !image->texture()) return own >= 0.5;
    return own * gun_test::textureAlpha(*image->texture(), image->region(), u, v) >= 0.5;
}

bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// A stretch along the stock where nothing is drawn.
struct Gap {
    double from = 0, to = 0;
    bool empty() const { return to <= from; }
};

// The first stretch, along the stock from `from` to the butt's end, where no column of the
// butt's height is painted by anything drawn: empty when the stock runs unbroken.
Gap firstGapAlongTheStock(GunInHand& g, double from) {
    const engine::Bounds butt = g.part("stock_butt")->contentBounds();
    const engine::Bounds run{from, butt.yMin, butt.xMax - 2, butt.yMax};
    std::vector<const engine::DisplayObject*> drawn, near;
    gun_test::drawnInOrder(*g.h().gunGlobal, drawn, g.h().gunShadow.get());
    for (const engine::DisplayObject* o : drawn)
        if (overlaps(o->contentBounds(), run)) near.push_back(o);
    constexpr double step = 2;
    Gap gap;
    for (double x = run.xMin; x < run.xMax; x += step) {
        bool painted = false;
        for (double y = run.yMin + 1; y < run.yMax && !painted; y += step)
            painted = std::any_of(near.begin(), near.end(), [&](const engine::DisplayObject* o) {
                return paints(*o, {x, y});
            });
        if (painted && !gap.empty()) return gap;
        if (!painted) {
            if (gap.empty()) gap.from = x;
            gap.to = x + step;
        }
    }
    return gap;
}

// Where the stock leaves the receiver: the front of the first of its boxes (the buffer tube on
// the receiver, the stock's body, its butt).
double stockFront(GunInHand& g) {
    double front = g.part("stock_butt")->contentBounds().xMin;
    for (const char* name : {"extention", "stock"})
        if (const engine::DisplayObject* o = g.part(name); o && o->isShown() && o->width() > 1)
            front = std::min(front, o->contentBounds().xMin);
    return front;
}

struct TelescopicGun {
    const char* gun;
    const char* pulledBy;  // what the hand draws the butt out by
    // Whether the tube the butt rides on stands still, running back under the collapsed butt.
    // Where the receiver carries only a stub of it and the butt the rest, the drawn-out butt
    // leaves a gap behind the stub: a buffer tube run back under the butt would have its
    // middle under the butt's touch area, out of the finger's reach.
    bool tubeStandsStill = true;
};

void PrintTo(const TelescopicGun& c, std::ostream* os) {
    *os << c.gun;
}

class DrawnTelescopicStock : public testing::TestWithParam<TelescopicGun> {};

// Collapsed, drawn out halfway and all the way, the butt rides a tube that runs unbroken from
// where the stock leaves the receiver: the butt never leaves the tube behind it.
TEST_P(DrawnTelescopicStock, TheButtRidesAnUnbrokenTubeAtEveryExtension) {
    GunInHand g(GetParam().gun);
    ASSERT_TRUE(g.loaded());
    ASSERT_TRUE(g.part("stock_butt") && g.part(GetParam().pulledBy));
    const double from = stockFront(g);
    const auto* travel = host::recordOf<host::StockPieceTravel>(g.part("stock_butt"));
    ASSERT_TRUE(travel && travel->distanceX > 0);
    std::vector<double> pulls = {0};
    if (GetParam().tubeStandsStill)
        pulls.insert(pulls.end(), {travel->distanceX / 2, travel->distanceX * 2});
    double out = -1;
    for (double pull : pulls) {
        if (pull > 0) g.drag(GetParam().pulledBy, pull);
        const double now = g.status("buttOut").number(0);
        SCOPED_TRACE("butt out " + std::to_string(now));
        EXPECT_GT(now, out) << "the drag draws the butt further out";
        out = now;
        const Gap gap = firstGapAlongTheStock(g, from);
        EXPECT_TRUE(gap.empty()) << "nothing is drawn from x " << gap.from << " to " << gap.to;
    }
    if (GetParam().tubeStandsStill) {
        EXPECT_NEAR(out, travel->distanceX, 1e-6) << "drawn all the way out";
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, DrawnTelescopicStock,
                         testing::Values(TelescopicGun{"hk416", "stock_butt_touch"},
                                         TelescopicGun{"hk416a5", "stock_butt_touch"},
                                         TelescopicGun{"hk416a7", "stock_butt_touch"},
                                         TelescopicGun{"gau5aasdw", "stock_butt_touch"},
                                         TelescopicGun{"g95ka1", "stock_butt_touch"},
                                         TelescopicGun{"hk416c", "stock_lever"},
                                         TelescopicGun{"ddmk18", "stock_butt_touch"},
                                         TelescopicGun{"alfaakl", "stock_butt_touch"}),
                         [](const testing::TestParamInfo<TelescopicGun>& info) {
                             return std::string(info.param.gun);
                         });

// Stocks that stop behind a part the user works on the receiver's side, which drawn on to the
// receiver they would hide: that part is what they meet (`br18`'s cheek rest behind its port
// cover, which slides back under it).
const std::set<std::pair<std::string, std::string>> kStopsBehind = {{"br18", "port"}};

// What a stock of a kind drawn on forward meets ahead: its receiver (the upper, the lower, an
// inner or trim piece of it), or the part its catalogue names as the one it meets, not a grip's
// or a cover's top standing between them.
bool isTheReceiver(const std::string& gun, const std::string& name, const host::StandInLook& look) {
    if (kStopsBehind.contains({gun, name})) return true;
    return look.meets ? name == *look.meets : name.starts_with("receiver");
}

struct StockPose {
    std::string gun;
    bool heldOpen = false;
};

void PrintTo(const StockPose& c, std::ostream* os) {
    *os << c.gun << (c.heldOpen ? " held open" : "");
}

class StockBehindItsReceiver : public testing::TestWithParam<StockPose> {};

// On every gun whose stock is of a kind whose fore part runs on (a tube, a folding frame's
// struts, a buffer tube, a fixed stock's wrist), at rest and with the bolt held open: the
// stock's own drawing, no join beneath it counted, meets the drawing of the gun ahead where it
// leaves off forward, its box where the layout puts it. A bolt run back into the stock and a
// charging handle drawn back over it are not the gun the stock stands on.
TEST_P(StockBehindItsReceiver, ItsOwnDrawingRunsOnToTheGunAhead) {
    const StockPose& c = GetParam();
    app::GunSession s;
    std::vector<std::pair<std::string, host::Value>> status;
    if (c.heldOpen) status.emplace_back("isBoltstopEnabled", host::Value(true));
    ASSERT_TRUE(s.load(c.gun, status));
    host::Host& h = *s.host();
    const auto* stock = dynamic_cast<const engine::Image*>(h.parts.get("stock"));
    // A placeholder's box (a stock drawn by its pieces) draws nothing.
    if (!stock || !stock->isShown() || !stock->texture() || stock->width() <= 6 ||
        stock->height() <= 6)
        GTEST_SKIP() << "no drawn stock";
    const host::PartRecord* rec = host::findRecord(stock);
    const auto& sizes = s.catalogue().gun(c.gun).defaultSizes;
    const auto word = sizes.find("stock");
    const host::ItemRecord* item =
        rec && rec->parts_id ? s.catalogue().getItemDetail(c.gun, *rec->parts_id) : nullptr;
    const host::StandInLook look = host::standInLook(
        "stock", "", item,
        word != sizes.end() && word->second.stand_in ? &*word->second.stand_in : nullptr,
        stock->width(), stock->height());
    const engine::Bounds box = stock->localBounds();
    const auto line = host::stockReachLine(look.shape, box.width(), box.height(), look.detail);
    if (!line) GTEST_SKIP() << "a stock whose fore part does not run on";
    gun_test::putOnScreen(s);

    const host::PaintedPart own(*stock, false);
    // Its fore part (its tube, its struts' knuckle, its wrist): the rows it runs on along, a
    // unit or two either side, however the gun is placed. A belly standing on a lower's tail
    // below the wrist, or a cheek's top against a rail above it, leaves the wrist short of the
    // receiver.
    const engine::Bounds within = own.paintsWithin();
    const double unit = stock->contentBounds().width() / stock->width();
    const auto span = host::stockReachSpan(look.shape, box.width(), box.height(), look.detail);
    ASSERT_TRUE(span);
    const engine::Bounds fore{
        within.xMin, std::max(within.yMin, stock->contentBounds().yMin + (span->first - 2) * unit),
        within.xMax,
        std::min(within.yMax, stock->contentBounds().yMin + (span->second + 2) * unit)};
    ASSERT_LE(fore.yMin, fore.yMax) << "no fore part drawn";
    // The receiver's drawing, what the joins draw beneath it left out.
    std::vector<host::PaintedPart> receiver;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        const host::PartRecord* r = o ? host::findRecord(o) : nullptr;
        if (o && o->isShown() && isTheReceiver(c.gun, name, look) &&
            name.find("shadow") == std::string::npos && name.find("touch") == std::string::npos &&
            !(r && r->as<host::BoltTravel>()))
            receiver.emplace_back(*o, false);
    }
    // The fore part lies along the receiver's side, or some row of it, where it leaves off
    // forward, meets the receiver within a unit or two: no background between them. A belly
    // run back over a lower's top just below the wrist is neither.
    bool reached = std::any_of(receiver.begin(), receiver.end(), [&](const host::PaintedPart& p) {
        return host::drawingsMeet(own, fore, p, p.paintsWithin(), unit);
    });
    for (double y = fore.yMin; y <= fore.yMax && !reached; y += unit) {
        std::optional<double> front;
        for (double x = fore.xMin; x <= fore.xMax && !front; x += unit / 2)
            if (own.paints({x, y})) front = x;
        for (double t = 0; front && t <= 3 && !reached; t += 0.5)
            reached =
                std::any_of(receiver.begin(), receiver.end(), [&](const host::PaintedPart& p) {
                    return p.paints({*front - t * unit, y});
                });
    }
    EXPECT_TRUE(reached) << "the stock's fore part stops short of its receiver";
}

std::vector<StockPose> everyGunAtRestAndHeldOpen() {
    std::vector<StockPose> out;
    for (const std::string& gun : gun_test::registeredGunIds())
        for (const bool held : {false, true}) out.push_back({gun, held});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Registered, StockBehindItsReceiver,
                         testing::ValuesIn(everyGunAtRestAndHeldOpen()),
                         [](const testing::TestParamInfo<StockPose>& info) {
                             return info.param.gun + (info.param.heldOpen ? "_held_open" : "");
                         });

class StockOnItsReceiver : public testing::TestWithParam<std::string> {};

// A whole stock at rest of a kind drawn on forward (a tube, a folding frame, a buffer tube, a
// wrist) stands on its receiver by its own drawing, however far behind the receiver the layout
// stands its box: its drawing meets the receiver's (its rear, a tang it lies over), not only a
// post the joins draw between them, nor a grip or a cover standing between them. Boxes alone
// do not show it: a lower's tail run back under the butt's belly, or a grip's top under the
// stock's front, puts a box against the stock's while the wrist stands clear of the receiver.
// So it does with each receiver of the gun's catalogue fitted, a shorter one ending further
// ahead of the stock, with each of its grips, a taller one whose top reaches under the stock's
// front, and with each of its stocks fitted.
TEST_P(StockOnItsReceiver, ItsOwnDrawingMeetsTheGun) {
    const std::string& gun = GetParam();
    GunInHand g(gun);
    ASSERT_TRUE(g.loaded());
    // Whether the stock's drawing meets its receiver's: none where the stock is of a kind not
    // drawn on forward, which stands as it is drawn.
    const auto stockMeetsItsReceiver = [&]() -> std::optional<bool> {
        const auto* stock = dynamic_cast<const engine::Image*>(g.part("stock"));
        if (!stock || !stock->isShown() || !stock->texture() || stock->width() <= 6 ||
            stock->height() <= 6)
            return std::nullopt;
        const host::PartRecord* rec = host::findRecord(stock);
        // The look the stock is drawn by, the gun's word on how its fitted stocks are drawn
        // with it.
        const host::StandInLook look = g.h().utools.standInLookFor(
            gun, "stock", rec ? rec->parts_id : std::nullopt, "", stock->width(), stock->height());
        if (!host::stockReachLine(look.shape, stock->width(), stock->height(), look.detail))
            return std::nullopt;

        // The stock's own drawing and the gun's, what the joins draw beneath them left out.
        const host::PaintedPart own(*stock, false);
        const engine::Bounds ownWithin = own.paintsWithin();
        // Within a join's reach, in the gun's own units however the gun is placed.
        const double reach = 2 * stock->contentBounds().width() / stock->width();
        bool met = false;
        for (const std::string& name : g.h().parts.names()) {
            const engine::DisplayObject* o = g.part(name);
            if (met || !o || !o->isShown() || !isTheReceiver(gun, name, look) ||
                name.find("shadow") != std::string::npos || name.find("touch") != std::string::npos)
                continue;
            const host::PaintedPart part(*o, false);
            met = host::drawingsMeet(own, ownWithin, part, part.paintsWithin(), reach);
        }
        return met;
    };
    const auto expectMet = [&]() {
        const std::optional<bool> met = stockMeetsItsReceiver();
        if (met) {
            EXPECT_TRUE(*met) << "the stock's drawing stands apart from its receiver's";
        }
    };
    expectMet();
    for (const char* category : {"receiverupper", "receiverlower", "grip"})
        for (const host::ItemRecord* other : g.session().catalogue().alternatives(gun, category)) {
            g.h().custom.fit(category, other->parts_id);
            SCOPED_TRACE(other->parts_id + " fitted");
            expectMet();
            g.h().custom.fit(category, std::nullopt);
        }
    // And with each stock of the catalogue fitted in the gun's own.
    for (const host::ItemRecord* other : g.session().catalogue().alternatives(gun, "stock")) {
        g.h().custom.fit("stock", other->parts_id);
        SCOPED_TRACE(other->parts_id + " fitted");
        expectMet();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, StockOnItsReceiver,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// The highest row, on the content area, along which the stock's own drawing stands against the
// rear of its receiver's: where, just behind the rearmost point the receiver paints near the
// stock's front, within three units, the stock paints. None where it meets that rear nowhere.
std::optional<double> topRowAgainstTheReceiversRear(GunInHand& g, const std::string& gun) {
    const auto* stock = dynamic_cast<const engine::Image*>(g.part("stock"));
    if (!stock || !stock->isShown() || !stock->texture()) return std::nullopt;
    const host::PartRecord* rec = host::findRecord(stock);
    const host::StandInLook look = g.h().utools.standInLookFor(
        gun, "stock", rec ? rec->parts_id : std::nullopt, "", stock->width(), stock->height());
    const host::PaintedPart own(*stock, false);
    const engine::Bounds within = own.paintsWithin();
    const double unit = stock->contentBounds().width() / stock->width();
    std::vector<host::PaintedPart> receiver;
    for (const std::string& name : g.h().parts.names()) {
        const engine::DisplayObject* o = g.part(name);
        const host::PartRecord* r = o ? host::findRecord(o) : nullptr;
        if (o && o->isShown() && isTheReceiver(gun, name, look) &&
            name.find("shadow") == std::string::npos && name.find("touch") == std::string::npos &&
            !(r && r->as<host::BoltTravel>()))
            receiver.emplace_back(*o, false);
    }
    const auto receiverPaints = [&](engine::Point at) {
        return std::any_of(receiver.begin(), receiver.end(),
                           [&](const host::PaintedPart& p) { return p.paints(at); });
    };
    for (double y = within.yMin; y <= within.yMax; y += unit) {
        std::optional<double> rear;
        for (double x = within.xMin - 40 * unit; x <= within.xMin + 60 * unit; x += unit / 2)
            if (receiverPaints({x, y})) rear = x;
        if (!rear) continue;
        for (double t = 0.5; t <= 3; t += 0.5)
            if (own.paints({*rear + t * unit, y})) return y;
    }
    return std::nullopt;
}

class FittedStockAgainstTheReceiver : public testing::TestWithParam<std::string> {};

// Cheek stocks whose wrist still stands lower against the receiver's rear than the gun's own
// stock, by gun and stock: `as50`'s, whose box lies over the receiver's rear, its comb rising
// against that rear only to the underside of the bolt's knob on its stem behind it, the stem
// against the rear above, and `br18`'s high cheek rests, standing on the housing behind the
// receiver.
const std::set<std::pair<std::string, std::string>> kCheekWristBelowTheRear = {
    {"as50", "stock02"}, {"br18", "stock02"}, {"br18", "stock03"}};

// A cheek stock fitted in place of the gun's own, in its box, draws its comb low under the cheek
// piece; its wrist still stands against the receiver's rear as high as the gun's own stock does,
// so no bare rear face stands over it with background behind (the cheek-pad stocks of the AKs
// once met it only over their lowest rows, or not at all).
TEST_P(FittedStockAgainstTheReceiver, ACheekStocksWristMeetsTheRearAsHighAsTheGunsOwn) {
    const std::string& gun = GetParam();
    GunInHand g(gun);
    ASSERT_TRUE(g.loaded());
    const std::optional<double> own = topRowAgainstTheReceiversRear(g, gun);
    if (!own) GTEST_SKIP() << "the gun's own stock meets no receiver's rear";
    const auto* stock = g.part("stock");
    const double unit = stock->contentBounds().width() / stock->width();
    int fitted = 0;
    for (const host::ItemRecord* other : g.session().catalogue().alternatives(gun, "stock")) {
        g.h().custom.fit("stock", other->parts_id);
        const auto* now = g.part("stock");
        const host::StandInLook look = g.h().utools.standInLookFor(gun, "stock", other->parts_id,
                                                                   "", now->width(), now->height());
        if (look.shape != "stock_cheek") continue;
        ++fitted;
        SCOPED_TRACE(other->parts_id + " fitted");
        const std::optional<double> top = topRowAgainstTheReceiversRear(g, gun);
        const bool meets = top && *top <= *own + 4 * unit;
        if (kCheekWristBelowTheRear.contains({gun, other->parts_id}))
            EXPECT_FALSE(meets) << "meets the receiver's rear now: take it off the list";
        else
            EXPECT_TRUE(meets) << "the receiver's rear stands bare over the wrist";
    }
    if (fitted == 0) GTEST_SKIP() << "no cheek stock in the catalogue";
}

INSTANTIATE_TEST_SUITE_P(Registered, FittedStockAgainstTheReceiver,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// How far down the guard's rear leg its row is read, above a grip's top behind it, and how far
// behind the leg what follows it is looked for.
constexpr double kLegRow = 0.25, kBehindTheLeg = 30;

// Where the stock of `g` is a skeleton or thumbhole stock and the trigger's guard a part of its
// own drawn round the trigger under the stock, how far behind the guard's rear leg the gun's
// drawing goes on across the leg's upper part, where the background between is a slot closed
// below as well (a grip's top under it): none where nothing follows within reach, or the
// background there runs on down past the guard.
std::optional<double> backgroundBehindTheGuard(gun_test::BuiltGun& g) {
    host::Host& h = g.host();
    const auto* stock = dynamic_cast<const engine::Image*>(g.part("stock"));
    const engine::DisplayObject* guard = g.part("triggerguard");
    if (!stock || !guard || !stock->isShown() || !guard->isShown() ||
        !host::drawn_parts::drawnAtRest(*stock) || !host::drawn_parts::drawnAtRest(*guard) ||
        host::isPlaceholderBox(stock->width(), stock->height()) ||
        host::isPlaceholderBox(guard->width(), guard->height()))
        return std::nullopt;
    const host::PartRecord* rec = host::findRecord(stock);
    const host::StandInLook look = h.utools.standInLookFor(
        g.id(), "stock", rec ? rec->parts_id : std::nullopt, "", stock->width(), stock->height());
    if (look.shape != "stock_skeleton" && look.shape != "stock_thumbhole") return std::nullopt;
    const engine::Bounds leg = host::PaintedPart(*guard, false).paintsWithin();
    const engine::Bounds under = host::PaintedPart(*stock, false).paintsWithin();
    if (under.xMin > leg.xMin || under.xMax < leg.xMax || under.yMin > leg.yMin)
        return std::nullopt;
    std::vector<host::PaintedPart> behind;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = g.part(name);
        if (!o || o == guard || host::drawn_parts::isPartItself(name) ||
            name.find("shadow") != std::string::npos ||
            (h.triggerGroup && host::drawn_parts::under(*o, *h.triggerGroup)) ||
            !dynamic_cast<const engine::Image*>(o) || !host::drawn_parts::under(*o, *h.gunGlobal) ||
            !host::drawn_parts::drawnAtRest(*o))
            continue;
        behind.emplace_back(*o, false);
    }
    const auto painted = [&](engine::Point at) {
        return std::any_of(behind.begin(), behind.end(),
                           [&](const host::PaintedPart& p) { return p.paints(at); });
    };
    const double y = leg.yMin + leg.height() * kLegRow;
    for (double x = leg.xMax + 0.5; x <= leg.xMax + kBehindTheLeg; x += 0.5) {
        if (!painted({x, y})) continue;
        // Closed below by what follows the slot or stands under it (a grip's top), down the
        // column just ahead of what follows; the guard's loop drawn on another part round its
        // corner does not close it, nor does the trigger swinging inside it.
        const engine::Point corner = {leg.xMax - 1, y};
        for (double down = y; down <= leg.yMax + kBehindTheLeg; down += 0.5)
            if (std::any_of(behind.begin(), behind.end(), [&](const host::PaintedPart& p) {
                    return !p.paints(corner) && p.paints({x - 1, down});
                }))
                return x - leg.xMax;
        return std::nullopt;
    }
    return std::nullopt;
}

class StockWebBehindTheGuard : public testing::TestWithParam<std::string> {};

// A skeleton or thumbhole stock drawn clear of the trigger's swing leaves its upper strut by a
// web behind the guard's rear leg: where that guard is a part of its own, the web follows on
// from the leg, no slot of background closed between them above the grip, with each stock of
// the catalogue the gun is built with.
TEST_P(StockWebBehindTheGuard, FollowsOnFromTheGuardsRearLeg) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto expectFollows = [](gun_test::BuiltGun& built) {
        if (const std::optional<double> gap = backgroundBehindTheGuard(built)) {
            EXPECT_LE(*gap, 1.5) << "background behind the guard's rear leg before the stock";
        }
    };
    expectFollows(g);
    for (const host::ItemRecord* other : g.catalogue().alternatives(g.id(), "stock")) {
        gun_test::BuiltGun fitted(g.id(), gun_test::FittedParts{{{"stock", other->parts_id}}});
        ASSERT_TRUE(fitted.loaded()) << other->parts_id;
        SCOPED_TRACE(other->parts_id + " built in");
        expectFollows(fitted);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, StockWebBehindTheGuard,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace

}  // namespace stand_in_shapes_stock_test
