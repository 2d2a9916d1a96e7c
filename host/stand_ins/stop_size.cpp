#include "host/stand_ins/stop_size.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/control_drawing.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/poses.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/standing_places.hpp"

namespace host {

// Named, not anonymous: the build joins the host's files into one unit.
namespace stop_size {

using engine::Bounds;
using engine::Point;
using engine::Transform;

// Where the pin a bolt stop's paddle turns on stands, in shares of its drawing's shorter side
// from its top front, as its sheet's frames turn it.
constexpr double kPin = 0.3;
// How far apart the places tried for the paddle lie, in the gun's units.
constexpr double kStep = 1;
// How far from one another the points the paddle is read at lie, in the gun's units.
constexpr double kRead = 3;
// How far the paddle keeps from the trigger's drawing, in shares of the trigger's height: a
// little above its top, and the finger's room ahead of it, behind it and below it, where the
// guard is drawn round it.
constexpr double kClearAbove = 0.05, kClearRound = 0.5;

// What the paddle may stand on: a receiver's side, not what leaves the gun, the trigger and its
// guard, the grip under the hand or a piece of another part.
constexpr std::string_view kCarriesNoStop[] = {"magazine", "ammo",  "trigger", "grip",
                                               "shadow",   "touch", "_layer",  "_pnt",
                                               "_near",    "case",  "selector"};

bool carries(const std::string& name) {
    return std::none_of(std::begin(kCarriesNoStop), std::end(kCarriesNoStop),
                        [&](std::string_view n) { return name.find(n) != std::string::npos; });
}

struct Part {
    const engine::DisplayObject* object;
    std::string name;
    PaintedPart painted;
    Bounds within;
};

void drawnParts(const engine::Group& g,
                const std::map<const engine::DisplayObject*, std::string>& names,
                std::vector<Part>& out, StandingPlaces& places) {
    forEachNamedShown(g, names, [&](const engine::DisplayObject& o, const std::string& name) {
        if (name.find("shadow") != std::string::npos) return;
        PaintedPart painted(o, places.contentTransform(o));
        const Bounds within = painted.paintsWithin();
        out.push_back({&o, name, std::move(painted), within});
    });
}

// What a point of the paddle would stand on: nothing it may (a part over it that carries no
// stop, the guard's loop, the trigger, nothing but what carries no stop), the lower receiver,
// another part's side, or a receiver drawn over the stop (a stop the stacking draws beneath its
// receivers, whose outline is then cut out of them to keep it in sight).
enum class On : char { Nothing, Lower, Side, Beneath };

// The place in the box (its top front, in the box's units from the box's) where the paddle,
// `pw` by `ph`, lies whole on the receiver nearest the box's own pin: on the lower where it lies
// whole there anywhere in the box, else on any part that carries it; none where it lies whole
// nowhere.
std::optional<Point> paddlePlace(const engine::Sprite& stop, double pw, double ph,
                                 const std::vector<Part>& parts, const std::vector<Bounds>& clear,
                                 engine::Assets& assets) {
    const Bounds box = stop.localBounds();
    const double w = box.width(), h = box.height();
    const Transform toContent = stop.contentTransform();
    const auto self =
        std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.object == &stop; });
    if (self == parts.end()) return std::nullopt;
    const Bounds whole = toContent.apply(box);
    const auto near = [&](const Part& p) {
        return p.within.xMin <= whole.xMax && whole.xMin <= p.within.xMax &&
               p.within.yMin <= whole.yMax && whole.yMin <= p.within.yMax;
    };
    std::vector<const Part*> beneath, over;
    for (auto p = parts.begin(); p != self; ++p)
        if (near(*p)) beneath.push_back(&*p);
    for (auto p = std::next(self); p != parts.end(); ++p)
        if (near(*p)) over.push_back(&*p);
    // The place found (nothing: none), kept under the drawings it is read from and where they
    // stand: every build of the gun asks it again.
    const auto search = [&]() -> std::vector<double> {
        // Each point read once, however many places it lies in.
        std::map<std::pair<int, int>, On> read;
        const auto on = [&](double x, double y) {
            const auto key = std::pair{int(std::lround(x * 2)), int(std::lround(y * 2))};
            if (const auto it = read.find(key); it != read.end()) return it->second;
            const Point p = toContent.apply(Point{box.xMin + x, box.yMin + y});
            On found = On::Nothing;
            const bool kept = std::none_of(clear.begin(), clear.end(), [&](const Bounds& b) {
                return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
            });
            const auto paints = [&](const Part* part) { return part->painted.paints(p); };
            const auto covering = std::find_if(over.rbegin(), over.rend(), paints);
            if (kept && covering == over.rend())
                for (auto part = beneath.rbegin(); part != beneath.rend(); ++part) {
                    if (!paints(*part)) continue;
                    if (carries((*part)->name))
                        found = (*part)->name == "receiverlower" ? On::Lower : On::Side;
                    break;
                }
            else if (kept && carries((*covering)->name))
                found = On::Beneath;
            read.emplace(key, found);
            return found;
        };
        // `lower`: on the lower alone; `beneath`: under a receiver drawn over it too.
        const auto liesWhole = [&](double x0, double y0, bool lower, bool beneath) {
            const int nx = std::max(1, int(std::ceil((pw - 2) / kRead)));
            const int ny = std::max(1, int(std::ceil((ph - 2) / kRead)));
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) {
                    const On at = on(x0 + 1 + (pw - 2) * i / nx, y0 + 1 + (ph - 2) * j / ny);
                    if (at == On::Nothing || (lower && at != On::Lower) ||
                        (!beneath && at == On::Beneath))
                        return false;
                }
            return true;
        };
        const double boxPin = kPin * std::min(w, h), pin = kPin * std::min(pw, ph);
        std::vector<std::pair<double, Point>> places;
        for (double y = 0; y <= h - ph + 1e-9; y += kStep)
            for (double x = 0; x <= w - pw + 1e-9; x += kStep)
                places.push_back({std::hypot(x + pin - boxPin, y + pin - boxPin), {x, y}});
        std::stable_sort(places.begin(), places.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const bool lower : {true, false})
            for (const auto& [distance, at] : places)
                if (liesWhole(at.x, at.y, lower, false)) return {at.x, at.y};
        // Lying whole on no side drawn in front of it, a stop the receivers are drawn over is drawn
        // at its size under them nearest its pin (its outline cut out of them keeps it in sight),
        // not as large as its box, seen through the openings below them.
        for (const auto& [distance, at] : places)
            if (liesWhole(at.x, at.y, false, true)) return {at.x, at.y};
        return {};
    };
    DrawingKey key("stop's paddle on its receiver");
    key << box << toContent.a << toContent.b << toContent.c << toContent.d << toContent.tx
        << toContent.ty << pw << ph << double(clear.size());
    for (const Bounds& b : clear) key << b;
    std::string text = key.text();
    for (const Part* p : beneath) text += p->name + '\n' + p->painted.key();
    text += "over\n";
    for (const Part* p : over) text += p->name + '\n' + p->painted.key();
    const std::vector<double> found = assets.keptNumbers(text, search);
    if (found.size() != 2) return std::nullopt;
    return Point{found[0], found[1]};
}

}  // namespace stop_size

