#include "app/loading_tube.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/shapes.hpp"

namespace app {

namespace {

constexpr engine::Color kSteel{0.5f, 0.53f, 0.58f, 1}, kDarkSteel{0.3f, 0.32f, 0.36f, 1};
// The carrier is blued, darker than the tube, so the two read apart where they meet.
constexpr engine::Color kBlued{0.34f, 0.37f, 0.44f, 1}, kSlot{0.14f, 0.15f, 0.18f, 1};

// A rectangle along the tube: from `from` to `to` units past the mouth, centred `across` off
// the tube's axis.
void addAlong(engine::Group& tube, double from, double to, double across, double thick,
              engine::Color color, const char* name) {
    auto r = std::make_shared<engine::Rect>(to - from, thick, color);
    r->name = name;
    r->x = (from + to) / 2;
    r->y = across;
    tube.insert(r);
}

void addRect(engine::Group& g, double x, double y, double w, double h, engine::Color color,
             const char* name) {
    auto r = std::make_shared<engine::Rect>(w, h, color);
    r->name = name;
    r->x = x;
    r->y = y;
    g.insert(r);
}

}  // namespace

engine::GroupPtr makeLoadingTube(engine::Point mouth, engine::Point into, double length,
                                 double bore) {
    // Drawn along its own x from the mouth, then turned onto the tube's way.
    auto tube = std::make_shared<engine::Group>();
    tube->name = "loading.tube";
    tube->x = mouth.x;
    tube->y = mouth.y;
    tube->rotation = std::atan2(into.y, into.x) * 180 / std::numbers::pi;
    const double wall = std::max(3.0, bore * 0.08);
    // Seen through: the bore faint, the walls along it solid.
    addAlong(*tube, 0, length, 0, bore, engine::Color{kSteel.r, kSteel.g, kSteel.b, 0.28f},
             "loading.tube.bore");
    addAlong(*tube, 0, length, -(bore + wall) / 2, wall, kDarkSteel, "loading.tube.wall");
    addAlong(*tube, 0, length, (bore + wall) / 2, wall, kDarkSteel, "loading.tube.wall");
    // The far end is closed by the cap the spring rests on; the open mouth has lips to aim at.
    addAlong(*tube, length, length + wall * 2, 0, bore + wall * 2, kDarkSteel, "loading.tube.cap");
    for (double side : {-1.0, 1.0})
        addAlong(*tube, 0, wall * 3, side * (bore / 2 + wall), wall * 2, kSteel,
                 "loading.tube.mouth");
    return tube;
}

engine::GroupPtr makeLoadingElevator(double width, double length, engine::Point anchor) {
    auto carrier = std::make_shared<engine::Group>();
    carrier->name = "loading.elevator";
    // The picture's box about the pivot at the origin.
    const double left = -anchor.x * width, top = -anchor.y * length;
    const double midX = left + width / 2, midY = top + length / 2;
    const double rail = std::max(2.0, width * 0.08), lip = std::max(4.0, length * 0.035);
    addRect(*carrier, midX, midY, width - rail, length, kBlued, "loading.elevator.plate");
    for (double side : {-1.0, 1.0})
        addRect(*carrier, midX + side * (width - rail) / 2, midY, rail, length, kDarkSteel,
                "loading.elevator.rail");
    // The slot down its middle that the shell's rim rides in, and the lip at its tip that
    // stops under the base of the shell last pushed in.
    addRect(*carrier, midX, top + length * 0.42, width * 0.3, length * 0.5, kSlot,
            "loading.elevator.slot");
    addRect(*carrier, midX, top + lip / 2, width, lip, kDarkSteel, "loading.elevator.lip");
    // The pivot: its boss and the pin through it.
    const double boss = width * 0.7;
    addRect(*carrier, 0, 0, boss, boss, kSteel, "loading.elevator.pivot");
    addRect(*carrier, 0, 0, boss * 0.4, boss * 0.4, kSlot, "loading.elevator.pin");
    return carrier;
}

}  // namespace app
