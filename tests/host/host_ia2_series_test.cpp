// What the host does for the rifles of the ia2 series and, with them, for every family: a part
// whose item lists more than three colour patterns gets every layer built, stacked over it in
// order and shown when chosen; the restack carries the later layers with the third; the magazine
// drops along its turning path; a rear sight that takes touches without a part information
// record is passed over by the hint and customisation screens; and the earlier mends of the
// accessory slots and the muzzle hold on the three guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/custom_menu.hpp"
#include "app/gun_notice.hpp"
#include "app/part_guide.hpp"
#include "host/actions/actions.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/restack.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_ia2_series_test {

namespace {

using gun_test::BuiltGun;

class Ia2Series : public testing::TestWithParam<std::string> {};
INSTANTIATE_TEST_SUITE_P(Guns, Ia2Series, testing::Values("ia2", "ia2762ass", "ia2762car"),
                         gun_test::gunName);

// Gives the item five colour patterns, keeping the ones it has first.
std::vector<std::string> offerFivePatterns(host::Catalogue& catalogue, const std::string& gun_id,
                                           const std::string& parts_id) {
    auto& cat = const_cast<host::GunCatalogue&>(catalogue.gun(gun_id));
    auto& patterns = cat.items.at(parts_id).patterns;
    while (patterns.size() < 5) patterns.push_back("9" + std::to_string(patterns.size()));
    return patterns;
}

class PatternLayers : public testing::TestWithParam<std::string> {};
INSTANTIATE_TEST_SUITE_P(Registered, PatternLayers, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// A part whose item lists five patterns: the customisation screen offers all five, the part gets
// five hidden layers and no sixth, every one over the part in its holder and in order, and the
// fourth or fifth pattern chosen shows its own layer and no other.
TEST_P(PatternLayers, EveryPatternPastTheThirdIsBuiltStackedAndShown) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int checked = 0;
    for (const auto& category : g.module().createPartsList()) {
        if (category == "magazine" || category == "accessory") continue;
        const auto alternatives = g.alternatives(category);
        auto it = std::find_if(alternatives.begin(), alternatives.end(),
                               [](const host::ItemRecord* i) { return !i->patterns.empty(); });
        if (it == alternatives.end()) continue;
        const std::string id = (*it)->parts_id;
        SCOPED_TRACE(category + " " + id);
        const auto patterns = offerFivePatterns(g.catalogue(), g.id(), id);
        h.custom.fit(category, id);
        const engine::DisplayObject* part = h.parts.get(category);
        // A category whose layers are named after pieces of their own (a stock's butt) or
        // whose branch draws none is not this check's.
        if (!part || !h.parts.has(category + "_layer1")) continue;
        EXPECT_EQ(app::patternChoices(h, category), patterns);
        const auto layers = h.parts.layersOf(category);
        ASSERT_EQ(layers.size(), 5u);
        EXPECT_FALSE(h.parts.has(category + "_layer6"));
        const engine::Group* holder = part->parent();
        ASSERT_NE(holder, nullptr);
        size_t below = holder->indexOf(part);
        for (size_t i = 0; i < layers.size(); ++i) {
            SCOPED_TRACE("layer " + std::to_string(i + 1));
            EXPECT_FALSE(layers[i]->isVisible);
            ASSERT_EQ(layers[i]->parent(), holder);
            EXPECT_EQ(layers[i]->x, part->x);
            EXPECT_EQ(layers[i]->y, part->y);
            // Over the part and over the layer before it.
            EXPECT_GT(holder->indexOf(layers[i]), below);
            below = holder->indexOf(layers[i]);
        }
        for (size_t chosen : {3u, 4u, 0u}) {
            h.custom.choosePattern(category, patterns[chosen]);
            for (size_t i = 0; i < 5; ++i)
                EXPECT_EQ(h.parts.get(category + "_layer" + std::to_string(i + 1))->isVisible,
                          i == chosen)
                    << "pattern " << patterns[chosen] << ", layer " << i + 1;
        }
        h.custom.fit(category, std::nullopt);
        EXPECT_TRUE(h.parts.layersOf(category).empty()) << "the default part offers none";
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no part of " << GetParam() << " draws pattern layers";
}

// ia2's handguard02 offers four patterns: the fourth, chosen on the customisation screen, shows
// over the hand guard.
TEST(Ia2SeriesPatterns, TheFourthPatternOfTheHandGuardShows) {
    BuiltGun g("ia2");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.custom.fit("handguard", "handguard02");
    const auto offered = app::patternChoices(h, "handguard");
    ASSERT_EQ(offered.size(), 4u);
    h.custom.choosePattern("handguard", offered[3]);
    const engine::DisplayObject* guard = g.part("handguard");
    const engine::DisplayObject* fourth = g.part("handguard_layer4");
    ASSERT_TRUE(guard && fourth);
    EXPECT_TRUE(fourth->isVisible);
    EXPECT_FALSE(g.part("handguard_layer3")->isVisible);
    ASSERT_EQ(fourth->parent(), guard->parent());
    EXPECT_GT(guard->parent()->indexOf(fourth), guard->parent()->indexOf(guard));
}

// A part "probe" with five layers scrambled in the middle of gunMain, restacked by each kind of
// entry that names layers: the later layers always come with the third, in order.
TEST(PatternLayerRestack, LaterLayersFollowTheThirdInEveryEntry) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::vector<engine::ObjectPtr> probe;  // the part, then its layers 1 to 5
    for (int i = 0; i <= 5; ++i) {
        probe.push_back(h.utools.noImageParts(10, 10, {1, 1, 1, 1}));
        h.parts.put(i == 0 ? "probe" : "probe_layer" + std::to_string(i), probe.back());
    }
    auto scramble = [&] {
        for (int i : {5, 2, 0, 4, 1, 3}) {
            probe[size_t(i)]->removeSelf();
            h.gunMain->insert(2, probe[size_t(i)]);
        }
    };
    layouts::RestackEntry layersAlone = layouts::withLayers("probe");
    layersAlone.kind = layouts::RestackEntry::Kind::Layers;
    struct Case {
        const char* what;
        layouts::RestackOrder order;
        bool atTheBack;
        int first;  // the first of probe[first..5] that the order stacks, in order
    };
    const Case cases[] = {
        {"a part with its layers", {layouts::withLayers("probe")}, false, 0},
        {"its layers alone", {layersAlone}, false, 1},
        {"its layers raised by name",
         {layouts::raise("probe_layer1"), layouts::raise("probe_layer2"),
          layouts::raise("probe_layer3")},
         false,
         1},
        {"its layers and the part sent to the back, the third first",
         {layouts::toBack("probe_layer3"), layouts::toBack("probe_layer2"),
          layouts::toBack("probe_layer1"), layouts::toBack("probe")},
         true,
         0},
    };
    std::vector<host::DefaultPart> none;
    layouts::Build b{h, g.module().layout(), none};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scramble();
        layouts::runRestack(b, c.order, {}, {});
        const size_t n = h.gunMain->numChildren(), count = size_t(6 - c.first);
        const size_t start = c.atTheBack ? 0 : n - count;
        for (size_t k = 0; k < count; ++k)
            EXPECT_EQ(h.gunMain->indexOf(probe[size_t(c.first) + k].get()), start + k)
                << "probe " << c.first + k;
    }
    // The debug transparency given to the third layer reaches the later ones, not the earlier.
    h.dev.transparentParts = true;
    layouts::runRestack(b, {}, {{"probe_layer3", 0.3}}, {});
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(probe[size_t(i)]->alpha, i >= 3 ? 0.3 : 1) << "layer " << i;
}

