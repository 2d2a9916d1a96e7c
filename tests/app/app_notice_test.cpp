// What the gun scene tells the user when a touch did nothing: the reason a part that moves
// refused, in the language in use and in the trace, and the name of a part that does not move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "app/gun_notice.hpp"
#include "app/part_name.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/notice.hpp"
#include "layouts/registry.hpp"
#include "tests/app_fixture.hpp"
#include "tests/drawn_gun_pixels.hpp"

namespace app_notice_test {

namespace {

using app_test::App;

}  // namespace

// Every reason the mechanism can give has words in both languages, told apart.
TEST(AppNotice, EveryReasonHasItsWordsInBothLanguages) {
    App a;
    a.open("g17");
    std::set<std::string> english;
    for (host::Notice n : host::kNotices) {
        const std::string id(host::noticeId(n));
        SCOPED_TRACE(id);
        std::string en = app::noticeText(id, a.host(), app::Language::English);
        std::string jp = app::noticeText(id, a.host(), app::Language::Japanese);
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(jp.empty());
        EXPECT_NE(en, jp);
        EXPECT_TRUE(english.insert(en).second) << "two reasons read alike: " << en;
    }
    EXPECT_EQ(app::noticeText("nosuch", a.host(), app::Language::English), "");
}

// The trigger of an uncocked gun: the toast says why in the language in use, and the trace
// names the reason; the pistol calls its slide a slide.
TEST(AppNotice, ARefusedTouchIsToldInTheLanguageInUseAndTraced) {
    App a;
    a.open("g17");
    a.tap(a.centreOf("trigger"));
    const std::string en = app::noticeText("uncocked", a.host(), app::Language::English);
    EXPECT_EQ(a.shell->toastText(), en);
    EXPECT_NE(en.find("slide"), std::string::npos) << en;
    EXPECT_NE(a.trace.str().find("notice uncocked\n"), std::string::npos) << a.trace.str();
    a.shell->setLanguage(app::Language::Japanese);
    a.frame();
    a.tap(a.centreOf("trigger"));
    EXPECT_EQ(a.shell->toastText(), app::noticeText("uncocked", a.host(), app::Language::Japanese));
}

// On every gun, a tap on a named part with no touch of its own (the receiver, the barrel), where
// no part that takes touches lies, shows that part's name.
TEST(AppNotice, EveryPartWithoutATouchShowsItsNameWhereItIsTapped) {
    App a;
    int named = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        a.open(gun->id);
        host::Host& host = a.host();
        for (const auto& [key, info] : host.partsInfo) {
            const engine::DisplayObject* part = host.parts.get(key);
            if (!part || part->onTouch || info.name_en.empty()) continue;
            // The first point of a grid over the part that only the part itself lies under.
            engine::Bounds b = part->contentBounds();
            std::optional<engine::Point> bare;
            for (int i = 1; i < 8 && !bare; ++i)
                for (int j = 1; j < 8 && !bare; ++j) {
                    engine::Point p{b.xMin + (b.xMax - b.xMin) * i / 8,
                                    b.yMin + (b.yMax - b.yMin) * j / 8};
                    auto hits = engine::TouchDispatcher::hitTest(a.shell->stage().root(), p.x, p.y);
                    // Only the scene's backdrop behind the gun takes a touch there.
                    if (hits.size() == 1 && app::namedPartAt(host, p) == key) bare = p;
                }
            if (!bare) continue;
            SCOPED_TRACE(key);
            // The name the hints give it: the part fitted there.
            const auto name = app::shownPartName(host, key, info);
            if (!name) continue;
            a.tap(*bare);
            EXPECT_EQ(a.shell->toastText(), name->second);
            ++named;
        }
    }
    EXPECT_GT(named, int(layouts::registeredGuns().size()));
}

