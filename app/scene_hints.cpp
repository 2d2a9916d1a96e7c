#include "app/scene_hints.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "app/app_shell.hpp"
#include "app/guide_marks.hpp"
#include "app/gun_notice.hpp"
#include "app/label_layout.hpp"
#include "app/part_guide.hpp"
#include "app/part_name.hpp"
#include "app/screen_dimmer.hpp"
#include "app/ui_text.hpp"
#include "engine/shapes.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/item_record.hpp"

namespace app {

namespace {

constexpr double kHintLabelHeight = 26, kHintLabelGap = 4;
// The side of the dot a leader ends in on its part.
constexpr double kDotSide = 6;

}  // namespace

void HintsScene::build(engine::Group& ui) {
    controls_.clear();
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();

    // The gun rests while its parts are named: a touch anywhere goes back to it.
    ui.insert(makeScreenDimmer(W, H, engine::Color{0, 0, 0, 0.3f}, [this] { back(); }));

    ui.insert(leftText(&shell.fonts(),
                       shell.text("ヒント  ", "Hints  ") + shell.gunName(host.activeGunID), 28, 24,
                       32));

    ButtonLook look = shell.look(15);
    look.padding = 8;
    look.radius = 8;
    look.fill = {0.96f, 0.93f, 0.78f, 0.95f};
    look.text = {0.1f, 0.1f, 0.12f, 1};
    const std::vector<PartGuide> guides = partGuides(host);
    struct Label {
        std::string key;
        std::string jp, en;                // the part's name, empty for a label of a guide alone
        const PartGuide* guide = nullptr;  // how it works, where it moves
        engine::GroupPtr tag;
    };
    std::vector<Label> labels;
    for (const auto& [key, info] : host.partsInfo) {
        const engine::DisplayObject* part = host.parts.get(key);
        // A part the gun lacks (nothing fitted, hidden, or a stub too small or clear to see)
        // gets no label.
        if (!part || !isDrawn(*part)) continue;
        auto name = shownPartName(host, key, info);
        if (!name) continue;
        labels.push_back({key, name->first, name->second, guideForCategory(guides, key), {}});
    }
    // Every way of working the gun is said once: a working part without a name of its own says
    // how it works on its own label, and an invisible touch area (a slide's zone) on the label
    // of the named part the user sees there.
    std::set<std::pair<std::string, std::string>> said;
    for (const Label& l : labels)
        if (l.guide) said.insert({l.guide->action, l.guide->how_en});
    const std::vector<PartGuide> shown = guidesToShow(guides);
    for (const PartGuide& g : shown) {
        if (!said.insert({g.action, g.how_en}).second) continue;
        const std::string under = g.drawn
                                      ? ""
                                      : namedPartAt(host, {(g.bounds.xMin + g.bounds.xMax) / 2,
                                                           (g.bounds.yMin + g.bounds.yMax) / 2});
        auto named = std::find_if(labels.begin(), labels.end(), [&](const Label& l) {
            return !under.empty() && l.key == under && !l.guide;
        });
        if (named != labels.end())
            named->guide = &g;
        else
            labels.push_back({g.key, "", "", &g, {}});
    }
    std::vector<LabelWish> wishes;
    for (Label& l : labels) {
        std::string text = shell.text(l.jp, l.en);
        if (l.guide && text.empty()) {
            text = shell.text(l.guide->how_jp, l.guide->how_en);
        } else if (l.guide) {
            // Read on from the name: "Charging handle — drag back to rack".
            std::string how = l.guide->how_en;
            if (!how.empty()) how[0] = char(std::tolower(static_cast<unsigned char>(how[0])));
            text += shell.text("：" + l.guide->how_jp, " — " + how);
        }
        l.tag = makeTag(&shell.fonts(), text, 0, kHintLabelHeight, look);
        l.tag->name = "hint." + l.key;
        engine::Bounds b = host.parts.get(l.key)->contentBounds();
        wishes.push_back(
            {{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}, l.tag->width(), kHintLabelHeight, {}});
    }
    // Below the title, above the back button.
    const engine::Bounds area{8, 56, W - 8, H - 76};
    // A label leaves the point another label names in sight.
    std::vector<LabelObstacle> targets;
    for (size_t i = 0; i < wishes.size(); ++i) {
        const engine::Point t = wishes[i].target;
        targets.push_back({{t.x - kDotSide, t.y - kDotSide, t.x + kDotSide, t.y + kDotSide}, i});
    }
    std::vector<engine::Bounds> boxes = placeLabels(wishes, area, kHintLabelGap, targets);
    const engine::Color lead{0.96f, 0.93f, 0.78f, 0.9f};
    for (size_t i = 0; i < labels.size(); ++i) {
        const engine::Bounds& box = boxes[i];
        engine::Point centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
        engine::Point target = wishes[i].target;
        // A label pushed off its part points back to it.
        if (target.x < box.xMin || target.x > box.xMax || target.y < box.yMin ||
            target.y > box.yMax) {
            ui.insert(lineMark(centre, target, 1.5, lead));
            auto dot = std::make_shared<engine::Rect>(kDotSide, kDotSide, lead);
            dot->x = target.x;
            dot->y = target.y;
            ui.insert(dot);
        }
        labels[i].tag->x = centre.x;
        labels[i].tag->y = centre.y;
        std::ostringstream line;
        line << "hint " << labels[i].key << ' ' << std::lround(box.xMin) << ' '
             << std::lround(box.yMin) << ' ' << std::lround(box.xMax) << ' '
             << std::lround(box.yMax);
        shell.trace(line.str());
    }
    // The labels above every leader line, so no line crosses a label's text.
    for (const Label& l : labels) ui.insert(l.tag);
    shell.trace("hints " + std::to_string(labels.size()));

    add("back",
        Button::make(
            &shell.fonts(), shell.text("戻る", "Back"), 166, 52, [this] { back(); },
            shell.look(20)),
        ui, W - 24 - 83, H - 42);
}

void HintsScene::back() {
    AppShell& shell = shell_;
    shell.post([&shell] { shell.showGun(); });
}

}  // namespace app
