#include "host/stand_ins/stock_reach.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "host/actions/stock/travel.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

// Named apart from the other rules' helpers, which a unity build compiles alongside.
namespace stock_reach {

// In the stock's own units, the gun's: a gap no wider than the joins take for meeting is left to
// them, and one wider than a stock's wrist or a folding frame's struts run on (a light machine
// gun's or a chassis rifle's stock hung a hand's breadth behind the receiver) stands so for a
// reason of its own.
constexpr double kMeets = 2;
constexpr double kLongestReach = 120;
constexpr double kOverlap = 1;  // how far the fore part runs into the part it reaches
constexpr double kStep = 0.5;   // how finely the line is followed forward
// How far inside the receiver's rear its depth is read for the neck a fixed stock meets it by,
// past the rounding of its corners.
constexpr double kNeckIn = 4;
// How far inside the fore part's edges a row must lie to be drawn meeting what it reaches.
constexpr double kEdge = 2;
constexpr std::string_view kStock = "stock";
// The trigger's guard, where it is a part of its own.
constexpr std::string_view kGuard = "triggerguard";
// A grip hangs from the receiver: its top, however far back it runs under the stock's front,
// holds the stock to nothing.
constexpr std::string_view kGrip = "grip";
// Parts the user takes off the gun hold no stock to it.
constexpr std::string_view kLeavesTheGun = "magazine";

// The stock's pattern layers lie over it in its box and are drawn as it is.
bool isStockOrLayer(const std::string& name) {
    return name == kStock || name.starts_with(std::string(kStock) + "_layer");
}

bool samePose(const std::optional<engine::Transform>& a,
              const std::optional<engine::Transform>& b) {
    if (!a || !b) return !a && !b;
    return a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx &&
           a->ty == b->ty;
}

// A pose that leaves the drawing where its box is: a sheet's frame at rest.
bool restingPose(const std::optional<engine::Transform>& pose) {
    return !pose || samePose(pose, engine::Transform{});
}

// A part carrying the bolt's travel runs back and forth with the action.
bool ridesTheAction(const engine::DisplayObject& o) {
    const PartRecord* record = findRecord(&o);
    return record && record->as<BoltTravel>();
}

// Whether `o` is drawn before `over` among the children they share a parent in: what `over`
// would hide where it is drawn on over it.
bool drawnBeneath(const engine::DisplayObject& o, const engine::DisplayObject& over) {
    const engine::Group* parent = o.parent();
    if (!parent || parent != over.parent()) return false;
    for (const auto& child : parent->children()) {
        if (child.get() == &o) return true;
        if (child.get() == &over) return false;
    }
    return false;
}

// A skeleton stock's struts, or a thumbhole stock's comb and bridge, and how far ahead of and
// behind the trigger's swing the guard round it reaches, as a share of the swing's height: its
// bow ahead, its rear leg behind.
constexpr std::string_view kSkeleton = "stock_skeleton", kThumbhole = "stock_thumbhole";
constexpr double kGuardRoom = 0.45;
// Whether a stock drawn as `shape` may stand round the trigger's swing, and be drawn clear of it.
bool clearsTheSwing(std::string_view shape) {
    return shape == kSkeleton || shape == kThumbhole;
}

// Whether a stock drawn as `shape` in a `w` by `h` box is a thumbhole stock whose moulded grip
// stands wholly ahead of `front` (the swing's front, in the box's units from its front): its box
// begins under the fore-end, far ahead of the gun's own grip hung behind the trigger.
bool gripMouldedAhead(const std::string& shape, double w, double h, const ShapeDetail& detail,
                      double front) {
    if (shape != kThumbhole || stockGripMouldedAt(shape, w, h, detail, front)) return false;
    for (double x = 0; x < front; x += 1)
        if (stockGripMouldedAt(shape, w, h, detail, x)) return true;
    return false;
}

// The stock's butt, sliding on its tube in a box of its own.
constexpr std::string_view kButt = "stock_butt";

// The pieces of a telescopic stock's body that stand on its tube: the cheek riser and the
// butt's release lever.
constexpr std::string_view kCheekShape = "stock_cheek_riser", kLeverShape = "stock_lever";
bool standsOnTube(std::string_view shape) {
    return shape == kCheekShape || shape == kLeverShape;
}
// How far down the tube a riser's saddle wraps it and a lever's housing lies along its
// underside from, as a share of its depth, and the least room, in the gun's units, the piece's
// box leaves above the tube for the riser's comb or below it for the lever.
constexpr double kWraps = 0.55, kRoom = 2;
// How far above the tube a riser's comb stands at least, and how far a lever's housing runs along
// the tube past its box each way, as shares of the tube's depth and of the box's width.
constexpr double kCombAbove = 0.6, kHousingPast = 0.3;
// A riser's saddle as its drawing has it: in from each end of the riser by this share of its
// width, its top this share of the way down to the comb's base, which stands this share of the
// way down to the tube's top.
constexpr double kSaddleIn = 0.08, kSaddleTop = 0.8, kCombTop = 0.65;
// How long the block the tube leaves the receiver by is: a hinge block, as a share of the tube's
// depth, or the cap on the box's front, of the box's width.
constexpr double kHingeBlock = 1.54, kCap = 0.05;
// A tube drawn along a butt's line no further back than its cap's share of the box is the plate
// a butt's struts leave the receiver by: no tube for a piece to stand on.
constexpr double kPlateOnly = 0.05;

// The stock's tube drawn along the line of the butt sliding on it (`butt`, drawn as `buttLook`),
// the stock's box `box` and its place on the content area `toContent`: from the receiver back to
// where the butt takes the tube over as it stands now. None where the butt rides the tube's own
// line through its nose as far as its travel takes it: the tube is drawn as its shape draws it.
// A butt on struts rides none: the plate they leave the receiver by is drawn on their line.
std::optional<ShapeDetail> alongTheButt(const StandInLook& look, const engine::Bounds& box,
                                        const engine::Transform& toContent,
                                        engine::DisplayObject& butt, const StandInLook& buttLook,
                                        StandingPlaces& places) {
    const double w = box.width(), h = box.height();
    const engine::Bounds bb = butt.localBounds();
    const auto ride = buttRide(buttLook.shape, bb.width(), bb.height(), buttLook.detail);
    const auto own = stockReachSpan(look.shape, w, h, look.detail);
    if (!ride || !own) return std::nullopt;
    const engine::Transform buttToContent = places.contentTransform(butt);
    const engine::Transform toStock = toContent.inverse();
    const engine::Point takes =
        buttToContent.apply(engine::Point{bb.xMin + ride->from, bb.yMin + ride->top});
    const engine::Point top = toStock.apply(takes);
    const engine::Point bottom = toStock.apply(
        buttToContent.apply(engine::Point{bb.xMin + ride->from, bb.yMin + ride->bottom}));
    // Where it takes the tube over at its last stop.
    engine::Point last = top;
    const StockPieceTravel* travel = recordOf<StockPieceTravel>(&butt);
    const StockPieceWay* way = stockPieceWay(std::string(kButt));
    if (travel && way && butt.parent()) {
        const engine::Point end = travelEnd(*way, *travel);
        const engine::Transform holder = butt.parent()->contentTransform();
        const engine::Point moved =
            holder.apply(engine::Point{travel->start_x + end.x, travel->start_y + end.y});
        const engine::Point now = holder.apply(engine::Point{butt.x, butt.y});
        last = toStock.apply(engine::Point{takes.x + moved.x - now.x, takes.y + moved.y - now.y});
    }
    const double ownLine = box.yMin + (own->first + own->second) / 2;
    const double ownEnd = box.xMin + stockTubeEnd(look.shape, w, h, look.detail).value_or(w);
    if (!ride->onStruts && ownLine >= top.y && ownLine <= bottom.y && ownEnd >= last.x)
        return std::nullopt;
    const double y0 = std::clamp((top.y - box.yMin) / h, 0.0, 1.0);
    const double y1 = std::clamp((bottom.y - box.yMin) / h, 0.0, 1.0);
    if (y1 <= y0) return std::nullopt;
    ShapeDetail along = look.detail;
    along.tubeTop = y0;
    along.tubeBottom = y1;
    along.tubeEnd = std::clamp((top.x + kOverlap - box.xMin) / w, 0.0, 1.0);
    return along;
}

// A fixed stock, plain or with its cheek piece, runs on to its receiver as a neck, and so does
// a skeleton stock's solid fore part.
bool drawnWithNeck(std::string_view shape) {
    return shape == "stock" || shape == "stock_cheek" || shape == "stock_skeleton";
}

}  // namespace stock_reach