void StandInStopSize::add(const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(image);
    if (sprite && look.shape == "bolt_stop") drawn_.push_back({sprite, look, nullptr, nullptr});
}

void StandInStopSize::takeAway() {
    for (Drawn& d : drawn_) {
        auto sprite = d.sprite.lock();
        if (sprite && d.sized && sprite->sheet() == d.sized) sprite->setSheet(d.own);
        d.own = d.sized = nullptr;
    }
}

bool StandInStopSize::places(const engine::DisplayObject& part) const {
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.sized && d.sprite.lock().get() == &part; });
}

void StandInStopSize::settle(const Parts& parts, const engine::Group& root,
                             engine::Assets& assets) {
    takeAway();
    std::erase_if(drawn_, [](const Drawn& d) { return d.sprite.expired(); });
    const double finger = fingerScale(parts);
    const double ph = kStopPaddleHeight * finger;
    std::vector<stop_size::Part> drawn;
    bool measured = false;
    std::vector<engine::Bounds> clear;
    for (Drawn& d : drawn_) {
        auto sprite = d.sprite.lock();
        const engine::Bounds box = sprite->localBounds();
        const double w = box.width(), h = box.height();
        if (!drawn_parts::under(*sprite, root) || !drawn_parts::drawnAtRest(*sprite) ||
            isPlaceholderBox(w, h) || !(h > kStopBoxMost * ph))
            continue;
        const double pw = std::min(w, kStopPaddleWidth * finger);
        if (!measured) {
            measured = true;
            std::map<const engine::DisplayObject*, std::string> names;
            for (const std::string& n : parts.names()) names[parts.get(n)] = n;
            StandingPlaces places;  // nothing moves while the stops are placed
            stop_size::drawnParts(root, names, drawn, places);
            if (const auto* trigger = dynamic_cast<const engine::Image*>(parts.get("trigger"))) {
                const engine::Bounds b = PaintedPart(*trigger, false).paintsWithin();
                const double tall = b.height();
                clear.push_back({b.xMin - stop_size::kClearRound * tall,
                                 b.yMin - stop_size::kClearAbove * tall,
                                 b.xMax + stop_size::kClearRound * tall,
                                 b.yMax + stop_size::kClearRound * tall});
            }
        }
        const std::optional<engine::Point> at =
            stop_size::paddlePlace(*sprite, pw, ph, drawn, clear, assets);
        if (!at) continue;
        DrawingKey key("bolt stop at a stop's size");
        key << d.look.shape << d.look.shade << pw << ph;
        engine::TexturePtr texture =
            assets.drawnKept(key.text(), pw, ph, [&](double dw, double dh, double pixelsPerUnit) {
                return drawShape(d.look.shape, d.look.shade, d.look.detail, dw, dh, pixelsPerUnit);
            });
        if (!texture) continue;
        const std::shared_ptr<const engine::ImageSheet> own = sprite->sheet();
        const int frames = own->numFrames();
        auto sized = std::make_shared<engine::ImageSheet>(texture, w, h, frames, w, h);
        // The paddle's own frames turn it about its own pin, within the place it stands in.
        const engine::Transform within = engine::Transform::translate(at->x / w, at->y / h) *
                                         engine::Transform::scale(pw / w, ph / h);
        std::vector<engine::Transform> poses = drawnFramePoses(d.look, "", frames, pw, ph);
        if (poses.empty()) poses.assign(size_t(std::max(1, frames)), engine::Transform{});
        for (engine::Transform& pose : poses) pose = within * pose;
        sized->setPoses(std::move(poses));
        d.own = own;
        d.sized = sized;
        sprite->setSheet(sized);
    }
}

}  // namespace host