// hk416a7's stock01 offering five patterns: every layer of its butt slides with the butt and
// shows the butt's frame, the fifth pattern chosen among them.
TEST(PatternLayerActions, EveryLayerOfATelescopicButtSlidesWithIt) {
    gun_test::GunInHand g("hk416a7");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    const auto patterns = offerFivePatterns(g.session().catalogue(), "hk416a7", "stock01");
    h.custom.fit("stock", "stock01");
    // Choosing the pattern builds the stock anew.
    h.custom.choosePattern("stock", patterns[4]);
    const auto layers = h.parts.layersOf("stock_butt");
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_TRUE(layers[4]->isVisible);
    const engine::DisplayObject* butt = g.part("stock_butt");
    const double home = butt->x;
    g.drag("stock_butt_touch", 300);
    ASSERT_GT(butt->x, home) << "the butt slid out";
    for (size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(layers[i]->x, butt->x);
        EXPECT_DOUBLE_EQ(layers[i]->y, butt->y);
        EXPECT_EQ(g.frame("stock_butt_layer" + std::to_string(i + 1)), g.frame("stock_butt"));
    }
}

// The magazine drops along its path: on ia2 straight down without turning; on the 7.62 guns it
// turns to 15 at the middle point (2 below the seat), 10 at the slow point (30 below) and 70 at
// the end (600 below), where it is hidden.
TEST(Ia2SeriesMagazine, DropsAlongItsTurningPath) {
    struct Stop {
        double at;  // the share of the drop's time
        double dy, degree;
    };
    struct Case {
        const char* gun;
        Stop stops[3];
    };
    const Case cases[] = {
        {"ia2", {{0.1, 0, 0}, {0.4, 30, 0}, {1, 600, 0}}},
        {"ia2762ass", {{0.1, 2, 15}, {0.4, 30, 10}, {1, 600, 70}}},
        {"ia2762car", {{0.1, 2, 15}, {0.4, 30, 10}, {1, 600, 70}}},
    };
    constexpr double kDropMs = 350;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        ASSERT_TRUE(h.gunStatus.get("isMagazineInserted").isTrue());
        engine::Group& mag = *h.magazineGroup;
        const double x = mag.x, y = mag.y;
        EXPECT_EQ(mag.rotation, 0);
        h.actions.mechanism.releaseMagazine();
        double done = 0;
        for (const Stop& s : c.stops) {
            SCOPED_TRACE(s.at);
            h.actions.mechanism.update((s.at - done) * kDropMs);
            done = s.at;
            EXPECT_NEAR(mag.x, x, 1e-9);
            EXPECT_NEAR(mag.y, y + s.dy, 1e-9);
            EXPECT_NEAR(mag.rotation, s.degree, 1e-9);
        }
        EXPECT_FALSE(mag.isVisible);
    }
}