void StandInStockReach::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (image && buttRide(look.shape, 1, 1, look.detail)) butts_.push_back({image, look});
    if (image && stock_reach::standsOnTube(look.shape) &&
        !drawn_parts::entryOf(pieces_, image.get()))
        pieces_.push_back(
            {image, look, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt});
    if (!image || !image->texture() || !look.opensOverParts) return;
    if (!stockReachLine(look.shape, 1, 1, look.detail) &&
        !stock_reach::clearsTheSwing(look.shape) && !stockCheekWrist(look.shape, 1, 1, look.detail))
        return;
    drawn_.push_back({image, look, nullptr, nullptr, std::nullopt, std::nullopt});
}

void StandInStockReach::takeAway() {
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (image && d.met && image->texture() == d.met) image->setTexture(d.own);
        if (image && d.met && stock_reach::samePose(image->pose(), d.metPose))
            image->setPose(d.ownPose);
        d.met = nullptr;
        d.own = nullptr;
    }
    for (Piece& piece : pieces_) {
        auto image = piece.image.lock();
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(image);
        if (sprite && piece.metSheet && sprite->sheet() == piece.metSheet)
            sprite->setSheet(piece.ownSheet);
        if (!sprite && image && piece.met && image->texture() == piece.met) {
            image->setTexture(piece.own);
            image->setPose(piece.ownPose);
        }
        piece.own = piece.met = nullptr;
        piece.ownSheet = piece.metSheet = nullptr;
        piece.ownPose = piece.metPose = std::nullopt;
    }
}

bool StandInStockReach::standsRoundWithNoGrip(const engine::DisplayObject& part,
                                              const engine::Bounds& trigger) const {
    const auto d = std::find_if(drawn_.begin(), drawn_.end(),
                                [&](const Drawn& e) { return e.image.lock().get() == &part; });
    if (d == drawn_.end() || d->look.shape != stock_reach::kThumbhole) return false;
    const engine::Bounds box = part.localBounds();
    if (!(box.width() > 0 && box.height() > 0)) return false;
    StandingPlaces places;
    const engine::Bounds at = places.contentTransform(part).inverse().apply(trigger);
    return stock_reach::gripMouldedAhead(d->look.shape, box.width(), box.height(), d->look.detail,
                                         at.xMin - box.xMin);
}

bool StandInStockReach::reaches(const engine::DisplayObject& part) const {
    for (const Drawn& d : drawn_)
        if (d.met && d.image.lock().get() == &part) return true;
    for (const Piece& piece : pieces_)
        if ((piece.met || piece.metSheet) && piece.image.lock().get() == &part) return true;
    return false;
}

