// A stock lies on the gun where a real one does, on every gun: folded to the side, it lies
// beside the receiver at the receiver's height, drawn over it (behind it where it folds to the
// far side, seen only past the receiver's front), no higher than its top nor lower than its foot,
// off the magazine; collapsed, its butt lies along the receiver's sides or stops at its rear, the
// grip still seen.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/group.hpp"
#include "host/actions/stock/params.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_stock_laid_test {

namespace {

// How far a butt meeting the receiver's rear may overlap it.
constexpr double kRearEnd = 30;

bool isStockPiece(const std::string& name) {
    return name.starts_with("stock");
}

// The drawn parts of the gun's body: every part shown but the stock's pieces, what leaves the
// gun and the controls the user works.
std::vector<const engine::DisplayObject*> bodyParts(host::Host& h) {
    std::vector<const engine::DisplayObject*> out;
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!o || isStockPiece(name) || name == "magazine" || name.find("shadow") != name.npos ||
            name.find("touch") != name.npos || !o->isShown() || o->alpha <= 0 ||
            o->paintAlpha() < 0.1 || (o->onTouch && !o->isBackdrop) || o->width() <= 1 ||
            o->height() <= 1)
            continue;
        out.push_back(o);
    }
    return out;
}

struct Painted {
    const engine::DisplayObject* part;
    host::PaintedPart paint;
    engine::Bounds within;
};

std::vector<Painted> painted(const std::vector<const engine::DisplayObject*>& parts) {
    std::vector<Painted> out;
    for (const auto* o : parts) {
        host::PaintedPart p(*o);
        out.push_back({o, p, p.paintsWithin()});
    }
    return out;
}

const Painted* paintingAt(const std::vector<Painted>& parts, engine::Point p) {
    for (const Painted& o : parts)
        if (p.x >= o.within.xMin && p.x <= o.within.xMax && p.y >= o.within.yMin &&
            p.y <= o.within.yMax && o.paint.paints(p))
            return &o;
    return nullptr;
}

}  // namespace

class StockLaidOnTheGun : public testing::TestWithParam<std::string> {};

// Folded, the stock's drawing lies within the height the receiver has where the stock hinges on
// it, stops well short of the muzzle, paints nothing of the magazine and is drawn over the
// receiver, as a side-folding stock folded to the side the gun is seen from; one folded to the
// far side is drawn beneath the receiver, only where it reaches past the receiver's front, within
// the receiver's height as well (a butt standing there as tall as it stands open would hang
// below the gun).
void foldedAlongTheReceiversSide(app::GunSession& s, const std::string& gun) {
    host::Host& h = *s.host();
    const host::PartRecord* rec = host::findRecord(h.parts.get("stock"));
    ASSERT_TRUE(rec);
    gun_test::putOnScreen(s);
    const auto* stock = dynamic_cast<const engine::Image*>(h.parts.get("stock"));
    ASSERT_TRUE(stock && stock->pose());
    // Folded over its hinge, the drawing is turned end for end about it.
    const engine::Transform& pose = *stock->pose();
    ASSERT_LT(pose.a, 0) << "the stock is not drawn folded";
    const engine::Bounds box = stock->contentBounds();
    // The side it folds to: the gun's word on its stock, else the item's own.
    const auto& sizes = s.catalogue().gun(gun).defaultSizes;
    const auto word = sizes.find("stock");
    const host::ItemRecord* item =
        rec->parts_id ? s.catalogue().getItemDetail(gun, *rec->parts_id) : nullptr;
    const host::StandInLook look = host::standInLook(
        "stock", "", item,
        word != sizes.end() && word->second.stand_in ? &*word->second.stand_in : nullptr,
        stock->width(), stock->height());
    const bool away = look.foldsAway;
    // The hinge, where the catalogue's count stands it: the drawing turned end for end about it,
    // or, folded behind the receiver, only its piece past the receiver's front drawn.
    const double hingeX = box.xMin + (away ? look.detail.count / 100.0 : pose.tx / 2) * box.width();
    const host::PaintedPart own(*stock, false);
    // The receiver it hinges on: the nearest receiver part ahead of what it paints down the
    // hinge's line (a barrel or a grip may run on past the receiver's rear; behind the receiver
    // nothing is drawn there), and the height that part has there.
    std::vector<double> down;
    for (double y = box.yMin; y <= box.yMax; y += 0.5)
        if (away || own.paints({hingeX - 1, y})) down.push_back(y);
    ASSERT_FALSE(down.empty()) << "nothing drawn at the hinge";
    const std::vector<Painted> body = painted(bodyParts(h));
    std::vector<Painted> receivers;
    for (const Painted& b : body)
        if (b.part->name.starts_with("receiver")) receivers.push_back(b);
    if (receivers.empty()) receivers = body;
    const Painted* receiver = nullptr;
    engine::Point at{hingeX, 0};
    // Within a post's reach, in the gun's own units however the gun is placed.
    const double unit = box.width() / stock->width();
    for (double t = 0; t <= 60 * unit && !receiver; t += 0.5)
        for (const double y : down)
            if ((receiver = paintingAt(receivers, at = {hingeX - t, y}))) break;
    ASSERT_TRUE(receiver) << "no receiver ahead of the hinge";
    // Its height a few units on, past the rounding of its rear corners.
    double top = at.y, bottom = at.y;
    for (double x = at.x; x >= at.x - 4 * unit; x -= 0.5) {
        double up = at.y, foot = at.y;
        while (receiver->paint.paints({x, up - 0.5})) up -= 0.5;
        while (receiver->paint.paints({x, foot + 0.5})) foot += 0.5;
        if (!receiver->paint.paints({x, at.y})) break;
        top = std::min(top, up);
        bottom = std::max(bottom, foot);
    }

    // The magazine where it is seen: below the receiver and the well it stands in.
    const engine::DisplayObject* magazine = h.parts.get("magazine");
    std::optional<host::PaintedPart> magazinePaint;
    if (magazine && magazine->isShown()) magazinePaint.emplace(*magazine, false);
    const auto magazineSeen = [&](engine::Point p) {
        if (!magazinePaint || !magazinePaint->paints(p)) return false;
        return std::none_of(body.begin(), body.end(), [&](const Painted& b) {
            return engine::drawnOver(*b.part, *magazine) && b.paint.paints(p);
        });
    };
    // Folded to the far side, what reaches past the receiver's front is all that is drawn.
    const double receiverFront = receiver->within.xMin + 2 * unit;
    int above = 0, below = 0, onMagazine = 0, drawn = 0, overReceiver = 0;
    double front = box.xMax, muzzle = hingeX, highest = box.yMax, lowest = box.yMin;
    for (const Painted& b : body) muzzle = std::min(muzzle, b.within.xMin);
    // Wherever the pose lays the drawing, within its box or past it.
    const engine::Bounds laid = own.paintsWithin();
    for (double y = laid.yMin; y <= laid.yMax; y += 1)
        for (double x = laid.xMin; x <= laid.xMax; x += 1) {
            if (!own.paints({x, y})) continue;
            ++drawn;
            front = std::min(front, x);
            highest = std::min(highest, y);
            lowest = std::max(lowest, y);
            above += y < top - 1;
            below += y > bottom + 1;
            overReceiver += x > receiverFront;
            onMagazine += magazineSeen({x, y});
        }
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(above, 0) << "drawn above the receiver's top at " << top;
    // Below the receiver's foot a folded stock would hang under the gun like a post, on either
    // side it folds to.
    EXPECT_EQ(below, 0) << "drawn below the receiver's foot at " << bottom;
    if (away) {
        // Behind the receiver it keeps its proportions: the butt's end past the receiver's front
        // stands as tall as the open stock's drawing, or fills the receiver's height where that
        // is shallower.
        EXPECT_EQ(overReceiver, 0) << "drawn where the receiver stands, behind " << receiverFront;
        const engine::Texture& t = *stock->texture();
        int first = t.pixelHeight(), last = -1;
        for (int row = 0; row < t.pixelHeight(); ++row)
            for (int col = 0; col < t.pixelWidth(); ++col)
                if (t.alpha(col, row) > 0) {
                    first = std::min(first, row);
                    last = std::max(last, row);
                }
        const double openHeight = double(last + 1 - first) / t.pixelHeight() * box.height();
        EXPECT_GE(lowest - highest, 0.9 * std::min(openHeight, bottom - top))
            << "pressed out of proportion";
    }
    // Laid along the gun, not past its front: a fifth of the way from the hinge to the muzzle
    // is left clear at the least.
    EXPECT_GE(front, muzzle + (hingeX - muzzle) / 5) << "reaching towards the muzzle at " << muzzle;
    // A sliver along an edge is the drawings' smoothing.
    EXPECT_LE(onMagazine, drawn / 200) << "drawn over the magazine";
    EXPECT_EQ(engine::drawnOver(*stock, *receiver->part), !away)
        << (away ? "drawn over the receiver " : "drawn behind the receiver ")
        << receiver->part->name;
}

