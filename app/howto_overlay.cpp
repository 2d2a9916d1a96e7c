#include "app/howto_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/guide_marks.hpp"
#include "app/gun_placement.hpp"
#include "app/label_layout.hpp"
#include "app/part_guide.hpp"
#include "app/screen_dimmer.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace app {

namespace {

constexpr double kHowToLabelHeight = 24, kHowToLabelGap = 4;
// An arrow is never shorter than this, so a short drag (a catch's) still shows its way; a tap
// or press shows a short arrow of the way the part moves.
constexpr double kLeastArrow = 28, kTapArrow = 28;
// How far an outline stands out from its part, and how far an arrow's head spreads beside it.
constexpr double kOutlinePad = 3, kArrowHead = 10;

const engine::Color kMark{1.0f, 0.78f, 0.2f, 0.95f};
// Fainter and thinner than the marks, so a label's leader is not taken for an arrow.
const engine::Color kLeader{1.0f, 0.78f, 0.2f, 0.6f};

std::string seenKey(const std::string& gun_id) {
    return "howto_seen." + gun_id;
}

engine::Point middle(const engine::Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

engine::Bounds grown(const engine::Bounds& b, double by) {
    return {b.xMin - by, b.yMin - by, b.xMax + by, b.yMax + by};
}

}  // namespace

bool howToSeen(host::Store& store, const std::string& gun_id) {
    return store.setting(seenKey(gun_id)) == "1";
}

void markHowToSeen(host::Store& store, const std::string& gun_id) {
    store.setSetting(seenKey(gun_id), "1");
}

engine::GroupPtr makeHowTo(AppShell& shell, const host::Host& host, std::function<void()> dismiss) {
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();
    auto overlay = std::make_shared<engine::Group>();
    overlay->name = "howto";
    // Dims the gun a little and takes every touch: the one that ends dismisses the overlay.
    overlay->insert(makeScreenDimmer(W, H, engine::Color{0, 0, 0, 0.35f}, dismiss));

    auto title = std::make_shared<engine::Text>(
        &shell.fonts(), shell.text("操作方法 (タッチで閉じる)", "How to work it (touch to close)"),
        22, engine::Color{1, 0.9f, 0.6f, 1}, 2);
    title->anchorX = 1;
    title->x = W - 24;
    title->y = 32;
    overlay->insert(title);

    ButtonLook look = shell.look(14);
    look.padding = 7;
    look.radius = 7;
    look.fill = {0.12f, 0.12f, 0.14f, 0.92f};
    look.text = {1, 0.9f, 0.6f, 1};

    const std::vector<PartGuide> guides = guidesToShow(partGuides(host));
    std::vector<LabelWish> wishes;
    std::vector<engine::GroupPtr> tags;
    // The marks stay in sight: the labels go round the outlines and the arrows.
    std::vector<LabelObstacle> marks;
    std::vector<engine::Bounds> outlines;
    for (const PartGuide& g : guides) {
        const engine::Bounds outline = grown(g.bounds, kOutlinePad);
        overlay->insert(outlineMark(g.bounds, kOutlinePad, 2, kMark));
        engine::Point from = middle(g.bounds);
        double len = g.gesture == Gesture::Drag ? std::max(g.distance, kLeastArrow) : kTapArrow;
        engine::Point to{from.x + g.direction.x * len, from.y + g.direction.y * len};
        overlay->insert(arrowMark(from, to, 3, kMark));
        const engine::Bounds arrow{std::min(from.x, to.x), std::min(from.y, to.y),
                                   std::max(from.x, to.x), std::max(from.y, to.y)};
        // The part inside its outline, each edge of the outline, and the arrow.
        marks.push_back({g.bounds, std::nullopt, true});
        const double e = kOutlinePad;
        for (const engine::Bounds& edge : {engine::Bounds{outline.xMin - e, outline.yMin - e,
                                                          outline.xMax + e, outline.yMin + e},
                                           engine::Bounds{outline.xMin - e, outline.yMax - e,
                                                          outline.xMax + e, outline.yMax + e},
                                           engine::Bounds{outline.xMin - e, outline.yMin - e,
                                                          outline.xMin + e, outline.yMax + e},
                                           engine::Bounds{outline.xMax - e, outline.yMin - e,
                                                          outline.xMax + e, outline.yMax + e}})
            marks.push_back({edge, std::nullopt, true});
        marks.push_back({grown(arrow, kArrowHead), std::nullopt, true});
        outlines.push_back(outline);
        auto tag =
            makeTag(&shell.fonts(), shell.text(g.how_jp, g.how_en), 0, kHowToLabelHeight, look);
        tag->name = "howto." + g.key;
        // The label would stand just below the part, off its arrow.
        wishes.push_back({{from.x, outline.yMax + kHowToLabelHeight / 2 + kHowToLabelGap},
                          tag->width(),
                          kHowToLabelHeight,
                          outline});
        tags.push_back(tag);
    }
    // Between the status line and the button row.
    const engine::Bounds area{8, kStatusLineBottom, W - 8, H - kButtonRowHeight};
    std::vector<engine::Bounds> boxes = placeLabels(wishes, area, kHowToLabelGap, marks);
    for (size_t i = 0; i < tags.size(); ++i) {
        // A leader from the label to the nearest point of its part's outline, where the label
        // does not stand on the part.
        const auto leader = leaderOf(boxes[i], outlines[i]);
        if (leader) overlay->insert(lineMark(leader->first, leader->second, 1.5, kLeader));
        std::ostringstream line;
        line << "guide.label " << guides[i].key;
        for (double v : {boxes[i].xMin, boxes[i].yMin, boxes[i].xMax, boxes[i].yMax})
            line << ' ' << v;
        if (leader)
            for (double v : {leader->first.x, leader->first.y, leader->second.x, leader->second.y})
                line << ' ' << v;
        shell.trace(line.str());
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        engine::Point c = middle(boxes[i]);
        tags[i]->x = c.x;
        tags[i]->y = c.y;
        overlay->insert(tags[i]);
    }
    return overlay;
}

}  // namespace app