void StandInStockReach::standOnTube(const Parts& parts, const engine::Group& root,
                                    engine::Assets& assets, const engine::Bounds& stockBox,
                                    const engine::Bounds& tube, bool tubeDrawn) {
    std::erase_if(pieces_, [](const Piece& p) { return p.image.expired(); });
    for (const std::string& name : parts.names()) {
        engine::DisplayObject* o = parts.get(name);
        Piece* piece = drawn_parts::entryOf(pieces_, o);
        if (!piece || !o->parent() || !drawn_parts::under(*o, root) ||
            !drawn_parts::drawnAtRest(*o))
            continue;
        // A piece mounted on the sliding butt goes with it, and a lever carried in the cheek
        // piece or as a part of the butt turns or slides with what carries it: none stands on
        // the tube.
        const bool lever = piece->look.shape == stock_reach::kLeverShape;
        if (ridesButt(parts, name) || (lever && (leverRidesCheek(parts) || leverRidesButt(parts))))
            continue;
        auto image = piece->image.lock();
        const engine::Bounds box = image->localBounds();
        const double w = box.width(), h = box.height();
        if (w <= 0 || h <= 0 || isPlaceholderBox(w, h)) continue;
        // Where the piece stands at home, not turned: a cheek piece raised on its pivot is
        // drawn as it is at home and turned with its box.
        const StockPieceTravel* travel = recordOf<StockPieceTravel>(o);
        const engine::Point home =
            travel ? engine::Point{travel->start_x, travel->start_y} : engine::Point{o->x, o->y};
        const engine::Transform toContent = o->parent()->contentTransform() *
                                            engine::Transform::translate(home.x, home.y) *
                                            engine::Transform::scale(o->xScale, o->yScale);
        const engine::Bounds at = toContent.apply(box);
        // A lever laid in a box of the whole stock's size is drawn where the stock's picture has
        // it, on the butt's front.
        const auto same = [](double a, double b) { return std::abs(a - b) <= 1; };
        if (lever && same(at.width(), stockBox.width()) && same(at.height(), stockBox.height()))
            continue;
        if (at.xMax < tube.xMin || at.xMin > tube.xMax) continue;
        const engine::Transform toLocal = toContent.inverse();
        const double middle = (at.xMin + at.xMax) / 2;
        double t0 = toLocal.apply(engine::Point{middle, tube.yMin}).y - box.yMin;
        double t1 = toLocal.apply(engine::Point{middle, tube.yMax}).y - box.yMin;
        if (t1 < t0) std::swap(t0, t1);
        // A riser's box stands over the tube, its top above the tube's and its foot no more than
        // its own height above it; a lever's hangs under it, its foot below the tube's and its
        // top no more than three times its height below it. Drawn from the box's top down over
        // the tube's upper half, or from the tube's lower half down to the box's foot.
        double x0 = 0, x1 = w, y0 = 0, y1 = h;
        const double wraps = t0 + (t1 - t0) * stock_reach::kWraps;
        if (lever) {
            if (t1 > h - stock_reach::kRoom || t0 < -3 * h) continue;
            y0 = std::min(0.0, wraps);
            // The housing runs along the tube beyond the paddle both ways.
            x0 = -w * stock_reach::kHousingPast;
            x1 = w * (1 + stock_reach::kHousingPast);
        } else {
            if (t0 < stock_reach::kRoom || t0 > 2 * h) continue;
            // The comb stands clear above the tube, and the saddle no further forward than the
            // tube runs: a box the layout lays ahead of it, over the receiver's rear, starts
            // the riser where the tube does.
            y0 = std::min(0.0, t0 - (t1 - t0) * stock_reach::kCombAbove);
            y1 = std::max(h, wraps + stock_reach::kOverlap);
            const double front = toLocal.apply(engine::Point{tube.xMin, tube.yMin}).x - box.xMin;
            x0 = std::clamp(front, 0.0, w / 2);
        }
        const double tall = y1 - y0, wide = x1 - x0;
        ShapeDetail detail = piece->look.detail;
        detail.tubeTop = (t0 - y0) / tall;
        detail.tubeBottom = (t1 - y0) / tall;
        // A riser that turns or rises on its travel leaves its saddle clamped on the tube, drawn
        // with the tube where the riser stands at home, and turns or rises its comb off it on a
        // knuckle at its pivot (the part's own place, its box's origin).
        const bool moves = travel && (travel->end_degree.value_or(0) != 0 ||
                                      travel->distanceX != 0 || travel->distanceY != 0);
        if (!lever && tubeDrawn && moves) {
            const double top = t0 - y0, deep = t1 - t0;
            const double comb = std::max(top * stock_reach::kCombTop, 0.0);
            const engine::Bounds saddle{box.xMin + x0 + wide * stock_reach::kSaddleIn,
                                        box.yMin + y0 + comb * stock_reach::kSaddleTop,
                                        box.xMin + x0 + wide * (1 - stock_reach::kSaddleIn),
                                        box.yMin + y0 + top + deep * stock_reach::kWraps};
            saddles_.push_back(toContent.apply(saddle));
            detail.saddleFrom = stock_reach::kSaddleIn;
            detail.saddleTo = 1 - stock_reach::kSaddleIn;
            detail.hingeX = (-box.xMin - x0) / wide;
            detail.hingeY = (-box.yMin - y0) / tall;
        }
        DrawingKey key("stock piece on its tube");
        key << piece->look.shape << piece->look.shade << wide << tall << detail.tubeTop
            << detail.tubeBottom << detail.saddleTo << detail.hingeX << detail.hingeY;
        const StandInLook& look = piece->look;
        engine::TexturePtr met = assets.drawnKept(
            key.text(), wide, tall, [&](double dw, double dh, double pixelsPerUnit) {
                return drawShape(look.shape, look.shade, detail, dw, dh, pixelsPerUnit);
            });
        if (!met) continue;
        const engine::Transform pose{wide / w, 0, 0, tall / h, x0 / w, y0 / h};
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(image)) {
            const std::shared_ptr<const engine::ImageSheet> own = sprite->sheet();
            const int frames = std::max(1, own->numFrames());
            auto sheet = std::make_shared<engine::ImageSheet>(met, w, h, frames, w, h);
            sheet->setPoses(std::vector<engine::Transform>(size_t(frames), pose));
            piece->ownSheet = own;
            piece->metSheet = sheet;
            sprite->setSheet(sheet);
        } else {
            piece->own = image->texture();
            piece->ownPose = image->pose();
            piece->met = met;
            piece->metPose = pose;
            image->setTexture(met);
            image->setPose(pose);
        }
    }
}