// The gun's own stock and each stock its catalogue fits in its place.
std::vector<std::optional<std::string>> stocksOf(app::GunSession& s, const std::string& gun) {
    std::vector<std::optional<std::string>> out{std::nullopt};
    for (const host::ItemRecord* item : s.catalogue().alternatives(gun, "stock"))
        out.push_back(item->parts_id);
    return out;
}

// A gun and one of its catalogue's stocks.
using GunStock = std::pair<std::string, std::string>;

// Whether `check` finds a fault, its failures kept from the test.
template <typename Check>
bool findsAFault(Check&& check) {
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter keep(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    return results.size() > 0;
}

// Fits each of the gun's stocks in turn, the gun's own first, and hands the gun to `check`; a
// stock on `notYet` must still fail it.
template <typename Check>
void withEachStock(app::GunSession& s, const std::string& gun, const std::set<GunStock>& notYet,
                   Check&& check) {
    for (const std::optional<std::string>& stock : stocksOf(s, gun)) {
        SCOPED_TRACE(stock.value_or("the gun's own stock"));
        if (stock) s.host()->custom.fit("stock", stock);
        if (stock && notYet.contains({gun, *stock}))
            EXPECT_TRUE(findsAFault(check)) << gun << " " << *stock << " is mended: take it off";
        else
            check();
    }
}

// Stocks whose folded drawing still lies over the grip and magazine rather than along the
// receiver.
const std::set<GunStock> kFoldedOffTheReceiver = {};

// Whichever stock is fitted, it folds as the gun's own does.
TEST_P(StockLaidOnTheGun, FoldedAlongTheReceiversSide) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun, {{"isStockFolded", host::Value(true)}}));
    const host::PartRecord* rec = host::findRecord(s.host()->parts.get("stock"));
    if (!rec || !rec->type || !host::stockFolds(*rec->type)) GTEST_SKIP() << "no folding stock";
    withEachStock(s, gun, kFoldedOffTheReceiver, [&] { foldedAlongTheReceiversSide(s, gun); });
}

