#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/shapes.hpp"
#include "host/actions/actions.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"

namespace host {

namespace {

// Which rail side takes an accessory facing each way.
std::string sideFor(const std::string& arrow) {
    if (arrow == "up") return "top";
    if (arrow == "down") return "bottom";
    if (arrow == "left") return "left";
    return "";
}

// Where along a rail an accessory of a family sits: sights at the rear, lights and lasers at
// the front, bipods and launchers forward, grips in the middle.
double placeAlong(const std::optional<std::string>& family) {
    if (!family) return 0.5;
    if (*family == "sight") return 0.75;
    if (*family == "light" || *family == "laser") return 0.2;
    if (*family == "bipod" || *family == "gl") return 0.3;
    return 0.5;
}

}  // namespace

std::optional<Rail> parseRail(const std::string& text, double px, double py) {
    std::stringstream ss(text);
    std::string side, a, b, c;
    if (!std::getline(ss, side, ',') || !std::getline(ss, a, ',') || !std::getline(ss, b, ',') ||
        !std::getline(ss, c, ','))
        return std::nullopt;
    if (side != "top" && side != "bottom" && side != "left") return std::nullopt;
    try {
        size_t used = 0;
        double start = std::stod(a, &used);
        if (used != a.size()) return std::nullopt;
        double end = std::stod(b, &used);
        if (used != b.size()) return std::nullopt;
        double height = std::stod(c, &used);
        if (used != c.size()) return std::nullopt;
        return Rail{side, px + std::min(start, end), px + std::max(start, end), py + height, ""};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<Rail> AccessoryAction::rails(const std::string& mountCategory) const {
    std::vector<Rail> own, others;
    auto* mount = host_.parts.get(mountCategory);
    for (const auto& name : host_.parts.names()) {
        auto* part = host_.parts.get(name);
        const PartRecord* rec = findRecord(part);
        if (!rec || !rec->rails) continue;
        for (const auto& text : *rec->rails) {
            auto rail = parseRail(text, part->x, part->y);
            if (!rail) continue;
            rail->part = name;
            (part == mount ? own : others).push_back(*rail);
        }
    }
    // The mount part's own rails first; a side it has no rail on is taken from the nearest
    // parts that have one (a lower rail carries the lights, the receiver above it the sights).
    if (mount) {
        std::stable_sort(others.begin(), others.end(), [&](const Rail& l, const Rail& r) {
            auto gap = [&](const Rail& rail) {
                double cx = (rail.xStart + rail.xEnd) / 2;
                return std::hypot(cx - mount->x, rail.y - mount->y);
            };
            return gap(l) < gap(r);
        });
    }
    std::vector<Rail> out = own;
    for (const auto& rail : others)
        if (std::none_of(own.begin(), own.end(),
                         [&](const Rail& r) { return r.side == rail.side; }))
            out.push_back(rail);
    // Without a top rail, the top edge of the mount part serves as one: a sight clamps onto
    // the cover of a gun that has no rail up there.
    bool hasTop =
        std::any_of(out.begin(), out.end(), [](const Rail& r) { return r.side == "top"; });
    if (!hasTop && mount) {
        engine::Bounds b = mount->boundsIn(host_.gunMain.get());
        out.push_back(Rail{"top", b.xMin, b.xMax, b.yMin, mountCategory});
    }
    return out;
}

Placement AccessoryAction::createParts(const ItemRecord& item, const Request& request,
                                       const std::string& mountCategory) {
    std::vector<std::string> arrows;
    // The direction the user chose comes first, where the item allows it.
    if (request.arrow && item.accessories &&
        std::find(item.accessories->arrows.begin(), item.accessories->arrows.end(),
                  *request.arrow) != item.accessories->arrows.end())
        arrows.push_back(*request.arrow);
    if (item.accessories) {
        if (item.accessories->default_arrow &&
            std::find(arrows.begin(), arrows.end(), *item.accessories->default_arrow) ==
                arrows.end())
            arrows.push_back(*item.accessories->default_arrow);
        for (const auto& a : item.accessories->arrows)
            if (std::find(arrows.begin(), arrows.end(), a) == arrows.end()) arrows.push_back(a);
    }
    auto candidates = rails(mountCategory);
    for (const auto& arrow : arrows) {
        std::string side = sideFor(arrow);
        for (const auto& rail : candidates) {
            if (rail.side != side) continue;
            double x = rail.xStart + (rail.xEnd - rail.xStart) * placeAlong(item.family);
            return Placement{x, rail.y, arrow};
        }
    }
    return Placement{};
}

void AccessoryAction::makeLightAndLaser(const ItemRecord& item, const Request& request) {
    if (!item.family || !request.accessory_no) return;
    int n = *request.accessory_no;
    auto* slot = host_.mountGroup.at(size_t(n)).get();
    std::string base = "accessory" + std::to_string(n);
    if (*item.family == "light") {
        // A wide, soft beam ahead of the light, shown while the light is on.
        auto beam = std::make_shared<engine::Rect>(420, 90, engine::Color{1, 0.97f, 0.8f, 0.25f});
        beam->anchorX = 1;
        beam->x = slot->x;
        beam->y = slot->y;
        beam->blendMode = engine::BlendMode::Add;
        beam->isVisible = false;
        beam->outsideBounds = true;
        host_.gunNear->insert(beam);
        host_.parts.put(base + "_flash", beam);
    }
    if (*item.family == "laser" || *item.family == "light") {
        auto laser = std::make_shared<engine::Rect>(900, 2, engine::Color{1, 0.1f, 0.1f, 0.8f});
        laser->anchorX = 1;
        laser->x = slot->x;
        laser->y = slot->y;
        laser->blendMode = engine::BlendMode::Add;
        laser->isVisible = false;
        laser->outsideBounds = true;
        host_.gunNear->insert(laser);
        host_.parts.put(base + "_laser", laser);
    }
}

}  // namespace host
