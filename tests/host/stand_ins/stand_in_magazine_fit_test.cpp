// A drawn magazine holds the column of rounds its gun's layout places in it: every round below
// the lips lies within what is drawn of the magazine, over every gun and for a curved column
// that a box in its own proportions leaves sticking out; and a short magazine fitted is seen
// below what it is seated in.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "host/catalogue.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/magazine_fit.hpp"
#include "tests/drawn_part_seen.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_magazine_fit_test {

namespace {

constexpr int kOpaque = 128;

// The alpha a texture drawn over `box` (in the image's own units) paints at a local point.
int alphaIn(const engine::Texture& t, const engine::Bounds& box, engine::Point p) {
    const double u = (p.x - box.xMin) / box.width(), v = (p.y - box.yMin) / box.height();
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
    return int(t.pixel(int(u * t.pixelWidth()), int(v * t.pixelHeight())) & 0xff);
}

// What the magazine paints at a content point: its own texture or the underlay beneath it.
int drawnAlpha(const engine::Image& magazine, engine::Point content) {
    const engine::Point p = magazine.contentToLocal(content);
    int alpha = magazine.texture() ? alphaIn(*magazine.texture(), magazine.localBounds(), p) : 0;
    if (const auto& under = magazine.underlay(); under && under->texture)
        alpha = std::max(alpha, alphaIn(*under->texture, under->box, p));
    return alpha;
}

// The rounds of the magazine's group below its lips that some of (centre, front, rear) the
// drawing leaves out, named for the failure.
std::vector<std::string> roundsOutside(const engine::Image& magazine,
                                       const std::vector<engine::ObjectPtr>& rounds) {
    std::vector<std::string> outside;
    const double lips = magazine.localBounds().yMin;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const engine::DisplayObject& r = *rounds[i];
        if (r.parent() != magazine.parent()) continue;
        const engine::Bounds b = r.localBounds();
        const double mid = (b.yMin + b.yMax) / 2;
        const engine::Point centre = r.localToContent({(b.xMin + b.xMax) / 2, mid});
        if (!(magazine.contentToLocal(centre).y > lips)) continue;
        for (const engine::Point at :
             {centre, r.localToContent({b.xMin, mid}), r.localToContent({b.xMax, mid})})
            if (drawnAlpha(magazine, at) < kOpaque) {
                outside.push_back("round " + std::to_string(i + 1) + " at " +
                                  std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
                break;
            }
    }
    return outside;
}

// How the gun draws its magazine without art: the item's look, else the gun's word on it.
std::string drawnShape(gun_test::BuiltGun& g, const engine::DisplayObject& magazine) {
    const host::PartRecord* record = g.record("magazine");
    const host::ItemRecord* item = g.item(record ? record->parts_id : std::nullopt);
    const auto& sizes = g.catalogue().gun(g.id()).defaultSizes;
    const auto own = sizes.find("magazine");
    const host::StandInRecord* word =
        own != sizes.end() && own->second.stand_in ? &*own->second.stand_in : nullptr;
    return host::standInLook("magazine", "", item, word, magazine.width(), magazine.height()).shape;
}

class DrawnMagazine : public testing::TestWithParam<std::string> {};

TEST_P(DrawnMagazine, HoldsEveryRoundOfItsColumnBelowTheLips) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* magazine = dynamic_cast<const engine::Image*>(g.part("magazine"));
    const auto& rounds = g.host().parts.list("magazine_ammo");
    if (!magazine || rounds.empty() || rounds.front()->parent() != magazine->parent())
        GTEST_SKIP() << "no magazine holding its rounds";
    // A revolver's cylinder and a belt box hold their rounds their own way.
    if (!host::followsColumn(drawnShape(g, *magazine)))
        GTEST_SKIP() << "no box magazine: " << drawnShape(g, *magazine);
    const std::vector<std::string> outside = roundsOutside(*magazine, rounds);
    EXPECT_TRUE(outside.empty()) << outside.size() << " rounds outside, first "
                                 << (outside.empty() ? "" : outside.front());
}