// With the butt home, what the stock's pieces hide of the receiver drawn beneath them, within
// the butt's box, is no more than struts or a tube along the receiver's side hide; and they
// hide none of the grip.
TEST_P(StockLaidOnTheGun, CollapsedAlongTheReceiverOrBehindIt) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    host::Host& h = *s.host();
    engine::DisplayObject* butt = h.parts.get("stock_butt");
    if (!butt || !butt->isShown() || !host::recordOf<host::StockPieceTravel>(butt))
        GTEST_SKIP() << "no sliding butt";
    gun_test::putOnScreen(s);
    std::vector<const engine::DisplayObject*> pieces;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name);
            o && isStockPiece(name) && name.find("shadow") == name.npos &&
            name.find("touch") == name.npos && o->isShown())
            pieces.push_back(o);
    const std::vector<Painted> stockPaint = painted(pieces);
    // The receiver's parts, and the grip hanging from them.
    std::vector<const engine::DisplayObject*> receiver;
    for (const engine::DisplayObject* o : bodyParts(h))
        if (o->name.starts_with("receiver") || o->name == "grip") receiver.push_back(o);
    const std::vector<Painted> body = painted(receiver);
    // A butt meeting the receiver's rear end overlaps it there, as a tang does.
    double rear = -1e9;
    for (const Painted& b : body) rear = std::max(rear, b.within.xMax);
    const engine::Bounds box = butt->contentBounds();
    int under = 0, hidden = 0;
    const engine::DisplayObject* grip = h.parts.get("grip");
    int gripHidden = 0;
    for (double y = box.yMin; y <= box.yMax; y += 1)
        for (double x = box.xMin; x <= std::min(box.xMax, rear - kRearEnd); x += 1) {
            const engine::Point p{x, y};
            // The body part seen there but for the stock: the last drawn of those painting.
            const Painted* seen = nullptr;
            for (const Painted& b : body)
                if (p.x >= b.within.xMin && p.x <= b.within.xMax && p.y >= b.within.yMin &&
                    p.y <= b.within.yMax && b.paint.paints(p) &&
                    (!seen || engine::drawnOver(*b.part, *seen->part)))
                    seen = &b;
            if (!seen) continue;
            const bool over =
                std::any_of(stockPaint.begin(), stockPaint.end(), [&](const Painted& o) {
                    return engine::drawnOver(*o.part, *seen->part) && o.paint.paints(p);
                });
            ++under;
            hidden += over;
            gripHidden += over && seen->part == grip;
        }
    if (under == 0) return;  // the butt stands clear behind the gun
    EXPECT_LE(double(hidden) / under, 0.5) << "the butt home lies over the receiver";
    EXPECT_EQ(gripHidden, 0) << "the butt home hides the grip";
}

// The stand-in look the stock's body is drawn by.
host::StandInLook stockLook(app::GunSession& s, const std::string& gun,
                            const engine::DisplayObject& body) {
    const host::PartRecord* rec = host::findRecord(&body);
    return s.host()->utools.standInLookFor(gun, "stock", rec ? rec->parts_id : std::nullopt, "",
                                           body.width(), body.height());
}

// A frame folding to the side about a hinge block fixed on the receiver's rear leaves the block
// where it stands open: what the open stock paints of its block is painted folded too, and a part
// standing over the block (a rear sight on it) is drawn with no join of its own folded where it
// had none open, as it would be left standing apart and joined to the gun by a post.
TEST_P(StockLaidOnTheGun, HingeBlockStaysOnTheReceiverFolded) {
    const std::string& gun = GetParam();
    app::GunSession open;
    ASSERT_TRUE(open.load(gun));
    host::Host& h = *open.host();
    const engine::DisplayObject* body = h.parts.get("stock");
    const host::PartRecord* rec = body ? host::findRecord(body) : nullptr;
    if (!rec || !rec->type || !host::stockFolds(*rec->type)) GTEST_SKIP() << "no folding stock";
    const host::StandInLook look = stockLook(open, gun, *body);
    const auto block =
        host::stockHingeBlock(look.shape, body->width(), body->height(), look.detail);
    if (!block) GTEST_SKIP() << "no hinge block";
    gun_test::putOnScreen(open);
    const engine::Bounds box = body->contentBounds();
    const double sx = box.width() / body->width(), sy = box.height() / body->height();
    const engine::Bounds at{box.xMin + block->xMin * sx, box.yMin + block->yMin * sy,
                            box.xMin + block->xMax * sx, box.yMin + block->yMax * sy};
    std::vector<engine::Point> blockPaint;
    const host::PaintedPart openPaint(*body);
    for (double y = at.yMin + 1; y < at.yMax - 1; y += 1)
        for (double x = at.xMin + 1; x < at.xMax - 1; x += 1)
            if (openPaint.paints({x, y})) blockPaint.push_back({x, y});
    ASSERT_FALSE(blockPaint.empty()) << "no hinge block drawn open";
    // The parts standing over the block, unjoined open.
    std::set<std::string> standing;
    for (const std::string& name : h.parts.names()) {
        const auto* part = dynamic_cast<const engine::Image*>(h.parts.get(name));
        if (!part || isStockPiece(name) || !part->isShown() || part->underlay() ||
            name.find("shadow") != name.npos || name.find("touch") != name.npos)
            continue;
        const engine::Bounds b = part->contentBounds();
        if (b.xMin >= at.xMin && b.xMax <= at.xMax && b.yMin < at.yMin && b.yMax > at.yMin - 4 &&
            b.yMax < at.yMax)
            standing.insert(name);
    }

    app::GunSession folded;
    ASSERT_TRUE(folded.load(gun, {{"isStockFolded", host::Value(true)}}));
    host::Host& f = *folded.host();
    gun_test::putOnScreen(folded);
    const auto* stock = dynamic_cast<const engine::Image*>(f.parts.get("stock"));
    ASSERT_TRUE(stock && stock->pose());
    const host::PaintedPart foldedPaint(*stock);
    const auto kept = std::count_if(blockPaint.begin(), blockPaint.end(),
                                    [&](engine::Point p) { return foldedPaint.paints(p); });
    EXPECT_GE(double(kept), 0.95 * double(blockPaint.size())) << "the hinge block folds away";
    for (const std::string& name : standing) {
        const auto* part = dynamic_cast<const engine::Image*>(f.parts.get(name));
        ASSERT_TRUE(part);
        EXPECT_FALSE(part->underlay()) << name << " is left standing apart from the hinge block";
    }
}

