#include "host/stand_ins/butt_carry.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/touch.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"

namespace host {

namespace butt_carry {

// How many points across and down a piece's box are read for what it draws.
constexpr int kReadings = 24;
// A butt slid out less than this (content units) carries nothing.
constexpr double kLeastCarry = 0.5;
// A rest turned less than this (degrees) is drawn as it stands.
constexpr double kLeastTurn = 0.01;

// The linear part of `t`: how it maps a way, not a place.
engine::Transform turnOf(const engine::Transform& t) {
    return {t.a, t.b, t.c, t.d, 0, 0};
}

// Whether what `piece` draws at home, its holder as it stands, lies on what `butt` draws at home
// the butt standing `carry` (content units) out from it.
bool liesOnButt(const engine::DisplayObject& piece, const engine::DisplayObject& butt,
                engine::Point carry) {
    const engine::Bounds box = piece.localBounds();
    if (!(box.width() > 0 && box.height() > 0) || !piece.parent()) return false;
    // Where the piece stands at home, off any travel of its own.
    const PartRecord* rec = findRecord(&piece);
    const StockPieceTravel* travel = rec ? rec->as<StockPieceTravel>() : nullptr;
    const engine::Point home =
        travel ? engine::Point{travel->start_x, travel->start_y} : engine::Point{piece.x, piece.y};
    const engine::Transform holder = piece.parent()->contentTransform();
    const engine::Transform atHome =
        holder * engine::Transform::translate(home.x - piece.x, home.y - piece.y) *
        holder.inverse() * piece.contentTransform();
    const PaintedPart drawnButt(butt, false);
    int drawn = 0, onButt = 0;
    for (int i = 0; i < kReadings; ++i)
        for (int j = 0; j < kReadings; ++j) {
            const engine::Point local{box.xMin + box.width() * (i + 0.5) / kReadings,
                                      box.yMin + box.height() * (j + 0.5) / kReadings};
            if (piece.paintAlphaAt(local) < engine::kCoveringAlpha) continue;
            ++drawn;
            const engine::Point at = atHome.apply(local);
            if (drawnButt.paints({at.x + carry.x, at.y + carry.y})) ++onButt;
        }
    return drawn > 0 && onButt >= kOnTheButt * drawn;
}

}  // namespace butt_carry

void StandInButtCarry::takeAway() {
    for (const auto& weak : carried_)
        if (auto image = weak.lock()) image->setHeldShift(std::nullopt);
    for (const auto& weak : kept_)
        if (auto image = weak.lock()) image->setPose(std::nullopt);
    carried_.clear();
    kept_.clear();
}

void StandInButtCarry::keepRestFixed(const Parts& parts, const engine::Group& root) {
    const FoldAngles* angles = restAngles(parts);
    const engine::DisplayObject* rest = parts.get("stock_butt");
    if (!angles || !rest || !drawn_parts::under(*rest, root)) return;
    const double turned = rest->rotation - angles->start_degree;
    if (std::abs(turned) < butt_carry::kLeastTurn) return;
    std::vector<std::string> names = {"stock_butt"};
    for (std::string& layer : parts.layerNames("stock_butt")) names.push_back(std::move(layer));
    for (const std::string& n : names) {
        auto image = std::dynamic_pointer_cast<engine::Image>(parts.ptr(n));
        if (!image || image->pose()) continue;
        const engine::Bounds b = image->localBounds();
        if (!(b.width() > 0 && b.height() > 0)) continue;
        // Turned back about the pivot the layout turns it about, the origin of its own units; in
        // shares of its box, as a pose is given.
        const engine::Transform shares = engine::Transform::translate(b.xMin, b.yMin) *
                                         engine::Transform::scale(b.width(), b.height());
        image->setPose(shares.inverse() * engine::Transform::rotate(-turned) * shares);
        kept_.push_back(image);
    }
}

void StandInButtCarry::settle(const Parts& parts, const engine::Group& root) {
    takeAway();
    keepRestFixed(parts, root);
    const engine::DisplayObject* butt = parts.get("stock_butt");
    if (!butt || !butt->parent() || !drawn_parts::under(*butt, root) ||
        !drawn_parts::drawnAtRest(*butt))
        return;
    // How far the butt stands out from home, on the content area.
    const engine::Point slid = buttCarry(parts);
    const engine::Point carry = butt_carry::turnOf(butt->parent()->contentTransform()).apply(slid);
    if (std::hypot(carry.x, carry.y) < butt_carry::kLeastCarry) return;
    for (const StockPieceWay& way : stockPieceWays()) {
        const std::string name = way.name;
        if (name == "stock_butt" || ridesButt(parts, name)) continue;
        std::vector<std::string> names = {name};
        if (name == "stock_cheek" && parts.has("stock_lever") && !leverRidesCheek(parts) &&
            !leverRidesButt(parts))
            names.push_back("stock_lever");
        for (const std::string& n : names) {
            auto piece = std::dynamic_pointer_cast<engine::Image>(parts.ptr(n));
            if (!piece || !piece->parent() || !drawn_parts::under(*piece, root) ||
                !drawn_parts::drawnAtRest(*piece) || piece->heldShift())
                continue;
            if (!butt_carry::liesOnButt(*piece, *butt, carry)) continue;
            // Held in the units of the piece's holder's holder, which its holder's turn leaves.
            const engine::Group* above = piece->parent()->parent();
            const engine::Transform toContent =
                above ? butt_carry::turnOf(above->contentTransform()) : engine::Transform{};
            const engine::Point shift = toContent.inverse().apply(carry);
            std::vector<std::shared_ptr<engine::Image>> drawn = {piece};
            for (const std::string& layer : parts.layerNames(n))
                if (auto image = std::dynamic_pointer_cast<engine::Image>(parts.ptr(layer)))
                    drawn.push_back(image);
            for (const auto& image : drawn) {
                if (image->heldShift()) continue;
                image->setHeldShift(shift);
                carried_.push_back(image);
            }
        }
    }
}

bool StandInButtCarry::carries(const engine::DisplayObject& part) const {
    const auto isPart = [&](const auto& weak) { return weak.lock().get() == &part; };
    return std::any_of(carried_.begin(), carried_.end(), isPart) ||
           std::any_of(kept_.begin(), kept_.end(), isPart);
}

}  // namespace host
