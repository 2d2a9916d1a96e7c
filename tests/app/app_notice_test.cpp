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

// In the window, a catch that drops nothing says why as it is worked: a tube's loading port
// tapped full calls the tube a tube, drawn down out of the empty tube it says the tube is empty;
// a feed cover's latch drawn down as a magazine's catch opens the cover and says the belt stays
// on the tray.
TEST(AppNotice, ACatchThatDropsNoMagazineSaysWhyInTheWindow) {
    App a;
    a.open("bm4");
    a.tap(a.centreOf("magazinecatch"));
    EXPECT_EQ(a.shell->toastText(), "The tube is full");
    host::Host& bm4 = a.host();
    const int shells = int(bm4.gunStatus.get("nowMagazineInsertNum").integer());
    for (int i = 0; i < shells; ++i) {
        a.drag("magazinecatch", 0, 60);
        a.frame();
    }
    EXPECT_EQ(bm4.gunStatus.get("nowMagazineInsertNum").integer(), 0);
    EXPECT_TRUE(bm4.gunStatus.get("isMagazineInserted").isTrue());
    a.drag("magazinecatch", 0, 60);
    a.frame();
    EXPECT_EQ(a.shell->toastText(), "The tube is empty");

    a.open("fnmag");
    a.drag("magazinecatch", 0, 60);
    a.frame();
    EXPECT_TRUE(a.host().gunStatus.get("isFeedCoverOpen").isTrue());
    EXPECT_TRUE(a.host().gunStatus.get("isMagazineInserted").isTrue());
    EXPECT_EQ(a.shell->toastText(), "The belt lies on the tray: tap it to lift it out");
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

// A part drawn away from its box (a grip laid on its revolver frame or moved along the gun, one
// hung from the lower it is moulded with), and what is drawn in front of that drawing: none
// where it is the front-most drawing there, else the front-most drawing's object, or the part
// that drawing stands for.
using DrawnAway = std::pair<const engine::DisplayObject*, const engine::DisplayObject*>;

// The points of each part's drawing away from its box, by what is drawn in front of it there:
// of each, the point nearest their middle.
std::map<DrawnAway, engine::Point> drawnAwayPoints(const engine::Group& stage,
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
    std::map<DrawnAway, std::vector<engine::Point>> found;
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
            // The front-most drawing over it there; a part's post or tang over it names
            // nothing of its own (the parts whose boxes hold the point do).
            const engine::DisplayObject* front = nullptr;
            bool named = true;
            for (std::size_t j = drawn.size(); j-- > i + 1;) {
                bool over = false;
                const engine::DisplayObject* under = standsFor(*drawn[j], p, over);
                if (!over) continue;
                front = under ? under : drawn[j];
                named = under || drawn[j]->localBounds().contains(drawn[j]->contentToLocal(p));
                break;
            }
            if (!named) continue;
            found[{part, front}].push_back(p);
        }
    }
    std::map<DrawnAway, engine::Point> out;
    for (const auto& [drawnAway, points] : found) {
        engine::Point mean{0, 0};
        for (const engine::Point p : points) mean = {mean.x + p.x, mean.y + p.y};
        mean = {mean.x / points.size(), mean.y / points.size()};
        out[drawnAway] = *std::min_element(points.begin(), points.end(), [&](auto p, auto q) {
            return std::hypot(p.x - mean.x, p.y - mean.y) < std::hypot(q.x - mean.x, q.y - mean.y);
        });
    }
    return out;
}

// The name a tap on the part named `key` shows, where it has one.
std::optional<std::string> nameOf(host::Host& host, const std::string& key) {
    const auto info = host.partsInfo.find(key);
    if (info == host.partsInfo.end() || info->second.name_en.empty()) return std::nullopt;
    const auto name = app::shownPartName(host, key, info->second);
    if (!name) return std::nullopt;
    return name->second;
}