// Whether the stock's body is drawn as the bare tube that stays on the receiver (a tube drawn
// with ribs of its own is a whole stock); the shape it is drawn as otherwise.
std::optional<std::string> notABareTube(app::GunSession& s, const std::string& gun,
                                        const engine::DisplayObject& body) {
    const host::StandInLook look = stockLook(s, gun, body);
    if (look.shape == "stock_tube" && look.detail.count == 0) return std::nullopt;
    return look.shape;
}

// A stock piece shown with a travel over the stock's shown body, with the body and the travel;
// `skip` says why the gun has none.
struct PieceOnBody {
    const host::StockPieceWay* way = nullptr;
    engine::DisplayObject* piece = nullptr;
    const host::StockPieceTravel* travel = nullptr;
    engine::DisplayObject* body = nullptr;
    std::string skip;
};
PieceOnBody pieceOnTheBody(app::GunSession& s, const char* name) {
    host::Host& h = *s.host();
    PieceOnBody p{host::stockPieceWay(name), h.parts.get(name), nullptr, h.parts.get("stock"), ""};
    p.travel = host::recordOf<host::StockPieceTravel>(p.piece);
    if (!p.way || !p.piece || !p.piece->isShown() || !p.travel ||
        host::travelSpan(*p.travel) <= 0 || !p.body || !p.body->isShown())
        p.skip = std::string("no ") + name + " travelling on the stock";
    return p;
}

// Drawn out to its last stop, a telescopic butt slides back along its tube: what stays at the
// receiver (the stock's body, drawn as a telescopic stock or a whole one, not a skeleton's frame
// round its butt plate) is a tube and the block it leaves the receiver by, never a second butt
// as deep as the one drawn out behind it; and the butt still rides that tube, their own drawings
// meeting, not held to it by a post across a gap the tube left.
void buttDrawnOutLeavesATube(app::GunSession& s, const std::string& gun) {
    host::Host& h = *s.host();
    const PieceOnBody on = pieceOnTheBody(s, "stock_butt");
    ASSERT_TRUE(on.skip.empty()) << on.skip;
    engine::DisplayObject *butt = on.piece, *body = on.body;
    const std::string shape = stockLook(s, gun, *body).shape;
    // A skeleton's frame or a folding stock's stands round its butt; a whole stock (a cheek
    // stock, a rifle's) stands ahead of it as a second stock would.
    static const std::set<std::string> whole = {"stock", "stock_telescopic", "stock_tube",
                                                "stock_cheek", "stock_rifle"};
    if (!whole.contains(shape)) return;
    host::standPieceOut(h.parts, *on.way, std::numeric_limits<double>::max());
    host::showPieceTravel(h);
    host::recutOverPieces(h);
    gun_test::putOnScreen(s);
    // The tallest column each paints, behind the receiver's rear (a stock's body may run on
    // forward over it).
    double rear = -1e9;
    for (const engine::DisplayObject* o : bodyParts(h))
        if (o->name.starts_with("receiver"))
            rear = std::max(rear, host::PaintedPart(*o).paintsWithin().xMax);
    const auto deepest = [&](const engine::DisplayObject& o) {
        const host::PaintedPart paint(o, false);
        const engine::Bounds within = paint.paintsWithin();
        double most = 0;
        for (double x = std::max(within.xMin, rear); x <= within.xMax; x += 1) {
            double first = 1e9, last = -1e9;
            for (double y = within.yMin; y <= within.yMax; y += 1)
                if (paint.paints({x, y})) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
            most = std::max(most, last - first);
        }
        return most;
    };
    const double buttDepth = deepest(*butt);
    if (buttDepth <= 0) return;  // no butt drawn
    const double bodyDepth = deepest(*body);
    EXPECT_LT(bodyDepth, buttDepth / 2) << "a second stock stands ahead of the butt";
    // A body drawing nothing behind the receiver (the butt carrying its own tube to a buffer
    // tube on the receiver) holds no butt.
    if (bodyDepth <= 0) return;
    const host::PaintedPart buttOwn(*butt, false), bodyOwn(*body, false);
    EXPECT_TRUE(
        host::drawingsMeet(buttOwn, buttOwn.paintsWithin(), bodyOwn, bodyOwn.paintsWithin(), 1.5))
        << "the butt drawn out has left the tube";
}

// Stocks that still bring a butt of their own beside the one the layout slides out.
const std::set<GunStock> kSecondButt = {};

// Whichever stock is fitted, one butt slides out on it, as on the gun's own.
TEST_P(StockLaidOnTheGun, ButtDrawnOutLeavesATubeNotASecondStock) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    if (const PieceOnBody on = pieceOnTheBody(s, "stock_butt"); !on.skip.empty())
        GTEST_SKIP() << on.skip;
    withEachStock(s, gun, kSecondButt, [&] { buttDrawnOutLeavesATube(s, gun); });
}