bool StandInStockReach::settleRoundTheSwing(const Parts& parts, const engine::Group& root,
                                            engine::Assets& assets,
                                            const std::optional<engine::Bounds>& swing) {
    const engine::DisplayObject* part = parts.get(std::string(stock_reach::kStock));
    const Drawn* stock = drawn_parts::entryOf(drawn_, part);
    if (!swing || !stock || !stock_reach::clearsTheSwing(stock->look.shape)) return false;
    // Only a stock whose drawing may reach over the swing's middle is settled twice: one whose
    // box stands further behind it than the longest reach, or wholly above or below it, never
    // stands round it.
    StandingPlaces places;
    const engine::Bounds box = part->localBounds();
    const engine::Point mid = places.contentTransform(*part).inverse().apply(
        engine::Point{(swing->xMin + swing->xMax) / 2, (swing->yMin + swing->yMax) / 2});
    if (mid.x < box.xMin - stock_reach::kLongestReach - stock_reach::kOverlap || mid.x > box.xMax ||
        mid.y < box.yMin || mid.y > box.yMax)
        return false;
    settle(parts, root, assets, swing);
    if (!cleared_) takeAway();
    return cleared_;
}

void StandInStockReach::settle(const Parts& parts, const engine::Group& root,
                               engine::Assets& assets, const std::optional<engine::Bounds>& swing) {
    takeAway();
    saddles_.clear();
    cleared_ = false;
    web_.reset();
    const auto drawnOf = [&](const engine::DisplayObject* o) {
        return drawn_parts::entryOf(drawn_, o);
    };
    Drawn* stock =
        drawn_parts::restingEntryOf(drawn_, parts.get(std::string(stock_reach::kStock)), root);
    if (!stock) return;
    auto image = stock->image.lock();
    // A stock folded, or drawn in a pose of its own, is drawn as it stands.
    if (!stock_reach::restingPose(image->pose())) return;
    const engine::Bounds box = image->localBounds();
    const double w = box.width(), h = box.height();
    if (w <= 0 || h <= 0) return;
    StandingPlaces places;
    const engine::Transform toContent = places.contentTransform(*image);
    // A tube that does not fold, its butt sliding on it in a box of its own: drawn along the
    // butt's line, back to where the butt takes it over as it stands now, where the butt would
    // leave the tube's own line.
    ShapeDetail detail = stock->look.detail;
    bool rides = false;
    engine::DisplayObject* buttPart = parts.get(std::string(stock_reach::kButt));
    std::erase_if(butts_, [](const Butt& b) { return b.image.expired(); });
    if (stock->look.shape == "stock_tube" && detail.count <= 0)
        if (const Butt* butt = drawn_parts::entryOf(butts_, buttPart);
            butt && drawn_parts::under(*buttPart, root) && drawn_parts::drawnAtRest(*buttPart))
            if (const auto along = stock_reach::alongTheButt(stock->look, box, toContent, *buttPart,
                                                             butt->look, places)) {
                detail = *along;
                rides = true;
            }
    // A thumbhole stock runs on to nothing: it is only drawn clear of the swing.
    const auto line = stockReachLine(stock->look.shape, w, h, detail);
    const auto cheekWrist = stockCheekWrist(stock->look.shape, w, h, detail);
    if (!line && !stock_reach::clearsTheSwing(stock->look.shape) && !cheekWrist) return;

    // Where the neck a fixed stock's wrist runs on as meets the receiver's rear, down its box.
    std::optional<double> neckFoot;
    // How far ahead of its box the stock reaches its receiver; none where it stands on it or
    // too far behind it.
    const std::optional<double> reach = [&]() -> std::optional<double> {
        if (!line) return std::nullopt;
        // What stands about the stock: every drawn part but the stock's own pieces and those that
        // leave the gun. A box that comes within a join's reach of any of them may stand on the gun
        // there (a butt over a receiver's tang, a wrist against its rear, a tube in its box), but
        // only the drawings say whether it does: a lower receiver's tail may run on under the
        // butt's belly, its box over the stock's, with the wrist still standing clear of the
        // receiver's rear, and a box against the receiver's may leave a sliver between the wrist
        // and the receiver's rounded rear.
        const engine::Bounds own = toContent.apply(box);
        const PaintedPart stockDrawn(*image, toContent, false);
        const double unit =
            std::sqrt(std::abs(toContent.a * toContent.d - toContent.b * toContent.c));
        // A stock whose catalogue names the part it meets (its receiver) reaches that part alone,
        // across what the layout stands between them (a hammer behind the receiver, a grip's or a
        // cover's top under the wrist's line): the real stock's wrist meets the receiver's rear.
        const engine::DisplayObject* met =
            stock->look.meets ? parts.get(*stock->look.meets) : nullptr;
        if (stock->look.meets && !met) return std::nullopt;
        // Whether the stock's drawing meets a part's, kept with the two drawings: every build of
        // the gun asks it again of the same drawings standing where they did.
        const auto meetsKept = [&assets](const PaintedPart& a, const engine::Bounds& aBox,
                                         const PaintedPart& b, const engine::Bounds& bBox,
                                         double reach) {
            DrawingKey key("a stock's drawing meets a part's");
            key << aBox << bBox << reach;
            return assets.keptAnswer(key.text() + a.key() + b.key(),
                                     [&] { return drawingsMeet(a, aBox, b, bBox, reach); });
        };
        // The rows of the fore part, which is what stands the stock on the gun: a part met below
        // them alone (a grip's top under a skeleton stock's lower strut, a taller grip than the
        // gun's own) leaves the fore part standing clear of the receiver.
        const auto foreRows = stockReachSpan(stock->look.shape, w, h, detail);
        const engine::Bounds fore =
            foreRows ? toContent.apply(engine::Bounds{
                           box.xMin, box.yMin + foreRows->first - stock_reach::kMeets, box.xMax,
                           box.yMin + foreRows->second + stock_reach::kMeets})
                     : own;
        // Beside the receiver a stock meets, what else stands about it: a lower's tail or a
        // grip's top under the wrist.
        std::vector<PaintedPart> ahead, workedParts, beneath;
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || name.starts_with(stock_reach::kStock) || drawn_parts::isPartItself(name) ||
                name == stock_reach::kLeavesTheGun || !drawn_parts::under(*o, root) ||
                !drawn_parts::drawnAtRest(*o))
                continue;
            // A part the user works, or one riding the action, moves away from what would stand on
            // it: a charging handle or a bolt run back over the stock's box holds the stock to
            // nothing, and the receiver's rear is still what the stock reaches.
            const bool worked = o->onTouch && !o->isBackdrop;
            if (worked && stock_reach::drawnBeneath(*o, *image))
                workedParts.push_back(PaintedPart(*o, places.contentTransform(*o)));
            if (worked || stock_reach::ridesTheAction(*o)) continue;
            if (met && o != met) {
                beneath.push_back(PaintedPart(*o, places.contentTransform(*o)));
                continue;
            }
            PaintedPart part(*o, places.contentTransform(*o));
            const engine::Bounds b = part.paintsWithin();
            const double dx = std::max({0.0, own.xMin - b.xMax, b.xMin - own.xMax});
            const double dy = std::max({0.0, own.yMin - b.yMax, b.yMin - own.yMax});
            // Boxes meeting only at a corner (a grip's top behind the stock's foot) share no edge
            // the stock could stand on.
            const double alongX = std::min(own.xMax, b.xMax) - std::max(own.xMin, b.xMin);
            const double alongY = std::min(own.yMax, b.yMax) - std::max(own.yMin, b.yMin);
            const double meets = stock_reach::kMeets * unit;
            if (name != stock_reach::kGrip && std::hypot(dx, dy) <= meets &&
                (alongX > meets || alongY > meets) && meetsKept(stockDrawn, fore, part, b, meets))
                return std::nullopt;
            ahead.push_back(std::move(part));
        }
        // Followed forward from the box's front along the fore part's line, to where the first of
        // them paints. The receiver a stock meets may stand higher or lower than that line: any row
        // of the fore part that reaches it holds the whole fore part to it (a wrist's top against
        // the receiver's rear, its foot running on over a grip's top).
        std::vector<double> rows{box.yMin + *line};
        if (met) {
            const auto span = stockReachSpan(stock->look.shape, w, h, detail);
            for (double r = span->first + stock_reach::kEdge;
                 r <= span->second - stock_reach::kEdge; r += 1)
                rows.push_back(box.yMin + r);
        }
        // Each part's box is asked at every step of the search: worked out once.
        std::vector<engine::Bounds> aheadWithin;
        aheadWithin.reserve(ahead.size());
        for (const PaintedPart& part : ahead) aheadWithin.push_back(part.paintsWithin());
        // A stock the catalogue says meets its receiver reaches it however far the layout stands
        // it behind, as far as the stock is long.
        const double longest =
            met ? std::max(stock_reach::kLongestReach, w) : stock_reach::kLongestReach;
        const auto paintsAhead = [&](engine::Point at) {
            for (size_t i = 0; i < ahead.size(); ++i) {
                const engine::Bounds& within = aheadWithin[i];
                if (at.x >= within.xMin && at.x <= within.xMax && at.y >= within.yMin &&
                    at.y <= within.yMax && ahead[i].paints(at))
                    return true;
            }
            return false;
        };
        std::optional<double> gap;
        double hitRow = rows.front();
        for (double t = 0; t <= longest && !gap; t += stock_reach::kStep)
            for (const double y : rows)
                if (paintsAhead(toContent.apply(engine::Point{box.xMin - t, y}))) {
                    gap = t;
                    hitRow = y;
                    break;
                }
        if (!gap) return std::nullopt;
        // A part the user works drawn beneath the stock, standing wholly within the reach and the
        // rows the stock draws over it (a port cover on the receiver's side ahead of a cheek rest),
        // would be drawn over: the stock reaches no further than behind it. One below a tube and
        // its hinge block (a selector over the grip) is left in sight by them.
        const engine::Point front = toContent.apply(engine::Point{box.xMin, rows.front()});
        const engine::Point end = toContent.apply(engine::Point{box.xMin - *gap, rows.front()});
        const double slack = stock_reach::kMeets * unit;
        const auto drawnSpan = stockReachDrawnSpan(stock->look.shape, w, h, detail);
        const engine::Bounds drawnRows = toContent.apply(engine::Bounds{
            box.xMin, box.yMin + drawnSpan->first, box.xMax, box.yMin + drawnSpan->second});
        for (const PaintedPart& part : workedParts) {
            const engine::Bounds b = part.paintsWithin();
            if (b.xMin < std::min(front.x, end.x) - slack ||
                b.xMax > std::max(front.x, end.x) + slack || b.yMin < drawnRows.yMin - slack ||
                b.yMax > drawnRows.yMax + slack)
                continue;
            const double behind = end.x < front.x ? front.x - b.xMax : b.xMin - front.x;
            gap = std::min(*gap, std::max(0.0, behind / unit));
        }
        if (*gap <= stock_reach::kMeets) return std::nullopt;
        // A fixed stock's wrist meets the receiver's rear as a neck as deep as the rear offers:
        // from the row that found it, down the drawing inside the rear while it paints, no deeper
        // than the wrist at the box's front. A reach stopped short of the receiver is the stock
        // spread over it as ever.
        if (stock_reach::drawnWithNeck(stock->look.shape)) {
            const double x = box.xMin - *gap - stock_reach::kNeckIn;
            const double wrist = box.yMin + stockReachSpan(stock->look.shape, w, h, detail)->second;
            double foot = hitRow;
            while (foot + stock_reach::kStep <= wrist &&
                   paintsAhead(toContent.apply(engine::Point{x, foot + stock_reach::kStep})))
                foot += stock_reach::kStep;
            // Just behind the rear, a part standing under the neck (a lower's tail run on behind
            // the receiver, a grip's top) is what the neck comes down onto, as the real stock's
            // wrist sits on it: the neck runs down to that part's top.
            const double behind = box.xMin - *gap + stock_reach::kNeckIn;
            for (double y = foot; y <= box.yMax; y += stock_reach::kStep) {
                const engine::Point at = toContent.apply(engine::Point{behind, y});
                if (paintsAhead(at) ||
                    std::any_of(beneath.begin(), beneath.end(),
                                [&](const PaintedPart& o) { return o.paints(at); })) {
                    foot = y;
                    break;
                }
            }
            // A skeleton's solid fore part is no deeper than its wrist: its neck comes down onto
            // what stands under it no further, clear of what hangs beside the grip's top.
            if (stock->look.shape == stock_reach::kSkeleton) foot = std::min(foot, wrist);
            if (paintsAhead(toContent.apply(engine::Point{x, hitRow})))
                neckFoot = (foot - box.yMin) / h;
        }
        return *gap + stock_reach::kOverlap;
    }();
    // A cheek stock's comb stands low in its box under the cheek piece: where the receiver's rear
    // stands at the wrist's front higher than the comb, the wrist rises ahead of the piece to
    // meet it up that face, as the gun's own stock meets it, no higher than a plain stock's comb.
    // The receiver's rear faces the wrist along a row where the receiver paints just ahead of the
    // wrist's front and ends within the wrist's front half ahead of the rise's foot (a receiver
    // the stock's box lies over has no rear face at the wrist): from the comb's row, or a row or
    // two above it where the comb stands just below the receiver's foot, up that face.
    std::optional<double> wristTop;
    double wristStep = 0, wristLevelTo = 0;
    if (cheekWrist) {
        const double front =
            box.xMin + cheekWrist->front - (reach ? *reach - stock_reach::kOverlap : 0);
        const double rearmost = box.xMin + (cheekWrist->front + cheekWrist->dip) / 2;
        const engine::DisplayObject* met =
            stock->look.meets ? parts.get(*stock->look.meets) : nullptr;
        std::vector<PaintedPart> receiver;
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || !(met ? o == met : name.starts_with("receiver")) ||
                drawn_parts::isPartItself(name) || !drawn_parts::under(*o, root) ||
                !drawn_parts::drawnAtRest(*o) || (o->onTouch && !o->isBackdrop) ||
                stock_reach::ridesTheAction(*o))
                continue;
            receiver.push_back(PaintedPart(*o, places.contentTransform(*o)));
        }
        // What stands just behind a receiver's rear over the comb (a bolt's knob on its stem):
        // a comb rising against that rear comes up to its underside, not over it.
        std::vector<PaintedPart> behind;
        const engine::Bounds own = toContent.apply(box);
        for (const std::string& name : parts.names()) {
            const engine::DisplayObject* o = parts.get(name);
            if (!o || name.starts_with("receiver") || name.starts_with(stock_reach::kStock) ||
                name == stock_reach::kLeavesTheGun || drawn_parts::isPartItself(name) ||
                !drawn_parts::under(*o, root) || !drawn_parts::drawnAtRest(*o))
                continue;
            PaintedPart part(*o, places.contentTransform(*o));
            const engine::Bounds b = part.paintsWithin();
            if (b.xMax >= own.xMin && b.xMin <= own.xMax && b.yMax >= own.yMin &&
                b.yMin <= own.yMax)
                behind.push_back(std::move(part));
        }
        const auto paintsIn = [&](const std::vector<PaintedPart>& among, double x, double y) {
            const engine::Point at = toContent.apply(engine::Point{x, y});
            return std::any_of(among.begin(), among.end(),
                               [&](const PaintedPart& o) { return o.paints(at); });
        };
        const auto paints = [&](double x, double y) { return paintsIn(receiver, x, y); };
        const auto faces = [&](double y) {
            double x = front - stock_reach::kNeckIn;
            if (!paints(x, y)) return false;
            while (x <= rearmost && paints(x, y)) x += 1;
            return x <= rearmost;
        };
        const double comb = box.yMin + cheekWrist->comb, highest = box.yMin + cheekWrist->highest;
        // Worked out once for the same drawings standing where they did: every build of the gun
        // asks it again.
        DrawingKey key("a cheek stock's wrist up its receiver's rear");
        key << toContent.apply(box) << front << rearmost << comb << highest;
        std::string kept = key.text();
        for (const PaintedPart& part : receiver) kept += part.key();
        for (const PaintedPart& part : behind) kept += part.key();
        const std::vector<double> risen = assets.keptNumbers(kept, [&]() -> std::vector<double> {
            double top = comb;
            while (top > comb - 2 * stock_reach::kNeckIn && !faces(top)) top -= stock_reach::kStep;
            if (faces(top))
                while (top - stock_reach::kStep >= highest && faces(top - stock_reach::kStep))
                    top -= stock_reach::kStep;
            if (top < comb - 1 && faces(top)) return {top};
            // A receiver the box lies over, running in just above the comb from the wrist's
            // front and ending short of the cheek piece's rear (one ending further back stands
            // over the piece, not at the wrist): the comb rises against that rear, up it as far
            // as it stands over the comb, no higher than a plain stock's.
            const double above = comb - 1;
            if (!paints(front + 1, above)) return {};
            double rear = front + 1;
            const double pieceRear = box.xMin + cheekWrist->pieceRear;
            while (rear < pieceRear && paints(rear + 1, above)) rear += 1;
            if (rear >= pieceRear) return {};
            top = above;
            while (top - stock_reach::kStep >= highest && paints(rear, top - stock_reach::kStep) &&
                   !paintsIn(behind, rear + stock_reach::kOverlap, top - stock_reach::kStep) &&
                   !paintsIn(behind, rear + stock_reach::kNeckIn, top - stock_reach::kStep))
                top -= stock_reach::kStep;
            // Held level behind the rear under what stands on it there, stepping down behind it.
            double under = rear + stock_reach::kOverlap;
            while (under < pieceRear && paintsIn(behind, under + 1, top - 1)) under += 1;
            if (top < comb - 1) return {top, rear - stock_reach::kOverlap, under};
            return {};
        });
        if (!risen.empty()) wristTop = (risen.front() - box.yMin) / h;
        if (risen.size() > 2) {
            wristStep = (risen[1] - box.xMin) / w;
            wristLevelTo = (risen[2] - box.xMin) / w;
        }
    }
    // The cheek riser and the release lever left on a body that is the tube alone stand on the
    // tube, along the line it is drawn on, from its front at the receiver to the butt's rear.
    if (stock->look.shape == "stock_tube" && detail.count <= 0 &&
        !(rides && detail.tubeEnd <= stock_reach::kPlateOnly))
        if (const auto span = stockReachSpan(stock->look.shape, w, h, detail)) {
            const engine::Bounds own = toContent.apply(box);
            const double unit =
                std::sqrt(std::abs(toContent.a * toContent.d - toContent.b * toContent.c));
            double rear = own.xMax;
            if (buttPart && drawn_parts::under(*buttPart, root))
                rear = std::max(
                    rear, places.contentTransform(*buttPart).apply(buttPart->localBounds()).xMax);
            const double top = toContent.apply(engine::Point{box.xMin, box.yMin + span->first}).y;
            const double bottom =
                toContent.apply(engine::Point{box.xMin, box.yMin + span->second}).y;
            // Behind the block it leaves the receiver by: the hinge block a tube run on to
            // the receiver folds on, or the cap on the box's front.
            const double deep = std::abs(bottom - top);
            const double front = reach ? own.xMin - *reach * unit + stock_reach::kHingeBlock * deep
                                       : own.xMin + stock_reach::kCap * own.width();
            standOnTube(parts, root, assets, own,
                        engine::Bounds{front, std::min(top, bottom), rear, std::max(top, bottom)},
                        reach || rides);
        }
    // A skeleton stock whose fore part stands round the trigger's swing (a chassis whose grip
    // and guard hang under the stock) keeps its lower strut clear of the guard: the strut leaves
    // the grip's back behind the guard's rear leg, and the stock ahead of it, over the guard, is
    // its upper strut alone.
    const std::optional<std::pair<double, double>> clear =
        [&]() -> std::optional<std::pair<double, double>> {
        if (!stock_reach::clearsTheSwing(stock->look.shape) || !swing || swing->height() <= 0)
            return std::nullopt;
        const engine::Bounds at = toContent.inverse().apply(*swing);
        // A thumbhole stock whose moulded grip would stand wholly ahead of the swing (its box
        // begins under the fore-end, far ahead of the gun's own grip hung behind the trigger)
        // stands round it with no grip of its own, wherever its body would be drawn across the
        // trigger.
        const bool thumbhole = stock->look.shape == stock_reach::kThumbhole;
        const auto moulded = [&](double x) {
            return stockGripMouldedAt(stock->look.shape, w, h, detail, x - box.xMin);
        };
        const bool gripAhead =
            stock_reach::gripMouldedAhead(stock->look.shape, w, h, detail, at.xMin - box.xMin);
        // Round it: the stock is drawn down past the middle of the swing at its middle (past its
        // top, a thumbhole's whose grip stands ahead), its fore part or its lower strut across
        // the trigger or under it.
        ShapeDetail reached = detail;
        reached.reachAhead = reach.value_or(0);
        const std::optional<double> belly =
            stockBellyAt(stock->look.shape, w, h, reached, (at.xMin + at.xMax) / 2 - box.xMin);
        const double reaching = gripAhead ? at.yMin : (at.yMin + at.yMax) / 2;
        if (!belly || box.yMin + *belly <= reaching) return std::nullopt;
        // Otherwise a thumbhole stock stands round it only with the grip it moulds: its belly
        // behind the grip, over a trigger hanging through it, is the stock's own underside.
        if (thumbhole && !gripAhead && !moulded((at.xMin + at.xMax) / 2)) return std::nullopt;
        const double room = at.height() * stock_reach::kGuardRoom;
        // A guard of its own round the swing, its rear leg standing nearer behind it than a guard
        // drawn round it would: the web leaves the upper strut at that leg, so that no slot is
        // left between them above the grip.
        double rear = at.xMax + room;
        if (const engine::DisplayObject* guard = parts.get(std::string(stock_reach::kGuard));
            guard && drawn_parts::under(*guard, root) && drawn_parts::drawnAtRest(*guard) &&
            !isPlaceholderBox(guard->width(), guard->height())) {
            const engine::Bounds leg = toContent.inverse().apply(
                PaintedPart(*guard, places.contentTransform(*guard)).paintsWithin());
            if (leg.xMax > at.xMax && leg.xMax < rear && leg.xMin < at.xMin) rear = leg.xMax;
        }
        return std::pair{(rear - box.xMin) / w, (at.xMin - room - box.xMin) / w};
    }();
    // A skeleton stock carrying a cheek pad along its upper strut is seated under it.
    const std::optional<PadSeat> seat = stock->look.shape == stock_reach::kSkeleton && seatedUnder_
                                            ? seatedUnder_(*image)
                                            : std::nullopt;
    if (!reach && !rides && !clear && !wristTop && !seat) return;
    cleared_ = clear.has_value();
    // The web the lower strut (or the bridge) leaves the upper strut by behind the guard's rear
    // leg, from the upper strut's foot down to the belly there.
    if (clear) {
        ShapeDetail reached = detail;
        reached.reachAhead = reach.value_or(0);
        const double x = clear->first * w;
        const auto top = stockStrutFootAt(stock->look.shape, w, h, reached, x);
        const auto foot = stockBellyAt(stock->look.shape, w, h, reached, x);
        if (top && foot && *foot > *top) {
            const engine::Point a = toContent.apply(engine::Point{box.xMin + x, box.yMin + *top});
            const engine::Point b = toContent.apply(engine::Point{box.xMin + x, box.yMin + *foot});
            web_ = StockWeb{a.x, std::min(a.y, b.y), std::max(a.y, b.y)};
        }
    }
    // The box's front stands the reach behind the drawing's: the drawing, pressed into the box,
    // is spread back out over both.
    const std::optional<engine::Transform> pose =
        reach ? std::optional(engine::Transform::translate(-*reach / w, 0) *
                              engine::Transform::scale((w + *reach) / w, 1))
              : image->pose();
    for (const std::string& name : parts.names()) {
        if (!stock_reach::isStockOrLayer(name)) continue;
        Drawn* d = drawnOf(parts.get(name));
        if (!d) continue;
        auto part = d->image.lock();
        if (!stock_reach::samePose(part->pose(), image->pose()) ||
            part->localBounds().width() != w || part->localBounds().height() != h)
            continue;
        const StandInLook& look = d->look;
        if (!stockReachLine(look.shape, w, h, look.detail) &&
            !(clear && stock_reach::clearsTheSwing(look.shape)) &&
            !(wristTop && stockCheekWrist(look.shape, w, h, look.detail)) &&
            !(seat && look.shape == stock_reach::kSkeleton))
            continue;
        // The saddle of a riser that turns or rises, clamped on the tube the body draws, as
        // shares of the drawing the pose lays over the box.
        std::optional<engine::Bounds> saddle;
        if (name == stock_reach::kStock && !saddles_.empty() && pose) {
            const engine::Transform toDrawing = pose->inverse();
            const engine::Transform toStock = toContent.inverse();
            for (const engine::Bounds& at : saddles_) {
                const engine::Bounds local = toStock.apply(at);
                const engine::Bounds share{(local.xMin - box.xMin) / w, (local.yMin - box.yMin) / h,
                                           (local.xMax - box.xMin) / w,
                                           (local.yMax - box.yMin) / h};
                if (!saddle)
                    saddle = toDrawing.apply(share);
                else
                    saddle->add(toDrawing.apply(share));
            }
        }
        DrawingKey key("stock reaching its receiver");
        key << look.shape << look.shade << double(look.detail.count) << reach.value_or(0) << w << h
            << neckFoot.value_or(0) << wristTop.value_or(0) << wristStep << wristLevelTo;
        if (rides) key << detail.tubeTop << detail.tubeBottom << detail.tubeEnd;
        if (saddle) key << saddle->xMin << saddle->yMin << saddle->xMax << saddle->yMax;
        if (clear) key << clear->first << clear->second;
        const std::optional<std::pair<double, double>> well =
            closedOver_ ? closedOver_(*part) : std::nullopt;
        if (well) key << "well" << well->first << well->second;
        if (seat) key << "seat" << seat->from << seat->to << seat->top << seat->comb;
        engine::TexturePtr met =
            assets.drawnKept(key.text(), w, h, [&](double dw, double dh, double pixelsPerUnit) {
                ShapeDetail drawn = look.detail;
                drawn.reachAhead = reach.value_or(0) * dw / w;
                drawn.neckFoot = neckFoot.value_or(0);
                drawn.wristTop = wristTop.value_or(0);
                drawn.wristStep = wristStep;
                drawn.wristLevelTo = wristLevelTo;
                if (rides) {
                    drawn.tubeTop = detail.tubeTop;
                    drawn.tubeBottom = detail.tubeBottom;
                    drawn.tubeEnd = detail.tubeEnd;
                }
                if (clear) {
                    drawn.strutFrom = clear->first;
                    drawn.openFrom = clear->second;
                }
                if (well) {
                    drawn.magazineFrom = well->first;
                    drawn.magazineTo = well->second;
                }
                if (seat) {
                    drawn.seatFrom = seat->from;
                    drawn.seatTo = seat->to;
                    drawn.seatTop = seat->top;
                    drawn.combTop = seat->comb;
                }
                if (saddle) {
                    drawn.saddleFrom = saddle->xMin;
                    drawn.saddleTo = saddle->xMax;
                    drawn.saddleTop = saddle->yMin;
                    drawn.saddleFoot = saddle->yMax;
                }
                return drawShape(look.shape, look.shade, drawn, dw, dh, pixelsPerUnit);
            });
        if (!met) continue;
        d->own = part->texture();
        d->ownPose = part->pose();
        d->met = met;
        d->metPose = pose;
        part->setTexture(met);
        part->setPose(pose);
    }
}

}  // namespace host