// A pistol magazine whose column is raked back with its grip leans with it, with every
// magazine of the catalogue: nothing of it is drawn well ahead of its low rounds' fronts, where
// a box drawn upright about a raked column stands out past the grip's front.
TEST_P(DrawnMagazine, LeansWithARakedColumn) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& choice : g.choices("magazine")) {
        SCOPED_TRACE(choice.value_or("default"));
        g.host().custom.fit("magazine", choice);
        const auto* magazine = dynamic_cast<const engine::Image*>(g.part("magazine"));
        if (!magazine || drawnShape(g, *magazine) != "magazine_pistol") continue;
        const double lips = magazine->localBounds().yMin;
        std::vector<const engine::DisplayObject*> column;
        for (const engine::ObjectPtr& r : g.host().parts.list("magazine_ammo")) {
            const engine::Bounds b = r->localBounds();
            const engine::Point centre =
                r->localToContent({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
            if (r->parent() == magazine->parent() && magazine->contentToLocal(centre).y > lips)
                column.push_back(r.get());
        }
        if (column.size() < 2) continue;
        const auto ends = [&](const engine::DisplayObject& r) {
            const engine::Bounds b = r.localBounds();
            const double mid = (b.yMin + b.yMax) / 2;
            engine::Point a = magazine->contentToLocal(r.localToContent({b.xMin, mid})),
                          z = magazine->contentToLocal(r.localToContent({b.xMax, mid}));
            if (a.x > z.x) std::swap(a, z);
            return std::pair{a, z};
        };
        const auto [topFront, topRear] = ends(*column.front());
        // Three quarters down, clear of the floor plate's overhang; of a staggered column's pair
        // there, the one standing further forward.
        const size_t low = std::max<size_t>(1, column.size() * 3 / 4);
        auto [footFront, footRear] = ends(*column[low]);
        if (const auto [front, rear] = ends(*column[low - 1]); front.x < footFront.x)
            std::tie(footFront, footRear) = std::pair{front, rear};
        if (!(footFront.x - topFront.x > (footFront.y - topFront.y) * 0.1)) continue;
        // A quarter of the round's length ahead of its front: past the wall drawn round it.
        const engine::Point ahead =
            magazine->localToContent({footFront.x - (footRear.x - footFront.x) * 0.25,
                                      footFront.y - (footRear.y - footFront.y) * 0.25});
        EXPECT_LT(drawnAlpha(*magazine, ahead), kOpaque)
            << "drawn upright about its raked column, standing out ahead of its low rounds";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnMagazine, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// Guns whose shorter magazines are still hidden in them but for a strip: none now. Take a gun
// off the list when its short magazines are seen.
const std::set<std::string> kShortMagazineHidden = {};

// The share of what the gun's magazine paints that is seen, nothing drawn in front of it there:
// none where it draws nothing.
std::optional<double> magazineSeen(gun_test::BuiltGun& g) {
    const engine::DisplayObject* magazine = g.part("magazine");
    if (!magazine || !host::drawn_parts::drawnAtRest(*magazine)) return std::nullopt;
    const gun_test::Seen seen = gun_test::seenOf(g, *magazine);
    if (seen.painted == 0) return std::nullopt;
    return double(seen.seen) / seen.painted;
}

// A magazine seated in its gun is seen as the real one is: where the gun's own magazine hangs
// below what it is seated in (not a pistol's, flush in its grip), every shorter magazine the
// catalogue fits shows a good share of itself below its well, the housing or the stock that
// comes down over the well, not a floor plate's strip under it or nothing, but a flush one (the
// catalogue's word: a bolt rifle's five-round magazine, its plate flush with its bottom metal).
TEST_P(DrawnMagazine, AShorterMagazineFittedIsSeenBelowWhatItIsSeatedIn) {
    if (kShortMagazineHidden.count(GetParam())) GTEST_SKIP() << "listed: still hidden";
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const std::optional<double> own = magazineSeen(g);
    if (!own || *own < 0.3) GTEST_SKIP() << "its own magazine is seen little, if at all";
    const double ownHeight = g.part("magazine")->height();
    for (const host::ItemRecord* item : g.alternatives("magazine")) {
        if ((item->stand_in && item->stand_in->flush.value_or(false)) || !item->height ||
            *item->height >= ownHeight)
            continue;
        SCOPED_TRACE(item->parts_id);
        g.host().custom.fit("magazine", item->parts_id);
        const std::optional<double> seen = magazineSeen(g);
        ASSERT_TRUE(seen) << "no magazine drawn";
        EXPECT_GE(*seen, 0.2) << "the magazine is hidden in the gun but for a strip";
    }
}

// A curved magazine hung from its well by its top rear corner, a 30-round column bending
// forward out of its front wall as a rifle's layout places it.
struct CurvedColumn : testing::Test {
    engine::Assets assets;
    std::shared_ptr<engine::Group> group = std::make_shared<engine::Group>();
    std::shared_ptr<engine::Image> magazine;
    std::vector<engine::ObjectPtr> rounds;
    host::Parts parts;
    host::StandInLook look{
        "magazine_curved", host::shadeOf(host::Finish::Blued), {30}, false, std::nullopt};

    void SetUp() override {
        const double w = 100, h = 220;
        auto texture = assets.drawn(w, h, [&](double dw, double dh, double ppu) {
            return host::drawShape(look.shape, look.shade, look.detail, dw, dh, ppu);
        });
        for (int i = 0; i < 30; ++i) {
            auto round = std::make_shared<engine::Image>(texture.texture, 64, 9);
            const double t = i / 29.0;
            round->x = 704 - 40 * t * t;
            round->y = 286 + 6 * i;
            round->rotation = 26 * t;
            group->insert(round);
            rounds.push_back(round);
        }
        magazine = std::make_shared<engine::Image>(texture.texture, w, h);
        magazine->anchorX = 1;
        magazine->anchorY = 0;
        magazine->x = 754;
        magazine->y = 276;
        group->insert(magazine);
        parts.putList("magazine_ammo", rounds);
    }
};

TEST_F(CurvedColumn, IsDrawnAroundTheRoundsAndOnlyOnce) {
    ASSERT_FALSE(roundsOutside(*magazine, rounds).empty()) << "the box already holds the column";
    host::StandInMagazineFit fit;
    fit.add(magazine, look);
    fit.settle(parts, *group, {}, 0, assets);
    EXPECT_EQ(roundsOutside(*magazine, rounds), std::vector<std::string>{});
    ASSERT_TRUE(magazine->underlay());
    // The underlay is the magazine: its own texture no longer paints the box shape over it.
    const engine::Bounds box = magazine->localBounds();
    EXPECT_EQ(alphaIn(*magazine->texture(), box, {(box.xMin + box.xMax) / 2, box.yMax * 0.5}), 0);
    // The top of the fit is the box's top: the lips stay where the well holds them.
    EXPECT_DOUBLE_EQ(magazine->underlay()->box.yMin, box.yMin);

    // Another settling (after the joins have cleared every underlay) draws it the same.
    magazine->setUnderlay(std::nullopt);
    fit.settle(parts, *group, {}, 0, assets);
    EXPECT_EQ(roundsOutside(*magazine, rounds), std::vector<std::string>{});
}

// The gun's magazine built out of the gun, no rounds made for it, is drawn about the column its
// layout lays out for it seated full, as it is drawn about its rounds in the gun; another
// magazine with no rounds of its own is left as drawn.
TEST_F(CurvedColumn, WithNoRoundsMadeIsDrawnAboutTheColumnItIsSeatedWith) {
    const engine::TexturePtr inItsBox = magazine->texture();
    host::StandInMagazineFit withRounds;
    withRounds.add(magazine, look);
    withRounds.settle(parts, *group, {}, 0, assets);
    ASSERT_TRUE(magazine->underlay());
    const engine::Image::Underlay seatedFit = *magazine->underlay();
    host::SeatedColumn seated{{}, 64, 9, 1};
    for (const engine::ObjectPtr& r : rounds) seated.places.push_back({r->x, r->y, r->rotation});
    for (const bool gunsOwn : {false, true}) {
        SCOPED_TRACE(gunsOwn ? "the gun's magazine" : "another magazine");
        for (const engine::ObjectPtr& r : rounds)
            if (r->parent()) r->removeSelf();
        auto again =
            std::make_shared<engine::Image>(inItsBox, magazine->width(), magazine->height());
        again->anchorX = magazine->anchorX;
        again->anchorY = magazine->anchorY;
        again->x = magazine->x;
        again->y = magazine->y;
        group->insert(again);
        host::Parts built;
        if (gunsOwn) built.put("magazine", again);
        host::StandInMagazineFit fit;
        fit.add(again, look);
        fit.settle(built, *group, seated, 0, assets);
        if (!gunsOwn) {
            EXPECT_FALSE(again->underlay()) << "drawn about a column it does not hold";
            continue;
        }
        ASSERT_TRUE(again->underlay()) << "drawn in its box, not about its column";
        EXPECT_EQ(again->underlay()->texture, seatedFit.texture);
        const engine::Bounds box = again->underlay()->box;
        EXPECT_EQ((std::vector<double>{box.xMin, box.yMin, box.xMax, box.yMax}),
                  (std::vector<double>{seatedFit.box.xMin, seatedFit.box.yMin, seatedFit.box.xMax,
                                       seatedFit.box.yMax}));
    }
}

TEST_F(CurvedColumn, ThatTheBoxHoldsIsLeftAsDrawn) {
    for (size_t i = 0; i < rounds.size(); ++i) {
        rounds[i]->x = 712;
        rounds[i]->rotation = 0;
        rounds[i]->setSize(30, 6);
        rounds[i]->y = 300 + 4 * double(i);
    }
    ASSERT_EQ(roundsOutside(*magazine, rounds), std::vector<std::string>{});
    host::StandInMagazineFit fit;
    fit.add(magazine, look);
    fit.settle(parts, *group, {}, 0, assets);
    EXPECT_FALSE(magazine->underlay());
}

}  // namespace

}  // namespace stand_in_magazine_fit_test