// Stocks fitted on a sliding butt that are still drawn as their names say rather than as the
// gun's own body.
const std::set<GunStock> kOwnBodyNotYet = {};

// Whichever stock is fitted on a butt the layout slides out, its body is drawn as the gun's own
// body is, or as the bare tube the butt slides on, the butt riding it: drawn as its name says,
// it stands round or ahead of the butt as no stock of the gun does (a skeleton's wedge with a
// slot of background at the butt's front, a telescopic stock's block over a skeleton's butt).
TEST_P(StockLaidOnTheGun, FittedOnASlidingButtDrawnAsTheGunsOwnBody) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    const PieceOnBody on = pieceOnTheBody(s, "stock_butt");
    if (!on.skip.empty()) GTEST_SKIP() << on.skip;
    if (host::isPlaceholderBox(on.body->width(), on.body->height()))
        GTEST_SKIP() << "no body drawn: the butt is the stock";
    const std::string own = stockLook(s, gun, *on.body).shape;
    withEachStock(s, gun, kOwnBodyNotYet, [&] {
        const engine::DisplayObject* body = s.host()->parts.get("stock");
        ASSERT_NE(body, nullptr);
        const std::string shape = stockLook(s, gun, *body).shape;
        EXPECT_TRUE(shape == own || shape == "stock_tube") << shape << ", not " << own;
    });
}

// A cheek pad's posts drawn below its block stand on what carries it: at each post's foot some
// other part is drawn, as a real pad's posts go down into the stock, never ending in the air
// beneath a slim strut or ahead of the stock's belly.
void cheekPadPostsStandOnTheStock(app::GunSession& s, const std::string& gun) {
    host::Host& h = *s.host();
    const engine::DisplayObject* pad = h.parts.get("stock_cheek");
    if (!pad || !pad->isShown() || pad->alpha <= 0 || pad->width() <= 6 || pad->height() <= 6)
        return;
    const host::PartRecord* rec = host::findRecord(pad);
    const host::StandInLook look = h.utools.standInLookFor(
        gun, "stock_cheek", rec ? rec->parts_id : std::nullopt, "", pad->width(), pad->height());
    if (look.shape != "cheek_pad") return;
    gun_test::putOnScreen(s);
    std::vector<const engine::DisplayObject*> others;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name);
            o && o != pad && o->asImage() && o->isShown() && o->alpha > 0 &&
            name.find("shadow") == name.npos && name.find("touch") == name.npos)
            others.push_back(o);
    const std::vector<Painted> beneath = painted(others);
    const host::PaintedPart own(*pad, false);
    const engine::Bounds box = pad->contentBounds();
    const double sx = box.width() / pad->width(), sy = box.height() / pad->height();
    const host::CheekPadPosts posts = host::cheekPadPosts(pad->width(), pad->height());
    for (const double at : {posts.front, posts.rear}) {
        const double x = box.xMin + at * sx;
        double foot = box.yMin;
        for (double y = box.yMin + posts.top * sy; y <= box.yMax; y += 0.5)
            if (own.paints({x, y})) foot = y;
        // A pad without that post sits on its block.
        if (foot <= box.yMin + posts.blockFoot * sy + 1) continue;
        // What is drawn over the pad has its window cut round it: the post's foot meets what
        // is drawn at its edge or just below it.
        bool stands = false;
        for (double d = -1.5; d <= 4 && !stands; d += 0.5)
            stands = paintingAt(beneath, {x, foot + d}) != nullptr;
        EXPECT_TRUE(stands) << "the post at " << x << " ends in the air at " << foot;
    }
}

// Pads whose posts still end in the air.
const std::set<GunStock> kPostInTheAir = {};

// Whichever stock is fitted, its cheek pad's posts stand on it.
TEST_P(StockLaidOnTheGun, CheekPadPostsStandOnTheStock) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    if (!s.host()->parts.get("stock_cheek")) GTEST_SKIP() << "no cheek piece";
    withEachStock(s, gun, kPostInTheAir, [&] { cheekPadPostsStandOnTheStock(s, gun); });
}

// The look a stock's piece is drawn by.
std::string pieceShape(app::GunSession& s, const std::string& gun, const std::string& name,
                       const engine::DisplayObject& piece) {
    const host::PartRecord* rec = host::findRecord(&piece);
    return s.host()
        ->utools
        .standInLookFor(gun, name, rec ? rec->parts_id : std::nullopt, "", piece.width(),
                        piece.height())
        .shape;
}

// A cheek pad laid over the front of a butt block is the butt's comb there: along the pad's
// length over the butt, the butt is drawn nowhere above the pad's top, and it is drawn right
// under the pad's block, which sits on it with no background between.
void cheekPadSeatedOnTheButt(app::GunSession& s, const std::string& gun) {
    host::Host& h = *s.host();
    const engine::DisplayObject* pad = h.parts.get("stock_cheek");
    const engine::DisplayObject* butt = h.parts.get("stock_butt");
    if (!pad || !butt || !pad->isShown() || !butt->isShown() || pad->width() <= 6 ||
        butt->width() <= 6 || pieceShape(s, gun, "stock_cheek", *pad) != "cheek_pad" ||
        pieceShape(s, gun, "stock_butt", *butt) != "stock_butt")
        return;
    gun_test::putOnScreen(s);
    const engine::Bounds box = pad->contentBounds(), frame = butt->contentBounds();
    // Only a pad drawn over the butt and reaching on past its front lies across it.
    if (box.xMin >= frame.xMin || box.xMax <= frame.xMin ||
        !host::drawn_parts::drawnBefore(*h.gunGlobal, *butt, *pad))
        return;
    const double sy = box.height() / pad->height();
    const double foot = box.yMin + host::cheekPadPosts(pad->width(), pad->height()).blockFoot * sy;
    const host::PaintedPart drawnButt(*butt, false);
    int above = 0, clearUnder = 0;
    for (double x = frame.xMin + 2; x <= std::min(box.xMax, frame.xMax) - 2; x += 1) {
        for (double y = frame.yMin; y < box.yMin - 0.5; y += 0.5) above += drawnButt.paints({x, y});
        clearUnder += !drawnButt.paints({x, foot + 1.5});
    }
    EXPECT_EQ(above, 0) << "the butt stands over the pad's top";
    EXPECT_EQ(clearUnder, 0) << "the pad's block stands clear of the butt";
}