// Where the front-most drawing at a point stands for a part away from that part's box (a grip
// laid on its revolver frame or moved along the gun, one hung from the lower it is moulded
// with), the point of that drawing nearest its middle, by the part it stands for.
std::map<const engine::DisplayObject*, engine::Point> drawnAwayMiddles(const engine::Group& stage,
                                                                       const engine::Group* skip) {
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(stage, drawn, skip);
    auto opacity = [](const engine::DisplayObject& o) {
        double a = o.alpha;
        for (const engine::Group* up = o.parent(); up; up = up->parent()) a *= up->alpha;
        return a;
    };
    // What a drawing at the point stands for: none where it paints nothing there.
    auto standsFor = [&](const engine::DisplayObject& o, engine::Point p, bool& paints) {
        const double a = opacity(o);
        paints = false;
        if (a <= 0) return static_cast<const engine::DisplayObject*>(nullptr);
        const engine::Point q = o.contentToLocal(p);
        const auto d = o.drawnForAt(q, engine::kCoveringAlpha / a);
        paints = d.part || a * o.paintAlphaAt(q) >= engine::kCoveringAlpha;
        return static_cast<const engine::DisplayObject*>(d.part);
    };
    std::map<const engine::DisplayObject*, std::vector<engine::Point>> found;
    constexpr int kSteps = 40;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const engine::DisplayObject& o = *drawn[i];
        const auto* image = dynamic_cast<const engine::Image*>(&o);
        if (!image) continue;
        // Where its picture as posed and the pieces beneath it may lie.
        engine::Bounds extent = image->localBounds();
        extent.add(image->posing().apply(extent));
        for (const auto* piece : {&image->backing(), &image->riser(), &image->hanging()})
            if (*piece) extent.add(image->posing().apply((*piece)->box));
        extent = o.contentTransform().apply(extent);
        for (int k = 0; k < (kSteps + 1) * (kSteps + 1); ++k) {
            const engine::Point p{extent.xMin + extent.width() * (k % (kSteps + 1)) / kSteps,
                                  extent.yMin + extent.height() * (k / (kSteps + 1)) / kSteps};
            bool paints = false;
            const engine::DisplayObject* part = standsFor(o, p, paints);
            if (!part || part->localBounds().contains(part->contentToLocal(p))) continue;
            if (std::any_of(drawn.begin() + i + 1, drawn.end(), [&](const auto* front) {
                    bool over = false;
                    standsFor(*front, p, over);
                    return over;
                }))
                continue;
            found[part].push_back(p);
        }
    }
    std::map<const engine::DisplayObject*, engine::Point> out;
    for (const auto& [part, points] : found) {
        engine::Point mean{0, 0};
        for (const engine::Point p : points) mean = {mean.x + p.x, mean.y + p.y};
        mean = {mean.x / points.size(), mean.y / points.size()};
        out[part] = *std::min_element(points.begin(), points.end(), [&](auto p, auto q) {
            return std::hypot(p.x - mean.x, p.y - mean.y) < std::hypot(q.x - mean.x, q.y - mean.y);
        });
    }
    return out;
}

// On every gun, a tap on a part's drawing away from its box (a revolver's grip laid forward on
// its frame, a rifle's moved along the gun or hung from its lower), where no part takes the
// touch, shows that part's name, as a tap on its box does.
TEST(AppNotice, APartDrawnAwayFromItsBoxShowsItsNameWhereItsDrawingIsTapped) {
    App a;
    int named = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        a.open(gun->id);
        host::Host& host = a.host();
        const auto middles = drawnAwayMiddles(a.shell->stage().root(), host.gunShadow.get());
        for (const auto& [key, info] : host.partsInfo) {
            const engine::DisplayObject* part = host.parts.get(key);
            if (!part || !middles.count(part) || info.name_en.empty()) continue;
            const engine::Point p = middles.at(part);
            // Only the scene's backdrop behind the gun takes a touch there, and no other part's
            // box holds it.
            if (engine::TouchDispatcher::hitTest(a.shell->stage().root(), p.x, p.y).size() != 1 ||
                std::any_of(host.partsInfo.begin(), host.partsInfo.end(), [&](const auto& other) {
                    const engine::DisplayObject* o = host.parts.get(other.first);
                    return o && o != part && o->isShown() &&
                           o->localBounds().contains(o->contentToLocal(p));
                }))
                continue;
            SCOPED_TRACE(key);
            const auto name = app::shownPartName(host, key, info);
            if (!name) continue;
            a.tap(p);
            EXPECT_EQ(a.shell->toastText(), name->second) << "at " << p.x << ", " << p.y;
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

// A tap on a magazine names the magazine fitted, not the category's "Magazine & Pouch".
TEST(AppNotice, ATapOnTheMagazineNamesTheMagazineFitted) {
    App a;
    a.open("auga1");
    a.tap(a.centreOf("magazine"));
    EXPECT_EQ(a.shell->toastText(), "30-round magazine");
}

}  // namespace app_notice_test
