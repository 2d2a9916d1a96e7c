#include "app/howto_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "app/app_shell.hpp"
#include "app/guide_marks.hpp"
#include "app/label_layout.hpp"
#include "app/part_guide.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace app {

namespace {

constexpr double kLabelHeight = 24, kLabelGap = 4;
// An arrow is never shorter than this, so a short drag (a catch's) still shows its way; a tap
// or press shows a short arrow of the way the part moves.
constexpr double kLeastArrow = 28, kTapArrow = 28;

const engine::Color kMark{1.0f, 0.78f, 0.2f, 0.95f};
// Fainter than the marks, so a label's leader is not taken for an arrow.
const engine::Color kLeader{1.0f, 0.78f, 0.2f, 0.45f};

std::string seenKey(const std::string& gun_id) {
    return "howto_seen." + gun_id;
}

engine::Point middle(const engine::Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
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
    auto blocker = std::make_shared<engine::Rect>(W, H, engine::Color{0, 0, 0, 0.35f});
    blocker->x = W / 2;
    blocker->y = H / 2;
    blocker->onTouch = [dismiss](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended) dismiss();
        return true;
    };
    overlay->insert(blocker);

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
    for (const PartGuide& g : guides) {
        overlay->insert(outlineMark(g.bounds, 3, 2, kMark));
        engine::Point from = middle(g.bounds);
        double len = g.gesture == Gesture::Drag ? std::max(g.distance, kLeastArrow) : kTapArrow;
        engine::Point to{from.x + g.direction.x * len, from.y + g.direction.y * len};
        overlay->insert(arrowMark(from, to, 3, kMark));
        auto tag = makeTag(&shell.fonts(), shell.text(g.how_jp, g.how_en), 0, kLabelHeight, look);
        tag->name = "howto." + g.key;
        // The label stands below the part, off its arrow.
        wishes.push_back({{from.x, g.bounds.yMax + kLabelHeight}, tag->width(), kLabelHeight});
        tags.push_back(tag);
    }
    const engine::Bounds area{8, 56, W - 8, H - 76};
    std::vector<engine::Bounds> boxes = placeLabels(wishes, area, kLabelGap);
    for (size_t i = 0; i < tags.size(); ++i) {
        engine::Point c = middle(boxes[i]);
        overlay->insert(lineMark(c, middle(guides[i].bounds), 1, kLeader));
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