// Whichever stock is fitted, a cheek pad across its butt's front sits on the butt as its comb.
TEST_P(StockLaidOnTheGun, CheekPadSeatedOnTheButt) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    if (!s.host()->parts.get("stock_cheek")) GTEST_SKIP() << "no cheek piece";
    withEachStock(s, gun, {}, [&] { cheekPadSeatedOnTheButt(s, gun); });
}

// A cheek pad laid along a skeleton stock's upper strut is the comb on the stock's top: along
// the pad's length over the stock, the stock is drawn nowhere above the pad's top nor, drawn
// over the pad, anywhere the pad's block is drawn, and wherever the stock reaches below the
// block it is drawn right under it, the block sitting on it with no background between.
void cheekPadSeatedOnTheStock(app::GunSession& s, const std::string& gun) {
    host::Host& h = *s.host();
    const engine::DisplayObject* pad = h.parts.get("stock_cheek");
    const engine::DisplayObject* stock = h.parts.get("stock");
    if (!pad || !stock || !pad->isShown() || !stock->isShown() || pad->width() <= 6 ||
        pieceShape(s, gun, "stock_cheek", *pad) != "cheek_pad" ||
        pieceShape(s, gun, "stock", *stock) != "stock_skeleton")
        return;
    gun_test::putOnScreen(s);
    const engine::Bounds box = pad->contentBounds(), frame = stock->contentBounds();
    // Only a pad lying along the stock from its front on, its block's foot within the stock's
    // depth, lies on its upper strut.
    const double sy = box.height() / pad->height();
    const double foot = box.yMin + host::cheekPadPosts(pad->width(), pad->height()).blockFoot * sy;
    if (box.xMin < frame.xMin || box.xMin >= frame.xMax || foot >= frame.yMax) return;
    const bool over = host::drawn_parts::drawnBefore(*h.gunGlobal, *pad, *stock);
    // A butt drawn over the pad's rear holds it in its front.
    double rear = std::min(box.xMax, frame.xMax);
    if (const engine::DisplayObject* butt = h.parts.get("stock_butt");
        butt && butt->isShown() && host::drawn_parts::drawnBefore(*h.gunGlobal, *pad, *butt))
        rear = std::min(rear, butt->contentBounds().xMin);
    const host::PaintedPart drawnStock(*stock, false), drawnPad(*pad, false);
    int above = 0, overPad = 0, clearUnder = 0;
    for (double x = box.xMin + 2; x <= rear - 2; x += 1) {
        bool below = false;
        for (double y = frame.yMin; y <= frame.yMax; y += 0.5) {
            const bool paints = drawnStock.paints({x, y});
            if (y < box.yMin - 0.5) above += paints;
            if (over && y < foot - 0.5) overPad += paints && drawnPad.paints({x, y});
            below = below || (paints && y > foot + 1.5);
        }
        if (below) clearUnder += !drawnStock.paints({x, foot + 1.5});
    }
    EXPECT_EQ(above, 0) << "the stock's frame stands over the pad's top";
    EXPECT_EQ(overPad, 0) << "the stock's frame is drawn over the pad";
    EXPECT_EQ(clearUnder, 0) << "the pad's block stands clear of the stock";
}

// Guns whose pad still lies in its skeleton stock's top: aw50's stock, drawn over its pad,
// still lays its edge along the foot of the pad's block; hecate2's block reaches nearly to the
// foot of its slim stock, which is left standing round it.
const std::set<std::string> kPadInTheFrame = {"aw50", "hecate2"};

// Whichever stock is fitted, a cheek pad along a skeleton stock's upper strut sits on it.
TEST_P(StockLaidOnTheGun, CheekPadSeatedOnTheStock) {
    const std::string& gun = GetParam();
    if (kPadInTheFrame.contains(gun)) GTEST_SKIP() << "pad still in the stock's frame";
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    if (!s.host()->parts.get("stock_cheek")) GTEST_SKIP() << "no cheek piece";
    withEachStock(s, gun, {}, [&] { cheekPadSeatedOnTheStock(s, gun); });
}

// How much of the trigger's drawing the stock's pieces paint, over it or beneath it, at rest.
int stockOverTheTrigger(app::GunSession& s) {
    host::Host& h = *s.host();
    const engine::DisplayObject* trigger = h.parts.get("trigger");
    if (!trigger || !trigger->isShown() || trigger->width() <= 1 || trigger->height() <= 1)
        return 0;
    gun_test::putOnScreen(s);
    std::vector<const engine::DisplayObject*> pieces;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name);
            o && isStockPiece(name) && o->asImage() && name.find("shadow") == name.npos &&
            name.find("touch") == name.npos && o->isShown() && o->alpha > 0)
            pieces.push_back(o);
    const std::vector<Painted> stock = painted(pieces);
    const host::PaintedPart own(*trigger, false);
    const engine::Bounds box = own.paintsWithin();
    int across = 0;
    for (double y = box.yMin; y <= box.yMax; y += 1)
        for (double x = box.xMin; x <= box.xMax; x += 1)
            across += own.paints({x, y}) && paintingAt(stock, {x, y});
    return across;
}