// On every gun, a tap on a part's drawing away from its box (a revolver's grip laid forward on
// its frame, a rifle's moved along the gun or hung from its lower, a pistol's rear sight drawn
// on at its slide's rear, a rail block laid on the frame's dust cover), where no part takes the
// touch, shows that part's name, as a tap on its box does, whatever other part's box holds the
// point; where another part is drawn in front of that drawing (a mounter over the rail block),
// the tap shows that part's name.
TEST(AppNotice, APartDrawnAwayFromItsBoxShowsItsNameWhereItsDrawingIsTapped) {
    App a;
    int named = 0, over = 0;
    for (const auto* gun : layouts::registeredGuns())
        for (const bool fitted : {false, true}) {
            SCOPED_TRACE(gun->id + (fitted ? " with every slot fitted" : ""));
            a.open(gun->id);
            host::Host& host = a.host();
            // An accessory in each slot, in the catalogue's order, as the poses sheet fits them:
            // the parts drawn away beside a light or laser (a rail block it hangs from) name
            // themselves.
            if (fitted) {
                const auto items = host.data.alternatives(gun->id, "accessory");
                if (items.empty()) continue;
                for (int n = 1; n <= host.init.enableAccessoryNum && size_t(n) <= items.size(); ++n)
                    host.custom.fitAccessory(n, items[size_t(n) - 1]->parts_id);
                host.utools.resettleStandIns();
                a.frame();
            }
            std::map<const engine::DisplayObject*, std::string> keyOf, ownerOf;
            for (const auto& [key, info] : host.partsInfo)
                if (const engine::DisplayObject* part = host.parts.get(key)) keyOf[part] = key;
            for (const std::string& name : host.parts.names())
                ownerOf[host.parts.get(name)] = host.parts.ownerOf(name);
            const auto points = drawnAwayPoints(a.shell->stage().root(), host.gunShadow.get());
            for (const auto& [drawnAway, p] : points) {
                const auto& [part, front] = drawnAway;
                if (!keyOf.count(part)) continue;
                const std::string& key = keyOf.at(part);
                // Drawn over by a piece of its own (a pattern layer), or by nothing named.
                if (front && (!keyOf.count(front) || ownerOf[front] == ownerOf[part])) continue;
                const auto name = nameOf(host, key);
                const auto frontName = front ? nameOf(host, keyOf.at(front)) : std::nullopt;
                if (!name || (front && (!frontName || frontName == name))) continue;
                // Only the scene's backdrop behind the gun takes a touch there.
                if (engine::TouchDispatcher::hitTest(a.shell->stage().root(), p.x, p.y).size() != 1)
                    continue;
                SCOPED_TRACE(key + (front ? " under " + keyOf.at(front) : ""));
                const std::size_t traced = a.trace.str().size();
                a.tap(p);
                // The part the tap named, as the trace gives it, and the name it showed.
                const std::string said = a.trace.str().substr(traced);
                const std::size_t at = said.starts_with("hint ") ? 0 : said.find("\nhint ");
                const std::string hint =
                    at == std::string::npos ? "" : said.substr(said.find("hint ", at) + 5);
                const std::string hinted = hint.substr(0, hint.find('\n'));
                // A part drawn in front in its box competes with the other boxes holding the
                // point, as touches do; one drawn away from its box is what the finger is on.
                if (front && front->localBounds().contains(front->contentToLocal(p))) {
                    EXPECT_FALSE(hinted.empty()) << "at " << p.x << ", " << p.y;
                    EXPECT_NE(hinted, key) << "at " << p.x << ", " << p.y;
                } else {
                    EXPECT_EQ(hinted, front ? keyOf.at(front) : key) << "at " << p.x << ", " << p.y;
                    EXPECT_EQ(a.shell->toastText(), front ? *frontName : *name);
                }
                ++(front ? over : named);
            }
        }
    EXPECT_GT(named, 0);
    EXPECT_GT(over, 0);
}

// A tap on a magazine names the magazine fitted, not the category's "Magazine & Pouch".
TEST(AppNotice, ATapOnTheMagazineNamesTheMagazineFitted) {
    App a;
    a.open("auga1");
    a.tap(a.centreOf("magazine"));
    EXPECT_EQ(a.shell->toastText(), "30-round magazine");
}

}  // namespace app_notice_test