// The rear sight works under the finger but has no part information record: the customisation
// markers and the part named under a tap pass over it, the parts that have records are still
// listed, and the hint screen still says how the sight is worked.
TEST_P(Ia2Series, RearSightWithoutARecordIsPassedOverByTheScreens) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const engine::DisplayObject* sight = g.part("rearsight");
    ASSERT_NE(sight, nullptr);
    EXPECT_TRUE(sight->onTouch) << "the sight takes touches";
    EXPECT_EQ(h.partsInfo.count("rearsight"), 0u);
    ASSERT_FALSE(h.partsInfo.empty());

    const auto markers = app::customMarkers(h);
    EXPECT_FALSE(markers.empty());
    for (const auto& m : markers) EXPECT_NE(m.key, "rearsight");
    // The hint screen still says how to work it, on a label of its own guide.
    const auto guides = app::partGuides(h);
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [](const app::PartGuide& guide) {
        return guide.key == "rearsight" && !guide.how_en.empty();
    }));
    const engine::Bounds b = sight->contentBounds();
    EXPECT_NE(app::namedPartAt(h, {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}), "rearsight");
}

// An accessory the catalogue does not know leaves its slot empty and is let go; a slot filled
// anew starts from the slot's own anchor, so an accessory that names no anchor for its
// direction does not keep the one the slot's last accessory gave.
TEST_P(Ia2Series, AccessorySlotsStartAfreshAtEachFit) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    // The first accessory of the catalogue that mounts and names its slot anchor.
    std::optional<std::string> fitted, arrow;
    for (const auto* item : g.alternatives("accessory")) {
        h.custom.fitAccessory(1, item->parts_id);
        auto slot = h.custom.slotPart(1);
        if (!h.parts.has("accessory1") || !slot || !slot->arrow || !item->accessories ||
            !item->accessories->get("mount_anchorX_" + *slot->arrow))
            continue;
        fitted = item->parts_id;
        arrow = slot->arrow;
        break;
    }
    ASSERT_TRUE(fitted) << "no accessory that names its slot anchor";
    const auto& named = *g.item(fitted)->accessories;
    const double ax = *named.get("mount_anchorX_" + *arrow);
    const double ay = named.get("mount_anchorY_" + *arrow).value_or(0.5);
    host::ItemRecord bare = *g.item(fitted);
    bare.parts_id = "bareaccessory";
    bare.is_front.reset();
    bare.accessories->keyed.erase("mount_anchorX_" + *arrow);
    bare.accessories->keyed.erase("mount_anchorY_" + *arrow);
    g.addItem(bare);

    struct Fit {
        std::string part;
        bool built;
        double anchorX, anchorY;
    };
    const Fit fits[] = {
        {*fitted, true, ax, ay},
        {"bareaccessory", true, 0.5, 0.5},
        {*fitted, true, ax, ay},
        {"nosuch", false, 0.5, 0.5},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.part);
        h.custom.fitAccessory(1, f.part, arrow);
        EXPECT_EQ(h.parts.has("accessory1"), f.built);
        EXPECT_EQ(g.store().slot(g.id(), 1).has_value(), f.built);
        EXPECT_EQ(h.mountGroup[1]->parent() != nullptr, f.built);
        EXPECT_DOUBLE_EQ(h.mountGroup[1]->anchorX, f.anchorX);
        EXPECT_DOUBLE_EQ(h.mountGroup[1]->anchorY, f.anchorY);
    }
}