// Stocks still drawn across more of the trigger than the gun's own.
const std::set<GunStock> kAcrossTheTrigger = {};

// How much the stock's drawing (its body and pattern layers) paints below the top of the guard
// drawn round the trigger, ahead of the trigger's face back to the guard's front, at rest: the
// room under the guard's bar there.
int stockUnderTheGuardsBar(app::GunSession& s) {
    host::Host& h = *s.host();
    const engine::DisplayObject* trigger = h.parts.get("trigger");
    const engine::Image* carrier = h.utools.drawnTriggerGuard();
    if (!carrier || !trigger || !trigger->isShown() || trigger->width() <= 1 ||
        trigger->height() <= 1)
        return 0;
    gun_test::putOnScreen(s);
    const host::PaintedPart own(*trigger, false), guard(*carrier);
    const engine::Bounds box = trigger->contentBounds();
    const double midX = (box.xMin + box.xMax) / 2, midY = (box.yMin + box.yMax) / 2;
    std::optional<double> face, top;
    for (double x = midX; x >= box.xMin; x -= 0.5)
        if (own.paints({x, midY})) face = x;
    if (!face) return 0;
    for (double y = midY; y >= box.yMin - box.height() && !top; y -= 0.5)
        if (guard.paints({*face - 1, y})) top = y;
    if (!top) return 0;
    std::vector<const engine::DisplayObject*> pieces;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name);
            o && (name == "stock" || name.starts_with("stock_layer")) && o->asImage() &&
            name.find("shadow") == name.npos && name.find("touch") == name.npos && o->isShown() &&
            o->alpha > 0)
            pieces.push_back(o);
    const std::vector<Painted> stock = painted(pieces);
    int under = 0;
    for (double y = *top + 1; y <= midY; y += 1)
        for (double x = guard.paintsWithin().xMin; x <= *face - 1; x += 1)
            under += paintingAt(stock, {x, y}) != nullptr;
    return under;
}

// Stocks still standing down under the guard's bar ahead of the trigger.
const std::set<GunStock> kUnderTheGuardsBar = {};

// How far below its box the trigger is drawn, at rest (none where it is drawn up): hung below the
// underside of a stock laid over it, it is drawn down out of the stock's belly.
int triggerDrawnDown(app::GunSession& s) {
    const engine::DisplayObject* trigger = s.host()->parts.get("trigger");
    if (!trigger || !trigger->isShown() || trigger->width() <= 1 || trigger->height() <= 1)
        return 0;
    gun_test::putOnScreen(s);
    const host::PaintedPart own(*trigger, false);
    return std::max(0, int(std::lround(own.paintsWithin().yMin - trigger->contentBounds().yMin)));
}

// Stocks still hanging the trigger further down than the gun's own.
const std::set<GunStock> kTriggerHungLower = {};

// Whichever stock is fitted, it is drawn about the trigger no more than the gun's own is: across
// the trigger (a stock carrying the trigger in its own guard stands behind its blade; a frame's
// lower strut run across the guard, behind the blade, would be drawn where the gun's own stock
// leaves it clear), down under the guard's bar ahead of it (a skeleton stock drawn round the
// trigger's swing left its stub standing down there from its hinge, a block ahead of the loop),
// and hanging the trigger below it (a thumbhole stock drawn round the trigger's swing, taken for
// a stock the trigger hangs below, left the trigger far down in a tall housing).
TEST_P(StockLaidOnTheGun, NoMoreAboutTheTriggerThanTheGunsOwn) {
    const struct {
        const char* what;
        int (*measure)(app::GunSession&);
        const std::set<GunStock>& notYet;
    } cases[] = {
        {"of the trigger's drawing under the stock", stockOverTheTrigger, kAcrossTheTrigger},
        {"points of the stock under the guard's bar", stockUnderTheGuardsBar, kUnderTheGuardsBar},
        {"units the trigger is drawn below its box", triggerDrawnDown, kTriggerHungLower},
    };
    const std::string& gun = GetParam();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::GunSession s;
        ASSERT_TRUE(s.load(gun));
        const int own = c.measure(s);
        withEachStock(s, gun, c.notYet, [&] {
            // A few points more are the edges' smoothing where the drawings differ.
            EXPECT_LE(c.measure(s), own + 8) << c.what;
        });
    }
}

// Stands a stock piece at each of the stops of its travel from `first` on (four where the travel
// gives no step), the gun redrawn there, and hands each to `atStop`.
template <typename AtStop>
void atEveryStop(app::GunSession& s, const host::StockPieceWay& way,
                 const host::StockPieceTravel& travel, int first, const char* what,
                 AtStop&& atStop) {
    host::Host& h = *s.host();
    const double full = host::travelSpan(travel);
    const int stops = travel.step >= 1 && travel.step <= 12 ? int(travel.step) : 4;
    for (int stop = first; stop <= stops; ++stop) {
        host::standPieceOut(h.parts, way, full * stop / stops);
        host::showPieceTravel(h);
        host::recutOverPieces(h);
        gun_test::putOnScreen(s);
        SCOPED_TRACE(std::string(what) + " out " + std::to_string(full * stop / stops));
        atStop();
    }
}

// Guns whose cheek piece or lever, left on a body drawn as the tube alone, does not yet stand
// on the tube or the butt at every stop of the butt.
const std::set<std::string> kPieceApartFromTube = {};

// A telescopic stock whose body is drawn as the tube alone carries what the layout leaves on
// that body (a cheek riser, the butt's release lever) on the tube, and what it mounts on the
// butt on the butt: at every stop the butt is drawn out to, each piece's own drawing (not a join
// drawn under it) meets the tube's or the butt's, never standing on a post over the tube.
TEST_P(StockLaidOnTheGun, PiecesOfATubeStockStandOnTheTubeOrButtAtEveryStop) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    host::Host& h = *s.host();
    const PieceOnBody on = pieceOnTheBody(s, "stock_butt");
    if (!on.skip.empty()) GTEST_SKIP() << on.skip;
    if (const auto shape = notABareTube(s, gun, *on.body))
        GTEST_SKIP() << "a " << *shape << ", not a tube that stays";
    engine::DisplayObject *butt = on.piece, *body = on.body;
    std::vector<const engine::DisplayObject*> pieces;
    for (const char* name : {"stock_cheek", "stock_lever"})
        if (const engine::DisplayObject* o = h.parts.get(name);
            o && o->isShown() && o->alpha > 0 && o->width() > 6 && o->height() > 6)
            pieces.push_back(o);
    if (pieces.empty()) GTEST_SKIP() << "no cheek piece or lever";
    bool apart = false;
    atEveryStop(s, *on.way, *on.travel, 0, "butt", [&] {
        const host::PaintedPart tube(*body, false), buttOwn(*butt, false);
        for (const engine::DisplayObject* o : pieces) {
            const host::PaintedPart own(*o, false);
            const bool stands =
                host::drawingsMeet(own, own.paintsWithin(), tube, tube.paintsWithin(), 1.5) ||
                host::drawingsMeet(own, own.paintsWithin(), buttOwn, buttOwn.paintsWithin(), 1.5);
            apart = apart || !stands;
            if (!kPieceApartFromTube.contains(gun)) {
                EXPECT_TRUE(stands) << o->name << " stands apart from the tube and the butt";
            }
        }
    });
    if (kPieceApartFromTube.contains(gun)) {
        EXPECT_TRUE(apart) << gun << " is mended: take it off kPieceApartFromTube";
    }
}

// Guns whose cheek riser, turned or raised on a body drawn as the tube alone, takes the saddle
// that clamps it to the tube up with it.
const std::set<std::string> kSaddleOffTheTube = {};

// A cheek riser that turns or rises on a stock whose body is drawn as the tube alone is a comb
// hinged on a saddle clamped over the tube: at every stop of its travel, what covered the tube's
// top under the riser at home covers it still, and the riser's own drawing still meets the tube
// (its knuckle), never lifting the saddle off with the comb.
TEST_P(StockLaidOnTheGun, ARiserTurnedOrRaisedLeavesItsSaddleOnTheTube) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    const PieceOnBody on = pieceOnTheBody(s, "stock_cheek");
    if (!on.skip.empty() || on.piece->alpha <= 0 || on.travel->rides_butt.value_or(false))
        GTEST_SKIP() << "no cheek piece travelling on the body";
    if (const auto shape = notABareTube(s, gun, *on.body))
        GTEST_SKIP() << "a " << *shape << ", not a tube that stays";
    engine::DisplayObject *cheek = on.piece, *body = on.body;
    gun_test::putOnScreen(s);
    const host::PaintedPart homeOwn(*cheek, false), homeTube(*body, false);
    const engine::Bounds home = homeOwn.paintsWithin();
    if (home.width() <= 6 ||
        !host::drawingsMeet(homeOwn, home, homeTube, homeTube.paintsWithin(), 1.5))
        GTEST_SKIP() << "the cheek piece does not stand on the tube";
    // The tube's top: the highest the body paints just ahead of the riser or just behind it.
    const engine::Bounds tubeBox = homeTube.paintsWithin();
    std::optional<double> top;
    for (const double x : {home.xMin - 2, home.xMax + 2})
        for (double y = std::max(home.yMin, tubeBox.yMin); y <= tubeBox.yMax && !top; y += 0.5)
            if (homeTube.paints({x, y})) top = y;
    if (!top) GTEST_SKIP() << "no tube beside the riser";
    // The columns across the middle of the riser where something covers the tube's top at home.
    const double row = *top - 1;
    std::vector<double> covered;
    for (double x = home.xMin + home.width() / 4; x <= home.xMax - home.width() / 4; x += 1)
        if (homeOwn.paints({x, row}) || homeTube.paints({x, row})) covered.push_back(x);
    ASSERT_FALSE(covered.empty()) << "nothing covers the tube's top under the riser";
    bool off = false;
    atEveryStop(s, *on.way, *on.travel, 1, "cheek", [&] {
        const host::PaintedPart own(*cheek, false), tube(*body, false);
        int bare = 0;
        for (const double x : covered)
            if (!own.paints({x, row}) && !tube.paints({x, row})) ++bare;
        const bool meets =
            host::drawingsMeet(own, own.paintsWithin(), tube, tube.paintsWithin(), 1.5);
        off = off || bare > 0 || !meets;
        if (!kSaddleOffTheTube.contains(gun)) {
            EXPECT_EQ(bare, 0) << "of " << covered.size()
                               << " columns covering the tube's top at home, bare";
            EXPECT_TRUE(meets) << "the riser stands apart from the tube";
        }
    });
    if (kSaddleOffTheTube.contains(gun)) {
        EXPECT_TRUE(off) << gun << " is mended: take it off kSaddleOffTheTube";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, StockLaidOnTheGun,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_stock_laid_test