// The muzzle is built again on every barrel fitted. A screw-on device fitted on the threaded
// default barrel stays on it; the unthreaded barrel fitted under it refuses it, and the gun is
// then drawn exactly as one given that barrel alone: the default muzzle at its own place, none
// of the device's offsets, nothing left fitted.
TEST_P(Ia2Series, RefusedDeviceLeavesTheGunAsTheBarrelAloneDrawsIt) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::optional<std::string> unthreaded, device;
    for (const auto* item : g.alternatives("barrel"))
        if (!unthreaded && item->is_screw && *item->is_screw == 0) unthreaded = item->parts_id;
    for (const auto* item : g.alternatives("muzzle"))
        if (!device && item->is_screw && *item->is_screw == 1 && (item->offsetX || item->offsetY))
            device = item->parts_id;
    ASSERT_TRUE(unthreaded) << "no unthreaded barrel";
    ASSERT_TRUE(device) << "no screw-on device with offsets";

    auto& h = g.host();
    h.custom.fit("muzzle", device);
    ASSERT_EQ(g.record("muzzle")->parts_id, device) << "the default barrel is threaded";
    h.custom.fit("barrel", unthreaded);
    EXPECT_EQ(g.record("muzzle")->parts_id, std::nullopt);
    EXPECT_EQ(g.store().fittedPart(g.id(), "muzzle"), std::nullopt);
    EXPECT_EQ(h.customInfo["muzzle"].parts_id, std::nullopt);

    BuiltGun alone(GetParam());
    alone.host().custom.fit("barrel", unthreaded);
    for (const char* name : {"muzzle", "muzzle_shadow", "barrel", "firepoint"}) {
        SCOPED_TRACE(name);
        const engine::DisplayObject* want = alone.part(name);
        const engine::DisplayObject* got = g.part(name);
        ASSERT_EQ(got != nullptr, want != nullptr);
        if (!want) continue;
        EXPECT_DOUBLE_EQ(got->x, want->x);
        EXPECT_DOUBLE_EQ(got->y, want->y);
    }
}

}  // namespace

}  // namespace host_ia2_series_test
